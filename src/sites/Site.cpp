/*
 * Takes a site from locked to open and keeps its saved record in step. Awake loads the records and
 * either opens the site at once or waits for the progress level, after which the unlock is offered
 * for an ad or a price. Every way in meets at OnUnlocked, which takes effect once and leads to
 * FinishUnlocking, directly or after an animation. Unlocks made during play mark the record first,
 * then call OnUnlocked, save and notify, in that order.
 */
#include "sites/Site.h"

#include <string>

#include "core/AudioAssistant.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/IFocusGuide.h"
#include "core/IMapMarkerEntity.h"
#include "data/SiteConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "player/ActionInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "services/AdManager.h"
#include "services/AnalyticManager.h"
#include "sites/LockModel.h"
#include "sites/SiteUnlockAnimation.h"

void Site::Describe(platform::Fields<Site>& f) {
  f.Add("identifier", &Site::identifier)
      .Add("unlockable", &Site::unlockable)
      .Add("unlockByAds", &Site::unlockByAds)
      .Add("unlockableRoot", &Site::unlockableRoot)
      .Add("lockedViewRoot", &Site::lockedViewRoot)
      .Add("lockSign", &Site::lockSign)
      .Add("siteUnlockAnimation", &Site::siteUnlockAnimation)
      .Add("useCameraFocusWhenProgressUnlocked", &Site::useCameraFocusWhenProgressUnlocked)
      .Add("unlockCameraFocusOrthoSize", &Site::unlockCameraFocusOrthoSize)
      .Add("unlockInteractRegion", &Site::unlockInteractRegion)
      .Add("adsUnlockInteractRegion", &Site::adsUnlockInteractRegion)
      .Add("targetIndicatorShowPoint", &Site::targetIndicatorShowPoint)
      .Add("mapMarkerEntity", &Site::mapMarkerEntity);
}

IMapMarkerEntity* Site::MapMarker() const {
  platform::GameObject* object = mapMarkerEntity.Get();
  return object == nullptr ? nullptr : object->GetComponent<IMapMarkerEntity>();
}

Site::Site() = default;
Site::~Site() = default;

GameplayManager* Site::Hub() { return GameplayManager::Instance(); }

void Site::SaveGame() const {
  if (GameplayManager* hub = Hub()) hub->SaveData();
}

platform::Transform& Site::GetTargetIndicatorShowPoint() const {
  if (platform::Transform* point = targetIndicatorShowPoint.Get()) return *point;
  return Transform();
}

void Site::TryToggleUnlockInteractRegionVisibility(bool visible) {
  if (UnlockInteractRegion* region = unlockInteractRegion.Get()) region->ToggleVisibility(visible);
}

void Site::Awake() {
  GameplayManager* hub = Hub();
  if (hub == nullptr) {
    platform::Log::Error("the site '" + gameObject().Name() + "' has no zone hub to belong to");
    return;
  }
  // Comes first because StateData(), read further down, answers from what this call loads.
  InitializeConfigAndData();
  PreInitialize();
  // With an identifier of 0 nothing is looked up and progressUnlockInfo keeps its initial values.
  if (identifier.Value.Value() != 0) {
    progressUnlockInfo = hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(identifier.Value.Value());
  }
  if (IMapMarkerEntity* marker = MapMarker()) marker->SetUnlockedState(false);
  Tamberlin::Data::SiteStateData* state = StateData();
  if (unlockable && state == nullptr) {
    platform::Log::Error("the site '" + gameObject().Name() + "' has no saved record; it opens at once");
  }
  // The false tells OnUnlocked that this is not an unlock made in play, so no animation runs and
  // no event is logged.
  if (!unlockable || state == nullptr || state->SiteUnlockState.Unlocked) {
    OnUnlocked(false);
    return;
  }
  if (platform::GameObject* locked = lockedViewRoot.Get()) locked->SetActive(true);
  if (LockModel* lock = lockSign.Get()) lock->gameObject().SetActive(true);
  if (platform::GameObject* root = unlockableRoot.Get()) root->SetActive(false);
  // Both offers stay hidden until the level is reached; ShowUnlockInteractRegionIfNeeded brings
  // back the one that applies.
  if (UnlockInteractRegion* region = unlockInteractRegion.Get()) region->ToggleVisibility(false);
  if (ActionInteractRegion* region = adsUnlockInteractRegion.Get()) region->Hide();
  // The level replays: a site whose level is already reached reacts at once.
  const int required = progressUnlockInfo.RequiredProgressLevel;
  // Subscribing comes last because the handler may run within this call and show what was hidden
  // just above.
  progressUnlockSubscription = hub->Data()
                                   .UnlockProgressObservable()
                                   .First([required](int level) { return level >= required; })
                                   .Subscribe([this] { OnProgressUnlocked(); })
                                   .AddTo(*this);
}

