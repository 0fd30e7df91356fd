/*
 * Keeps a root object hidden until the unlock progress is high enough, then opens a popup on each
 * completed hold. Start subscribes to the progress, and the first sufficient level runs
 * OnGatePassed, which shows the root and listens to the hold region. Both subscriptions sit in one
 * group that OnDestroy disposes.
 */
#include "player/OpenUIRegion.h"

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "player/ActionInteractRegion.h"

void OpenUIRegion::Describe(platform::Fields<OpenUIRegion>& f) {
  f.Add("progressUnlockIDRef", &OpenUIRegion::progressUnlockIDRef)
      .Add("progressUnlockRoot", &OpenUIRegion::progressUnlockRoot)
      .Add("actionInteractRegion", &OpenUIRegion::actionInteractRegion);
}

void OpenUIRegion::Start() {
  // Done before the hub check, so the root stays hidden when there is no hub.
  if (platform::GameObject* root = progressUnlockRoot.Get()) root->SetActive(false);
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  const int id = progressUnlockIDRef.Value.Value();
  // Id 0 skips the config lookup and requires level 0.
  const int required = id == 0 ? 0 : hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(id).RequiredProgressLevel;
  subscriptions.Add(hub->Data()
                        .UnlockProgressObservable()
                        .First([required](int level) { return level >= required; })
                        .Subscribe([this] { OnGatePassed(); }));
}

void OpenUIRegion::OnGatePassed() {
  opened = true;
  if (platform::GameObject* root = progressUnlockRoot.Get()) root->SetActive(true);
  ActionInteractRegion* region = actionInteractRegion.Get();
  if (region == nullptr) return;
  subscriptions.Add(region->HoldCompletedObservable().Subscribe([this] {
    // The ring drains as if the keeper had stepped off, so the next stay fills it again.
    if (ActionInteractRegion* action = actionInteractRegion.Get()) action->OnExit();
    ++openCount;
    OpenPopup();
  }));
}

void OpenUIRegion::OnDestroy() { subscriptions.Dispose(); }
