#pragma once

#include <cassert>
#include <climits>
#include <string>
#include <vector>

#include "data/IdFields.h"
#include "platform/data/Fields.h"

// A table of upgrade levels: the value at each level and the price to reach
// it. Level l (0-based) has the value of entry l; the price of entry l takes
// an upgrade from level l - 1 to l, so entry 0's price is never charged.
class UpgradeConfig {
 public:
  virtual ~UpgradeConfig() = default;

  std::string icon;
  std::string ownerName;
  std::string statsName;  // shown upper-cased as the stat's label
  std::string statsUnit;  // shown upper-cased, followed by ":"
  std::string analyticFriendlyID;
  // Progress-unlock identifiers gating the levels: entry i gates the upgrade from level i.
  std::vector<UniqueGuidRef> upgradeUnlockIDs;
  std::vector<int> maxUpgradeLevelForZoneProgress;  // authored, not read

  // Upgrades are never capped by zone.
  int GetMaxUpgradeLevelForZoneProgress(int /*zoneIndex*/) const { return INT_MAX; }

  virtual int EntryCount() const = 0;
  virtual int IntValueAtLevel(int level) const = 0;
  virtual float FloatValueAtLevel(int level) const = 0;
  virtual int PriceAtLevel(int level) const = 0;

  static void Describe(platform::Fields<UpgradeConfig>& f);
};

struct IntUpgradeEntry {
  int Value = 0;
  int Price = 0;
  static void Describe(platform::Fields<IntUpgradeEntry>& f);
};

class IntUpgradeConfig : public UpgradeConfig {
 public:
  std::vector<IntUpgradeEntry> entries;

  int EntryCount() const override { return static_cast<int>(entries.size()); }
  int IntValueAtLevel(int level) const override { return entries[Checked(level)].Value; }
  float FloatValueAtLevel(int level) const override { return static_cast<float>(IntValueAtLevel(level)); }
  int PriceAtLevel(int level) const override { return entries[Checked(level)].Price; }

  static void Describe(platform::Fields<IntUpgradeConfig>& f);

 private:
  size_t Checked(int level) const {
    assert(level >= 0 && level < EntryCount());
    return static_cast<size_t>(level);
  }
};

struct FloatUpgradeEntry {
  float Value = 0.0f;
  int Price = 0;
  static void Describe(platform::Fields<FloatUpgradeEntry>& f);
};

class FloatUpgradeConfig : public UpgradeConfig {
 public:
  std::vector<FloatUpgradeEntry> entries;

  int EntryCount() const override { return static_cast<int>(entries.size()); }
  // Truncated toward zero: 2.9 is 2, -2.9 is -2.
  int IntValueAtLevel(int level) const override { return static_cast<int>(FloatValueAtLevel(level)); }
  float FloatValueAtLevel(int level) const override { return entries[Checked(level)].Value; }
  int PriceAtLevel(int level) const override { return entries[Checked(level)].Price; }

  static void Describe(platform::Fields<FloatUpgradeConfig>& f);

 private:
  size_t Checked(int level) const {
    assert(level >= 0 && level < EntryCount());
    return static_cast<size_t>(level);
  }
};