void Site::OnProgressUnlocked() {
  Tamberlin::Data::SiteStateData* state = StateData();
  if (state == nullptr || state->SiteUnlockState.Unlocked || opened) return;
  // The camera visits the site only the first time. The flag is set as soon as the focus is
  // registered, so later sessions go straight to the offer below.
  if (useCameraFocusWhenProgressUnlocked && !state->ProgressUnlockAnimationShowed) {
    state->ProgressUnlockAnimationShowed = true;
    // The focus may end after the site is destroyed, so the callback looks the site up again and
    // does not rely on `this`.
    const platform::Ref<Site> self(this);
    RegisterFocus(unlockCameraFocusOrthoSize, ProgressFocusPreWait, [self] {
      IFocusGuide* guide = IFocusGuide::Current();
      Site* site = self.Get();
      if (site != nullptr) {
        site->VanishLockSign();
        site->ShowUnlockInteractRegionIfNeeded();
      }
      if (guide == nullptr) return;
      // Bound to the guide: the camera must come back even if the site is gone.
      platform::Tweens::DelayedCall(
          guide->GuideComponent(), ProgressFocusReleaseDelay, [guide] { guide->StopCurrentFocus(); }, true);
    });
    return;
  }
  ShowUnlockInteractRegionIfNeeded();
}

void Site::ShowUnlockInteractRegionIfNeeded() {
  Tamberlin::Data::SiteStateData* state = StateData();
  if (state == nullptr || opened) return;
  // An ad takes precedence over a price. A site marked for ads but without an ad region falls
  // through to the priced offer.
  if (ActionInteractRegion* adsRegion = adsUnlockInteractRegion.Get(); unlockByAds && adsRegion != nullptr) {
    // Dropping the old subscription keeps a repeated call from leaving two handlers on the region.
    unlockStateSubscription.Dispose();
    unlockStateSubscription = adsRegion->HoldCompletedObservable()
                                  .Subscribe([this] {
                                    const platform::Ref<Site> self(this);
                                    AdManager::ShowRewardedAds(AdManager::UnlockSitePlacement, [self] {
                                      Site* site = self.Get();
                                      // The reward comes some time after the hold; by then the
                                      // site may be gone or already opened in another way, such as
                                      // UnlockNow.
                                      if (site == nullptr || site->opened) return;
                                      if (ActionInteractRegion* region = site->adsUnlockInteractRegion.Get()) {
                                        region->PlayTriggerFX();
                                        region->Hide();
                                      }
                                      Tamberlin::Data::SiteStateData* record = site->StateData();
                                      // The record is marked before OnUnlocked so that the save
                                      // below writes the site as open.
                                      record->SiteUnlockState = {true, 0};
                                      site->OnUnlocked(true);
                                      site->SaveGame();
                                      record->NotifyOnUnlocked();
                                    });
                                  })
                                  .AddTo(*this);
    adsRegion->Show();
    return;
  }
  UnlockInteractRegion* region = unlockInteractRegion.Get();
  if (region == nullptr) {
    platform::Log::Warning("the site '" + gameObject().Name() + "' has nothing to offer its unlock on");
    return;
  }
  region->ToggleVisibility(true);
  // Starts from the remaining price, not the full one: if 40 of 100 were paid earlier, the record
  // holds 60 and the region goes on from 60.
  region->Initialize(state->SiteUnlockState.UnlockPrice);
  unlockStateSubscription.Dispose();
  unlockStateSubscription = region->PriceObservable()
                                .Subscribe(
                                    [this](int price) {
                                      // Kept in the record, so a half-paid site keeps its remaining price.
                                      if (Tamberlin::Data::SiteStateData* record = StateData())
                                        record->SiteUnlockState.UnlockPrice = price;
                                    },
                                    [this] {
                                      // Runs when the price stream completes, which is taken as
                                      // the price being paid in full.
                                      Tamberlin::Data::SiteStateData* record = StateData();
                                      if (record == nullptr || opened) return;
                                      record->SiteUnlockState.Unlocked = true;
                                      OnUnlocked(true);
                                      SaveGame();
                                      record->NotifyOnUnlocked();
                                    })
                                .AddTo(*this);
}

