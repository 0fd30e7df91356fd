/*
 * Builds wrapper sites in a headless scene and checks how they lock, are offered, get paid for,
 * open and focus the camera. A test first writes the progress entry and the saved record where it
 * needs them, then makes the site, since the site settles its state while it loads. After that it
 * moves time on and looks at the views, the hub's active sites, the record and the logged events.
 * The record outlives a reload of the scene, so the tests build a second site with the same
 * identifier to prove what was saved.
 */
#include "sites/Site.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameplayManager.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/NullAnalytics.h"
#include "player/ActionInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "progression/GuideManager.h"
#include "sites/ExpandRootSiteUnlockAnimation.h"
#include "sites/LockModel.h"
#include "sites/UnlockableWrapperSite.h"
#include "support/SiteScene.h"

using platform::GameObject;
using Tamberlin::Data::SiteStateData;

namespace {

// Records are looked up by this number, so a wrapper made again with it after a reload picks up
// where the earlier one stopped.
constexpr int PlainWrapperID = 9100;

// Plain wrapper sites stand for every kind: the base does the locking.
class SiteTest : public testing_support::SiteScene {
 protected:
  // The price is in place before a test body makes its first site. The payment test relies on it:
  // 200 paid out of 500 leaves 300.
  SiteTest() { config->Site.unlockableWrapperSiteConfig.UnlockCost = 500; }

  // The refs turn false once their object is destroyed, which lets a test ask about a view or
  // region after the site has removed it.
  struct Views {
    platform::Ref<GameObject> open;
    platform::Ref<GameObject> locked;
    platform::Ref<LockModel> lock;
    platform::Ref<UnlockInteractRegion> region;
  };

