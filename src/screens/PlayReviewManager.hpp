#pragma once
// The play review screen: every word of the selected category, most points
// first, one row per word (picture, name, counters, points, mastered), built
// once from the row template into the scrolled panel "panelWords". The back
// key does nothing here.

#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class PlayReviewManager : public engine::Behaviour {
 public:
  /// Row geometry: screens/WordTable.hpp.
  /// The template copied once per word; assigned in the layout.
  engine::Widget* rowTemplate = nullptr;

  /// A new quiz in the same category.
  void ClickPlayButton();
  /// The home screen.
  void ClickHomeButton();

  void Configure(engine::BehaviourConfig& config) override;
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Start() override;
};
