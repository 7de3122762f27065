#pragma once
// The settings screen: the score reset with its confirmation, the banner and
// the way home. The two sound switches belong to SoundManager, which shares
// the info panel.

#include <memory>
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"

namespace engine {
class Sequence;
class Widget;
}  // namespace engine

class SettingsManager : public engine::Behaviour {
 public:
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Erases every stored entry and confirms it; the words in memory stay
  /// until the home screen reloads them.
  void ResetScore();
  void ClickBackButton();
  /// After the gate: shows "All progress of <child> will be deleted" with
  /// Delete and Keep; only Delete resets.
  void AskToConfirmReset();
  void ClickConfirmReset();
  void ClickKeepProgress();
  static std::string ConfirmResetText(const std::string& childName);

  engine::Widget* panelInfo = nullptr;
  engine::Widget* txtMessage = nullptr;
  engine::Widget* panelConfirmReset = nullptr;
  engine::Widget* txtConfirmReset = nullptr;
  std::shared_ptr<engine::Sequence> seqMessage;

 private:
  engine::Vec3 panelRestScale{1, 1, 1};
};
