#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/IdFields.h"
#include "platform/data/Fields.h"

// An entity with an entry becomes available once the unlock progress level
// reaches RequiredProgressLevel; unlocking it then raises the level to
// RequiredProgressLevel + 1 when CanUpdateProgress is set.
struct ProgressUnlockInfo {
  int RequiredProgressLevel = 0;
  bool CanUpdateProgress = false;

  friend bool operator==(const ProgressUnlockInfo&, const ProgressUnlockInfo&) = default;
  static void Describe(platform::Fields<ProgressUnlockInfo>& f);
};

struct ProgressUnlockEntry {
  UniqueGuidRef ID;
  ::ProgressUnlockInfo ProgressUnlockInfo;

  static void Describe(platform::Fields<ProgressUnlockEntry>& f);
};

class ProgressUnlockConfig {
 public:
  std::vector<ProgressUnlockEntry> ProgressUnlockEntries;

  // Builds the lookup; a repeated identifier is a data error that leaves it unbuilt.
  bool Initialize(std::string& error);
  // The entry's info, or {0, false}: available from the start, advances nothing.
  ProgressUnlockInfo GetProgressUnlockInfo(int uniqueID) const;
  // The level the chain ends on: one past the highest level an opener raises.
  int LastProgressLevel() const;

  static void Describe(platform::Fields<ProgressUnlockConfig>& f);

 private:
  std::unordered_map<int, ProgressUnlockInfo> progressUnlockInfoLookup;
};
