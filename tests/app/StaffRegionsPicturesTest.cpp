// Staff at work and their floor regions caught in pictures through the real
// session: banknotes flying from the checkout to the cashier, the hire and
// upgrade regions by the staff rooms, a fisher on the pier. They land in the
// build folder as staff_regions_<name>.png.
#include <gtest/gtest.h>

#include <string>

#include "agents/staff/cashier/CashierStaffController.h"
#include "agents/staff/fisher/FisherStaffController.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "progression/GuideManager.h"
#include "player/ActionInteractRegion.h"
#include "player/TemporaryHireStaffRegion.h"
#include "sites/FishingSite.h"
#include "sites/StaffSite.h"
#include "support/OffscreenGl.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;
using Tamberlin::Staff::Cashier::CashierStaffController;
using Tamberlin::Staff::Fisher::FisherStaffController;
using Tamberlin::Staff::Fisher::FisherStaffStateType;

// Brings a staff scene to a chosen moment in a running zone and saves it as a PNG. Each test fills
// a save, launches it, waits out the camera tour, walks the keeper to a spot and steps frames
// until the staff member or region is in the state wanted. Picture comes last and checks that the
// frame was drawn, is not blank and was saved. The assertions before it make sure the moment was
// really reached, so a picture is not taken of the wrong scene.
class StaffRegionsPicturesTest : public testing_support::ZoneFixture {
 protected:
  // GTEST_SKIP and ASSERT_TRUE return from this helper only, not from the calling test, so Picture
  // stands as the last statement of each test.
  void Picture(const std::string& name) {
    const testing_support::SessionPicture picture = testing_support::TakeSessionPicture(
        *engine, std::string(QUENBY_BINARY_DIR) + "/staff_regions_" + name + ".png");
    if (!picture.glAvailable) GTEST_SKIP() << "no GL here: " << picture.error;
    ASSERT_TRUE(picture.drawn) << picture.error;
    // A frame of one flat colour has no sample that differs from its corner, so it fails here even
    // though it was drawn and saved.
    EXPECT_GT(testing_support::SamplesUnlikeTheCorner(picture.image), 50) << name;
    EXPECT_TRUE(picture.saved) << picture.error;
  }
  // Both lookups are dereferenced at once, so the path has to name an object that carries the
  // StaffSite itself.
  StaffSite& Room(std::string_view path) const { return *Find(path)->GetComponent<StaffSite>(); }
  // A save at a high level opens with the camera touring the sites on offer; the pictures wait it out.
  void WaitForTheCameraTour() {
    // Waits at most 3600 frames. A zone without a GuideManager counts as having no tour, which
    // ends the wait at once.
    ASSERT_TRUE(StepUntil(60 * 60, [] {
      const GuideManager* guide = GuideManager::Instance();
      return guide == nullptr || !guide->HasActiveFocusSession();
    }));
  }
};

TEST_F(StaffRegionsPicturesTest, BanknotesFlyFromTheCheckoutToTheCashierAtItsPost) {
  testing_support::SaveBuilder save;
  save.InZone(0).ProgressLevel(19).TutorialFinished().StaffRoom(StaffType::Cashier, 1603, 1);
  save.Gameplay().HandTutorialShowed = true;
  ASSERT_TRUE(LaunchZone(save));
  WaitForTheCameraTour();
  auto* cashier = dynamic_cast<CashierStaffController*>(Room("StaffCashier").StaffControllers().front());
  ASSERT_NE(cashier, nullptr);
  const Vector3 post = PositionOf("CashierPost");
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return glm::distance(cashier->transform().position(), post) < 0.4f; }))
      << "the cashier walks from its room to its post by the checkout";
  ASSERT_TRUE(WalkTo(Vector3(-0.5f, 0.0f, -24.0f)));
  ICheckoutSite* checkout = Hub()->CheckoutSite();
  ASSERT_NE(checkout, nullptr);
  checkout->AddMoney(60);
  // Read after the money is put down, so the wait below ends at a sweep made after that and not at
  // one made during the walk.
  const int sweeps = cashier->SweepCount();
  ASSERT_TRUE(StepUntil(60 * 25, [&] { return cashier->SweepCount() > sweeps; }));
  // Four frames are about 0.07 s at 60 a second, short enough to picture the notes still on their
  // way.
  Step(4);
  Picture("cashier_sweep");
}

TEST_F(StaffRegionsPicturesTest, TheHireAndUpgradeRegionsOnTheFloorByTheStaffRooms) {
  testing_support::SaveBuilder save;
  save.InZone(0).ProgressLevel(19).TutorialFinished().Money(40);
  save.StaffRoom(StaffType::Feed, 1600, 1).StaffRoom(StaffType::CleanPoo, 1601, 0).StaffRoom(StaffType::Cashier, 1603, 0);
  save.Gameplay().HandTutorialShowed = true;
  ASSERT_TRUE(LaunchZone(save));
  WaitForTheCameraTour();
  // The cashier room's lent cashier is hired, so both faces of the hire region show.
  auto* hire = Find("StaffCashier/Open/TemporaryHire")->GetComponent<TemporaryHireStaffRegion>();
  ASSERT_NE(hire, nullptr);
  ASSERT_TRUE(WalkTo(Vector3(0.0f, 0.0f, 8.0f), 40.0f));
  // The lent cashier is not there right after launch, and without it the region has nobody to hire
  // out.
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return hire->Staff() != nullptr; }));
  ASSERT_TRUE(WalkTo(hire->actionInteractRegion->transform().position(), 10.0f));
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return hire->IsHired(); }));
  ASSERT_TRUE(WalkTo(Vector3(0.0f, 0.0f, 11.5f), 10.0f));
  Stand(3.0f);
  Picture("floor_regions");
}

TEST_F(StaffRegionsPicturesTest, AFisherOnThePier) {
  testing_support::SaveBuilder save;
  save.InZone(2).UnlockZone(1).ProgressLevel(48).TutorialFinished().FishingSite(3800).StaffRoom(StaffType::Fisher,
                                                                                                   3604, 1);
  save.Gameplay().HandTutorialShowed = true;
  ASSERT_TRUE(LaunchZone(save));
  WaitForTheCameraTour();
  auto* fisher = dynamic_cast<FisherStaffController*>(Room("StaffFisher").StaffControllers().front());
  ASSERT_NE(fisher, nullptr);
  ASSERT_TRUE(WalkTo(Vector3(2.0f, 0.0f, -24.0f), 20.0f));
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return fisher->CurrentStateType() == FisherStaffStateType::Fishing; }));
  Stand(2.0f);
  Picture("fisher");
}

}  // namespace