  // A wrapper with an open view, a locked view holding the padlock, and an unlock region.
  UnlockableWrapperSite& MakeWrapper(int id, Views& views,
                                     const std::function<void(UnlockableWrapperSite&)>& extra = {}) {
    return MakeSite<UnlockableWrapperSite>("Wrapper " + std::to_string(id), [&](UnlockableWrapperSite& site) {
      site.identifier = UniqueGuidRef{SmallGuid(id), {}};
      views.open = &Child(site, "Open");
      views.locked = &Child(site, "Locked");
      // The padlock hangs under the locked view, so whatever hides or destroys that view takes the
      // padlock along. A test about the padlock's own vanishing has to move it out first.
      views.lock = &Create("Lock", &views.locked->transform()).AddComponent<LockModel>();
      views.region = &Child(site, "Region").AddComponent<UnlockInteractRegion>();
      site.unlockableRoot = views.open;
      site.lockedViewRoot = views.locked;
      site.lockSign = views.lock;
      site.unlockInteractRegion = views.region;
      // Runs last, so a test can override a field set above or move an object that already exists,
      // such as the padlock.
      if (extra) extra(site);
    });
  }
  SiteStateData& Record(int id) {
    // Hands back the record itself, not a copy: a value assigned through it before MakeWrapper is
    // what the site finds when it loads. Ask again after a reload instead of keeping the
    // reference.
    return *Hub().Data().LoadUnlockableWrapperSiteStateData(UniqueGuidRef{SmallGuid(id), {}}).state;
  }
  bool IsActive(const platform::Ref<GameObject>& object) { return object && object->activeSelf(); }
  int UnlockEvents() const {
    int count = 0;
    // Events are matched by name, so other events on the same backend do not disturb the count.
    for (const auto& e : Analytics().Events()) count += e.name == "vlQuenby_unlock_site" ? 1 : 0;
    return count;
  }
};

TEST_F(SiteTest, ASiteThatIsNotUnlockableOpensWhileTheSceneLoadsThoughItsRecordSaysLocked) {
  Views views;
  // The record contradicts the site on purpose: locked with 500 still to pay. The unlockable flag
  // set to false must win over it.
  Record(PlainWrapperID).SiteUnlockState = {false, 500};
  UnlockableWrapperSite& site = MakeWrapper(PlainWrapperID, views, [](UnlockableWrapperSite& s) { s.unlockable = false; });
  EXPECT_TRUE(site.IsRegistered());
  EXPECT_TRUE(views.open->activeSelf());
  // The removed view and region are looked for only after a frame has passed, while the
  // registration above already holds when MakeWrapper returns.
  Step();
  EXPECT_FALSE(views.locked) << "the locked view goes";
  EXPECT_FALSE(views.region) << "so does the unlock region";
  ASSERT_EQ(Hub().ActiveSites().size(), 1u);
  EXPECT_EQ(UnlockEvents(), 0) << "no analytics for a site open at load";
}

TEST_F(SiteTest, ALockedSiteWaitsForItsLevelThenOffersItsRemainingPrice) {
  // The entry asks for level 3, and the last argument says whether opening the site may raise the
  // level. Level 2 below is the last one that must not offer the site, and level 3 the first that
  // must.
  SetProgressEntry(PlainWrapperID, 3, false);
  Record(PlainWrapperID).SiteUnlockState = {false, 320};
  Views views;
  UnlockableWrapperSite& site = MakeWrapper(PlainWrapperID, views);
  EXPECT_FALSE(site.IsRegistered());
  EXPECT_FALSE(views.open->activeSelf());
  EXPECT_TRUE(views.locked->activeSelf());
  EXPECT_TRUE(views.lock->gameObject().activeSelf());
  EXPECT_FALSE(views.region->gameObject().activeSelf()) << "no offer below the level";
  Hub().Data().UpdateUnlockProgress(2);
  EXPECT_FALSE(views.region->gameObject().activeSelf());
  Hub().Data().UpdateUnlockProgress(3);
  EXPECT_TRUE(views.region->gameObject().activeSelf());
  EXPECT_EQ(views.region->PriceInMoney(), 320) << "the record's remaining price, not the full cost";
}

TEST_F(SiteTest, PayingPartOfThePriceLeavingAndComingBackShowsTheRemainingPrice) {
  // The wallet holds less than the cost of 500, so the payment takes all 200 and stops with 300
  // left in the record.
  Hub().Data().AddMoney(200);
  Views views;
  MakeWrapper(PlainWrapperID, views);
  views.region->OnEnter();
  Advance(4.0f);  // the hold, then the payment stalls on an empty wallet
  views.region->OnExit();
  EXPECT_EQ(Hub().Data().Money(), 0);
  EXPECT_EQ(Record(PlainWrapperID).SiteUnlockState, (Tamberlin::Data::UnlockState{false, 300}));

  // The second half runs on a new site with the same identifier. Only saved data can tell it that
  // 300 is left; with 1000 in the wallet it then pays exactly that and keeps 700.
  Reload();
  Hub().Data().AddMoney(1000);
  Views again;
  UnlockableWrapperSite& site = MakeWrapper(PlainWrapperID, again);
  EXPECT_EQ(again.region->PriceInMoney(), 300) << "the remaining price, after a reload";
  int notified = 0;
  // Subscribed on the record fetched after the reload, and tied to the site so that the
  // subscription ends with it.
  Record(PlainWrapperID).ObservableOnUnlockedState().Subscribe([&] { ++notified; }).AddTo(site);
  again.region->OnEnter();
  Advance(4.0f);
  EXPECT_EQ(Hub().Data().Money(), 700);
  EXPECT_TRUE(site.IsRegistered());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(UnlockEvents(), 1);
  // No frame passes between opening and this reload, so an unlock saved only later would be lost
  // here.
  Reload();
  EXPECT_TRUE(Record(PlainWrapperID).SiteUnlockState.Unlocked) << "saved at once";
}

TEST_F(SiteTest, AnAdvertSiteOpensForTheRewardWithNothingLeftToPay) {
  Views views;
  platform::Ref<ActionInteractRegion> ads;
  UnlockableWrapperSite& site = MakeWrapper(PlainWrapperID, views, [&](UnlockableWrapperSite& s) {
    s.unlockByAds = true;
    ads = &Child(s, "Ads").AddComponent<ActionInteractRegion>();
    s.adsUnlockInteractRegion = ads;
  });
  EXPECT_TRUE(ads->gameObject().activeSelf()) << "offered on the advert region";
  EXPECT_FALSE(views.region->gameObject().activeSelf());
  ads->OnEnter();
  // The two steps straddle the fill time: 0.1 s short of it nothing may open, 0.1 s past it the
  // site must be open.
  Advance(ads->FillTime() - 0.1f);
  EXPECT_FALSE(site.IsRegistered());
  Advance(0.2f);
  EXPECT_TRUE(site.IsRegistered()) << "adverts are off here: the reward comes at once";
  // The remaining price drops from 500 to 0 although no money was ever added, so the reward clears
  // the price instead of paying it.
  EXPECT_EQ(Record(PlainWrapperID).SiteUnlockState, (Tamberlin::Data::UnlockState{true, 0}));
  EXPECT_EQ(Hub().Data().Money(), 0);
  Step();
  EXPECT_FALSE(ads);
}

TEST_F(SiteTest, AReachedLevelOffersAtOnceAndTheCameraFocusComesOnlyTheFirstTime) {
  struct Case {
    bool useFocus;
    bool shownBefore;
    bool offeredAtOnce;
  };
  // The rows are: no focus wanted, focus wanted but already shown, and focus wanted for the first
  // time. Only the last one delays the offer.
  const Case cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "focus " << c.useFocus << ", shown before " << c.shownBefore);
    // Set before the site is made, because the choice between offering at once and queuing the
    // focus falls while it loads.
    Record(PlainWrapperID).ProgressUnlockAnimationShowed = c.shownBefore;
    Views views;
    MakeWrapper(PlainWrapperID, views, [&](UnlockableWrapperSite& s) { s.useCameraFocusWhenProgressUnlocked = c.useFocus; });
    GuideManager* guide = GuideManager::Instance();
    EXPECT_EQ(views.region->gameObject().activeSelf(), c.offeredAtOnce);
    EXPECT_EQ(guide->HasActiveFocusSession(), !c.offeredAtOnce);
    if (!c.offeredAtOnce) {
      EXPECT_TRUE(Record(PlainWrapperID).ProgressUnlockAnimationShowed) << "marked when the focus is queued";
      // Stops 0.05 s before the camera has held the site long enough. The next 0.1 s carries it
      // 0.05 s past that point, where the region appears while the focus session still runs.
      Advance(Site::ProgressFocusPreWait + GuideManager::FocusHoldDuration - 0.05f);
      EXPECT_FALSE(views.region->gameObject().activeSelf()) << "offered only once the camera holds the site";
      Advance(0.1f);
      EXPECT_TRUE(views.region->gameObject().activeSelf());
      EXPECT_TRUE(guide->HasActiveFocusSession());
      Advance(Site::ProgressFocusReleaseDelay);
      EXPECT_FALSE(guide->HasActiveFocusSession()) << "released half a second later";
    }
    // The next case uses the same identifier, so the site and the record flag of this one must not
    // carry over.
    StartOver();
  }
}

