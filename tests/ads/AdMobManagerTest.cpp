// The ad display on the real scenes: what is requested, shown, hidden and
// logged, from the first screen on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/SceneHarness.hpp"
#include "ads/AdMobManager.hpp"
#include "ads/AdNetwork.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/SceneManager.hpp"

namespace {

using testing_support::SceneHarness;

// Whole log lines, compared exactly: the two loaded lines end with a full stop, the opened and
// closed lines do not.
constexpr const char* kBannerLoaded = "HandleAdLoaded event received.";
constexpr const char* kInterLoaded = "HandleInterstitialLoaded event received.";
constexpr const char* kInterOpened = "HandleInterstitialOpened event received";
constexpr const char* kInterClosed = "HandleInterstitialClosed event received";

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class AdMobManagerTest : public ::testing::Test {
 protected:
  // The state is static and outlives a test, so a test that selects app 47 or turns on
  // showTestAdmob would otherwise affect the next one. TearDown runs before the fixture's members
  // are destroyed, so the scene in h is still alive during the second reset.
  void SetUp() override { GlobalsManager::ResetState(); }
  void TearDown() override { GlobalsManager::ResetState(); }

  /// Boots the home screen and lets both first loads answer.
  void BootHome() {
    // The first requests are made while home starts, so a test that needs another app id or the
    // test mode sets it before this call.
    h = std::make_unique<SceneHarness>("start");
    // The extra 0.05 carries the clock past the load time and not just up to it.
    h->Wait(ads::kLoadSeconds + 0.05);
  }
  // There is no null check: call this only once home has been loaded, because a run that starts on
  // another scene has no instance.
  AdMobManager& Ads() { return *AdMobManager::instance(); }
  bool BannerVisible() { return h->Visible("adBanner"); }
  /// Home -> Learn -> the first category: the learn screen.
  void OpenLearn() {
    // A failed ASSERT leaves only this helper; the failure is recorded, but the calling test
    // carries on.
    ASSERT_TRUE(h->Click("btnLearn"));
    ASSERT_TRUE(h->Click("btnCategory1"));
    ASSERT_EQ(h->SceneName(), "learn");
  }

  // Built by each test and not in SetUp, so that a test can first set the globals and choose its
  // opening scene.
  std::unique_ptr<SceneHarness> h;
};

TEST_F(AdMobManagerTest, FirstScreenRequestsBothAdsAndKeepsTheBannerHidden) {
  h = std::make_unique<SceneHarness>("start");
  ASSERT_NE(AdMobManager::instance(), nullptr);
  // A load answers on a later frame, never inside the request.
  EXPECT_TRUE(Ads().bannerView->IsLoading());
  EXPECT_EQ(Count(engine::Log::AllLines(), kBannerLoaded), 0);
  h->Wait(ads::kLoadSeconds + 0.05);
  const auto& lines = engine::Log::AllLines();
  EXPECT_EQ(Count(lines, kBannerLoaded), 1);
  EXPECT_EQ(Count(lines, kInterLoaded), 1);
  EXPECT_TRUE(Ads().bannerView->IsLoaded());
  // Loading alone does not show the banner: it is ready here but stays hidden on home.
  EXPECT_FALSE(BannerVisible());
  // The registry's units of the selected app, with the colour extra.
  EXPECT_EQ(Ads().bannerView->UnitId(), GlobalsManager::bannerIds[55]);
  EXPECT_EQ(Ads().interstitial->UnitId(), GlobalsManager::intersIds[55]);
  EXPECT_EQ(Ads().bannerView->Request().Extra("color_bg"), "9B30FF");
  EXPECT_EQ(Ads().interstitial->Request().Extra("color_bg"), "9B30FF");
}

TEST_F(AdMobManagerTest, BannerFollowsTheScreenTable) {
  BootHome();
  struct Step {
    const char* click;
    const char* scene;
    bool banner;
  };
  // Each row starts on the scene the row before it led to, so the order matters: btnBack goes from
  // learn to category, but from category to start.
  const Step steps[] = {
      {"btnPlay", "category", true},  {"btnBack", "start", false},     {"btnStats", "stats", true},
      {"btnHome", "start", false},    {"btnSettings", "settings", true}, {"btnBack", "start", false},
      {"btnLearn", "category", true}, {"btnCategory1", "learn", false}, {"btnBack", "category", true},
      {"btnBack", "start", false},    {"btnQuit", "quit", false},      {"btnNo", "start", false},
  };
  for (const Step& s : steps) {
    // A failed click or a wrong scene ends the test, as the later rows would start from the wrong
    // place. A wrong banner state is only recorded, so one run can report several screens.
    ASSERT_TRUE(h->Click(s.click)) << s.click;
    ASSERT_EQ(h->SceneName(), s.scene) << s.click;
    EXPECT_EQ(BannerVisible(), s.banner) << "on " << s.scene;
  }
  // The rate prompt shows it too.
  engine::SceneManager::LoadScene("rate");
  // The scene was requested directly and not by a click, so a frame is run before the banner is
  // checked.
  h->Frames(1);
  EXPECT_TRUE(BannerVisible());
  // The banner was requested once, at the start.
  EXPECT_EQ(Count(engine::Log::AllLines(), kBannerLoaded), 1);
}

TEST_F(AdMobManagerTest, ASecondVisitOfHomeMakesNoSecondComponent) {
  BootHome();
  AdMobManager* first = AdMobManager::instance();
  // This copy keeps the first banner alive, so a replacement could not take over its address and
  // pass the comparison below.
  auto banner = Ads().bannerView;
  ASSERT_TRUE(h->Click("btnStats"));
  ASSERT_TRUE(h->Click("btnHome"));
  // Gives any further request a chance to answer before the loaded lines are counted.
  h->Wait(1);
  EXPECT_EQ(AdMobManager::instance(), first);
  EXPECT_EQ(Ads().bannerView, banner);
  int components = 0;
  engine::SceneManager::VisitAll([&](engine::Widget& w) {
    // Widgets already marked destroyed are left out, so a discarded duplicate does not count as a
    // second component.
    if (w.Name() == "adMobManager" && !w.destroyed) ++components;
  });
  EXPECT_EQ(components, 1);
  EXPECT_EQ(Count(engine::Log::AllLines(), kBannerLoaded), 1);
  EXPECT_EQ(Count(engine::Log::AllLines(), kInterLoaded), 1);
}

// Follows a full cycle: leaving learn shows the loaded interstitial, closing it destroys it and
// requests another, and a further leave shows nothing until that one has loaded.
TEST_F(AdMobManagerTest, ClosingTheInterstitialRequestsTheNextOne) {
  BootHome();
  OpenLearn();
  ASSERT_TRUE(h->Click("btnBack"));
  EXPECT_EQ(h->SceneName(), "category");
  EXPECT_EQ(Count(engine::Log::AllLines(), kInterOpened), 1);
  ASSERT_TRUE(h->Visible("panelInterstitial"));
  // Held as a shared pointer, because the manager lets go of this object on closing and
  // IsDestroyed is still asked of it afterwards.
  auto shown = Ads().interstitial;
  // The closed delegate is attached once, after the closed line.
  EXPECT_EQ(shown->OnAdClosed.Names(),
            (std::vector<std::string>{"HandleInterstitialClosed", "InterstitialDelegate"}));

  ASSERT_TRUE(h->Click("btnCloseAd"));
  EXPECT_FALSE(h->Visible("panelInterstitial"));
  const auto& lines = engine::Log::AllLines();
  ASSERT_EQ(Count(lines, kInterClosed), 1);
  EXPECT_NE(Ads().interstitial, shown);
  EXPECT_TRUE(Ads().interstitial->IsLoading());
  EXPECT_TRUE(shown->IsDestroyed());

  // Leaving learn mode again before the new one has loaded shows nothing ...
  ASSERT_TRUE(h->Click("btnCategory1"));
  ASSERT_TRUE(h->Click("btnBack"));
  // The count is still 1 from the first showing, so this leave has opened nothing.
  EXPECT_EQ(Count(engine::Log::AllLines(), kInterOpened), 1);
  EXPECT_FALSE(h->Visible("panelInterstitial"));
  // ... and once it has, the next leave shows it.
  h->Wait(ads::kLoadSeconds + 0.05);
  EXPECT_EQ(Count(engine::Log::AllLines(), kInterLoaded), 2);
  ASSERT_TRUE(h->Click("btnCategory1"));
  // Leaves by the back key this time, so both ways out of learn mode are shown to open the
  // interstitial.
  h->Key(engine::Key::Escape);
  EXPECT_EQ(h->SceneName(), "category");
  EXPECT_EQ(Count(engine::Log::AllLines(), kInterOpened), 2);
  EXPECT_TRUE(h->Visible("panelInterstitial"));
}

TEST_F(AdMobManagerTest, AnInterstitialShowsOnceUntilItIsReplaced) {
  BootHome();
  GlobalsManager::ShowInterAds();
  // The interstitial is already used up and has not been closed, so no replacement exists and no
  // second opened line is written.
  GlobalsManager::ShowInterAds();
  EXPECT_EQ(Count(engine::Log::AllLines(), kInterOpened), 1);
}

TEST_F(AdMobManagerTest, TheInterstitialClosesFromABigCornerAndItsOfferLooksNothingLikePlay) {
  BootHome();
  // The colour is copied before the interstitial covers home, for the comparison with the offer
  // button.
  const engine::Color play = h->Find("btnPlay")->image->tint;
  GlobalsManager::ShowInterAds();
  engine::Widget* close = h->Find("btnCloseAd");
  engine::Widget* offer = h->Find("btnAdInstall");
  ASSERT_TRUE(close && offer);
  const engine::Rect r = close->CanvasRect();
  // The shorter side is measured, so a wide but flat button of 400 by 100 would fail.
  EXPECT_GE(std::min(r.w, r.h), 200);
  EXPECT_GE(r.x + r.w, engine::kReferenceWidth - 40);  // top right, in the corner
  // Canvas y grows downwards, so a small value means close to the top edge.
  EXPECT_LE(r.y, 40);
  // A dark cross on a white disc over the ad's colour.
  EXPECT_EQ(close->image->tint.ToHex(), "#ffffff");
  EXPECT_EQ(close->text->color.ToHex(), "#212121");
  // The offer is a faint pill, not a solid green button like Play.
  EXPECT_NE(offer->image->tint.ToHex(), play.ToHex());
  EXPECT_LT(offer->image->tint.a, 0.5f);
  EXPECT_LT(offer->CanvasRect().h, h->Find("btnPlay")->CanvasRect().h);
  ASSERT_TRUE(h->Click("btnCloseAd"));
  EXPECT_FALSE(h->Visible("panelInterstitial"));
}

TEST_F(AdMobManagerTest, TappingAnAdLeavesForTheAdvertisedAppsStorePage) {
  BootHome();
  ASSERT_TRUE(h->Click("btnPlay"));
  // Empties the list of opened links, so the sizes checked below count only what the taps of this
  // test open.
  engine::Platform::TakeOpened();
  const ads::HouseAd banner = Ads().bannerView->Advertised();
  ASSERT_NE(banner.appID, GlobalsManager::selectedAppID);
  ASSERT_TRUE(h->ClickPastGate("btnAdBanner"));
  auto opened = engine::Platform::TakeOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, "market://details?id=" + banner.packageId);
  // TakeLines also clears the log, so the interstitial's lines are later counted without those of
  // the banner.
  auto lines = engine::Log::TakeLines();
  EXPECT_EQ(Count(lines, "HandleAdOpened event received"), 1);
  EXPECT_EQ(Count(lines, "HandleAdLeftApplication event received"), 1);
  EXPECT_EQ(Count(lines, "HandleAdClosed event received"), 1);
  // The banner stays where it was.
  EXPECT_TRUE(BannerVisible());

