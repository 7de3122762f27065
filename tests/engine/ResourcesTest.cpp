// Resource paths resolved under the assets folder, with mounted folders in
// place of subtrees: a mounted subtree never falls back to the files beneath.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kidwords-resources-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    for (const char* file : {"words/1/images/4.png", "words/12/images/4.png", "words/background.png",
                             "apps/3/words/1/images/4.png", "apps/3/words/1/sounds/4.ogg",
                             "apps/3/words/1/images/deep/4.png"}) {
      fs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "x";
    }
    Resources::SetRoot(root_.string());
    Resources::ClearMounts();
  }
  void TearDown() override {
    Resources::ClearMounts();
    Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    fs::remove_all(root_);
  }
  /// The file a picture path resolves to, relative to the root ("" when none).
  std::string PictureFile(const std::string& path) const {
    std::string file = Resources::Resolve(path, {".png"});
    return file.empty() ? "" : fs::relative(file, root_).string();
  }
  fs::path root_;
};

TEST_F(ResourcesTest, MountedSubtreesResolveInTheirTargetOnly) {
  Resources::Mount("words/1", "apps/3/words/1");
  Resources::Mount("words/2", "apps/3/words/2");  // a target folder that does not exist
  struct Case {
    const char* path;
    const char* file;
  } const cases[] = {
      {"words/1/images/4", "apps/3/words/1/images/4.png"},
      {"words/12/images/4", "words/12/images/4.png"},  // whole segments only: words/12 is not under words/1
      {"words/background", "words/background.png"},    // outside every mount: the root's file
      {"words/1/images/5", ""},                        // missing in the target: no fall-back
      {"words/2/images/4", ""},
      {"words/1/../12/images/4", ""},                  // unsafe before mapping
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PictureFile(c.path), c.file);
  }
  // the resource keeps the path it was asked by; only the file moves
  auto sound = Resources::LoadSound("words/1/sounds/4");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->path, "words/1/sounds/4");
}

TEST_F(ResourcesTest, LongestPrefixWinsAndRemountReplaces) {
  Resources::Mount("words", "nowhere");
  Resources::Mount("words/1/images", "apps/3/words/1/images/deep");
  EXPECT_EQ(PictureFile("words/1/images/4"), "apps/3/words/1/images/deep/4.png");
  EXPECT_EQ(PictureFile("words/background"), "");
  Resources::Mount("words", "apps/3/words");
  EXPECT_EQ(PictureFile("words/1/images/4"), "apps/3/words/1/images/deep/4.png");
  EXPECT_EQ(PictureFile("words/1/sounds/4"), "");  // asked as a picture, the .ogg does not count
  EXPECT_EQ(Resources::Resolve("words/1/sounds/4", {".ogg"}), (root_ / "apps/3/words/1/sounds/4.ogg").string());
  Resources::ClearMounts();
  EXPECT_EQ(PictureFile("words/1/images/4"), "words/1/images/4.png");
}

TEST_F(ResourcesTest, TargetsLeavingTheRootAreRefused) {
  Resources::Mount("words/1", "../outside");
  Resources::Mount("words/2", "/etc");
  EXPECT_EQ(PictureFile("words/1/images/4"), "");
  EXPECT_EQ(Resources::Resolve("words/2/passwd", {""}), "");
}

}  // namespace