// Records, for every unlock event, whether its site had registered by then.
class RegistrationProbe : public platform::IAnalytics {
 public:
  // Keeps a plain pointer and does not own the site, so the site has to live as long as events may
  // still arrive.
  explicit RegistrationProbe(const Site* site) : site(site) {}
  void LogEvent(std::string_view name, const std::vector<platform::AnalyticsParameter>& parameters) override {
    // Other events are dropped here, which lets the test expect exactly one entry.
    if (name != "vlQuenby_unlock_site") return;
    registeredAtEvent.push_back(site->IsRegistered());
    // Guards the two index accesses below. A failure returns from LogEvent only; the registration
    // state has been noted by then, so the test can still check it.
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[0].name, "name");
    // The expected name is not that of the game object, which is "Wrapper 9100" here.
    EXPECT_EQ(std::get<std::string>(parameters[0].value), "Ground");
    EXPECT_EQ(parameters[1].name, "session_time");
    EXPECT_TRUE(std::holds_alternative<double>(parameters[1].value));
  }
  const Site* site;
  std::vector<bool> registeredAtEvent;
};

TEST_F(SiteTest, TheUnlockEventComesBeforeRegistrationWithAnAnimationAndAfterItWithout) {
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "plain");
    // Level 4 is not reached, so the site stays closed until the test opens it by the direct call,
    // which does not wait for the level.
    SetProgressEntry(PlainWrapperID, 4, false);
    Views views;
    UnlockableWrapperSite& site = MakeWrapper(PlainWrapperID, views, [&](UnlockableWrapperSite& s) {
      if (!animated) return;
      auto& animation = s.gameObject().AddComponent<ExpandRootSiteUnlockAnimation>();
      animation.unlockedViewRoot = views.open;
      animation.lockedViewRoot = views.locked;
      s.siteUnlockAnimation = &animation;
    });
    auto probe = std::make_unique<RegistrationProbe>(&site);
    // Taken before the backend receives ownership. The move hands over the pointer and leaves the
    // probe where it is, so the reference stays good while the backend is installed.
    RegistrationProbe& seen = *probe;
    engine->GetModule<platform::Analytics>().SetBackend(std::move(probe));
    site.TryUnlockAutomatically();
    ASSERT_EQ(seen.registeredAtEvent.size(), 1u);
    EXPECT_EQ(seen.registeredAtEvent[0], !animated);
    EXPECT_EQ(site.IsRegistered(), !animated);
    // Enough for the expand animation to finish. The plain site registered inside the call above
    // and must simply stay registered.
    Advance(0.75f);
    EXPECT_TRUE(site.IsRegistered()) << "registered once the animation is over";
    EXPECT_TRUE(Record(PlainWrapperID).SiteUnlockState.Unlocked);
    StartOver();
  }
}