void Site::OnUnlocked(bool atRuntime) {
  if (opened) return;
  // Set before anything else happens, so a call that comes back in from the steps below returns at
  // once.
  opened = true;
  progressUnlockSubscription.Dispose();
  unlockStateSubscription.Dispose();
  // Both regions go, whichever of them led to the unlock.
  if (UnlockInteractRegion* region = unlockInteractRegion.Get()) region->Destroy();
  if (ActionInteractRegion* region = adsUnlockInteractRegion.Get()) region->Destroy();
  bool animating = false;
  if (SiteUnlockAnimation* animation = siteUnlockAnimation.Get(); atRuntime && animation != nullptr) {
    const platform::Ref<Site> self(this);
    // A result of true hands over two duties: the animation swaps the views itself and calls back
    // when done. The site is not registered until that callback comes.
    animating = animation->PlayAnimation([self] {
      if (Site* site = self.Get()) site->FinishUnlocking(true);
    });
  }
  // Also reached when an animation exists but returned false, as the rising one does without a
  // part to move.
  if (!animating) {
    SwitchToUnlockedView();
    FinishUnlocking(atRuntime);
  }
  // With an animation playing this comes before the registration, otherwise after it.
  if (atRuntime) OnUnlockedAtRuntime();
}

void Site::SwitchToUnlockedView() {
  if (platform::GameObject* locked = lockedViewRoot.Get()) platform::Destroy(*locked);
  if (platform::GameObject* root = unlockableRoot.Get()) root->SetActive(true);
}

void Site::FinishUnlocking(bool atRuntime) {
  // Keeps a second call, for instance from an animation that reports twice, from registering the
  // site again.
  if (isRegistered) return;
  // Runs before RegisterSite, so the hub receives a site that is already set up.
  Initialize();
  GameplayManager* hub = Hub();
  if (hub != nullptr) hub->RegisterSite(*this, atRuntime);
  isRegistered = true;
  // Opening a site that needs level 3 asks for level 4, which sets off the sites waiting for 4.
  if (hub != nullptr && progressUnlockInfo.CanUpdateProgress) {
    // Only ever raises: a site of a lower level leaves the level as it is.
    hub->Data().UpdateUnlockProgress(progressUnlockInfo.RequiredProgressLevel + 1);
  }
}

void Site::Initialize() {
  if (IMapMarkerEntity* marker = MapMarker()) marker->SetUnlockedState(true);
}

void Site::OnUnlockedAtRuntime() {
  const SiteConfig* config = Config();
  // Without a configuration the event carries the name of the site type.
  const std::string name = config != nullptr ? config->GetFriendlyName() : std::string(platform::EnumName(SiteType()));
  float sessionTime = 0.0f;
  // The session time stays 0 when there is no GameManager to tell when the scene was entered.
  if (const GameManager* session = GameManager::DirectInstance()) {
    sessionTime = platform::Time::unscaledTime() - session->GameplaySceneEnterTimePoint();
  }
  AnalyticManager::LogEvent("unlock_site", {{"name", name}, {"session_time", static_cast<double>(sessionTime)}});
}

