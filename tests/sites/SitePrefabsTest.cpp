/*
 * Loads the authored site prefabs and checks that their wiring fits the configuration and that
 * they can be seen. The first fixture places a template and inspects its references, lock state
 * and container region. The second builds on it, attaches an offscreen GL context and compares
 * pixels of captured frames, and its tests are skipped where no context can be had. Slot counts
 * are compared with the loaded records, so changing a record without its prefab, or the reverse,
 * fails here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <string>

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "sites/ChickenMeatProductionSite.h"
#include "sites/GrassProductionSite.h"
#include "sites/LockModel.h"
#include "sites/ModelAnimator.h"
#include "sites/SeaweedProductionSite.h"
#include "sites/TrashBinSite.h"
#include "sites/UnlockableWrapperSite.h"
#include "support/OffscreenGl.h"
#include "support/SiteScene.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// The site templates of data/prefabs/sites, as zone layouts will place them.
class SitePrefabsTest : public testing_support::SiteScene {
 protected:
  // Returns the site component on the prefab's root. A missing prefab or component is reported by
  // name first, but the reference is still formed from the null pointer, so a caller cannot go on
  // after such a failure.
  template <class S>
  S& Place(const std::string& name, const Vector3& at = Vector3(0.0f)) {
    Hub();
    GameObject* object = platform::Instantiate(platform::Prefab::Load("sites/" + name), at, platform::math::Identity());
    EXPECT_NE(object, nullptr) << name;
    S* site = object != nullptr ? object->GetComponent<S>() : nullptr;
    EXPECT_NE(site, nullptr) << name;
    return *site;
  }
  // Only grass and seaweed records have a slot count. Any other kind gives -1, which no list size
  // can equal, so the comparison fails instead of passing by chance.
  static int MaxSlots(const GameplayConfig& config, ItemType kind) {
    for (const auto& record : config.Site.productionSiteConfigs) {
      if (record->ItemType() != kind) continue;
      if (auto* grass = dynamic_cast<const GrassProductionSiteConfig*>(record.get())) return grass->MaxSlotCount;
      if (auto* weed = dynamic_cast<const SeaweedProductionSiteConfig*>(record.get())) return weed->MaxSlotCount;
    }
    return -1;
  }
  // A locked site: its open view hidden, the grey outline and the padlock shown, the price offered once due.
  static void ExpectLocked(const Site& site) {
    EXPECT_FALSE(site.IsRegistered()) << site.gameObject().Name();
    EXPECT_FALSE(site.unlockableRoot->activeSelf());
    EXPECT_TRUE(site.lockedViewRoot->activeSelf());
    // An ASSERT leaves only this helper. The calling test carries on after it.
    ASSERT_TRUE(site.lockSign);
    EXPECT_TRUE(site.lockSign->gameObject().activeInHierarchy());
    ASSERT_TRUE(site.unlockInteractRegion);
  }
  // The flag includes inactive children. It is needed because a locked site keeps its open view
  // switched off. Gives null when the site has no such region.
  static ItemContainerInteractRegion* ContainerRegion(const Site& site) {
    return site.gameObject().GetComponentInChildren<ItemContainerInteractRegion>(true);
  }
};

TEST_F(SitePrefabsTest, TheGrassFieldHasAMachinePerSlotOfItsRecordAndLiesLockedUntilItsLevel) {
  auto& field = Place<GrassProductionSite>("GrassField");
  ASSERT_EQ(static_cast<int>(field.grassSlotConfigs.size()), MaxSlots(*config, ItemType::Grass));
  for (const auto& slot : field.grassSlotConfigs) {
    EXPECT_TRUE(slot.IdlePoint && slot.SpawnPoint && slot.UnlockInteractRegionPoint && slot.SpawnMachine);
    ASSERT_TRUE(slot.MachineAnimator);
    EXPECT_NE(slot.MachineAnimator->Animator(), nullptr);
  }
  EXPECT_EQ(field.ItemType(), ItemType::Grass);
  ExpectLocked(field);
  ASSERT_NE(ContainerRegion(field), nullptr);
  EXPECT_EQ(ContainerRegion(field)->ItemContainer(), field.ItemContainer()) << "the player reaches the produce";
  EXPECT_TRUE(field.unlockInteractRegionPrefab);
  EXPECT_TRUE(field.adsUnlockInteractRegionPrefab);
}

TEST_F(SitePrefabsTest, TheSeaweedBedAndTheChickenRunHaveAPlaceForEverySlotAndEveryChicken) {
  auto& bed = Place<SeaweedProductionSite>("SeaweedBed");
  ASSERT_EQ(static_cast<int>(bed.grassSlotConfigs.size()), MaxSlots(*config, ItemType::SeaWeed));
  for (const auto& slot : bed.grassSlotConfigs) {
    EXPECT_TRUE(slot.IdlePoint && slot.SpawnPoint && slot.WaterRippleFX);
    EXPECT_FALSE(slot.WaterRippleFX->activeSelf());
  }
  ExpectLocked(bed);
  auto& run = Place<ChickenMeatProductionSite>("ChickenRun", Vector3(10.0f, 0.0f, 0.0f));
  const auto* record = dynamic_cast<const ChickenProductionSiteConfig*>(
      config->Site.GetProductionSiteConfig(ItemType::ChickenMeat, 1200));
  ASSERT_NE(record, nullptr);
  // More places than chickens are fine, fewer are not: each chicken up to the production limit
  // needs an entry of its own.
  ASSERT_GE(static_cast<int>(run.animalSiteConfigs.size()), record->ProductionLimit);
  for (const auto& entry : run.animalSiteConfigs) {
    EXPECT_TRUE(entry.EggPoint);
    EXPECT_GE(entry.IdlePoints.size(), 2u);
  }
  ExpectLocked(run);
  EXPECT_EQ(ContainerRegion(run)->ItemContainer(), run.ItemContainer());
}

TEST_F(SitePrefabsTest, TheTrashBinIsOpenAtOnceWithItsSinkWithinReach) {
  auto& bin = Place<TrashBinSite>("TrashBin");
  EXPECT_TRUE(bin.IsRegistered());
  ASSERT_NE(bin.TrashContainer(), nullptr);
  EXPECT_EQ(bin.TrashContainer()->Type(), ContainerType::Sink);
  EXPECT_GT(bin.TrashContainer()->Capacity(), 0);
  EXPECT_EQ(ContainerRegion(bin)->ItemContainer(), bin.TrashContainer());
  // The stop point must be a separate transform and not fall back to the bin's own.
  EXPECT_NE(&bin.AgentStopPoint(), &bin.Transform());
  EXPECT_EQ(Hub().GetClosestTrashBinSite(Vector3(0.0f)), &bin);
}

TEST_F(SitePrefabsTest, NewGroundOpensForItsPriceAndShowsItsLand) {
  // Set before the prefab is placed, so that the site offers itself for 50.
  config->Site.unlockableWrapperSiteConfig.UnlockCost = 50;
  auto& ground = Place<UnlockableWrapperSite>("NewGround");
  ASSERT_TRUE(ground.unlockInteractRegion);
  EXPECT_TRUE(ground.unlockInteractRegion->gameObject().activeSelf()) << "level 0: offered at once";
  EXPECT_EQ(ground.unlockInteractRegion->PriceInMoney(), 50);
  EXPECT_TRUE(ground.lockedViewRoot->Find("Rope") != nullptr) << "roped off";
  // Exactly the price, so the ground has to open on the last coin.
  Hub().Data().AddMoney(50);
  ground.unlockInteractRegion->OnEnter();
  Advance(3.0f);
  EXPECT_TRUE(ground.IsRegistered());
  EXPECT_TRUE(ground.unlockableRoot->activeSelf());
}

// Rendered through GL: a locked site reads grey, an open field shows its
// soil. Set QUENBY_SITE_SHOTS to a folder to keep the pictures.
class SitePrefabsLookTest : public SitePrefabsTest {
 protected:
  // Skipping here also skips the test body, so the tests may use the camera without checking it.
  void SetUp() override {
    std::string error;
    if (!testing_support::TryAttachOffscreenGl(*engine, error)) GTEST_SKIP() << "no GL here: " << error;
    camera = &testing_support::CreateTestCamera();
    // Only the captured frames are looked at; drawing the others on software GL made these tests slow.
    engine->GetModule<platform::Renderer>().SetDrawsEveryFrame(false);
  }
  // Drawing on every frame is switched off, so the picture has to be asked for after the step. A
  // file is written only when the folder variable is set, and a failed write does not fail the
  // test.
  platform::Image Capture(const std::string& name) {
    Step();
    platform::Renderer& renderer = engine->GetModule<platform::Renderer>();
    renderer.RenderNow();
    platform::Image image;
    EXPECT_TRUE(renderer.Backend().TryReadPixels(image));
    if (const char* folder = std::getenv("QUENBY_SITE_SHOTS")) {
      std::string error;
      renderer.TrySaveScreenshot(std::string(folder) + "/" + name + ".png", error);
    }
    return image;
  }
  // Turns a world point into a pixel by scaling its viewport position: 0.5 across an image 640
  // wide is column 320. The point must lie inside the view, because the result is not clamped.
  platform::Color At(const platform::Image& image, const Vector3& world) const {
    const Vector3 v = camera->WorldToViewportPoint(world);
    return image.At(static_cast<int>(v.x * float(image.width)), static_cast<int>(v.y * float(image.height)));
  }
  platform::Camera* camera = nullptr;
};

TEST_F(SitePrefabsLookTest, ALockedFieldIsAGreyOutlineAndTheOpenFieldIsSoil) {
  auto& field = Place<GrassProductionSite>("GrassField");
  const Vector3 spot(-1.0f, 0.1f, -0.8f);
  const platform::Color locked = At(Capture("GrassFieldLocked"), spot);
  // Grey means that the three channels are nearly equal, so both pairs are compared and the
  // brightness is left free.
  EXPECT_NEAR(locked.r, locked.g, 0.04f);
  EXPECT_NEAR(locked.g, locked.b, 0.04f);
  // The site is opened before its first slot is handed out. The wait that follows lets the opening
  // finish before the picture is taken.
  field.TryUnlockAutomatically();
  field.TryUnlockAutomaticallyFirstSlot();
  Advance(4.0f);
  const platform::Color open = At(Capture("GrassFieldOpen"), spot);
  EXPECT_GT(open.r, open.b + 0.1f) << "brown soil";
}

TEST_F(SitePrefabsLookTest, EveryTemplateDraws) {
  Hub();
  // Taken before any template is placed, and used as the baseline for all of them. Camera and
  // ground must stay the same through the loop.
  const platform::Image empty = Capture("Empty");
  // Pixels that differ from the empty ground: the background alone counts none.
  const auto drawn = [&empty](const platform::Image& image) {
    int changed = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const platform::Color a = image.At(x, y);
        const platform::Color b = empty.At(x, y);
        // The three channel differences are added up, so 0.03 in each gives 0.09 and counts, while
        // 0.01 in each gives 0.03 and is taken as noise.
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.06f) ++changed;
      }
    }
    return changed;
  };
  for (const char* name : {"SeaweedBed", "ChickenRun", "TrashBin", "NewGround", "LockSign"}) {
    SCOPED_TRACE(name);
    GameObject* object = platform::Instantiate(platform::Prefab::Load(std::string("sites/") + name));
    ASSERT_NE(object, nullptr);
    // A template without a site component on its root, or with a site that is open from the start,
    // goes straight to the final picture.
    if (auto* site = object->GetComponent<Site>(); site != nullptr && !site->IsRegistered()) {
      Capture(std::string(name) + "Locked");
      site->TryUnlockAutomatically();
      if (auto* slots = dynamic_cast<SlotProductionSite*>(site)) slots->TryUnlockAutomaticallyFirstSlot();
    }
    Advance(6.0f);
    const platform::Image image = Capture(name);
    // At 640 by 480 the limit is 307200 / 200 = 1536 changed pixels.
    EXPECT_GT(drawn(image), image.width * image.height / 200) << "at least half a percent of the view";
    // The template must be gone before the next one is drawn, or its pixels would count for that
    // one too. The step lets the removal take effect.
    platform::Destroy(*object);
    Step();
  }
}

}  // namespace
