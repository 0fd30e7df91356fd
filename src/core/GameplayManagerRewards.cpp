// The zone hub's rewards: the offline income on return, when the gift popup
// may open, and the one-time rating prompt.
#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/IFocusGuide.h"
#include "core/IPanelHost.h"
#include "core/IPlayer.h"
#include "data/Database.h"
#include "platform/data/DateTime.h"
#include "platform/tween/Tweens.h"

bool GameplayManager::ShouldShowPopupGift() const {
  // Not in the middle of a chase, nor while the camera is shown something.
  const IPlayer* zonePlayer = player.Get();
  if (zonePlayer != nullptr && zonePlayer->IsInThiefMode()) return false;
  const IFocusGuide* guide = IFocusGuide::Current();
  return guide == nullptr || !guide->HasActiveFocusSession();
}

void GameplayManager::ArmRewardPopups() {
  ProgressGateOpenedObservable()
      .Where([](ProgressGate gate) { return gate == ProgressGate::Rating; })
      .Subscribe([this] { CheckPopupRating(); })
      .AddTo(*this);
  CheckOfflineIncome();
}

int GameplayManager::CalculateOfflineIncome() const {
  const GameManager* session = GameManager::DirectInstance();
  if (session == nullptr || !data->TutorialFinished) return 0;
  const double absence = platform::DateTime::Now().SecondsSince(session->data.User.LastTimeLogOut);
  const double seconds = std::trunc(absence);
  const OfflineIncomeConfig& income = config->OfflineIncome;
  const double least = income.OfflineTimeMinMax.x;
  const double peak = income.OfflineTimeMinMax.y;
  if (seconds < least) return 0;
  const double t = peak > least ? std::clamp((seconds - least) / (peak - least), 0.0, 1.0) : 1.0;
  const double percent =
      income.IncomePercentMinMax.x + (income.IncomePercentMinMax.y - income.IncomePercentMinMax.x) * t;
  return static_cast<int>(percent * data->Money());
}

void GameplayManager::CheckOfflineIncome() {
  GameManager* session = GameManager::DirectInstance();
  // Once per run, in the first zone that starts, whether or not it pays.
  if (session == nullptr || session->OfflineIncomeChecked) return;
  session->OfflineIncomeChecked = true;
  const int amount = CalculateOfflineIncome();
  if (amount < 1) return;
  if (IPanelHost* panels = IPanelHost::Current()) panels->ShowOfflineIncomePopup(amount);
}

void GameplayManager::CheckPopupRating() {
  GameManager* session = GameManager::DirectInstance();
  if (session == nullptr || session->data.User.RatingDone) return;
  // Real time, so a sped-up game still waits; bound to the hub, so a zone left
  // in the meantime asks nothing.
  platform::Tweens::DelayedCall(
      *this, 3.0f,
      [] {
        GameManager* current = GameManager::DirectInstance();
        if (current == nullptr || current->data.User.RatingDone) return;
        if (IPanelHost* panels = IPanelHost::Current()) panels->ShowRatingPopup();
        current->data.User.RatingDone = true;
        current->SaveData();
      },
      true);
}
