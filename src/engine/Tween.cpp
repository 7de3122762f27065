#include "engine/Tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Widget.hpp"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

Vec3 PunchScale::OffsetAt(float t) const {
  if (duration <= 0 || t <= 0 || t >= duration) return {0, 0, 0};
  float u = t / duration;
  int swings = std::max(1, vibrato);
  // Half-waves alternate out and back; each back-swing is scaled by the
  // elasticity, and with several swings the amplitude dies away.
  float wave = std::sin(u * kPi * static_cast<float>(swings));
  if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
  float decay = swings > 1 ? 1 - u : 1;
  return strength * (wave * decay);
}

Sequence& Sequence::AppendPunchScale(Widget* target, Vec3 strength, float duration, int vibrato, float elasticity) {
  tweens_.push_back({target, strength, duration, vibrato, elasticity});
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> action) {
  onComplete_ = std::move(action);
  return *this;
}

float Sequence::Duration() const {
  float d = 0;
  for (const auto& t : tweens_) d += t.duration;
  return d;
}

void Sequence::Restart() {
  // Rest scales are taken once, at the first run: a restart in mid-swing goes
  // back to the true rest scale, not to the swung one.
  if (!restCaptured_) {
    restScales_.clear();
    for (const auto& t : tweens_) restScales_.push_back(t.target ? t.target->localScale : Vec3{1, 1, 1});
    restCaptured_ = true;
  }
  elapsed_ = 0;
  playing_ = true;
  Apply();
}

void Sequence::Apply() {
  float start = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    const auto& t = tweens_[i];
    if (t.target) t.target->localScale = restScales_[i] + t.OffsetAt(elapsed_ - start);
    start += t.duration;
  }
}

void Sequence::Advance(float dt) {
  if (!playing_) return;
  elapsed_ += dt;
  if (elapsed_ + kTimeEpsilon >= Duration()) {
    elapsed_ = Duration();
    Apply();
    playing_ = false;
    ++completedRuns_;
    if (onComplete_) onComplete_();
    return;
  }
  Apply();
}

std::shared_ptr<Sequence> TweenManager::CreateSequence() {
  sequences_.push_back(std::make_shared<Sequence>());
  return sequences_.back();
}

void TweenManager::Advance(float dt) {
  // A completion action may create sequences: iterate over a copy.
  auto copy = sequences_;
  for (auto& s : copy) s->Advance(dt);
}

bool TweenManager::AnyPlaying() const {
  return std::any_of(sequences_.begin(), sequences_.end(), [](const auto& s) { return s->IsPlaying(); });
}

}  // namespace engine
