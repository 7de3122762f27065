#pragma once
// The learn screen: browse the selected category's words one at a time with
// picture, name, number and pronunciation. The browse position is the shared
// currentWordNo, which is both the 1-based position and the word id.

#include "core/GlobalsManager.hpp"
#include "engine/Behaviour.hpp"

namespace engine {
class AudioSource;
class Widget;
}  // namespace engine

class LearnManager : public engine::Behaviour {
 public:
  /// What a category without words shows in place of a word.
  static constexpr const char* kEmptyMessage = "No words here yet";

  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void LoadNextLearnWord();
  void LoadPrevLearnWord();
  /// An interstitial when one is loaded, then the category screen.
  void ClickBackButton();
  /// The speaker: says the shown word again, whatever the pronunciation switch says.
  void ListenCurrentWord();

  engine::Widget* btnNext = nullptr;
  engine::Widget* btnPrev = nullptr;
  engine::Widget* imgWord = nullptr;
  engine::Widget* txtWord = nullptr;
  engine::Widget* txtCurrentWordNo = nullptr;
  engine::Widget* txtCategory = nullptr;
  engine::Widget* btnListen = nullptr;
  GlobalsManager::WordList wordList;

 private:
  /// Picture and name of word currentWordNo.
  void ShowCurrentWord();
  void ShowPosition();
  void ShowEmpty();
  engine::AudioSource* Player() const;
};
