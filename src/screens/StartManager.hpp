#pragma once
// The home screen: rebuilds the vocabulary on every visit, marks a first
// install, advances the rate reminder, shows the learner's totals and leads
// to every other part of the app.

#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class StartManager : public engine::Behaviour {
 public:
  /// Written under "appVersion" on the first home visit of a store.
  static constexpr const char* kAppVersion = "2.3";

  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ClickLearnButton();
  void ClickPlayButton();
  void ClickQuitButton();
  void ClickStatsButton();
  void ClickRateButton();
  void ClickSettingsButton();
  /// Opens the share sheet with the app's title and store link.
  void ClickShareButton();
  /// Who is playing: the picker of the children.
  void ClickProfileButton();

  /// "You have mastered \n<color=green>m</color> of <color=#72d0f4>t</color> words\n..."
  static std::string MasteredMessage(int32_t mastered, int32_t total);
  /// Title + ". Try it here : " + the store's web page of the package.
  static std::string ShareText(const std::string& title, const std::string& packageId);

  engine::Widget* txtTotalPoints = nullptr;
  engine::Widget* txtMessage = nullptr;
  engine::Widget* imgBackground = nullptr;

 private:
  /// The playing child's avatar and name on the profile button.
  void ShowWhoIsPlaying();
};
