#pragma once

#include <string>
#include <vector>

#include "data/AgentTypes.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

struct VisitorConfig {
  VisitorType Type = VisitorType::Single;
  std::string Icon;
  platform::Prefab ObjectPrefab;                       // the visitor group
  float SpawnProbability = 0.0f;                       // relative weight
  float ProfitMultiplier = 1.0f;                       // factor of the money this visitor pays
  platform::Vector2Int ZooSiteVisitCountMinMax{1, 3};  // enclosures visited, both ends included

  static void Describe(platform::Fields<VisitorConfig>& f);
};

class VisitorConfigGroup {
 public:
  std::vector<VisitorConfig> visitorConfigs;
  int BaseTicketPrice = 20;
  float MovementSpeed = 0.0f;
  float PeakHourMovementSpeed = 0.0f;
  float ZooSiteVisitDuration = 4.0f;  // seconds
  float PeakHourZooSiteVisitDuration = 3.0f;

  // Builds the cumulative spawn shares (the last is 1). No records, or all
  // weights 0, is a data error: nothing could be drawn.
  bool Initialize(std::string& error);
  const std::vector<float>& NormalizedVisitorSpawnPercent() const { return normalizedVisitorSpawnPercent; }
  // A record drawn by weight; none before Initialize.
  const VisitorConfig* GetRandomWeightedItem() const;
  // The first record i with draw < share[i]; the last one for a draw of 1.
  const VisitorConfig* GetRandomWeightedItem(float draw) const;
  const VisitorConfig* GetItem(VisitorType type) const;
  std::vector<const VisitorConfig*> GetItems(VisitorType type) const;

  static void Describe(platform::Fields<VisitorConfigGroup>& f);

 private:
  std::vector<float> normalizedVisitorSpawnPercent;
};
