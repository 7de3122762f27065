// Scoring of one quiz answer, and the reset of all stored progress.
#include "core/GlobalsManager.hpp"
#include "core/WrapAdd.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"

using core::WrapAdd;

void GlobalsManager::AddPoints(int32_t wordID, int32_t categoryID, bool isCorrect) {
  WordPtr word = GetWordByIDinCategory(wordID, categoryID);
  if (!word) {
    // The quiz only asks words of the store; an unknown key scores nothing.
    engine::Log::Write("AddPoints: no word " + std::to_string(wordID) + " in category " +
                       std::to_string(categoryID));
    return;
  }
  word->answeredCount = WrapAdd(word->answeredCount, 1);
  const int32_t delta = isCorrect ? plusPoint : minusPoint;
  word->points = WrapAdd(word->points, delta);
  playPoint = WrapAdd(playPoint, delta);
  if (isCorrect) {
    word->correctCount = WrapAdd(word->correctCount, 1);
    playCorrectCount = WrapAdd(playCorrectCount, 1);
  } else {
    word->wrongCount = WrapAdd(word->wrongCount, 1);
    playWrongCount = WrapAdd(playWrongCount, 1);
  }
}

void GlobalsManager::ResetScore() {
  // Everything goes: progress, sound switches, rate reminder and install marker
  // (and any kept unreadable progress). The in-memory state stays as it is.
  engine::Prefs::DeleteAll();
}
