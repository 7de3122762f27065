#include "screens/SettingsManager.hpp"

#include "core/GlobalsManager.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Input.hpp"
#include "engine/Profiles.hpp"
#include "engine/Scene.hpp"
#include "engine/Tween.hpp"
#include "screens/SoundManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(SettingsManager)

void SettingsManager::RegisterHandlers(engine::Handlers& h) {
  // Deleting progress is for a grown-up to decide.
  // Deleting progress is for a grown-up to decide, and asked twice.
  h.Add("ResetScore", [this] { engine::GrownUpGate::Ask([this] { AskToConfirmReset(); }); });
  h.Add("ClickConfirmReset", [this] { ClickConfirmReset(); });
  h.Add("ClickKeepProgress", [this] { ClickKeepProgress(); });
  h.Add("ClickBackButton", [this] { ClickBackButton(); });
}

void SettingsManager::Awake() {
  panelInfo = Find("panelInfo");
  txtMessage = Find("txtMessage");
  panelConfirmReset = Find("panelConfirmReset");
  txtConfirmReset = Find("txtConfirmReset");
}

void SettingsManager::Start() {
  GlobalsManager::ShowBannerAds();
  if (panelInfo) panelRestScale = panelInfo->localScale;
  if (panelInfo) panelInfo->Hide();
  if (panelConfirmReset) panelConfirmReset->Hide();
  seqMessage = CreateSequence();
  engine::Widget* panel = panelInfo;
  seqMessage->AppendPunchScale(panel, {0.1f, 0.1f, 0}, 1.0f, 1, 0.1f).OnComplete([panel] {
    if (panel) panel->Hide();
  });
  seqMessage->Pause();
}

void SettingsManager::Update() {
  // The back key answers an open question with "keep" before it leaves.
  if (panelConfirmReset && panelConfirmReset->ActiveSelf() && engine::Input::GetKeyDown(engine::Key::Escape)) {
    ClickKeepProgress();
    return;
  }
  GlobalsManager::BackKeyHandler();
}

std::string SettingsManager::ConfirmResetText(const std::string& childName) {
  return "All progress of " + childName + " will be deleted";
}

void SettingsManager::AskToConfirmReset() {
  if (txtConfirmReset && txtConfirmReset->text) txtConfirmReset->text->text = ConfirmResetText(engine::Profiles::DisplayName(engine::Profiles::Active()));
  if (panelConfirmReset) panelConfirmReset->Show();
}

void SettingsManager::ClickConfirmReset() {
  if (panelConfirmReset) panelConfirmReset->Hide();
  ResetScore();
}

void SettingsManager::ClickKeepProgress() {
  if (panelConfirmReset) panelConfirmReset->Hide();
}

void SettingsManager::ResetScore() {
  GlobalsManager::ResetScore();
  if (txtMessage && txtMessage->text) txtMessage->text->text = "The score is reset now";
  // The sound switches confirm on the same panel with an animation of their
  // own: stop it, or its end would hide this message early.
  for (const auto& b : GetScene().Behaviours()) {
    if (auto* sound = dynamic_cast<SoundManager*>(b.get()); sound && sound->seqMessage) sound->seqMessage->Pause();
  }
  if (panelInfo) {
    panelInfo->localScale = panelRestScale;
    panelInfo->Show();
  }
  seqMessage->Restart();
}

void SettingsManager::ClickBackButton() { GlobalsManager::LoadStartScene(); }
