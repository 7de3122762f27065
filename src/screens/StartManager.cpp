/*
 * Runs the home screen, from which the other scenes are reached. Awake reloads the words before
 * Start prints the totals. Start also records a first run, checks the rate prompt and shows the
 * active child. Learn and Play lead to the same category scene and differ only in the gameType
 * they leave in GlobalsManager.
 */
#include "screens/StartManager.hpp"

#include <string>

#include "core/GlobalsManager.hpp"
#include "screens/ProfilesManager.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/Profiles.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(StartManager)

namespace {

constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";

void SetText(engine::Widget* w, const std::string& text) {
  if (w && w->text) w->text->text = text;
}

}  // namespace

// Only the closing line depends on the count: 0 of 120 ends with "Learn, play & collect points!",
// while 5 of 120 ends with "Keep playing!". The colour tags are part of the returned string, so
// the label showing it has to interpret them.
std::string StartManager::MasteredMessage(int32_t mastered, int32_t total) {
  return "You have mastered \n<color=green>" + std::to_string(mastered) + "</color> of <color=#72d0f4>" +
         std::to_string(total) +
         (mastered != 0 ? "</color> words\nKeep playing!" : "</color> words\nLearn, play & collect points!");
}

// The package id lands straight after the page's trailing "id=", so it has to be the bare id with
// no space or separator in front.
std::string StartManager::ShareText(const std::string& title, const std::string& packageId) {
  return title + ". Try it here : " + kStoreWebPage + packageId;
}

void StartManager::RegisterHandlers(engine::Handlers& h) {
  h.Add("ClickLearnButton", [this] { ClickLearnButton(); });
  h.Add("ClickPlayButton", [this] { ClickPlayButton(); });
  h.Add("ClickQuitButton", [this] { ClickQuitButton(); });
  h.Add("ClickStatsButton", [this] { ClickStatsButton(); });
  h.Add("ClickRateButton", [this] { ClickRateButton(); });
  h.Add("ClickSettingsButton", [this] { ClickSettingsButton(); });
  h.Add("ClickShareButton", [this] { ClickShareButton(); });
  h.Add("ClickProfileButton", [this] { ClickProfileButton(); });
}

void StartManager::Awake() {
  imgBackground = Find("imgBackground");
  txtTotalPoints = Find("txtTotalPoints");
  txtMessage = Find("txtMessage");
  // Every visit reloads the word list from the store, so totals are current.
  GlobalsManager::InitVocabulary();
}

void StartManager::Start() {
  // The default doubles as the marker: a missing entry reads as "newInstall", so the branch logs
  // the install and stores the version. Later visits find a version there and skip the branch,
  // which also means an older stored version is left as it is.
  if (engine::Prefs::GetString("appVersion", "newInstall") == "newInstall") {
    engine::Log::Write("newInstall");
    engine::Prefs::SetString("appVersion", kAppVersion);
  }
  // May request the rate prompt; the switch waits for the end of the frame,
  // so the labels below are still filled on this visit.
  GlobalsManager::RateStatusCheck();
  if (imgBackground && imgBackground->image) {
    imgBackground->image->SetPicture(GlobalsManager::resourcePath + "/background");
  }
  SetText(txtTotalPoints, std::to_string(GlobalsManager::GetTotalPoints()) + " pts");
  SetText(txtMessage,
          MasteredMessage(GlobalsManager::GetTotalMasteredWordsCount(), GlobalsManager::GetTotalWordsCount()));
  ShowWhoIsPlaying();
  GlobalsManager::HideBannerAds();
}

// The widgets are looked up on each call and not kept as members; if the name or the picture is
// absent, the other is still filled.
void StartManager::ShowWhoIsPlaying() {
  const engine::Profile& child = engine::Profiles::Active();
  SetText(Find("txtProfileName"), engine::Profiles::DisplayName(child));
  if (engine::Widget* avatar = Find("imgProfileAvatar"); avatar && avatar->image) {
    avatar->image->SetPicture(ProfilesManager::AvatarPicture(child.avatar));
  }
}

void StartManager::ClickProfileButton() { engine::SceneManager::LoadScene("profiles"); }

void StartManager::Update() { GlobalsManager::BackKeyHandler(); }

void StartManager::ClickLearnButton() {
  // Set before the scene loads, since both modes share the category screen and the load call takes
  // no argument saying which was chosen.
  GlobalsManager::gameType = GlobalsManager::enumGameType::Learn;
  GlobalsManager::LoadCategoryScene();
}

void StartManager::ClickPlayButton() {
  GlobalsManager::gameType = GlobalsManager::enumGameType::Play;
  GlobalsManager::LoadCategoryScene();
}

void StartManager::ClickQuitButton() { GlobalsManager::LoadQuitScene(); }
void StartManager::ClickStatsButton() { GlobalsManager::LoadStatsScene(); }
// Both leave the app, so a grown-up opens the way first.
void StartManager::ClickRateButton() {
  engine::GrownUpGate::Ask([] { GlobalsManager::OpenRateUrl(); });
}
void StartManager::ClickSettingsButton() { GlobalsManager::LoadSettingsScene(); }

void StartManager::ClickShareButton() {
  engine::GrownUpGate::Ask([] {
    // Runs when the gate calls back, so the app is looked up at that moment and not at the tap.
    // One index picks both the title and the store id, so the two tables must keep the same order
    // and selectedAppID must be a valid position in both.
    const auto app = static_cast<std::size_t>(GlobalsManager::selectedAppID);
    const std::string& title = GlobalsManager::appTitles[app];
    engine::Platform::Share(title, title, ShareText(title, GlobalsManager::appAndroidIds[app]));
  });
}
