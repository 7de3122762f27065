// Who is playing, and the grown-ups' screen: children picked on the picker
// play with their own progress; names, pictures and deletions are made past
// the grown-up gate, and a deletion is asked once more.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../support/SceneHarness.hpp"
#include "../support/TempDir.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Input.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/Profiles.hpp"
#include "engine/Widget.hpp"
#include "screens/ParentsManager.hpp"
#include "screens/PlayManager.hpp"

namespace {

using engine::Profiles;
using testing_support::SceneHarness;

// The tests drive the home, picker, grown-ups' and settings screens by clicks and keys, and
// compare the screen with the state in Profiles and Prefs. Stored values belong to the active
// profile, so a test that switches children reads and writes another set of progress under the
// same keys. The harness is rebuilt through Boot whenever a test needs a scene made from the
// current state. The import tests call ParentsManager directly, and one puts its own platform
// backend in place to decide when the file picker answers.
class ProfilesScreensTest : public ::testing::Test {
 protected:
  // After this there is one profile, Player 1 with id 1, and the tests count on both.
  void SetUp() override {
    GlobalsManager::ResetState();
    Profiles::Open(nullptr);
  }
  // The scene goes first, so that it is destroyed while the profiles and globals it uses are still
  // there.
  void TearDown() override {
    h.reset();
    Profiles::Close();
    GlobalsManager::ResetState();
  }
  void Boot(const char* scene = "start") {
    // Drops the old harness before the new one is made; a plain assignment would build the second
    // while the first still lives.
    h.reset();
    h = std::make_unique<SceneHarness>(scene);
  }
  /// Home -> who is playing -> past the gate -> the grown-ups' screen.
  void OpenParents() {
    Boot();
    // A failed ASSERT in a helper leaves the helper alone, and the calling test runs on with the
    // failure recorded.
    ASSERT_TRUE(h->Click("btnProfile"));
    ASSERT_EQ(h->SceneName(), "profiles");
    ASSERT_TRUE(h->ClickPastGate("btnParents"));
    ASSERT_EQ(h->SceneName(), "parents");
  }
  void Type(const std::string& name) {
    // The key buttons are named by capital letters, so names are passed in capitals. The screen
    // itself turns them into a capital followed by small letters.
    for (char c : name) ASSERT_TRUE(h->Click(std::string("btnKey") + c));
  }
  /// A whole quiz of category 1 from home, every answer right or every one wrong.
  void PlayQuiz(bool right) {
    ASSERT_TRUE(h->Click("btnPlay"));
    ASSERT_TRUE(h->Click("btnCategory1"));
    // Stops early once the quiz has left the play scene, so a shorter quiz does not click on cards
    // that are gone.
    for (int q = 0; q < 10 && h->SceneName() == "play"; ++q) {
      auto* pm = h->Find("Canvas")->GetBehaviour<PlayManager>();
      ASSERT_NE(pm, nullptr);
      // The remainder picks a neighbouring card from 1 to 4 that is not the right one: 1 gives 2,
      // and 4 gives 1.
      int card = right ? pm->selectedCardOrder : pm->selectedCardOrder % 4 + 1;
      ASSERT_TRUE(h->Click("btnWord" + std::to_string(card)));
      // A word may reach mastery during the quiz, and its panel has to be closed before the quiz
      // can go on.
      if (h->Visible("panelMastered")) {
        ASSERT_TRUE(h->Click("btnContinue"));
      }
      // Lets the pause after an answer run out, so the next round finds either a new question or
      // the next scene.
      h->Wait(2.1);
    }
  }
  std::unique_ptr<SceneHarness> h;
};

TEST_F(ProfilesScreensTest, HomeShowsWhoPlaysAndThePickerSwitches) {
  // Adding a profile here does not make it the active one, so home still shows Player 1 below.
  int anna = *Profiles::Add("Anna", 7);
  Boot();
  EXPECT_EQ(h->Text("txtProfileName"), "Player 1");
  EXPECT_EQ(h->Find("imgProfileAvatar")->image->picturePath, "ui/avatars/1");
  ASSERT_TRUE(h->Click("btnProfile"));
  EXPECT_EQ(h->Text("txtChild1Name"), "Player 1");
  EXPECT_EQ(h->Text("txtChild2Name"), "Anna");
  EXPECT_EQ(h->Find("imgChild2Avatar")->image->picturePath, "ui/avatars/7");
  EXPECT_EQ(h->Find("btnChild1")->image->tint.ToHex(), "#a5d6a7");  // the one playing
  EXPECT_FALSE(h->Visible("btnChild3"));
  ASSERT_TRUE(h->Click("btnChild2"));
  EXPECT_EQ(h->SceneName(), "start");
  EXPECT_EQ(Profiles::Active().id, anna);
  EXPECT_EQ(h->Text("txtProfileName"), "Anna");
  // The back key on the picker goes home and changes nobody.
  ASSERT_TRUE(h->Click("btnProfile"));
  h->Key(engine::Key::Escape);
  EXPECT_EQ(h->SceneName(), "start");
  EXPECT_EQ(Profiles::Active().id, anna);
}

TEST_F(ProfilesScreensTest, TwoChildrensQuizzesInTurnNeverMixPoints) {
  int anna = *Profiles::Add("Anna", 2);
  Boot();
  // Ten right answers at 10 points make 100, and ten wrong ones at -5 make -50, so mixed progress
  // would show in either total.
  PlayQuiz(true);  // Player 1: ten right answers
  ASSERT_EQ(h->SceneName(), "playResult");
  Boot();
  const std::string playerOne = h->Text("txtTotalPoints");
  EXPECT_EQ(playerOne, "100 pts");

  // The switch comes before Boot, so that home is built from the progress of the child now active.
  Profiles::Switch(anna);
  Boot();
  EXPECT_EQ(h->Text("txtTotalPoints"), "0 pts");
  PlayQuiz(false);  // Anna: ten wrong answers
  Boot();
  EXPECT_EQ(h->Text("txtTotalPoints"), "-50 pts");

  Profiles::Switch(1);
  Boot();
  EXPECT_EQ(h->Text("txtTotalPoints"), playerOne);
  Profiles::Switch(anna);
  Boot();
  EXPECT_EQ(h->Text("txtTotalPoints"), "-50 pts");
}

TEST_F(ProfilesScreensTest, TheGrownUpsScreenIsBehindTheGate) {
  Boot();
  ASSERT_TRUE(h->Click("btnProfile"));
  // A plain click stops at the gate, so the cancel button can be tried before the gate is passed
  // for real.
  ASSERT_TRUE(h->Click("btnParents"));
  ASSERT_TRUE(h->Click("btnGateCancel"));
  EXPECT_EQ(h->SceneName(), "profiles");
  ASSERT_TRUE(h->ClickPastGate("btnParents"));
  EXPECT_EQ(h->SceneName(), "parents");
  EXPECT_EQ(h->Text("txtChildName"), "Player 1");
}

TEST_F(ProfilesScreensTest, AddingAChildTakesANameAndAPictureAndMakesThemPlay) {
  OpenParents();
  ASSERT_TRUE(h->Click("btnAddChild"));
  EXPECT_EQ(h->Text("txtNameEntry"), "_");
  Type("SAMX");
  ASSERT_TRUE(h->Click("btnKeyDelete"));
  // The deletion took the X, and the underscore marks the place of the next letter.
  EXPECT_EQ(h->Text("txtNameEntry"), "Sam_");
  ASSERT_TRUE(h->Click("btnNameOk"));
  ASSERT_TRUE(h->Visible("panelAvatars"));
  ASSERT_TRUE(h->Click("btnAvatar9"));
  ASSERT_EQ(Profiles::List().size(), 2u);
  EXPECT_EQ(Profiles::Active().name, "Sam");
  EXPECT_EQ(Profiles::Active().avatar, 9);
  EXPECT_EQ(h->Text("txtChildName"), "Sam");
  EXPECT_EQ(h->Text("txtStatus"), "Now playing: Sam.");
  // An empty name is refused with a line that says why.
  ASSERT_TRUE(h->Click("btnRename"));
  // One deletion for each letter of Sam leaves the entry empty.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(h->Click("btnKeyDelete"));
  ASSERT_TRUE(h->Click("btnNameOk"));
  EXPECT_EQ(h->Text("txtStatus"), "A name has 1 to 16 letters.");
  EXPECT_EQ(Profiles::Active().name, "Sam");
  Type("SAMMY");  // capital first, then small letters
  ASSERT_TRUE(h->Click("btnNameOk"));
  EXPECT_EQ(Profiles::Active().name, "Sammy");
}

TEST_F(ProfilesScreensTest, AKeyboardTypesTheNameToo) {
  OpenParents();
  ASSERT_TRUE(h->Click("btnRename"));
  // The 7 and the sign are dropped and Backspace takes the x, which leaves Li Wei, with a capital
  // after the space too.
  engine::Input::AddTypedText("li 7wei!x");  // digits and signs are not part of a name here
  // This frame lets the typed text arrive before Backspace, which must find the x as the last
  // letter.
  h->Frames(1);
  h->Key(engine::Key::Backspace);
  EXPECT_EQ(h->Text("txtNameEntry"), "Li Wei_");
  h->Key(engine::Key::Enter);
  EXPECT_FALSE(h->Visible("panelName"));
  EXPECT_EQ(Profiles::Active().name, "Li Wei");
}

TEST_F(ProfilesScreensTest, DeletingAChildAsksOnceMoreAndKeepsTheOthers) {
  int ben = *Profiles::Add("Ben", 3);
  engine::Prefs::SetInt("runCounter", 5);  // Player 1's
  Profiles::Switch(ben);
  // Goes to Ben's own store, since Ben is active now; the 5 of Player 1 stays as it was.
  engine::Prefs::SetInt("runCounter", 9);
  OpenParents();
  ASSERT_TRUE(h->Click("btnDeleteChild"));
  EXPECT_EQ(h->Text("txtConfirm"), "Delete Ben?\nAll progress of Ben will be deleted");
  ASSERT_TRUE(h->Click("btnConfirmNo"));
  EXPECT_EQ(Profiles::List().size(), 2u);
  ASSERT_TRUE(h->Click("btnDeleteChild"));
  h->Key(engine::Key::Escape);  // the back key answers no
  EXPECT_EQ(h->SceneName(), "parents");
  EXPECT_EQ(Profiles::List().size(), 2u);
  ASSERT_TRUE(h->Click("btnDeleteChild"));
  ASSERT_TRUE(h->Click("btnConfirmYes"));
  ASSERT_EQ(Profiles::List().size(), 1u);
  EXPECT_EQ(Profiles::Active().id, 1);
  // Reading 5 and not 9 shows that the deletion made Player 1 active again and left that progress
  // alone.
  EXPECT_EQ(engine::Prefs::GetInt("runCounter"), 5);
  EXPECT_EQ(h->Text("txtStatus"), "Ben was deleted. Now playing: Player 1.");
  // The last child stays.
  ASSERT_TRUE(h->Click("btnDeleteChild"));
  EXPECT_FALSE(h->Visible("panelConfirm"));
  EXPECT_EQ(Profiles::List().size(), 1u);
}

TEST_F(ProfilesScreensTest, SettingsResetNamesThePlayingChild) {
  // The name in the question must come from the active profile, so the child is switched before
  // the settings open.
  int cleo = *Profiles::Add("Cleo", 4);
  Profiles::Switch(cleo);
  Boot("settings");
  ASSERT_TRUE(h->ClickPastGate("btnReset"));
  EXPECT_EQ(h->Text("txtConfirmReset"), "All progress of Cleo will be deleted");
  ASSERT_TRUE(h->Click("btnKeepProgress"));
  EXPECT_FALSE(h->Visible("panelConfirmReset"));
}

TEST_F(ProfilesScreensTest, ExportAndImportOnTheGrownUpsScreen) {
  testing_support::TempDir dir;
  const std::string file = dir / "progress.json";
  OpenParents();
  engine::Prefs::SetInt("runCounter", 12);
  std::string line;
  // The behaviour is called directly, because a test has to give the file path itself.
  auto* parents = h->Find("parentsManager")->GetBehaviour<ParentsManager>();
  ASSERT_NE(parents, nullptr);
  ASSERT_TRUE(parents->Export(file, line));
  EXPECT_EQ(h->Text("txtStatus"), "Saved to " + file);
  // Changed after the export, so that the 12 in the file and the value in the store can be told
  // apart.
  engine::Prefs::SetInt("runCounter", 99);

  // This just reads the file and asks; the stored progress is replaced when the question is
  // answered with yes.
  ASSERT_TRUE(parents->PrepareImport(file, line));
  ASSERT_TRUE(h->Visible("panelConfirm"));
  // No quiz was played, so both sides show 0 points even though the run counters differ.
  EXPECT_EQ(h->Text("txtConfirm"), "Replace the progress of Player 1 with the file of Player 1?\n0 words answered, 0 points\nNow: 0 points");
  ASSERT_TRUE(h->Click("btnConfirmNo"));
  EXPECT_EQ(engine::Prefs::GetInt("runCounter"), 99);
  ASSERT_TRUE(parents->PrepareImport(file, line));
  ASSERT_TRUE(h->Click("btnConfirmYes"));
  EXPECT_EQ(engine::Prefs::GetInt("runCounter"), 12);
  EXPECT_EQ(h->Text("txtStatus"), "The progress of Player 1 was replaced from the file.");

  // A file that cannot be opened is refused at once, with the reason in the status line and no
  // question.
  EXPECT_FALSE(parents->PrepareImport(dir / "nothing.json", line));
  EXPECT_EQ(h->Text("txtStatus"), "Cannot read " + (dir / "nothing.json") + ": No such file or directory.");
  EXPECT_FALSE(h->Visible("panelConfirm"));
}

// A browser's file picker: it answers on a later frame, here when the test says.
class PickerPlatform final : public engine::PlatformBackend {
 public:
  void OpenLink(const std::string&) override {}
  void Share(const std::string&, const std::string&, const std::string&) override {}
  // Keeps the callback and returns without calling it, so the screen stays waiting until the test
  // answers.
  void OpenDocument(const std::string&, std::size_t, engine::DocumentOpened done) override { *pending = std::move(done); }
  // Shared, so the test can still reach the callback after the backend itself has been handed
  // over.
  std::shared_ptr<engine::DocumentOpened> pending = std::make_shared<engine::DocumentOpened>();
};

TEST_F(ProfilesScreensTest, ClosingTheFilePickerWithoutAChoiceLeavesTheScreenAsItWas) {
  auto platform = std::make_unique<PickerPlatform>();
  // Copied before the move below, after which the local platform pointer is empty.
  auto pending = platform->pending;
  engine::Platform::Install(std::move(platform));
  OpenParents();
  engine::Prefs::SetInt("runCounter", 7);
  auto* parents = h->Find("parentsManager")->GetBehaviour<ParentsManager>();
  ASSERT_NE(parents, nullptr);
  std::string line;
  // An empty path leads to the platform's file picker, and true here means that the choice has
  // begun, not that a file was read.
  ASSERT_TRUE(parents->PrepareImport("", line));
  EXPECT_EQ(h->Text("txtStatus"), "Choose the progress file.");
  ASSERT_TRUE(*pending);

  (*pending)(std::nullopt, "");
  // No document and an empty message mean that the picker was closed, so the status line goes away
  // too. No document with a message is a failure, and that message is shown.
  EXPECT_FALSE(h->Visible("panelStatus")) << h->Text("txtStatus");
  EXPECT_FALSE(h->Visible("panelConfirm"));
  EXPECT_EQ(engine::Prefs::GetInt("runCounter"), 7);

  // A file that cannot be read still says so.
  ASSERT_TRUE(parents->PrepareImport("", line));
  (*pending)(std::nullopt, "The file could not be read.");
  EXPECT_EQ(h->Text("txtStatus"), "The file could not be read.");
  // Takes the test's backend out again, so that it does not stay in place for tests that run
  // later.
  engine::Platform::Install(nullptr);
}

}  // namespace
