#pragma once
// Decorative motion: while the space bar is held the object turns by
// (1, 1, 0) degrees in its own frame and slides left by 0.1 world units,
// once per frame.

#include "engine/Behaviour.hpp"

class rotate : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.1f;
  void Update() override;
};
