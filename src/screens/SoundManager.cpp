/*
 * Plays one feedback sound at a time through a single source and, on the settings scene, runs the
 * two sound switches. Prefs holds the switch state: PlaySystemSound reads it at each call, while
 * FlipSwitch writes it and updates the copy in GlobalsManager. Awake and Start set up buttons,
 * panel and animation on the settings scene alone; elsewhere they leave those members empty and
 * PlaySystemSound does not need them. The info panel is shared with SettingsManager, so whichever
 * of the two shows a message pauses the other's sequence first.
 */
#include "screens/SoundManager.hpp"

#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Prefs.hpp"
#include "engine/Scene.hpp"
#include "engine/Tween.hpp"
#include "engine/Widget.hpp"
#include "screens/SettingsManager.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(SoundManager)

namespace {

// A switch is on only when it holds exactly 1; absent means on.
bool SwitchOn(const std::string& key) { return engine::Prefs::GetInt(key, 1) == 1; }

// With both buttons present exactly one is active, so the visible one tells the current state.
void ShowPair(bool on, engine::Widget* onButton, engine::Widget* offButton) {
  if (onButton) onButton->SetActive(on);
  if (offButton) offButton->SetActive(!on);
}

}  // namespace

void SoundManager::Configure(engine::BehaviourConfig& config) {
  audioSource = config.GetAudioSource("audioSource");
  correctSound = config.GetSound("correctSound");
  wrongSound = config.GetSound("wrongSound");
  masteredWordSound = config.GetSound("masteredWordSound");
  finishSound = config.GetSound("finishSound");
}

void SoundManager::RegisterHandlers(engine::Handlers& handlers) {
  handlers.Add("WordSoundOnOff", [this] { WordSoundOnOff(); });
  handlers.Add("SystemSoundOnOff", [this] { SystemSoundOnOff(); });
}

bool SoundManager::OnSettings() const { return ActiveSceneName() == "settings"; }

void SoundManager::Awake() {
  if (!OnSettings()) return;
  // Found while visible; Start hides one button of each pair and the panel.
  btnWordSoundOn = Find("btnWordSoundOn");
  btnWordSoundOff = Find("btnWordSoundOff");
  btnSystemSoundOn = Find("btnSystemSoundOn");
  btnSystemSoundOff = Find("btnSystemSoundOff");
  panelInfo = Find("panelInfo");
  txtMessage = Find("txtMessage");
}

void SoundManager::Start() {
  if (!OnSettings()) return;
  ShowPair(SwitchOn("wordSoundStatus"), btnWordSoundOn, btnWordSoundOff);
  ShowPair(SwitchOn("systemSoundStatus"), btnSystemSoundOn, btnSystemSoundOff);
  // Remembered before this component creates its animation; FlipSwitch restores it before each
  // run, so an interrupted swing leaves no lasting change in size.
  if (panelInfo) panelRestScale = panelInfo->localScale;
  if (panelInfo) panelInfo->Hide();
  seqMessage = CreateSequence();
  engine::Widget* panel = panelInfo;
  // Hiding is tied to the end of the animation, so the length of the sequence decides how long a
  // message stays up.
  seqMessage->AppendPunchScale(panel, {0.1f, 0.1f, 0}, 1.0f, 1, 0.1f).OnComplete([panel] {
    if (panel) panel->Hide();
  });
}

void SoundManager::PlaySystemSound(int soundType) {
  if (!audioSource) return;
  // Stop first: a new feedback sound cuts off the one still playing, also when
  // system sounds are off.
  audioSource->Stop();
  switch (soundType) {
    case kCorrect: audioSource->SetClip(correctSound); break;
    case kWrong: audioSource->SetClip(wrongSound); break;
    case kMasteredWord: audioSource->SetClip(masteredWordSound); break;
    case kFinish: audioSource->SetClip(finishSound); break;
    default: break;
  }
  // The clip is changed even when the switch is off; only playing depends on it. The stored value
  // is read each time, so a flip counts from the next sound.
  if (SwitchOn("systemSoundStatus")) audioSource->Play();
}

void SoundManager::FlipSwitch(const std::string& key, int32_t& mirror, engine::Widget* onButton,
                              engine::Widget* offButton, const std::string& messageOn,
                              const std::string& messageOff) {
  // The new state comes from the stored value, not from the mirror. With nothing stored the switch
  // counts as on, so the first flip stores 0 and the next stores 1; a stray value such as 2 counts
  // as off and flips to 1.
  const bool nowOn = !SwitchOn(key);
  const int32_t value = nowOn ? 1 : 0;
  ShowPair(nowOn, onButton, offButton);
  mirror = value;
  engine::Prefs::SetInt(key, value);
  if (txtMessage && txtMessage->text) txtMessage->text->text = nowOn ? messageOn : messageOff;
  // The reset confirms on the same panel with an animation of its own: stop
  // it, or its end would hide this message early.
  for (const auto& b : GetScene().Behaviours()) {
    if (auto* settings = dynamic_cast<SettingsManager*>(b.get()); settings && settings->seqMessage) {
      settings->seqMessage->Pause();
    }
  }
  if (panelInfo) {
    // The panel may have been stopped in mid-swing, so it returns to its rest size before it is
    // shown and the animation starts over.
    panelInfo->localScale = panelRestScale;
    panelInfo->Show();
  }
  if (seqMessage) seqMessage->Restart();
}

void SoundManager::WordSoundOnOff() {
  FlipSwitch("wordSoundStatus", GlobalsManager::wordSoundStatus, btnWordSoundOn, btnWordSoundOff,
             "Pronunciation sound is ON now", "Pronunciation sound is OFF now");
}

void SoundManager::SystemSoundOnOff() {
  FlipSwitch("systemSoundStatus", GlobalsManager::systemSoundStatus, btnSystemSoundOn, btnSystemSoundOff,
             "System sound is ON now", "System sound is OFF now");
}
