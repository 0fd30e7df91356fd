#pragma once

#include <string>

#include "data/ZoneConfig.h"
#include "platform/core/Ref.h"
#include "platform/rx/CompositeDisposable.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace platform

// One row of the zone list: the zone's progress, whether it is bought, the
// way there, its price, and the idle income it has gathered since it was
// last collected.
class ZoneNavigationItem : public VLBehaviour {
 public:
  static constexpr float ExtraIncomeMultiplier = 1.5f;

  platform::Ref<platform::ui::Image> siteIcon;
  platform::Ref<platform::ui::Text> unlockProgressLabel;
  platform::Ref<platform::ui::Image> unlockProgressBarFG;
  platform::Ref<platform::GameObject> lockedRoot;
  platform::Ref<platform::GameObject> unlockedRoot;
  platform::Ref<platform::GameObject> claimIncomeButtonGroup;
  platform::Ref<platform::GameObject> pin;
  platform::Ref<platform::ui::Button> goButton;
  platform::Ref<platform::ui::Button> claimIncomeButton;
  platform::Ref<platform::ui::Button> claimIncomeExtraButton;
  platform::Ref<platform::ui::Button> buyButton;
  platform::Ref<platform::GameObject> buyZoneAttentionDot;
  platform::Ref<platform::GameObject> travelZoneAttentionDot;
  platform::Ref<platform::ui::Text> incomeValue;
  platform::Ref<platform::ui::Text> unlockPrice;

  static void Describe(platform::Fields<ZoneNavigationItem>& f);

  ZoneNavigationItem() { receivesUpdates = false; }

  // "58.0% unlocked" for 0.5731: the percentage rounded up, one decimal.
  static std::string ProgressLabel(float progress);
  // The claim for an advert: half as much again, a half going to the even neighbour.
  static int ExtraIncome(int income);

  void Init(int zoneIndex);
  void UpdateState();
  void GoToZone();
  void CollectIdleIncome(bool useMultiplier);
  void OnCollectButtonClicked();
  void OnCollectExtraButtonClicked();
  void OnBuyButtonClicked();

  int ZoneIndex() const { return _zoneIndex; }
  int Income() const { return _income; }
  int Price() const { return _unlockPrice; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int _unlockPrice = 0;
  int _income = 0;
  int _zoneIndex = -1;
  ZoneConfig _zoneConfig;  // a copy: the row outlives no hub, but keeps no pointer into one
  platform::rx::CompositeDisposable subscriptions;
};
