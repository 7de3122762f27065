#pragma once
// The stats screen: every word of the app in one scrolling table, highest
// points first, one copy of the layout's row template per word.

#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class StatsManager : public engine::Behaviour {
 public:
  /// Row geometry: screens/WordTable.hpp.
  void Configure(engine::BehaviourConfig& config) override;
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// A quiz on selectedCategory.
  void ClickPlayButton();
  void ClickHomeButton();

  /// The row template (inactive in the layout, outside the content).
  engine::Widget* rowTemplate = nullptr;
  engine::Widget* panelWords = nullptr;
  engine::Widget* scrollbar = nullptr;
};