TEST_F(SiteTest, OpeningRaisesTheLevelToOneAboveItsOwnButNeverLowersIt) {
  struct Case {
    int currentLevel;
    bool canUpdate;
    int expected;
  };
  // The site's own level is 2, so opening aims for 3. From level 2 that gives 3, from level 5 the
  // higher value stays, and without permission to update level 2 remains.
  const Case cases[] = {{2, true, 3}, {5, true, 5}, {2, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.currentLevel << ", updates " << c.canUpdate);
    SetProgressEntry(PlainWrapperID, 2, c.canUpdate);
    Hub().Data().UpdateUnlockProgress(c.currentLevel);
    Views views;
    MakeWrapper(PlainWrapperID, views).TryUnlockAutomatically();
    EXPECT_EQ(Hub().Data().UnlockProgressLevel, c.expected);
    Reload();
    EXPECT_EQ(Hub().Data().UnlockProgressLevel, c.expected) << "saved";
    EXPECT_TRUE(Record(PlainWrapperID).SiteUnlockState.Unlocked);
    StartOver();
  }
}

TEST_F(SiteTest, SitesOfLevelsZeroOneAndTwoOpenOneAfterAnotherInAChain) {
  config->Site.unlockableWrapperSiteConfig.UnlockCost = 0;  // free: each opens as soon as it is offered
  SetProgressEntry(9102, 2, true);
  SetProgressEntry(9101, 1, true);
  SetProgressEntry(9100, 0, true);
  // Indexed by the identifier less 9100. Making 9100 last sets the chain off: it opens at level 0
  // and raises the level to 1, which opens 9101, then 2 opens 9102, and the end is 3. All of it
  // happens before the loop returns, with no frame in between.
  Views views[3];
  // Made last level first, so the chain, not the order of creation, sets the order of opening.
  for (int id : {9102, 9101, 9100}) MakeWrapper(id, views[id - 9100]);
  std::vector<int> opened;
  for (const auto& site : Hub().ActiveSites()) opened.push_back(site->ID().Value.Value());
  EXPECT_EQ(opened, (std::vector<int>{9100, 9101, 9102}));
  EXPECT_EQ(Hub().Data().UnlockProgressLevel, 3);
  EXPECT_EQ(Hub().ActiveSites().size(), 3u);
}

