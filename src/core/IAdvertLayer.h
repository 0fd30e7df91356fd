#pragma once

#include "core/Relay.h"
#include "core/ServiceLookup.h"

// What the session, the loading screen and the zone hub ask of the advert
// layer and the outside services above them. The services layer implements
// it; the composition root installs the lookup.
class IAdvertLayer : public ServiceLookup<IAdvertLayer> {
 public:
  virtual ~IAdvertLayer() = default;

  // At session start, after the panel manager: the outside services.
  virtual void StartServices() = 0;
  // On the session's first frame: the advert layer.
  virtual void InitAdverts() = 0;
  // False once remote configuration switched adverts off.
  virtual bool RemoteAdsEnabled() const = 0;
  // An app-open advert has been displayed in this run.
  virtual bool ShowedFirstOpenAd() const = 0;
  // When a zone starts: the regular interstitials.
  virtual void ShowInterAdsRegularlyIfNeeded() = 0;
  // Raised after every full-screen advert ends.
  virtual Relay<>& FinishFullscreenAdsEvent() = 0;

 protected:
  IAdvertLayer() = default;
};
