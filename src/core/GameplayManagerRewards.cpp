// The zone hub's rewards: when the gift popup may open. The offline income
// and the rating prompt join here with their popups.
#include "core/GameplayManager.h"
#include "core/IFocusGuide.h"
#include "core/IPlayer.h"

bool GameplayManager::ShouldShowPopupGift() const {
  // Not in the middle of a chase, nor while the camera is shown something.
  const IPlayer* zonePlayer = player.Get();
  if (zonePlayer != nullptr && zonePlayer->IsInThiefMode()) return false;
  const IFocusGuide* guide = IFocusGuide::Current();
  return guide == nullptr || !guide->HasActiveFocusSession();
}
