#pragma once
// The play result screen: the totals of the quiz just played, the learner's
// overall points and the category, with the finish sound, and two ways on:
// another quiz in the same category or the review of its words. The back key
// does nothing here.

#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class SoundManager;

class PlayResultManager : public engine::Behaviour {
 public:
  engine::Widget* txtTotalPoints = nullptr;
  engine::Widget* txtPlayCorrect = nullptr;
  engine::Widget* txtPlayWrong = nullptr;
  engine::Widget* txtPlayPoint = nullptr;
  engine::Widget* txtCategory = nullptr;
  /// The title and its picture, chosen by how the quiz went.
  engine::Widget* txtTitle = nullptr;
  engine::Widget* imgTrophy = nullptr;
  SoundManager* soundManager = nullptr;

  /// What the title says about a quiz with `right` of `asked` answers right:
  /// praise and a trophy for a good quiz, encouragement for a poor one.
  struct Title {
    const char* text;
    const char* picture;
  };
  static Title TitleFor(int right, int asked);

  /// Another quiz in the same category.
  void ClickPlayButton();
  /// The review of the category's words.
  void ClickReviewButton();

  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
};
