/*
 * Shows or hides the label and icons of an enclosure's marker. Waking runs the base setup before
 * hiding the label, and each SetIcons call sets the row afresh.
 */
#include "progression/map/ZooSiteMapMarker.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ZooSiteMapMarker::Describe(platform::Fields<ZooSiteMapMarker>& f) {
  f.Base<MapMarkerEntity>().Add("letterIconImages", &ZooSiteMapMarker::letterIconImages);
}

void ZooSiteMapMarker::Awake() {
  MapMarkerEntity::Awake();
  // The template's placeholder text never shows; the enclosure may already
  // have named itself if it woke first.
  if (platform::ui::Text* label = markerLabel.Get(); label != nullptr && !HasLabelText()) {
    label->gameObject().SetActive(false);
  }
}

void ZooSiteMapMarker::SetIcons(const std::vector<platform::ui::SpritePtr>& sprites) {
  for (size_t i = 0; i < letterIconImages.size(); ++i) {
    platform::ui::Image* image = letterIconImages[i].Get();
    if (image == nullptr) continue;
    // With five images and two sprites, images 2 to 4 go dark. Surplus sprites are dropped, and an
    // empty reference still uses up its position.
    const bool used = i < sprites.size();
    if (used) image->SetSprite(sprites[i]);
    image->gameObject().SetActive(used);
  }
}
