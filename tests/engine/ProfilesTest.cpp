// Child profiles below Prefs: the first start keeps the existing store as the
// first child, each child reads and writes a store of their own, and deleting
// a child removes that child's store only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/TempDir.hpp"
#include "engine/Prefs.hpp"
#include "engine/Profiles.hpp"
#include "engine/SqlitePrefsStore.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using engine::Profiles;
using testing_support::TempDir;

// Reads in binary, so two results are equal only when the stored bytes match exactly. A file that
// cannot be opened gives an empty string instead of an error.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Profiles and Prefs are reached through static calls, so an open profile would carry over into
// the next test. TearDown runs before the dir member is destroyed, which closes the stores before
// their folder object goes.
class ProfilesTest : public ::testing::Test {
 protected:
  void TearDown() override { Profiles::Close(); }
  // Calling this again after Profiles::Close() on the same folder stands for the next start of the
  // program; whatever is read then must have come from disk.
  void OpenIn(const std::string& dir) { Profiles::Open(engine::OpenProfileStorage(dir)); }
  TempDir dir;
};

// The store is first filled through Prefs alone, with no profiles involved, and uninstalled before
// its bytes are taken. Opening profiles over it must then show the same values as child 1.
TEST_F(ProfilesTest, FirstStartKeepsTheExistingStoreAsTheFirstUnnamedChild) {
  ASSERT_TRUE(engine::OpenPersistentPrefs(dir.Path()));
  Prefs::SetString("words", "{\"Items\":[]}");
  Prefs::SetInt("runCounter", 7);
  Prefs::Install(nullptr);
  const std::string before = Bytes(dir / "prefs.sqlite3");

  OpenIn(dir.Path());
  ASSERT_EQ(Profiles::List().size(), 1u);
  EXPECT_EQ(Profiles::Active().id, 1);
  EXPECT_EQ(Profiles::Active().name, "");
  // The stored name stays empty; the "Player 1" label is made up only for display.
  EXPECT_EQ(Profiles::DisplayName(Profiles::Active()), "Player 1");
  EXPECT_EQ(Prefs::GetString("words"), "{\"Items\":[]}");
  EXPECT_EQ(Prefs::GetInt("runCounter"), 7);
  // Nothing moved, nothing new on disk while there is only one child.
  Profiles::Close();
  // Comparing bytes is stricter than reading the values back: it also notices a store that was
  // rewritten with the same contents.
  EXPECT_EQ(Bytes(dir / "prefs.sqlite3"), before);
  EXPECT_FALSE(fs::exists(dir / "children.sqlite3"));
}

// Add only creates the child; the active store changes with Switch. The counter is 3 for child 1
// and 40 for child 2, so a read from the wrong store shows up at once.
TEST_F(ProfilesTest, EachChildHasAStoreOfTheirOwnThatOutlivesTheProcess) {
  OpenIn(dir.Path());
  Prefs::SetInt("runCounter", 3);
  auto anna = Profiles::Add("Anna", 5);
  ASSERT_TRUE(anna);
  EXPECT_EQ(*anna, 2);
  ASSERT_TRUE(Profiles::Switch(*anna));
  EXPECT_FALSE(Prefs::HasKey("runCounter"));  // a new child starts from nothing
  Prefs::SetInt("runCounter", 40);
  ASSERT_TRUE(Profiles::Switch(1));
  EXPECT_EQ(Prefs::GetInt("runCounter"), 3);
  // Leaves child 2 active at Close, so the reopened profiles can only report id 2 if the choice
  // was saved and not reset to the first child.
  ASSERT_TRUE(Profiles::Switch(*anna));

  Profiles::Close();
  OpenIn(dir.Path());  // the next start: same children, same player
  ASSERT_EQ(Profiles::List().size(), 2u);
  EXPECT_EQ(Profiles::Active().id, 2);
  EXPECT_EQ(Profiles::Active().name, "Anna");
  EXPECT_EQ(Profiles::Active().avatar, 5);
  EXPECT_EQ(Prefs::GetInt("runCounter"), 40);
  EXPECT_TRUE(fs::exists(dir / "child-2.sqlite3"));
}

// Each child's counter equals its id, 1 to 3, so the value read after the removal tells whose
// store is active. The removed child is the active one, which also forces a change of player.
TEST_F(ProfilesTest, DeletingAChildRemovesThatStoreOnly) {
  OpenIn(dir.Path());
  Prefs::SetInt("runCounter", 1);
  int two = *Profiles::Add("Ben", 2);
  int three = *Profiles::Add("Cleo", 3);
  Profiles::Switch(two);
  Prefs::SetInt("runCounter", 2);
  Profiles::Switch(three);
  Prefs::SetInt("runCounter", 3);
  Profiles::Switch(1);
  Profiles::Switch(two);  // Ben plays
  Profiles::Close();
  // The bytes are taken while everything is closed, and compared below after another Close, so
  // both readings see the files in the same state.
  const std::string first = Bytes(dir / "prefs.sqlite3");
  const std::string third = Bytes(dir / "child-3.sqlite3");
  OpenIn(dir.Path());

  ASSERT_TRUE(Profiles::Remove(two));
  EXPECT_FALSE(fs::exists(dir / "child-2.sqlite3"));
  // SQLite can keep a write-ahead log beside the database under the same name plus "-wal"; it has
  // to go along with the store it belongs to.
  EXPECT_FALSE(fs::exists(dir / "child-2.sqlite3-wal"));
  ASSERT_EQ(Profiles::List().size(), 2u);
  EXPECT_EQ(Profiles::Active().id, 1);  // the first remaining child plays
  EXPECT_EQ(Prefs::GetInt("runCounter"), 1);
  Profiles::Close();
  EXPECT_EQ(Bytes(dir / "prefs.sqlite3"), first);
  EXPECT_EQ(Bytes(dir / "child-3.sqlite3"), third);

  // The freed number comes back with a store that starts from nothing.
  OpenIn(dir.Path());
  // With children 1 and 3 left, the new one gets the gap, 2, and not 4. That reuses the file name
  // child-2.sqlite3, so data left from the removed child would surface here.
  int again = *Profiles::Add("Dora", 4);
  EXPECT_EQ(again, two);
  Profiles::Switch(again);
  EXPECT_FALSE(Prefs::HasKey("runCounter"));
}

