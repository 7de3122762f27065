/*
 * Implements quaternion rotation and the conversion between colours and hex text. Euler angles
 * become one quaternion as a product of three axis rotations, and Rotate applies it with the same
 * product. Colour names go through the hex parser, so both end as floats from 0 to 1.
 */
#include "engine/Math.hpp"

#include <array>
#include <cstdio>

namespace engine {

Quat Quat::FromEuler(const Vec3& d) {
  // Applied z, then x, then y (the usual game-engine order).
  constexpr float kRad = 3.14159265358979f / 180.0f;
  auto axis = [](float angle, float ax, float ay, float az) {
    float s = std::sin(angle / 2), c = std::cos(angle / 2);
    return Quat{c, ax * s, ay * s, az * s};
  };
  Quat qx = axis(d.x * kRad, 1, 0, 0), qy = axis(d.y * kRad, 0, 1, 0), qz = axis(d.z * kRad, 0, 0, 1);
  // Rotate puts the vector on the right, so the rightmost factor acts first.
  return qy * qx * qz;
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::Rotate(const Vec3& v) const {
  Quat p{0, v.x, v.y, v.z};
  // The conjugate is the inverse only for a unit quaternion; any other length scales the result by
  // its square.
  Quat inv{w, -x, -y, -z};
  Quat r = (*this) * p * inv;
  return {r.x, r.y, r.z};
}

std::optional<Color> Color::FromHex(const std::string& hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex[0] != '#') return std::nullopt;
  std::array<int, 4> v{0, 0, 0, 255};
  // The offset j skips the '#': for "#2e9e44", i = 0 reads '2' and 'e', so v[0] = 2 * 16 + 14 =
  // 46. Seven characters leave alpha at 255.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    int byte = 0;
    for (size_t j = 1; j <= 2; ++j) {
      char c = hex[i + j];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      byte = byte * 16 + d;
    }
    v[i / 2] = byte;
  }
  return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

std::optional<Color> Color::FromName(const std::string& name) {
  struct Named { const char* name; const char* hex; };
  // The colours a label may name; green and red are the quiz's success and failure colours.
  static constexpr Named kNames[] = {
      {"green", "#2e9e44"}, {"red", "#e53935"},  {"blue", "#1e6fd9"},  {"yellow", "#f9c80e"},
      {"orange", "#fb8c00"}, {"white", "#ffffff"}, {"black", "#000000"}, {"purple", "#8e44ad"},
  };
  for (const auto& n : kNames) {
    if (name == n.name) return FromHex(n.hex);
  }
  return std::nullopt;
}

std::string Color::ToHex() const {
  // Clamps before rounding: 1.2 gives 255, and 0.5 gives 127.5, which rounds to 128.
  auto byte = [](float f) { return static_cast<int>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255)); };
  char buf[10];
  if (byte(a) == 255) {
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
  } else {
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  }
  return buf;
}

}  // namespace engine