TEST_F(SiteTest, TheAutomaticUnlockWithAnimationOfAnOpenSiteCallsBackAtOnceWithNothingToRelease) {
  Views views;
  UnlockableWrapperSite& site = MakeWrapper(PlainWrapperID, views, [](UnlockableWrapperSite& s) { s.unlockable = false; });
  int calls = 0;
  // Starts as true so that only a callback with an empty release can turn it false.
  bool gotRelease = true;
  site.TryUnlockAutomaticallyWithAnimation([&](const Site::FocusRelease& release) {
    ++calls;
    gotRelease = static_cast<bool>(release);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(gotRelease);
  EXPECT_FALSE(GuideManager::Instance()->HasActiveFocusSession()) << "no camera moves";
}

TEST_F(SiteTest, TheAutomaticUnlockWithAnimationOpensBehindTheFocusAndTheCallerReleasesTheCamera) {
  // A level far above the current one leaves the site waiting for its progress offer. The last
  // lines then reach level 9 to show that this wait ended when the site opened.
  SetProgressEntry(PlainWrapperID, 9, false);
  Views views;
  // The padlock beside the locked view rather than in it, so only its own vanish can hide it.
  UnlockableWrapperSite& site = MakeWrapper(
      PlainWrapperID, views, [&](UnlockableWrapperSite& s) { views.lock->transform().SetParent(&s.transform()); });
  Site::FocusRelease release;
  site.TryUnlockAutomaticallyWithAnimation([&](const Site::FocusRelease& r) { release = r; });
  GuideManager* guide = GuideManager::Instance();
  EXPECT_TRUE(guide->HasActiveFocusSession());
  EXPECT_TRUE(Record(PlainWrapperID).ProgressUnlockAnimationShowed);
  // This path has no wait ahead of the focus, so the hold time alone, plus a small margin, brings
  // the opening.
  Advance(GuideManager::FocusHoldDuration + 0.05f);
  EXPECT_TRUE(site.IsRegistered()) << "opened when the camera holds it";
  Step();
  EXPECT_FALSE(views.locked) << "the locked view goes";
  ASSERT_TRUE(views.lock);
  EXPECT_TRUE(views.lock->gameObject().activeSelf()) << "shrinking first";
  Advance(0.35f);
  EXPECT_FALSE(views.lock->gameObject().activeSelf()) << "the padlock vanished";
  EXPECT_FALSE(release);
  // The release reaches the caller only after this further delay, and the session goes on until
  // the caller invokes it. A caller that drops it would keep the camera on the site.
  Advance(Site::AutomaticFocusReleaseDelay);
  ASSERT_TRUE(release);
  EXPECT_TRUE(guide->HasActiveFocusSession()) << "the camera waits for the caller";
  release();
  EXPECT_FALSE(guide->HasActiveFocusSession());
  Hub().Data().UpdateUnlockProgress(9);
  EXPECT_EQ(Hub().ActiveSites().size(), 1u) << "the progress offer was released: no second opening";
}

TEST_F(SiteTest, AnExpandAnimationWithoutRootsPlaysNothingAndTheSiteSwitchesItsViewsItself) {
  Views views;
  UnlockableWrapperSite& site = MakeWrapper(PlainWrapperID, views, [](UnlockableWrapperSite& s) {
    s.siteUnlockAnimation = &s.gameObject().AddComponent<ExpandRootSiteUnlockAnimation>();
  });
  // The false result tells the site that no done action will come. It must then switch the views
  // and register by itself, or it would wait for ever.
  EXPECT_FALSE(site.siteUnlockAnimation->PlayAnimation([] {}));
  site.TryUnlockAutomatically();
  EXPECT_TRUE(site.IsRegistered()) << "opened at once";
  EXPECT_TRUE(views.open->activeSelf());
  Step();
  EXPECT_FALSE(views.locked);
}

}  // namespace
