#pragma once

#include <memory>

#include "data/AgentTypes.h"
#include "platform/core/Ref.h"
#include "platform/rx/Subject.h"
#include "util/UniqueGuidRef.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace Tamberlin::Data {
class StaffSiteStateData;
}
class ShopButton;
class StaffSiteConfig;

// One hire row: the staff count of a staff room, and the next hire for money
// or for a number of adverts.
class StaffHireItem : public VLBehaviour {
 public:
  platform::Ref<platform::ui::Image> iconImage;
  platform::Ref<platform::ui::Text> staffCountLabel;
  platform::Ref<ShopButton> shopButtonBuy;
  platform::Ref<ShopButton> shopButtonWatchAds;
  platform::Ref<platform::ui::Text> adsWatchCountLabel;
  StaffType staffType = StaffType::Feed;
  UniqueGuidRef staffSiteID;

  static void Describe(platform::Fields<StaffHireItem>& f);

  void UpdateState();
  platform::rx::Observable<platform::rx::Unit> StateChanged() const { return stateChanged.Observe(); }
  void OnBuyClicked();
  void OnWatchAdsClicked();
  // After a granted advert: one step towards the next free hire.
  void OnAdvertWatched();
  int StaffCount() const;

 protected:
  void Awake() override;

 private:
  void Load();
  void Hire();

  bool loaded = false;
  const StaffSiteConfig* config = nullptr;
  std::shared_ptr<Tamberlin::Data::StaffSiteStateData> stateData;
  platform::rx::Subject<platform::rx::Unit> stateChanged;
};
