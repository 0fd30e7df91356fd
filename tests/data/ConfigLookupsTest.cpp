/*
 * Checks lookup rules of the configuration groups on small records built in the code. Each test
 * fills the public lists directly, runs the group's Initialize or Validate where it has one, and
 * then queries it, so the order of fill, build and query matters for groups that keep a derived
 * table or cache. Many expectations compare addresses: a lookup is expected to return the element
 * inside the group's own list, and null or a neutral default when nothing matches. The random draw
 * depends on the process-wide generator, which its test seeds first.
 */
#include <functional>

#include <gtest/gtest.h>

#include "data/AnimalConfigGroup.h"
#include "data/CharacterAccessoriesConfigGroup.h"
#include "data/ProgressUnlockConfig.h"
#include "data/SiteConfigGroup.h"
#include "data/SoundConfig.h"
#include "data/VisitorConfigGroup.h"
#include "platform/core/Random.h"

// Keys may be any int, so INT32_MIN serves as one here. An identifier without an entry yields
// level 0 and no progress step, which makes an unlisted entity open from the start instead of an
// error.
TEST(ProgressUnlockConfig, AnUnknownIdentifierIsAvailableFromTheStart) {
  ProgressUnlockConfig config;
  config.ProgressUnlockEntries = {{UniqueGuidRef{SmallGuid(7), "a"}, {4, true}},
                                  {UniqueGuidRef{SmallGuid(INT32_MIN), "b"}, {9, false}}};
  std::string error;
  ASSERT_TRUE(config.Initialize(error)) << error;
  EXPECT_EQ(config.GetProgressUnlockInfo(7), (ProgressUnlockInfo{4, true}));
  EXPECT_EQ(config.GetProgressUnlockInfo(INT32_MIN), (ProgressUnlockInfo{9, false}));
  EXPECT_EQ(config.GetProgressUnlockInfo(8), (ProgressUnlockInfo{0, false}));
}

// The index in the message is zero-based and points at the second occurrence. After the failure
// even identifier 7, present twice in the list, gets the default {0, false}, so a caller that
// ignored the result of Initialize would see gated entities as open.
TEST(ProgressUnlockConfig, ARepeatedIdentifierLeavesTheLookupUnbuilt) {
  ProgressUnlockConfig config;
  config.ProgressUnlockEntries = {{UniqueGuidRef{SmallGuid(7), ""}, {4, true}},
                                  {UniqueGuidRef{SmallGuid(7), ""}, {5, true}}};
  std::string error;
  EXPECT_FALSE(config.Initialize(error));
  EXPECT_EQ(error, "ProgressUnlockEntries[1] repeats the identifier 7");
  EXPECT_EQ(config.GetProgressUnlockInfo(7), (ProgressUnlockInfo{0, false}));
}