  // Called directly, which opens the interstitial over the category screen without a detour
  // through learn mode.
  GlobalsManager::ShowInterAds();
  const ads::HouseAd inter = Ads().interstitial->Advertised();
  ASSERT_TRUE(h->ClickPastGate("btnAdInstall"));
  opened = engine::Platform::TakeOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, "market://details?id=" + inter.packageId);
  EXPECT_EQ(Count(engine::Log::TakeLines(), "HandleInterstitialLeftApplication event received"), 1);
  // The learner comes back to the open interstitial and closes it.
  EXPECT_TRUE(h->Visible("btnCloseAd"));
}

TEST_F(AdMobManagerTest, BlankUnitsOfRowFortySevenFailQuietly) {
  // Has to come before BootHome, where the units of the selected app are used for the first
  // requests.
  GlobalsManager::selectedAppID = 47;
  BootHome();
  const auto& lines = engine::Log::AllLines();
  // The message is built from the unit id itself, here a single space, once for each kind of ad.
  EXPECT_EQ(Count(lines, "HandleFailedToReceiveAd event received with message: " + ads::InvalidUnitMessage(" ")), 1);
  EXPECT_EQ(Count(lines, "HandleInterstitialFailedToLoad event received with message: " + ads::InvalidUnitMessage(" ")),
            1);
  EXPECT_EQ(Count(lines, kBannerLoaded), 0);
  // Screens work as usual; no ad shows and no new request is made.
  ASSERT_TRUE(h->Click("btnLearn"));
  EXPECT_FALSE(BannerVisible());
  ASSERT_TRUE(h->Click("btnCategory1"));
  ASSERT_TRUE(h->Click("btnBack"));
  EXPECT_EQ(h->SceneName(), "category");
  EXPECT_FALSE(h->Visible("panelInterstitial"));
  // Neither leaving learn mode nor the passing of time repeats the failed request, so the failure
  // line is still there just once.
  h->Wait(1);
  EXPECT_EQ(Count(engine::Log::AllLines(), "HandleInterstitialFailedToLoad event received with message: " +
                                               ads::InvalidUnitMessage(" ")),
            1);
}

