#pragma once
// Punch-scale tweens in sequences. A sequence is created paused, is kept after
// it completes, and can be restarted from its beginning any number of times;
// its completion action runs once per completed run (a restart while running
// abandons the run in progress).

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

class Widget;

/// The scale of `target` swings out by `strength` and back to where it was:
/// `vibrato` swings in `duration` seconds; `elasticity` (0..1) is how far it
/// swings past its rest scale on the way back.
struct PunchScale {
  Widget* target = nullptr;
  Vec3 strength;
  float duration = 0;
  int vibrato = 1;
  float elasticity = 0;
  /// The offset from the rest scale at time t of the tween.
  Vec3 OffsetAt(float t) const;
};

class Sequence {
 public:
  /// Appends a punch that starts when the previous one ends.
  Sequence& AppendPunchScale(Widget* target, Vec3 strength, float duration, int vibrato, float elasticity);
  Sequence& OnComplete(std::function<void()> action);

  /// From the beginning: rest scales restored, playing.
  void Restart();
  void Pause() { playing_ = false; }
  void Play() { playing_ = true; }
  bool IsPlaying() const { return playing_; }
  float Duration() const;
  float Elapsed() const { return elapsed_; }
  int CompletedRuns() const { return completedRuns_; }

  /// Advances a playing sequence; runs the completion action when it ends.
  void Advance(float dt);

 private:
  void Apply();
  std::vector<PunchScale> tweens_;
  std::vector<Vec3> restScales_;
  bool restCaptured_ = false;
  std::function<void()> onComplete_;
  float elapsed_ = 0;
  bool playing_ = false;
  int completedRuns_ = 0;
};

/// The tweens of one scene, advanced by the frame loop.
class TweenManager {
 public:
  /// A new sequence, paused. The manager keeps it until the scene ends.
  std::shared_ptr<Sequence> CreateSequence();
  void Advance(float dt);
  bool AnyPlaying() const;

 private:
  std::vector<std::shared_ptr<Sequence>> sequences_;
};

}  // namespace engine