void Site::VanishLockSign() {
  LockModel* lock = lockSign.Get();
  if (lock == nullptr) return;
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(SoundType::Unlock);
  lock->Vanish(0.0f);
}

// Opens the site without payment and without looking at `unlockable`, which both callers test. The
// record and `opened` are tested again because the animated caller gets here only after a camera
// focus.
void Site::UnlockNow() {
  Tamberlin::Data::SiteStateData* state = StateData();
  if (state == nullptr || opened) return;
  VanishLockSign();
  state->SiteUnlockState.Unlocked = true;
  OnUnlocked(true);
  SaveGame();
  state->NotifyOnUnlocked();
}

void Site::TryUnlockAutomatically() {
  // Dropped before the checks, so a level reached later no longer brings up an offer, even if this
  // call returns early.
  progressUnlockSubscription.Dispose();
  Tamberlin::Data::SiteStateData* state = StateData();
  if (!unlockable || state == nullptr || state->SiteUnlockState.Unlocked || opened) return;
  UnlockNow();
}

void Site::TryUnlockAutomaticallyWithAnimation(std::function<void(FocusRelease)> doneAction) {
  progressUnlockSubscription.Dispose();
  Tamberlin::Data::SiteStateData* state = StateData();
  if (!unlockable || state == nullptr || state->SiteUnlockState.Unlocked || opened) {
    // The callback still runs when there is nothing to unlock, but with an empty release, so the
    // receiver must test it before calling it.
    if (doneAction) doneAction(nullptr);
    return;
  }
  // This focus stands in for the one in OnProgressUnlocked, which would otherwise still count as
  // not shown.
  state->ProgressUnlockAnimationShowed = true;
  const platform::Ref<Site> self(this);
  RegisterFocus(unlockCameraFocusOrthoSize, 0.0f, [self, done = std::move(doneAction)] {
    // The site opens when the focus has finished; `done` follows only after
    // AutomaticFocusReleaseDelay, which leaves time to see the change.
    if (Site* site = self.Get()) site->UnlockNow();
    IFocusGuide* guide = IFocusGuide::Current();
    if (guide == nullptr) return;
    platform::Tweens::DelayedCall(
        guide->GuideComponent(), AutomaticFocusReleaseDelay,
        [guide, done] {
          // The caller decides when the camera returns.
          const FocusRelease release = [ref = platform::InterfaceRef<IFocusGuide>(guide)] {
            // The receiver may keep `release` for a while, so the guide is looked up at the time
            // of the call and a vanished one is ignored.
            if (IFocusGuide* g = ref.Get()) g->StopCurrentFocus();
          };
          if (done) {
            done(release);
          } else {
            // With nobody to decide, the camera goes back as soon as the delay is over.
            release();
          }
        },
        true);
  });
}

void Site::RegisterFocus(float orthoSize, float preFocusWait, std::function<void()> finishedAction) {
  IFocusGuide* guide = IFocusGuide::Current();
  // Without a guide the action runs right here, inside the call, so an unlock that hangs on it
  // still happens. Callers must be ready for both a late and an immediate call.
  if (guide == nullptr) {
    if (finishedAction) finishedAction();
    return;
  }
  IFocusGuide::FocusEntry entry;
  entry.FocusTarget = &Transform();
  entry.ShowArrowIndicator = false;
  entry.FocusOrthoSize = orthoSize;
  entry.PreFocusWait = preFocusWait;
  entry.FocusFinishedAction = std::move(finishedAction);
  guide->RegisterFocusTarget(std::move(entry));
}

void Site::OnDestroy() {
  progressUnlockSubscription.Dispose();
  unlockStateSubscription.Dispose();
  // A site still locked, or destroyed while its animation plays, was not registered and has
  // nothing to take back.
  if (isRegistered) {
    if (GameplayManager* hub = Hub()) hub->UnregisterSite(*this);
  }
  VLBehaviour::OnDestroy();
}
