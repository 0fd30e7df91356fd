// The zone's events drawn offscreen through the real renderer: the cash
// machine's welcome lump, a thief running off with banknotes and the keeper
// after it, a guard on a thief, and the buff row while a peak hour brings a
// crowd in. The pictures land in the build folder as events_<name>.png.
#include <gtest/gtest.h>

#include <string>

#include "agents/thief/MoneyThiefController.h"
#include "agents/thief/ThiefController.h"
#include "boosts/BuffManager.h"
#include "boosts/BuffVisualItem.h"
#include "boosts/BuffVisualItemContainer.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "core/IFocusGuide.h"
#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "data/GameplayData.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "player/ATMRegion.h"
#include "support/OffscreenGl.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using Tamberlin::ThiefController;

class EventsPicturesTest : public testing_support::ZoneFixture {
 protected:
  void Picture(const std::string& name) {
    testing_support::SessionPicture picture =
        testing_support::TakeSessionPicture(*engine, std::string(QUENBY_BINARY_DIR) + "/events_" + name + ".png");
    if (!picture.glAvailable) GTEST_SKIP() << "no GL here: " << picture.error;
    ASSERT_TRUE(picture.drawn) << picture.error;
    EXPECT_TRUE(picture.saved) << picture.error;
    EXPECT_GT(testing_support::SamplesUnlikeTheCorner(picture.image), 200) << "a whole scene, not a flat frame";
  }
  ThiefController* Thief() const {
    platform::GameObject* thief = Hub()->CurrentActiveThief();
    return thief != nullptr ? thief->GetComponent<ThiefController>() : nullptr;
  }
  // The savanna at level 10 with everything up to it open: no site waits to be shown.
  static void SettledSavanna(testing_support::SaveBuilder& save, int lions, int cheetahs) {
    save.ProgressLevel(10).TutorialFinished().Enclosure(1100, lions).Storage(ItemType::RedMeat, 1300)
        .ProductionSite(ItemType::ChickenMeat, 1200);
    if (cheetahs > 0) save.Enclosure(1101, cheetahs);
    save.Gameplay().MarkJoystickTutorialShowed();
  }
  // Ends any camera focus the save's state queued, and lets the camera blend back.
  void SettleCamera() {
    IFocusGuide* guide = IFocusGuide::Current();
    for (int i = 0; i < 600 && guide != nullptr; ++i) {
      if (guide->HasActiveFocusSession()) guide->StopCurrentFocus();
      Step();
    }
  }
  void FillPile(int bundles) {
    ICheckoutSite& checkout = *Hub()->CheckoutSite();
    checkout.AddMoney(bundles * Hub()->CurrentZoneConfig()->MoneyAmountPerUnitItem, checkout.CheckoutPoint()->position());
    ASSERT_TRUE(StepUntil(60 * 5, [&] { return checkout.MoneyItemContainer()->Count() >= bundles; }));
    Step(60);
  }
};

TEST_F(EventsPicturesTest, TheCashMachineOffersItsWelcomeLump) {
  testing_support::SaveBuilder save;
  save.ProgressLevel(2).Enclosure(1100, 1);
  save.Gameplay().MarkJoystickTutorialShowed();
  save.Store();
  ASSERT_TRUE(LaunchZone(save));
  Hub()->Data().UpdateUnlockProgress(3);
  ASSERT_TRUE(WalkTo(Find("ATM")->transform().position() + platform::Vector3(-1.5f, 0.0f, -2.5f), 10.0f, 0.4f));
  Stand(1.0f);
  ASSERT_EQ(Find("ATM")->GetComponent<ATMRegion>()->State(), ATMRegion::OfferState::FreeOffer);
  Picture("atm");
}

TEST_F(EventsPicturesTest, AThiefRunsOffWithBanknotesAndTheKeeperGivesChase) {
  testing_support::SaveBuilder save;
  // A lone lion: nothing for an animal thief, so the money thief comes.
  SettledSavanna(save, 1, 0);
  save.Store();
  ASSERT_TRUE(LaunchZone(save));
  FillPile(25);
  ASSERT_TRUE(Hub()->TrySpawnThief());
  ThiefController* thief = Thief();
  ASSERT_NE(thief, nullptr);
  const platform::Ref<ThiefController> runner(thief);
  Step(60 * 2);
  Picture("thief_introduction");
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return runner.Get() != nullptr && runner->IsCatchable(); }));
  // The keeper runs after it for a moment; the picture catches them both.
  for (int i = 0; i < 5 && runner.Get() != nullptr && runner->IsCatchable(); ++i) {
    WalkTo(runner->transform().position(), 0.2f, 0.2f);
  }
  ASSERT_NE(runner.Get(), nullptr);
  // The keeper's camera, not a focus or the thief's.
  auto* brain = platform::Camera::main()->gameObject().GetComponent<platform::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().Name(), "ZoneCamera");
  Picture("thief_chase");
}

TEST_F(EventsPicturesTest, AGuardRunsDownAnAnimalThief) {
  testing_support::SaveBuilder save;
  save.ProgressLevel(19).TutorialFinished().Enclosure(1100, 2).StaffRoom(StaffType::Security, 1602, 1);
  save.Gameplay().MarkJoystickTutorialShowed();
  save.Store();
  ASSERT_TRUE(LaunchZone(save));
  SettleCamera();
  ASSERT_TRUE(Hub()->TrySpawnThief());
  const platform::Ref<ThiefController> runner(Thief());
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return runner.Get() != nullptr && runner->IsCatchable(); }));
  // The keeper stays out of it, a few steps behind, so the camera shows the chase.
  for (int i = 0; i < 50 && runner.Get() != nullptr; ++i) {
    PlayerTransform().SetPosition(runner->transform().position() + platform::Vector3(2.5f, 0.0f, -5.0f));
    IFocusGuide::Current()->StopCurrentFocus();
    Step();
  }
  ASSERT_NE(runner.Get(), nullptr) << "the guard has not caught it yet";
  Picture("guard_chase");
}

TEST_F(EventsPicturesTest, TheBuffRowCountsAPeakHourDownWhileACrowdComesIn) {
  testing_support::SaveBuilder save;
  SettledSavanna(save, 2, 2);
  save.Store();
  ASSERT_TRUE(LaunchZone(save));
  Step(1);
  BuffManager* buffs = BuffManager::Current();
  ASSERT_NE(buffs, nullptr);
  buffs->SpawnBuff(BuffType::XIncome, false);
  buffs->SpawnBuff(BuffType::VisitorPeakHour, false);
  buffs->Container()->ItemAt(static_cast<int>(BuffType::VisitorPeakHour))->OnUseClicked();
  ASSERT_TRUE(Hub()->BuffPeakHourState);
  Stand(4.0f);
  auto* brain = platform::Camera::main()->gameObject().GetComponent<platform::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().Name(), "ZoneCamera");
  Picture("buff_row");
}

}  // namespace
