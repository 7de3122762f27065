#include "screens/SettingsManager.hpp"

#include "core/GlobalsManager.hpp"
#include "engine/Scene.hpp"
#include "engine/Tween.hpp"
#include "screens/SoundManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(SettingsManager)

void SettingsManager::RegisterHandlers(engine::Handlers& h) {
  h.Add("ResetScore", [this] { ResetScore(); });
  h.Add("ClickBackButton", [this] { ClickBackButton(); });
}

void SettingsManager::Awake() {
  panelInfo = Find("panelInfo");
  txtMessage = Find("txtMessage");
}

void SettingsManager::Start() {
  GlobalsManager::ShowBannerAds();
  if (panelInfo) panelRestScale = panelInfo->localScale;
  if (panelInfo) panelInfo->Hide();
  seqMessage = CreateSequence();
  engine::Widget* panel = panelInfo;
  seqMessage->AppendPunchScale(panel, {0.1f, 0.1f, 0}, 1.0f, 1, 0.1f).OnComplete([panel] {
    if (panel) panel->Hide();
  });
  seqMessage->Pause();
}

void SettingsManager::Update() { GlobalsManager::BackKeyHandler(); }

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
