#include "screens/SettingsManager.hpp"

#include "core/GlobalsManager.hpp"
#include "engine/Tween.hpp"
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
  if (panelInfo) panelInfo->Show();
  seqMessage->Restart();
}

void SettingsManager::ClickBackButton() { GlobalsManager::LoadStartScene(); }
