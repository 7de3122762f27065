// Scene switches and the back key. Every switch is a request that takes effect
// at the end of the frame, so code after a Load*Scene call still runs.

#include "core/GlobalsManager.hpp"
#include "engine/Input.hpp"
#include "engine/Platform.hpp"
#include "engine/SceneManager.hpp"

void GlobalsManager::LoadStartScene() { engine::SceneManager::LoadScene("start"); }
void GlobalsManager::LoadHomeScene() { engine::SceneManager::LoadScene("start"); }
void GlobalsManager::LoadCategoryScene() { engine::SceneManager::LoadScene("category"); }
void GlobalsManager::LoadLearnScene() { engine::SceneManager::LoadScene("learn"); }
void GlobalsManager::LoadPlayScene() { engine::SceneManager::LoadScene("play"); }
void GlobalsManager::LoadPlayReviewScene() { engine::SceneManager::LoadScene("playReview"); }
void GlobalsManager::LoadStatsScene() { engine::SceneManager::LoadScene("stats"); }
void GlobalsManager::LoadSettingsScene() { engine::SceneManager::LoadScene("settings"); }
void GlobalsManager::LoadQuitScene() { engine::SceneManager::LoadScene("quit"); }

void GlobalsManager::QuitApplication() { engine::Platform::Quit(); }

void GlobalsManager::BackKeyHandler() {
  const std::string scene = engine::SceneManager::ActiveSceneName();
  // Key-down, not key-held: a back key held over several frames switches once.
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;

  if (scene == "start") {
    // The back key on the home screen asks first; it never ends the app itself.
    LoadQuitScene();
  } else if (scene == "category" || scene == "settings" || scene == "stats") {
    LoadStartScene();
  } else if (scene == "learn") {
    ShowInterAds();
    LoadCategoryScene();
  } else if (scene == "play") {
    // While the mastered panel is up the learner must dismiss it first.
    if (engine::SceneManager::Find("panelMastered") != nullptr) return;
    ShowInterAds();
    LoadCategoryScene();
  }
  // playResult, playReview, rate, quit and anything else: the back key does nothing.
}
