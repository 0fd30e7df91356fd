#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "progression/map/MapMarkerEntity.h"

namespace platform::ui {
class Image;
}

// An enclosure's map marker: its label is hidden until the enclosure names
// itself, and a row of small icons can be set beside it.
class ZooSiteMapMarker : public MapMarkerEntity {
 public:
  std::vector<platform::Ref<platform::ui::Image>> letterIconImages;

  static void Describe(platform::Fields<ZooSiteMapMarker>& f);

  // The sprites go into the icon images in order; images beyond them are hidden.
  void SetIcons(const std::vector<platform::ui::SpritePtr>& sprites);

 protected:
  void Awake() override;
};
