#pragma once

#include "core/ServiceLookup.h"
#include "platform/rx/Observable.h"

// What the session and the zone hub ask of the panel manager. The panel
// manager of the ui layer implements it; the composition root installs the
// lookup.
class IPanelHost : public ServiceLookup<IPanelHost> {
 public:
  virtual ~IPanelHost() = default;

  // At session start: follow the scene loads with the loading screen.
  virtual void Init() = 0;
  // Before every scene load: every panel goes, the loading screen stays.
  virtual void ClearGui() = 0;
  // The loading screen's bar: back to empty, or moving towards `target` at
  // `speed` per second (at once when 0).
  virtual void ResetLoadingProgress() = 0;
  virtual void MoveLoadingProgress(float target, float speed) = 0;
  // The overlay where reward announcements appear, shown when a zone starts.
  virtual void ShowNotificationOverlay() = 0;
  // How many popups are open now, each counted once however often it was
  // shown. The advert countdown notice and the plain notices filed under the
  // popup layer (no internet, short messages) do not count: they neither hold
  // back thieves nor pause the regular adverts.
  virtual int OpenPopupCount() const = 0;
  // The same count: its current value at once, then every change.
  virtual platform::rx::Observable<int> OpenPopupCountObservable() const = 0;

 protected:
  IPanelHost() = default;
};
