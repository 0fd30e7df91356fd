#include "sites/UnlockableWrapperSite.h"

#include "core/GameplayManager.h"
#include "platform/data/Fields.h"

void UnlockableWrapperSite::Describe(platform::Fields<UnlockableWrapperSite>& f) { f.Base<Site>(); }

void UnlockableWrapperSite::InitializeConfigAndData() {
  auto loaded = Hub()->Data().LoadUnlockableWrapperSiteStateData(identifier);
  config = loaded.config;
  stateData = loaded.state;
}

void UnlockableWrapperSite::Initialize() {
  Site::Initialize();
  // Nothing of the open view depends on the record yet; the subscription keeps
  // the place for what will.
  if (stateData) stateSubscription = stateData->ObservableState().Subscribe([] {}).AddTo(*this);
}

void UnlockableWrapperSite::OnDestroy() {
  stateSubscription.Dispose();
  Site::OnDestroy();
}
