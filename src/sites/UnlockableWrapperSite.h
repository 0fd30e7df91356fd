/*
 * Gives a purely visual site its configuration and saved record, which is all the base needs to
 * handle it.
 */
#pragma once

#include <memory>

#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "sites/Site.h"

// A site that is only what its open view shows: new ground, a gate, decoration.
class UnlockableWrapperSite : public Site {
 public:
  ::SiteType SiteType() const override { return ::SiteType::UnlockableWrapper; }
  const SiteConfig* Config() const override { return config; }
  Tamberlin::Data::SiteStateData* StateData() const override { return stateData.get(); }

  static void Describe(platform::Fields<UnlockableWrapperSite>& f);

 protected:
  void InitializeConfigAndData() override;
  void Initialize() override;
  void OnDestroy() override;

 private:
  // Null until InitializeConfigAndData has run, so Config() can return null before that.
  const UnlockableWrapperSiteConfig* config = nullptr;
  std::shared_ptr<Tamberlin::Data::UnlockableWrapperSiteStateData> stateData;
  // Stays empty when no record was loaded; OnDestroy disposes it before the base is torn down.
  platform::rx::Disposable stateSubscription;
};