TEST_F(AdMobManagerTest, TestModeUsesTheNetworksTestUnits) {
  // The units of row 47 are blank and cannot load, so the loaded lines below show that the test
  // units took their place.
  GlobalsManager::selectedAppID = 47;
  GlobalsManager::showTestAdmob = true;
  BootHome();
  EXPECT_EQ(Ads().bannerView->UnitId(), ads::kTestBannerUnitId);
  EXPECT_EQ(Ads().interstitial->UnitId(), ads::kTestInterstitialUnitId);
  EXPECT_EQ(Count(engine::Log::AllLines(), kBannerLoaded), 1);
  EXPECT_EQ(Count(engine::Log::AllLines(), kInterLoaded), 1);
}

TEST_F(AdMobManagerTest, EveryEventWritesItsLine) {
  BootHome();
  // Drops the lines written during boot, because the list below is compared as a whole: order,
  // wording and number of lines.
  engine::Log::TakeLines();
  // Events are raised by hand, so even a failed load can be checked without waiting for the
  // network to produce one.
  auto& b = *Ads().bannerView;
  b.OnAdLoaded.Raise();
  b.OnAdFailedToLoad.Raise("no fill");
  b.OnAdOpening.Raise();
  b.OnAdClosed.Raise();
  b.OnAdLeavingApplication.Raise();
  // A plain reference that does not keep the object alive, so it must not be used after OnAdClosed
  // has replaced the interstitial.
  auto& i = *Ads().interstitial;
  i.OnAdLoaded.Raise();
  i.OnAdFailedToLoad.Raise("no fill");
  i.OnAdOpening.Raise();
  i.OnAdLeavingApplication.Raise();
  i.OnAdClosed.Raise();  // last: it replaces the interstitial
  EXPECT_EQ(engine::Log::TakeLines(), (std::vector<std::string>{
                                          "HandleAdLoaded event received.",
                                          "HandleFailedToReceiveAd event received with message: no fill",
                                          "HandleAdOpened event received",
                                          "HandleAdClosed event received",
                                          "HandleAdLeftApplication event received",
                                          "HandleInterstitialLoaded event received.",
                                          "HandleInterstitialFailedToLoad event received with message: no fill",
                                          "HandleInterstitialOpened event received",
                                          "HandleInterstitialLeftApplication event received",
                                          "HandleInterstitialClosed event received",
                                      }));
}

