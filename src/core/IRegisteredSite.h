#pragma once

#include "data/SiteType.h"

struct UniqueGuidRef;

// A site as the zone hub keeps it once the site is open. The hub reaches a
// site's other faces (food source, trash bin) through their own interfaces.
class IRegisteredSite {
 public:
  virtual ~IRegisteredSite() = default;

  virtual ::SiteType SiteType() const = 0;
  virtual const UniqueGuidRef& ID() const = 0;

 protected:
  IRegisteredSite() = default;
};
