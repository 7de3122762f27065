// A link reaches the system opener as exactly one argument, byte for byte,
// whatever shell metacharacters it holds, and nothing in it is ever run. The
// opener is pointed at a recorder script that writes its arguments,
// NUL-separated, to a file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Platform.hpp"

namespace {

namespace fs = std::filesystem;

class OpenLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kidwords-opener-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    recorder_ = dir_ + "/recorder";
    // Written to a temporary name, then renamed: the test sees all or nothing.
    std::ofstream(recorder_) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" << dir_ << "/args.tmp\"\nmv \"" << dir_
                             << "/args.tmp\" \"" << dir_ << "/args\"\n";
    ::chmod(recorder_.c_str(), 0700);
    engine::DesktopPlatform::SetOpenerCommand(recorder_);
    engine::Platform::Install(std::make_unique<engine::DesktopPlatform>());
    engine::Platform::TakeOpened();
  }
  void TearDown() override {
    engine::Platform::Install(nullptr);
    engine::DesktopPlatform::SetOpenerCommand("xdg-open");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The arguments the opener got, once it has run; empty after 10 s.
  std::vector<std::string> WaitForArguments() {
    const std::string file = dir_ + "/args";
    for (int i = 0; i < 1000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    std::vector<std::string> args;
    for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1) {
      args.push_back(all.substr(start, end - start));
    }
    return args;
  }

  std::string dir_;
  std::string recorder_;
};

TEST_F(OpenLinkTest, ShellMetacharactersReachTheOpenerAsOneArgument) {
  const std::string sentinel = dir_ + "/ran";
  const std::vector<std::string> links = {
      "https://apps.example.test/details?id=com.kidwords.bathroom&hl=en",
      "https://example.test/a;touch " + sentinel,
      "https://example.test/$(touch " + sentinel + ")",
      "https://example.test/`touch " + sentinel + "`",
      "https://example.test/a b|touch " + sentinel + " > /dev/null",
      "https://example.test/'\"quotes\"'\\ & echo $HOME *",
      "https://example.test/line\nbreak\ttab",
      "market://details?id=com.kidwords.bathroom && touch " + sentinel,
  };
  for (const auto& link : links) {
    SCOPED_TRACE(link);
    engine::Platform::OpenLink(link);
    const auto args = WaitForArguments();
    ASSERT_EQ(args.size(), 1u) << "the opener did not run, or got the link split";
    EXPECT_EQ(args[0], link);
    const auto opened = engine::Platform::TakeOpened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, link);
  }
  EXPECT_FALSE(fs::exists(sentinel)) << "part of a link was run as a command";
}

TEST_F(OpenLinkTest, AMissingOpenerIsLoggedAndTheAppGoesOn) {
  engine::DesktopPlatform::SetOpenerCommand(dir_ + "/no-such-opener");
  engine::Platform::OpenLink("https://example.test/");
  ASSERT_EQ(engine::Platform::TakeOpened().size(), 1u);
  EXPECT_FALSE(fs::exists(dir_ + "/args"));
  const auto lines = engine::Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot open link"), std::string::npos) << lines[0];
}

}  // namespace
