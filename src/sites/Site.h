#pragma once

#include <functional>

#include "core/IRegisteredSite.h"
#include "data/ProgressUnlockConfig.h"
#include "data/SiteStateData.h"
#include "data/SiteType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "util/UniqueGuidRef.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

class ActionInteractRegion;
class IMapMarkerEntity;
class LockModel;
class SiteConfig;
class SiteUnlockAnimation;
class UnlockInteractRegion;

// One facility of a zone. The base gives every site the same life: it reads
// its configuration and saved record when created, shows itself locked or
// open, waits for the unlock progress level of its entry, offers the unlock
// (for money on an unlock region, or for a rewarded advert on an action
// region), plays the opening, initialises the concrete site and registers it
// with the zone hub. Opening a site with CanUpdateProgress raises the level,
// which reveals the offers of the next sites: the sites of a zone open in a chain.
//
// A site that is already open when its scene loads opens without animation or
// analytics and registers with atRuntime false.
class Site : public VLBehaviour, public IRegisteredSite {
 public:
  // The argument of the done action of TryUnlockAutomaticallyWithAnimation:
  // call it to let the camera go back.
  using FocusRelease = std::function<void()>;

  static constexpr float ProgressFocusPreWait = 1.0f;
  static constexpr float ProgressFocusReleaseDelay = 0.5f;   // real time
  static constexpr float AutomaticFocusReleaseDelay = 1.5f;  // real time

  Site();
  ~Site() override;

  const UniqueGuidRef& ID() const override { return identifier; }
  bool IsRegistered() const { return isRegistered; }
  bool IsUnlockable() const { return unlockable; }
  const ProgressUnlockInfo& GetProgressUnlockInfo() const { return progressUnlockInfo; }

  ::SiteType SiteType() const override = 0;
  virtual const SiteConfig* Config() const = 0;
  // None for sites that keep no state (the checkout, the trash bin).
  virtual Tamberlin::Data::SiteStateData* StateData() const = 0;

  // Where guidance arrows point: the authored point, or the site itself.
  platform::Transform& GetTargetIndicatorShowPoint() const;
  // Shows or hides the pay-to-unlock region while it still exists.
  void TryToggleUnlockInteractRegionVisibility(bool visible);

  // For tutorials handing out a starter site: unlock now, without offer.
  virtual void TryUnlockAutomatically();
  // The same behind a camera focus. `doneAction` gets a release to call when
  // the camera may go back; an already open site calls it with none at once.
  virtual void TryUnlockAutomaticallyWithAnimation(std::function<void(FocusRelease)> doneAction);

  static void Describe(platform::Fields<Site>& f);

 protected:
  void Awake() override;
  // Concrete sites extend it and end in the base behaviour.
  void OnDestroy() override;

  // Called once the site is open.
  virtual void Initialize();
  // Called while the site is created, after the configuration is read.
  virtual void PreInitialize() {}
  // Fetches the configuration record and the state record.
  virtual void InitializeConfigAndData() = 0;
  // Called when the site opens during play.
  virtual void OnUnlockedAtRuntime();

  // Fetched from the hub; none outside a zone.
  static class GameplayManager* Hub();
  void SaveGame() const;
  // A camera focus on this site, without the pointer.
  void RegisterFocus(float orthoSize, float preFocusWait, std::function<void()> finishedAction);

 public:
  // Authored on the template.
  UniqueGuidRef identifier;
  bool unlockable = true;
  bool unlockByAds = false;
  platform::Ref<platform::GameObject> unlockableRoot;
  platform::Ref<platform::GameObject> lockedViewRoot;
  platform::Ref<LockModel> lockSign;
  platform::Ref<SiteUnlockAnimation> siteUnlockAnimation;
  bool useCameraFocusWhenProgressUnlocked = false;
  float unlockCameraFocusOrthoSize = 0.0f;
  platform::Ref<UnlockInteractRegion> unlockInteractRegion;
  platform::Ref<ActionInteractRegion> adsUnlockInteractRegion;
  platform::Ref<platform::Transform> targetIndicatorShowPoint;
  // The site's marker on the zone map (an IMapMarkerEntity on it), optional.
  platform::Ref<platform::GameObject> mapMarkerEntity;
  IMapMarkerEntity* MapMarker() const;

 private:
  void OnProgressUnlocked();
  void ShowUnlockInteractRegionIfNeeded();
  void OnUnlocked(bool atRuntime);
  void FinishUnlocking(bool atRuntime);
  void SwitchToUnlockedView();
  void VanishLockSign();
  // The shared steps of the automatic unlocks.
  void UnlockNow();

  ProgressUnlockInfo progressUnlockInfo;
  bool isRegistered = false;
  bool opened = false;
  platform::rx::Disposable unlockStateSubscription;
  platform::rx::Disposable progressUnlockSubscription;
};
