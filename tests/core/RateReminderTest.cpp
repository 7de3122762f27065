// The rate reminder's counting and the two store links, called directly (the
// home screen's own tests drive the same through the scenes).
#include <limits>
#include <optional>
#include <string>

#include "core/CoreTestSupport.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"

namespace {

using coretest::CoreTest;
using GM = GlobalsManager;
using engine::Prefs;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The prompt is seen only as a pending scene switch, so the scene manager is shut down on both
// sides of each test to keep one test's switch from showing up in the next.
class RateReminderTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine::SceneManager::Shutdown();
    // The result is dropped on purpose: links left from earlier must not count in the sizes
    // checked below.
    engine::Platform::TakeOpened();
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    CoreTest::TearDown();
  }
};

// The counter goes up first and is tested afterwards: a stored 9 becomes 10 and asks, a stored 8
// becomes 9 and does not. A missing rateRemind counts as on, and with 0 or 2 the counter does not
// move either.
TEST_F(RateReminderTest, CountsWhileActiveAndAsksOnEveryTenth) {
  struct Case {
    const char* label;
    std::optional<int> rateRemind;  // nullopt: not stored
    std::optional<int> runCounter;
    int counterAfter;
    bool prompt;
  } const cases[] = {
      {"fresh install", std::nullopt, std::nullopt, 1, false},
      {"ninth visit", std::nullopt, 8, 9, false},
      {"tenth visit", std::nullopt, 9, 10, true},
      {"after a maybe", 1, 11, 12, false},
      {"twentieth visit", 1, 19, 20, true},
      {"answered yes or no", 0, 9, 9, false},
      {"any other value is off", 2, 19, 19, false},
      // A counter at the top of the range wraps like any 32-bit counter.
      {"counter at its limit", 1, kMax, kMin, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // An earlier case may have stored keys or left a switch pending, so both are cleared before
    // this case stores its own.
    Prefs::DeleteAll();
    engine::SceneManager::Shutdown();
    if (c.rateRemind) Prefs::SetInt("rateRemind", *c.rateRemind);
    if (c.runCounter) Prefs::SetInt("runCounter", *c.runCounter);

    GM::RateStatusCheck();

    // The default of -1 tells a counter that was never written apart from one that holds 0.
    EXPECT_EQ(Prefs::GetInt("runCounter", -1), c.counterAfter);
    EXPECT_EQ(engine::SceneManager::HasPendingSwitch(), c.prompt);
    EXPECT_EQ(Prefs::HasKey("rateRemind"), c.rateRemind.has_value()) << "the reminder never writes its switch";
  }
}

TEST_F(RateReminderTest, StorePageFollowsTheSelectedAppAndLeavesTheReminderAlone) {
  Prefs::SetInt("runCounter", 4);
  GM::OpenRateUrl();
  // The link is built at each call, so changing the app between two calls changes only the second
  // link.
  GM::selectedAppID = 3;
  GM::OpenRateUrl();
  const auto opened = engine::Platform::TakeOpened();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].url, "market://details?id=org.kidwords.bathroom.en");
  EXPECT_EQ(opened[1].url, "market://details?id=" + GM::appAndroidIds[3]);
  EXPECT_EQ(Prefs::GetInt("runCounter"), 4);
  EXPECT_FALSE(Prefs::HasKey("rateRemind"));
  EXPECT_FALSE(engine::SceneManager::HasPendingSwitch()) << "the screen stays";
}

TEST_F(RateReminderTest, DeveloperPageIsASecureStoreLinkWithoutSpaces) {
  GM::OpenDeveloperUrl();
  const auto opened = engine::Platform::TakeOpened();
  ASSERT_EQ(opened.size(), 1u);
  const std::string& url = opened[0].url;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check.
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  const auto path = url.find("/store/apps/developer?id=");
  ASSERT_NE(path, std::string::npos) << url;
  EXPECT_EQ(url.find('/', 8), path) << "the path follows the host";
  EXPECT_GT(url.size(), path + std::string("/store/apps/developer?id=").size()) << "a developer name";
  EXPECT_EQ(url.find(' '), std::string::npos) << url;
  EXPECT_FALSE(engine::SceneManager::HasPendingSwitch());
}

}  // namespace
