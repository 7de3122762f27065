// A question's four picture cards never carry two words of the same name:
// app 3 has "la myrtille" both as word 2.9 and as word 3.12, and a progress
// record may hold such a pair in one category.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalsManager.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "engine/Widget.hpp"
#include "screens/CardDraw.hpp"
#include "screens/PlayManager.hpp"
#include "support/SceneHarness.hpp"

namespace {

using GM = GlobalsManager;
using testing_support::SceneHarness;

constexpr int32_t kFrenchFruits = 3;

class CardNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::DeleteAll();
    GM::ResetState();
  }
  void TearDown() override {
    harness.reset();
    GM::ResetState();
  }
  /// App 3's vocabulary as a fresh install has it.
  static void FrenchFruits() {
    GM::selectedAppID = kFrenchFruits;
    GM::InitVocabulary();
  }
  PlayManager& pm() { return *harness->Find("Canvas")->GetBehaviour<PlayManager>(); }
  std::vector<std::string> CardNames() {
    std::vector<std::string> names;
    for (int id : {pm().card1, pm().card2, pm().card3, pm().card4}) {
      names.push_back(GM::GetWordByIDinCategory(id, GM::selectedCategory)->wordName);
    }
    return names;
  }

  std::unique_ptr<SceneHarness> harness;
};

TEST_F(CardNamesTest, TheCatalogueOfAppThreeHasTheSameNameTwice) {
  FrenchFruits();
  ASSERT_NE(GM::GetWordByIDinCategory(9, 2), nullptr);
  ASSERT_NE(GM::GetWordByIDinCategory(12, 3), nullptr);
  EXPECT_EQ(GM::GetWordByIDinCategory(9, 2)->wordName, "la myrtille");
  EXPECT_EQ(GM::GetWordByIDinCategory(12, 3)->wordName, "la myrtille");
}

TEST_F(CardNamesTest, EveryQuestionOfAQuizOffersFourNames) {
  // A record holding both blueberries in category 2 (the second one under a free
  // id), and so few other words that a plain draw puts both on the cards at most
  // questions. Whatever the seed, no question shows two of them.
  FrenchFruits();
  GM::WordList kept;
  for (const auto& word : GM::wordList) {
    if (word->wordCategoryID != 2 || word->wordID <= 3 || word->wordID == 9) kept.push_back(word);
  }
  GM::wordList = kept;
  GM::wordList.push_back(std::make_shared<Word>(40, "la myrtille", 2, 0, 0, 0, 0, 0));
  GM::SaveWordValuesJSON();
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    GM::ResetState();
    GM::selectedAppID = kFrenchFruits;
    GM::InitVocabulary();
    GM::selectedCategory = 2;
    engine::Random::Seed(seed);
    harness = std::make_unique<SceneHarness>("play");
    for (int question = 1; question <= 10; ++question) {
      ASSERT_EQ(harness->SceneName(), "play");
      std::vector<std::string> names = CardNames();
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u) << "question " << question;
      // a wrong pick: no word climbs to the mastered panel
      harness->Click("btnWord" + std::to_string(pm().selectedCardOrder % 4 + 1));
      harness->Wait(2);
    }
    harness.reset();
  }
}

TEST_F(CardNamesTest, APoolOfTooFewNamesBorrowsFromTheCategory) {
  // The pool holds the two blueberries and two more; the category has a fifth word.
  GM::wordList.clear();
  for (auto [id, name] : std::vector<std::pair<int, std::string>>{
           {9, "la myrtille"}, {12, "la myrtille"}, {1, "la cerise"}, {2, "la figue"}, {3, "la prune"}}) {
    GM::wordList.push_back(std::make_shared<Word>(id, name, 2, 0, 0, 0, 0, 0));
  }
  GM::WordList pool(GM::wordList.begin(), GM::wordList.begin() + 4);
  std::vector<std::string> onCards = {"la myrtille", "la cerise", "la figue"};
  pool.erase(pool.begin() + 2, pool.begin() + 4);  // cherry and fig are on cards
  pool.erase(pool.begin());                        // so is the first blueberry
  ASSERT_EQ(pool.size(), 1u);
  engine::Random::ForceNext({0});
  const size_t i = screens::DrawCard(pool, onCards, 2);
  ASSERT_LT(i, pool.size());
  EXPECT_EQ(pool[i]->wordName, "la prune");

  // With no other name anywhere in the category the draw keeps what it drew.
  GM::wordList.pop_back();
  pool = {GM::wordList[1]};
  engine::Random::ForceNext({0});
  EXPECT_EQ(screens::DrawCard(pool, onCards, 2), 0u);
  EXPECT_EQ(pool.size(), 1u);
}

}  // namespace