TEST_F(AdMobManagerTest, AdOperationsBeforeTheComponentExistsDoNothing) {
  // Starting on category skips home, which brings the component into being, so each call below has
  // to cope with a null instance.
  h = std::make_unique<SceneHarness>("category");
  EXPECT_EQ(AdMobManager::instance(), nullptr);
  GlobalsManager::ShowBannerAds();
  GlobalsManager::HideBannerAds();
  GlobalsManager::ShowInterAds();
  EXPECT_FALSE(BannerVisible());
}

TEST_F(AdMobManagerTest, HideBeforeAnyBannerRequestsNone) {
  BootHome();
  // Creates a state that normal play does not reach here: the component exists but has no banner.
  Ads().bannerView->Destroy();
  Ads().bannerView.reset();
  GlobalsManager::HideBannerAds();
  // Hiding leaves the pointer null, while showing makes a new banner and requests it.
  EXPECT_EQ(Ads().bannerView, nullptr);
  GlobalsManager::ShowBannerAds();
  ASSERT_NE(Ads().bannerView, nullptr);
  h->Wait(ads::kLoadSeconds + 0.05);
  // A banner requested by a screen is shown once it loads.
  EXPECT_TRUE(BannerVisible());
}

TEST_F(AdMobManagerTest, ShutdownClearsTheInstance) {
  BootHome();
  // Ending the harness destroys the component, which must clear the static pointer so that it does
  // not dangle into the next test.
  h.reset();
  EXPECT_EQ(AdMobManager::instance(), nullptr);
}

}  // namespace
