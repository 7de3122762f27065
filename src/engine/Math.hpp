#pragma once
// Small value types of the widget tree. Layout units are those of the
// 1080 x 1920 portrait reference canvas; world units are 100 layout units.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

/// A rotation as a unit quaternion; Euler angles in degrees.
struct Quat {
  float w = 1, x = 0, y = 0, z = 0;
  static Quat FromEuler(const Vec3& degrees);
  Quat operator*(const Quat& o) const;
  Vec3 Rotate(const Vec3& v) const;
  friend bool operator==(const Quat&, const Quat&) = default;
};

/// An axis-aligned rectangle, top-left origin, y downwards (canvas space).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static Color White() { return {1, 1, 1, 1}; }
  /// "#rrggbb" or "#rrggbbaa"; nullopt when malformed.
  static std::optional<Color> FromHex(const std::string& hex);
  /// A named colour of the rich-text markup ("green", "red", ...).
  static std::optional<Color> FromName(const std::string& name);
  std::string ToHex() const;
};

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
constexpr float kLayoutUnitsPerWorldUnit = 100.0f;

}  // namespace engine
