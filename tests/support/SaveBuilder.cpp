/*
 * Composes a saved game step by step and writes it out as text or through the database. It fills
 * two records: the session, with the current zone and the log-out time, and the gameplay data,
 * with money, progress and sites. The setters return the builder so that calls can be chained, and
 * they look sites up through the gameplay data, which the constructor ties to a configuration
 * first. An unknown site is reported as a test failure and does not throw.
 */
#include "support/SaveBuilder.h"

#include <gtest/gtest.h>

#include "data/AgentTypes.h"
#include "data/Database.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/ItemType.h"
#include "data/SiteConfig.h"

namespace testing_support {

using Tamberlin::Data::Database;
using Tamberlin::Data::UnlockState;

namespace {

UniqueGuidRef Id(int id) { return {SmallGuid(id), ""}; }

// What the field shows for its next slot once `slots` are bought, as the site works it out.
template <class FieldConfig, class FieldState>
void SetSlots(const FieldConfig* config, FieldState& state, int slots) {
  state.SlotCount = slots;
  const int max = config != nullptr ? config->MaxSlotCount : 0;
  const std::vector<int>* costs = config != nullptr ? &config->GrassSlotUnlockCosts : nullptr;
  // The cost list is indexed by the slots already bought: with costs 10, 20, 30 and a maximum of
  // 4, two slots bought give a next price of 30, and three give 0 because the list has run out.
  const int next =
      costs != nullptr && slots < static_cast<int>(costs->size()) ? (*costs)[static_cast<size_t>(slots)] : 0;
  // At the maximum the state turns to true with price 0. A null configuration has maximum 0 and
  // ends there too for any count from 0 up.
  state.CurrentSlotUnlockState = slots < max ? UnlockState{false, next} : UnlockState{true, 0};
}

}  // namespace

SaveBuilder::SaveBuilder(std::string_view configName) : gameplay(std::make_unique<Tamberlin::Data::GameplayData>()) {
  std::string error;
  config = GameplayConfig::Load(error, configName);
  // Loading and initialising can both fail; either way the pointer is empty afterwards, and the
  // block below reports it and substitutes a default configuration so that later calls have an
  // object to work on.
  if (config && !config->Initialize(error)) config.reset();
  if (!config) {
    ADD_FAILURE() << "the save builder could not read " << configName << ": " << error;
    config = std::make_shared<GameplayConfig>();
  }
  // As the zone hub completes a new record.
  gameplay->Initialize(config);
}

SaveBuilder::~SaveBuilder() = default;

SaveBuilder& SaveBuilder::InZone(int zone) {
  // The zone is kept in both records, the session and the gameplay data, and they have to agree;
  // setting one alone would leave them pointing at different zones.
  session.User.CurrentGameplaySceneIndex = zone;
  gameplay->SetCurrentZone(zone);
  gameplay->MarkZoneAsUnlocked(zone);
  gameplay->MarkZoneAsVisited(zone);
  return *this;
}

SaveBuilder& SaveBuilder::UnlockZone(int zone) {
  gameplay->MarkZoneAsUnlocked(zone);
  return *this;
}

SaveBuilder& SaveBuilder::Money(int amount) {
  // Through the wallet's own operations, so the record is never written behind its observers.
  const int balance = gameplay->Money();
  // Only the difference is booked: from a balance of 100, asking for 30 subtracts 70, asking for
  // 150 adds 50, and asking for 100 does nothing.
  if (amount > balance) gameplay->AddMoney(amount - balance);
  if (amount < balance) {
    EXPECT_TRUE(gameplay->SubtractMoney(balance - amount));
  }
  return *this;
}

SaveBuilder& SaveBuilder::ProgressLevel(int level) {
  EXPECT_TRUE(gameplay->UpdateUnlockProgress(level)) << "the progress level only rises, and starts at 0";
  // A played game past a zone intro's level has seen it: the zone opens
  // without the fly-over, its starter set handed out.
  for (const int wrapper : SaveBuilderIntroWrappers) {
    // Strictly greater: an intro that requires level 3 is marked as seen from level 4 on, while at
    // level 3 itself it is still to be shown.
    if (level > config->ProgressUnlockConfig.GetProgressUnlockInfo(wrapper).RequiredProgressLevel) IntroSeen(wrapper);
  }
  return *this;
}

SaveBuilder& SaveBuilder::IntroSeen(int wrapperID) {
  // Sets the flag alone and leaves the wrapper's unlock state as it was; Ground does the reverse
  // on the same kind of record.
  gameplay->LoadUnlockableWrapperSiteStateData(Id(wrapperID)).state->ProgressUnlockAnimationShowed = true;
  return *this;
}

SaveBuilder& SaveBuilder::TutorialFinished() {
  gameplay->FinishTutorial();
  return *this;
}

SaveBuilder& SaveBuilder::LoggedOutAt(const platform::DateTime& time) {
  session.User.LastTimeLogOut = time;
  return *this;
}

SaveBuilder& SaveBuilder::IdleTime(int zone, float seconds) {
  gameplay->AddToStoredZoneIdleTime(zone, seconds);
  return *this;
}

SaveBuilder& SaveBuilder::Enclosure(int id, int animals, UnlockState unlock) {
  auto [site, state] = gameplay->LoadZooSiteStateData(Id(id));
  // The check records a failure and carries on, which is why the site pointer is tested again
  // below.
  EXPECT_NE(site, nullptr) << "no enclosure " << id << " in the configuration";
  state->SiteUnlockState = unlock;
  state->AnimalCount = animals;
  // The next animal's offer, as the enclosure updates it after every change of its count.
  const int max = site != nullptr ? site->MaxAnimalCount : 0;
  // A missing site has maximum 0, so a count of 0 or more never reaches the branch that reads the
  // site.
  if (animals < max) {
    const auto& offers = site->AnimalUnlockInfos;
    // Offers are indexed by the animals already there: with 2 animals the third entry is the next
    // price, and a list that is too short gives 0.
    const int price = animals < static_cast<int>(offers.size()) ? offers[static_cast<size_t>(animals)].Price : 0;
    state->CurrentAnimalUnlockState = {false, price};
  } else {
    state->CurrentAnimalUnlockState = {true, 0};
    // Set here when the count reaches the maximum, and not cleared by a later call with fewer
    // animals.
    state->AllAnimalUnlockedOnce = true;
  }
  return *this;
}

SaveBuilder& SaveBuilder::StaffRoom(StaffType type, int id, int staff, UnlockState unlock) {
  auto [site, state] = gameplay->LoadStaffSiteStateData(type, Id(id));
  EXPECT_NE(site, nullptr) << "no " << platform::EnumName(type) << " staff room in the configuration of zone "
                           << gameplay->CurrentZone();
  state->SiteUnlockState = unlock;
  state->StaffCount = staff;
  return *this;
}

SaveBuilder& SaveBuilder::ProductionSite(ItemType item, int id, UnlockState unlock) {
  auto [site, state] = gameplay->LoadProductionSiteStateData(item, Id(id));
  EXPECT_NE(site, nullptr) << "no " << platform::EnumName(item) << " production site " << id << " in the configuration";
  state->SiteUnlockState = unlock;
  return *this;
}

SaveBuilder& SaveBuilder::Field(ItemType item, int id, int slots, UnlockState unlock) {
  EXPECT_TRUE(item == ItemType::Grass || item == ItemType::SeaWeed) << "fields grow grass or seaweed";
  // Sets the unlock state and reports a missing site; the lookup that follows fetches the state
  // again to add the slots.
  ProductionSite(item, id, unlock);
  auto [site, state] = gameplay->LoadProductionSiteStateData(item, Id(id));
  // The type of the stored state decides which configuration is used, not the item. The
  // configuration cast yields null if the site is missing or of another type, which SetSlots
  // accepts.
  if (auto* grass = dynamic_cast<Tamberlin::Data::GrassProductionSiteStateData*>(state.get())) {
    SetSlots(dynamic_cast<const GrassProductionSiteConfig*>(site), *grass, slots);
  } else if (auto* weed = dynamic_cast<Tamberlin::Data::SeaweedProductionSiteStateData*>(state.get())) {
    SetSlots(dynamic_cast<const SeaweedProductionSiteConfig*>(site), *weed, slots);
  }
  return *this;
}

SaveBuilder& SaveBuilder::Storage(ItemType item, int id, UnlockState unlock) {
  auto [site, state] = gameplay->LoadStorageSiteStateData(item, Id(id));
  EXPECT_NE(site, nullptr) << "no " << platform::EnumName(item) << " storage " << id << " in the configuration";
  state->SiteUnlockState = unlock;
  return *this;
}

SaveBuilder& SaveBuilder::TransformationSite(int id, UnlockState unlock) {
  auto [site, state] = gameplay->LoadTransformationSiteStateData(Id(id));
  EXPECT_NE(site, nullptr) << "no transformation site " << id << " in the configuration";
  state->SiteUnlockState = unlock;
  return *this;
}

SaveBuilder& SaveBuilder::FishingSite(int id, UnlockState unlock) {
  // The pier's configuration sits on the pier in its scene; only its unlock is stored.
  const FishingSiteConfig pier;
  gameplay->LoadFishingSiteStateData(Id(id), pier)->SiteUnlockState = unlock;
  return *this;
}

SaveBuilder& SaveBuilder::Ground(int id, UnlockState unlock) {
  gameplay->LoadUnlockableWrapperSiteStateData(Id(id)).state->SiteUnlockState = unlock;
  return *this;
}

// Both text methods give the record as built so far without storing it; the gameplay data and the
// session are separate texts.
std::string SaveBuilder::GameplayText() const { return Database::ToText(*gameplay); }

std::string SaveBuilder::GameDataText() const { return Database::ToText(session); }

void SaveBuilder::Store() const {
  // Both records are written, since the zone and log-out time live in the session and the sites
  // and money in the gameplay data. Setters called after this change the builder alone until it is
  // stored again.
  Database::SaveGameplayData(*gameplay);
  Database::SaveData(session);
}

}  // namespace testing_support
