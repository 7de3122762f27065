#pragma once
// Decorative motion: the object starts at the world origin and slides left
// by 0.1 world units each frame while the A key is held.

#include "engine/Behaviour.hpp"

class move : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.1f;
  void Start() override;
  void Update() override;
};
