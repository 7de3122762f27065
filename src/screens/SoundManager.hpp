#pragma once
// The sound component of the play, play result and settings screens. It plays
// the short system sounds on its own audio source unless the learner switched
// them off, and on the settings screen it shows and flips the two persisted
// sound switches (pronunciation and system sounds).

#include <memory>
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"

namespace engine {
class AudioSource;
class Sequence;
class Widget;
struct AudioClip;
}  // namespace engine

class SoundManager : public engine::Behaviour {
 public:
  /// System sound codes of PlaySystemSound.
  static constexpr int kCorrect = 1;
  static constexpr int kWrong = 2;
  static constexpr int kMasteredWord = 3;
  static constexpr int kFinish = 4;

  /// Stops the source, gives it the clip of soundType (any other code keeps the
  /// clip it has) and plays it when system sounds are on.
  void PlaySystemSound(int soundType);
  /// Flips the pronunciation switch (settings screen).
  void WordSoundOnOff();
  /// Flips the system-sound switch (settings screen).
  void SystemSoundOnOff();

  void Configure(engine::BehaviourConfig& config) override;
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;

  engine::Widget* btnWordSoundOn = nullptr;
  engine::Widget* btnWordSoundOff = nullptr;
  engine::Widget* btnSystemSoundOn = nullptr;
  engine::Widget* btnSystemSoundOff = nullptr;
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::AudioClip> correctSound;
  std::shared_ptr<engine::AudioClip> wrongSound;
  std::shared_ptr<engine::AudioClip> masteredWordSound;
  std::shared_ptr<engine::AudioClip> finishSound;
  std::shared_ptr<engine::Sequence> seqMessage;
  engine::Widget* panelInfo = nullptr;
  engine::Widget* txtMessage = nullptr;

 private:
  /// Flips the stored switch `key`, mirrors it into `mirror`, swaps the pair of
  /// buttons and confirms with the message for the new state.
  void FlipSwitch(const std::string& key, int32_t& mirror, engine::Widget* onButton, engine::Widget* offButton,
                  const std::string& messageOn, const std::string& messageOff);
  bool OnSettings() const;
  engine::Vec3 panelRestScale{1, 1, 1};
};
