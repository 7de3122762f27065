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
  SoundManager* soundManager = nullptr;

  /// Another quiz in the same category.
  void ClickPlayButton();
  /// The review of the category's words.
  void ClickReviewButton();

  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
};
