#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/rx/Subject.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace Tamberlin::Data {
struct UpgradeState;
}
class ShopButton;
class UpgradeConfig;

// One upgrade row of a management popup: the stat now and after the next
// level, bought with money or with an advert. The kinds below say whose
// upgrade it is (the keeper's or the zone's staff) and which stat.
class UpgradeItem : public VLBehaviour {
 public:
  platform::Ref<platform::GameObject> lockedLayer;
  platform::Ref<platform::GameObject> normalLayer;
  platform::Ref<platform::ui::Image> iconImage;
  platform::Ref<platform::ui::Text> statsDescriptionLabel;
  platform::Ref<platform::ui::Text> statsUnitLabel;
  platform::Ref<platform::ui::Text> statsStateLabel;
  platform::Ref<platform::GameObject> shopButtonGroup;
  platform::Ref<ShopButton> shopButtonBuy;
  platform::Ref<ShopButton> shopButtonWatchAds;
  platform::Ref<platform::GameObject> unlockNextZoneToUpgradePrompt;

  static void Describe(platform::Fields<UpgradeItem>& f);

  void UpdateState();
  // A level bought (after the money or the advert).
  platform::rx::Observable<platform::rx::Unit> StateChanged() const { return stateChanged.Observe(); }
  void OnBuyClicked();
  void OnWatchAdsClicked();
  // The stat's value at a level, as the row writes it.
  static std::string ValueText(const UpgradeConfig& config, int level);

 protected:
  void Awake() override;
  void Start() override;

  virtual void Initialize() = 0;
  virtual bool IsUnlocked() const = 0;
  virtual Tamberlin::Data::UpgradeState* GetUpgradeState() const = 0;
  virtual const UpgradeConfig* GetUpgradeConfig() const = 0;
  virtual void OnUpgraded() = 0;

 private:
  // Whether one more level exists and the unlocked zones allow it.
  bool CanRise() const;
  void Purchase();
  void Prepare();

  bool prepared = false;
  platform::rx::Subject<platform::rx::Unit> stateChanged;
};
