#pragma once

#include <string>

#include "util/SmallGuid.h"

// The authored identity of one entity (a site, a zone, a progress-unlock
// step). Configuration records and scene sites share the same record; lookups
// use Value.Value().
struct UniqueGuidRef {
  SmallGuid Value;
  std::string FriendlyName;  // for people only; never a key

  // A new identity for an entity being authored: a fresh random GUID folded
  // to 32 bits. The empty identifier is never handed out.
  static UniqueGuidRef Create(std::string friendlyName);
};
