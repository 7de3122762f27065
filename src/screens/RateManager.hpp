#pragma once
// The rate prompt: rate now, later or never, then back home.

#include <string>

#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class RateManager : public engine::Behaviour {
 public:
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;

  /// "yes": reminder off, store page, home. "maybe": one more count, home.
  /// "no": reminder off, home. Anything else: nothing.
  void RateHandler(const std::string& rateOption);

  engine::Widget* imgBackground = nullptr;
};