// Opened without storage, the list still starts with child 1. Seven additions, ids 2 to 8, fill it
// to the limit, and the removals by id also prove that exactly those numbers were handed out.
TEST_F(ProfilesTest, UpToEightChildrenAndNeverNone) {
  Profiles::Open(nullptr);
  for (int n = 2; n <= Profiles::kMaxProfiles; ++n) ASSERT_TRUE(Profiles::Add("Kid " + std::to_string(n), 1)) << n;
  EXPECT_FALSE(Profiles::Add("Ninth", 1));
  EXPECT_EQ(Profiles::List().size(), 8u);
  for (int id = 2; id <= Profiles::kMaxProfiles; ++id) ASSERT_TRUE(Profiles::Remove(id));
  // Child 1 is the only one left, and the last child cannot be removed. Id 5 is gone by now, so
  // switching to it or renaming it is refused as well.
  EXPECT_FALSE(Profiles::Remove(1));
  EXPECT_EQ(Profiles::List().size(), 1u);
  EXPECT_FALSE(Profiles::Switch(5));
  EXPECT_FALSE(Profiles::Rename(5, "Gone"));
}

// CleanName trims the outer spaces, keeps inner ones and answers "" for a refused name. Add and
// Rename apply the same check, so " Annie " is stored as "Annie" while a name of spaces alone is
// turned down.
TEST_F(ProfilesTest, NamesAndAvatarsAreChecked) {
  struct Case {
    const char* given;
    const char* kept;  // "" when refused
  };
  const Case cases[] = {
      {"Anna", "Anna"},
      {"  Li Wei  ", "Li Wei"},
      {"Zoë", "Zoë"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},  // 16 characters
      {"ABCDEFGHIJKLMNOPQ", ""},                 // 17
      {"", ""},
      {"    ", ""},
      {"<color=red>x", ""},  // would be read as markup
      {"Tab\there", ""},
      {"\xff\xfe", ""},  // not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(Profiles::CleanName(c.given), c.kept) << c.given;

  Profiles::Open(nullptr);
  EXPECT_FALSE(Profiles::Add("", 1));
  EXPECT_FALSE(Profiles::Add("Anna", 0));
  // Avatars count from 1 to kAvatarCount inclusive: 0 and one past the end are refused here, and
  // the last one is accepted on the next line.
  EXPECT_FALSE(Profiles::Add("Anna", Profiles::kAvatarCount + 1));
  int id = *Profiles::Add("Anna", Profiles::kAvatarCount);
  EXPECT_FALSE(Profiles::Rename(id, "  "));
  EXPECT_TRUE(Profiles::Rename(id, " Annie "));
  EXPECT_EQ(Profiles::Find(id)->name, "Annie");
  EXPECT_FALSE(Profiles::SetAvatar(id, 13));
  EXPECT_TRUE(Profiles::SetAvatar(id, 3));
  EXPECT_EQ(Profiles::Find(id)->avatar, 3);
}

// Of five entries two survive: Ben, and id 1 with its name and avatar reset. The second id 2 is a
// duplicate, 99 is no valid id and "x" is not an object, so those three are dropped without losing
// the rest.
TEST_F(ProfilesTest, ADamagedListKeepsTheChildrenItCanRead) {
  {
    // The inner block ends this store's life before OpenIn opens the same file through Profiles.
    engine::SqlitePrefsStore list(dir / "children.sqlite3");
    list.Set("children", {engine::PrefValue::Kind::String, 0,
                          R"([{"id":2,"name":"Ben","avatar":4},{"id":2,"name":"Twice"},{"id":99},"x",)"
                          R"({"id":1,"name":"<b>","avatar":77}])"});
    list.Set("activeChild", {engine::PrefValue::Kind::Int, 42, {}});
  }
  OpenIn(dir.Path());
  ASSERT_EQ(Profiles::List().size(), 2u);
  EXPECT_EQ(Profiles::List()[0].name, "Ben");
  EXPECT_EQ(Profiles::List()[0].avatar, 4);
  // The listed order is kept, not sorted by id, so child 1 comes second.
  EXPECT_EQ(Profiles::List()[1].id, 1);
  EXPECT_EQ(Profiles::List()[1].name, "");  // a name that cannot be shown is dropped
  EXPECT_EQ(Profiles::List()[1].avatar, 1);
  EXPECT_EQ(Profiles::Active().id, 2);  // an unknown active child: the first listed
}

}  // namespace
