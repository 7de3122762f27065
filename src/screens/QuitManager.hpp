#pragma once
// The quit prompt, with a panel that points to the maker's other apps.

#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class QuitManager : public engine::Behaviour {
 public:
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;

  void ClickYesButton();
  void ClickNoButton();
  /// The store's developer page; the screen stays.
  void ClickOtherApps();
  /// Hides the other-apps panel for this visit.
  void ClickNotNow();

  engine::Widget* imgBackground = nullptr;
  engine::Widget* panelOther = nullptr;
};
