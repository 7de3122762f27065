#include "screens/RateManager.hpp"

#include "core/GlobalsManager.hpp"
#include "core/WrapAdd.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(RateManager)

void RateManager::RegisterHandlers(engine::Handlers& h) {
  h.AddString("RateHandler", [this](const std::string& option) { RateHandler(option); });
}

void RateManager::Awake() { imgBackground = Find("imgBackground"); }

void RateManager::Start() {
  GlobalsManager::ShowBannerAds();
  if (imgBackground && imgBackground->image) {
    imgBackground->image->SetPicture(GlobalsManager::resourcePath + "/background");
  }
}

void RateManager::RateHandler(const std::string& rateOption) {
  if (rateOption == "yes") {
    // Rating opens the store: a grown-up answers. Until the gate is solved
    // nothing is stored, and a cancelled gate leaves the prompt as it was.
    engine::GrownUpGate::Ask([] {
      engine::Prefs::SetInt("rateRemind", 0);
      GlobalsManager::OpenRateUrl();
      engine::SceneManager::LoadScene("start");
    });
  } else if (rateOption == "maybe") {
    // Counts one extra visit, so the next prompt comes a little earlier.
    engine::Prefs::SetInt("runCounter", core::WrapAdd(engine::Prefs::GetInt("runCounter", 0), 1));
    engine::SceneManager::LoadScene("start");
  } else if (rateOption == "no") {
    engine::Prefs::SetInt("rateRemind", 0);
    engine::SceneManager::LoadScene("start");
  }
}