// With three boot materials, index 7 is clamped to 2 and index -3 to 0. Addresses are compared, so
// an equal colour held elsewhere would not pass. Hats and bags have no materials and give null.
TEST(CharacterAccessoriesConfigGroup, MaterialsAreClampedToTheLastAndOnlyForBootsAndGloves) {
  CharacterAccessoriesConfigGroup group;
  group.bootsMaterials = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  group.glovesMaterials = {{0.5f, 0.5f, 0.5f, 1}};
  struct Case {
    AccessoriesType type;
    int index;
    const platform::Color* expected;
  };
  const Case cases[] = {
      {AccessoriesType::Boots, 7, &group.bootsMaterials[2]},
      {AccessoriesType::Boots, 1, &group.bootsMaterials[1]},
      {AccessoriesType::Boots, -3, &group.bootsMaterials[0]},
      {AccessoriesType::Gloves, 4, &group.glovesMaterials[0]},
      {AccessoriesType::Hat, 0, nullptr},
      {AccessoriesType::Bag, 0, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(group.GetMaterialByTypeAndIndex(c.type, c.index), c.expected) << c.index;
  // An empty list has no last element to clamp to, so the answer must be null rather than an
  // element at index -1 or 0.
  group.bootsMaterials.clear();
  EXPECT_EQ(group.GetMaterialByTypeAndIndex(AccessoriesType::Boots, 0), nullptr);
}

// One bag, two glasses and one hat make four distinct addresses. Seeding makes the draws the same
// on each run. Even an item with a share of only one in six would be missed in 200 independent
// draws with a chance of (5/6)^200, which is practically zero.
TEST(CharacterAccessoriesConfigGroup, RandomItemsComeFromEachKind) {
  CharacterAccessoriesConfigGroup group;
  group.bagItemConfigs.resize(1);
  group.glassesItemConfigs.resize(2);
  group.hatItemConfigs.resize(1);
  platform::Random::InitState(3);
  std::set<const CharacterAccessoriesConfig*> seen;
  for (int i = 0; i < 200; ++i) {
    const CharacterAccessoriesConfig* item = group.GetRandomItem();
    ASSERT_NE(item, nullptr);
    seen.insert(item);
  }
  EXPECT_EQ(seen.size(), 4u);
}

// Unlock has no entry, so it gets the clip of Button. Animal calls have no such fallback: an
// unknown animal name gives null, and the caller has to test for it.
TEST(SoundConfig, ACliplessTypeFallsBackToTheButtonClip) {
  SoundConfig sound;
  sound.ListSfx = {{SoundType::Button, "click"}, {SoundType::Pop, "pop"}};
  sound.animalSoundLookup = {{"Lion", "roar"}};
  EXPECT_EQ(sound.GetAudio(SoundType::Pop), "pop");
  EXPECT_EQ(sound.GetAudio(SoundType::Unlock), "click");
  ASSERT_NE(sound.GetAnimalSoundClip("Lion"), nullptr);
  EXPECT_EQ(*sound.GetAnimalSoundClip("Lion"), "roar");
  EXPECT_EQ(sound.GetAnimalSoundClip("Hare"), nullptr);
  // The cache is rebuilt from the list after a reset.
  sound.ListSfx.push_back({SoundType::Unlock, "chime"});
  // The first GetAudio call above filled the cache, so an entry appended later stays invisible and
  // Unlock still falls back to the button clip. Code that edits ListSfx after a lookup has to call
  // ResetCache.
  EXPECT_EQ(sound.GetAudio(SoundType::Unlock), "click");
  sound.ResetCache();
  EXPECT_EQ(sound.GetAudio(SoundType::Unlock), "chime");
}

// The message names both positions, the repeat first and the earlier entry second. With the list
// in this state GetAudio gives an empty clip name even for Button, so neither of the two clips
// wins.
TEST(SoundConfig, ARepeatedTypeIsADataError) {
  SoundConfig sound;
  sound.ListSfx = {{SoundType::Button, "a"}, {SoundType::Button, "b"}};
  std::string error;
  EXPECT_FALSE(sound.Validate(error));
  EXPECT_EQ(error, "ListSfx[1] repeats the sound Button of ListSfx[0]");
  EXPECT_EQ(sound.GetAudio(SoundType::Button), "");
}

// Each case damages one field of an otherwise valid record. The two volume cases lie on either
// side of the range from 0 to 1, and the clip cases cover effects, music and animal calls, whose
// messages carry the path to the faulty entry.
TEST(SoundConfig, UnknownClipNamesAndVolumesOutOfRangeAreDataErrors) {
  struct Case {
    const char* what;
    std::function<void(SoundConfig&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"an effect clip", [](SoundConfig& s) { s.ListSfx[1].m_audioClip = "sfx_popp"; },
       "ListSfx[1].m_audioClip: no generated clip is called 'sfx_popp'"},
      {"no sound type", [](SoundConfig& s) { s.ListSfx[0].m_typeSound = SoundType::None; },
       "ListSfx[0].m_typeSound: None is no sound"},
      {"a music track", [](SoundConfig& s) { s.ListBgm[0].track = "bgm_disco"; },
       "ListBgm[0].track: no generated clip is called 'bgm_disco'"},
      {"an animal call", [](SoundConfig& s) { s.animalSoundLookup["Lion"] = "roar"; },
       "animalSoundLookup[\"Lion\"]: no generated clip is called 'roar'"},
      {"a loud effect level", [](SoundConfig& s) { s.volumeSfx = 1.5f; }, "volumeSfx: a volume is between 0 and 1"},
      {"a negative music level", [](SoundConfig& s) { s.volumeBgm = -0.1f; }, "volumeBgm: a volume is between 0 and 1"},
  };
  for (const Case& c : cases) {
    // A new record for each case keeps one case's damage out of the next.
    SoundConfig sound;
    sound.ListBgm = {{"Gameplay", "bgm_gameplay"}};
    sound.ListSfx = {{SoundType::Button, "sfx_button"}, {SoundType::Pop, "sfx_pop"}};
    sound.animalSoundLookup = {{"Lion", "animal_lion"}};
    // The clips the audio player would know.
    const auto isClip = [](std::string_view name) {
      for (std::string_view clip : {"bgm_gameplay", "sfx_button", "sfx_pop", "animal_lion"}) {
        if (clip == name) return true;
      }
      return false;
    };
    std::string error;
    // The undamaged record has to pass first, otherwise a later failure could not be put down to
    // the change. Validate runs before ValidateClips, and && skips the clip check once the first
    // one has failed, so error keeps the message of the check that failed.
    ASSERT_TRUE(sound.Validate(error) && sound.ValidateClips(isClip, error)) << error;
    c.change(sound);
    EXPECT_FALSE(sound.Validate(error) && sound.ValidateClips(isClip, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

// Weights 1, 1 and 2 add up to 4, giving running shares of 1/4, 2/4 and 4/4. These are exact in
// binary floating point, so the vectors can be compared with ==.
TEST(VisitorConfigGroup, DrawsByCumulativeWeight) {
  VisitorConfigGroup group;
  group.visitorConfigs.resize(3);
  group.visitorConfigs[0].SpawnProbability = 1;
  group.visitorConfigs[1].SpawnProbability = 1;
  group.visitorConfigs[2].SpawnProbability = 2;
  std::string error;
  ASSERT_TRUE(group.Initialize(error));
  EXPECT_EQ(group.NormalizedVisitorSpawnPercent(), (std::vector<float>{0.25f, 0.5f, 1.0f}));
  struct Case {
    float draw;
    size_t index;
  };
  // A draw selects the first entry whose running share is strictly greater than it: 0.24 gives
  // index 0, but 0.25 already gives index 1. No share exceeds 1.0, so that draw has to end at the
  // last entry instead of running off the list.
  for (const Case& c :
       {Case{0.0f, 0}, Case{0.24f, 0}, Case{0.25f, 1}, Case{0.49f, 1}, Case{0.5f, 2}, Case{0.99f, 2}, Case{1.0f, 2}}) {
    EXPECT_EQ(group.GetRandomWeightedItem(c.draw), &group.visitorConfigs[c.index]) << c.draw;
  }
}

// Two visitors with default weights sum to nothing, and an empty list does too. Both must fail,
// because dividing by that sum gives no usable shares; a draw after the failure returns null.
TEST(VisitorConfigGroup, WeightsOfNothingAreADataError) {
  VisitorConfigGroup group;
  group.visitorConfigs.resize(2);
  std::string error;
  EXPECT_FALSE(group.Initialize(error));
  EXPECT_EQ(group.GetRandomWeightedItem(0.5f), nullptr);
  group.visitorConfigs.clear();
  EXPECT_FALSE(group.Initialize(error));
}

// The pink entry is filtered out and the blue ones are sorted by OrderInSite. "a" and "a2" share
// order 0 and keep their array order, so the sort has to be stable. GetItem ignores OrderInSite
// and returns "c", although its order is 2.
TEST(AnimalConfigGroup, ItemsOfATypeComeInSiteOrder) {
  AnimalConfigGroup group;
  for (auto [name, order, type] : {std::tuple{"c", 2, AnimalType::Blue}, std::tuple{"x", 0, AnimalType::Pink},
                                   std::tuple{"a", 0, AnimalType::Blue}, std::tuple{"b", 1, AnimalType::Blue},
                                   std::tuple{"a2", 0, AnimalType::Blue}}) {
    AnimalConfig c;
    c.Name = name;
    c.OrderInSite = order;
    c.Type = type;
    group.animalConfigs.push_back(c);
  }
  std::vector<std::string> names;
  for (const AnimalConfig* c : group.GetItems(AnimalType::Blue)) names.push_back(c->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "a2", "b", "c"}));
  EXPECT_EQ(group.GetItem(AnimalType::Blue)->Name, "c") << "the first in array order";
  EXPECT_EQ(group.GetItem(AnimalType::Mommy), nullptr);
}

// Both enclosures hold green animals, so the lookup by animal must stop at the first one, while
// the lookup by identifier tells them apart. The negative identifier shows that the sign carries
// no special meaning.
TEST(SiteConfigGroup, LookupsFindTheFirstMatch) {
  SiteConfigGroup group;
  group.zooSiteConfigs.resize(2);
  group.zooSiteConfigs[0].ZooID = {SmallGuid(-5), ""};
  group.zooSiteConfigs[0].AnimalType = AnimalType::Green;
  group.zooSiteConfigs[1].ZooID = {SmallGuid(6), ""};
  group.zooSiteConfigs[1].AnimalType = AnimalType::Green;
  group.StaffSiteConfigsByZone.resize(2);
  // Only zone 1 gets a room. Zone 0 exists but is empty and zone 5 lies beyond the list; both
  // queries must give null, so a caller need not check the zone index first.
  group.StaffSiteConfigsByZone[1].StaffSiteConfigs.resize(1);
  group.StaffSiteConfigsByZone[1].StaffSiteConfigs[0].StaffType = StaffType::Cashier;
  auto grass = std::make_shared<GrassProductionSiteConfig>();
  grass->ID = {SmallGuid(9), ""};
  group.productionSiteConfigs = {grass};
  group.storageSiteConfigs.resize(1);
  // The storage site reuses identifier 9 of the grass site. The two lists are searched separately,
  // and item and identifier must both match: SeaWeed with 9 finds nothing although 9 exists.
  group.storageSiteConfigs[0].ID = {SmallGuid(9), ""};
  group.storageSiteConfigs[0].ItemType = ItemType::Fish;

  EXPECT_EQ(group.GetZooSiteConfig(AnimalType::Green), &group.zooSiteConfigs[0]);
  EXPECT_EQ(group.GetZooSiteConfig(6), &group.zooSiteConfigs[1]);
  EXPECT_EQ(group.GetZooSiteConfig(-5), &group.zooSiteConfigs[0]);
  EXPECT_EQ(group.GetZooSiteConfig(7), nullptr);
  EXPECT_EQ(group.GetStaffSiteConfig(StaffType::Cashier, 1), &group.StaffSiteConfigsByZone[1].StaffSiteConfigs[0]);
  EXPECT_EQ(group.GetStaffSiteConfig(StaffType::Cashier, 0), nullptr);
  EXPECT_EQ(group.GetStaffSiteConfig(StaffType::Cashier, 5), nullptr);
  EXPECT_EQ(group.GetProductionSiteConfig(ItemType::Grass, 9), grass.get());
  EXPECT_EQ(group.GetProductionSiteConfig(ItemType::SeaWeed, 9), nullptr);
  EXPECT_EQ(group.GetStorageSiteConfig(ItemType::Fish, 9), &group.storageSiteConfigs[0]);
  EXPECT_EQ(group.GetStorageSiteConfig(ItemType::Sushi, 9), nullptr);
}

// Two separate names are involved. GetFriendlyName uses FriendlyAnalyticName and otherwise the
// kind of site, while GetZooSiteName uses FriendlyName and otherwise the name of the animal.
// Setting one does not affect the other: the zoo is already called "LionPen" when GetZooSiteName
// still answers "KissyMissy".
TEST(SiteConfig, FriendlyNamesFallBackToTheKindName) {
  ZooSiteConfig zoo;
  EXPECT_EQ(zoo.GetFriendlyName(), "Zoo");
  zoo.FriendlyAnalyticName = "LionPen";
  EXPECT_EQ(zoo.GetFriendlyName(), "LionPen");
  zoo.AnimalType = AnimalType::KissyMissy;
  EXPECT_EQ(zoo.GetZooSiteName(), "KissyMissy");
  zoo.FriendlyName = "Otter";
  EXPECT_EQ(zoo.GetZooSiteName(), "Otter");
  EXPECT_EQ(StaffSiteConfig().GetFriendlyName(), "Staff");
  EXPECT_EQ(GrassProductionSiteConfig().GetFriendlyName(), "FoodProduction");
}
