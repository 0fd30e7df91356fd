/*
 * Maps entity identifiers to the progress level they need, and finds the level at which progress
 * ends. Initialize copies each entry's info into the lookup, so later edits to the entries need
 * another call. LastProgressLevel reads the entries themselves and works without the lookup.
 */
#include "data/ProgressUnlockConfig.h"

#include <algorithm>

bool ProgressUnlockConfig::Initialize(std::string& error) {
  progressUnlockInfoLookup.clear();
  std::unordered_map<int, ProgressUnlockInfo> lookup;
  for (size_t i = 0; i < ProgressUnlockEntries.size(); ++i) {
    const ProgressUnlockEntry& entry = ProgressUnlockEntries[i];
    // emplace keeps the first entry and reports the second: identifiers 4, 9, 4 fail at index 2,
    // and the lookup stays empty.
    if (!lookup.emplace(entry.ID.Value.Value(), entry.ProgressUnlockInfo).second) {
      error = "ProgressUnlockEntries[" + std::to_string(i) + "] repeats the identifier " +
              std::to_string(entry.ID.Value.Value());
      return false;
    }
  }
  progressUnlockInfoLookup = std::move(lookup);
  return true;
}

// Until Initialize has succeeded, every identifier gets the default info and so looks available
// from the start.
ProgressUnlockInfo ProgressUnlockConfig::GetProgressUnlockInfo(int uniqueID) const {
  auto it = progressUnlockInfoLookup.find(uniqueID);
  return it == progressUnlockInfoLookup.end() ? ProgressUnlockInfo{} : it->second;
}

int ProgressUnlockConfig::LastProgressLevel() const {
  int last = 0;
  for (const ProgressUnlockEntry& entry : ProgressUnlockEntries) {
    // Entries that cannot raise progress are left out: with an opener at level 3 and a plain entry
    // at level 5 the result is 4. With no openers it is 0.
    if (entry.ProgressUnlockInfo.CanUpdateProgress)
      last = std::max(last, entry.ProgressUnlockInfo.RequiredProgressLevel + 1);
  }
  return last;
}

void ProgressUnlockInfo::Describe(platform::Fields<ProgressUnlockInfo>& f) {
  f.Add("RequiredProgressLevel", &ProgressUnlockInfo::RequiredProgressLevel)
      .Add("CanUpdateProgress", &ProgressUnlockInfo::CanUpdateProgress);
}

void ProgressUnlockEntry::Describe(platform::Fields<ProgressUnlockEntry>& f) {
  f.Add("ID", &ProgressUnlockEntry::ID).Add("ProgressUnlockInfo", &ProgressUnlockEntry::ProgressUnlockInfo);
}

void ProgressUnlockConfig::Describe(platform::Fields<ProgressUnlockConfig>& f) {
  f.Add("ProgressUnlockEntries", &ProgressUnlockConfig::ProgressUnlockEntries);
}
