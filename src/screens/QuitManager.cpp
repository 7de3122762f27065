/*
 * Offers leaving the app or going home, plus a panel that can be dismissed. Awake finds the two
 * widgets that Start and ClickNotNow use later, and both accept their absence.
 */
#include "screens/QuitManager.hpp"

#include "core/GlobalsManager.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(QuitManager)

void QuitManager::RegisterHandlers(engine::Handlers& h) {
  h.Add("ClickYesButton", [this] { ClickYesButton(); });
  h.Add("ClickNoButton", [this] { ClickNoButton(); });
  h.Add("ClickOtherApps", [this] { ClickOtherApps(); });
  h.Add("ClickNotNow", [this] { ClickNotNow(); });
}

void QuitManager::Awake() {
  imgBackground = Find("imgBackground");
  panelOther = Find("panelOther");
}

void QuitManager::Start() {
  GlobalsManager::HideBannerAds();
  if (imgBackground && imgBackground->image) {
    // The path is built from the shared resourcePath, so that must be set before this screen
    // starts.
    imgBackground->image->SetPicture(GlobalsManager::resourcePath + "/background");
  }
}

void QuitManager::ClickYesButton() { GlobalsManager::QuitApplication(); }
void QuitManager::ClickNoButton() { GlobalsManager::LoadHomeScene(); }
// The store page leaves the app: behind the grown-up gate.
void QuitManager::ClickOtherApps() {
  engine::GrownUpGate::Ask([] { GlobalsManager::OpenDeveloperUrl(); });
}
void QuitManager::ClickNotNow() {
  // Only hides the widget and stores nothing, so this method leaves no record of the dismissal.
  if (panelOther) panelOther->Hide();
}
