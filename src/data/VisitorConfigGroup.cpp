/*
 * Draws visitor records at random by weight and looks them up by type. Initialize turns the
 * weights into cumulative shares, one per record in the same order, and a draw returns the record
 * at the index of the first share above it. Records must therefore not be added, removed or
 * reordered after Initialize without running it again. The pointers handed out point into
 * visitorConfigs and last only while that vector is unchanged.
 */
#include "data/VisitorConfigGroup.h"

#include "platform/core/Random.h"

bool VisitorConfigGroup::Initialize(std::string& error) {
  // Cleared before the check, so a failed run leaves no shares and draws return null.
  normalizedVisitorSpawnPercent.clear();
  float sum = 0.0f;
  for (const VisitorConfig& c : visitorConfigs) sum += c.SpawnProbability;
  // Written as a negation so that a NaN sum fails too; passing it also proves there is at least
  // one record.
  if (!(sum > 0.0f)) {
    error = "visitorConfigs: the spawn weights add up to nothing, so no visitor can be drawn";
    return false;
  }
  // Weights 2, 1, 1 add up to 4 and give the shares 0.5, 0.75, 1.
  float running = 0.0f;
  for (const VisitorConfig& c : visitorConfigs) {
    running += c.SpawnProbability;
    normalizedVisitorSpawnPercent.push_back(running / sum);
  }
  normalizedVisitorSpawnPercent.back() = 1.0f;  // no rounding gap at the top
  return true;
}

const VisitorConfig* VisitorConfigGroup::GetRandomWeightedItem() const {
  return GetRandomWeightedItem(platform::Random::value());
}

const VisitorConfig* VisitorConfigGroup::GetRandomWeightedItem(float draw) const {
  if (normalizedVisitorSpawnPercent.empty()) return nullptr;
  // With shares 0.5, 0.75, 1 a draw of 0.5 or 0.6 gives the second record. A record of weight 0
  // repeats the share before it and is passed over.
  for (size_t i = 0; i < normalizedVisitorSpawnPercent.size(); ++i) {
    if (draw < normalizedVisitorSpawnPercent[i]) return &visitorConfigs[i];
  }
  return &visitorConfigs.back();
}

const VisitorConfig* VisitorConfigGroup::GetItem(VisitorType type) const {
  for (const VisitorConfig& c : visitorConfigs) {
    if (c.Type == type) return &c;
  }
  return nullptr;
}

std::vector<const VisitorConfig*> VisitorConfigGroup::GetItems(VisitorType type) const {
  std::vector<const VisitorConfig*> items;
  for (const VisitorConfig& c : visitorConfigs) {
    if (c.Type == type) items.push_back(&c);
  }
  return items;
}

void VisitorConfig::Describe(platform::Fields<VisitorConfig>& f) {
  f.Add("Type", &VisitorConfig::Type)
      .Add("Icon", &VisitorConfig::Icon)
      .Add("ObjectPrefab", &VisitorConfig::ObjectPrefab)
      .Add("SpawnProbability", &VisitorConfig::SpawnProbability)
      .Add("ProfitMultiplier", &VisitorConfig::ProfitMultiplier)
      .Add("ZooSiteVisitCountMinMax", &VisitorConfig::ZooSiteVisitCountMinMax);
}

void VisitorConfigGroup::Describe(platform::Fields<VisitorConfigGroup>& f) {
  f.Add("visitorConfigs", &VisitorConfigGroup::visitorConfigs)
      .Add("BaseTicketPrice", &VisitorConfigGroup::BaseTicketPrice)
      .Add("MovementSpeed", &VisitorConfigGroup::MovementSpeed)
      .Add("PeakHourMovementSpeed", &VisitorConfigGroup::PeakHourMovementSpeed)
      .Add("ZooSiteVisitDuration", &VisitorConfigGroup::ZooSiteVisitDuration)
      .Add("PeakHourZooSiteVisitDuration", &VisitorConfigGroup::PeakHourZooSiteVisitDuration);
}
