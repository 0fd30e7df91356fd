#pragma once

#include <string_view>

#include "core/IMapMarkerEntity.h"
#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
class Transform;
template <class T>
class Fields;
namespace ui {
class Text;
}
}  // namespace platform

// A badge over a site, seen only on the zone map: a padlock while the site is
// locked, the site's own look once open, and an optional name label.
class MapMarkerEntity : public VLBehaviour, public IMapMarkerEntity {
 public:
  platform::Ref<platform::Transform> canvasTransform;
  platform::Ref<platform::GameObject> lockedLayer;
  platform::Ref<platform::GameObject> unlockedLayer;
  platform::Ref<platform::ui::Text> markerLabel;  // optional

  static void Describe(platform::Fields<MapMarkerEntity>& f);

  MapMarkerEntity() { receivesUpdates = false; }

  void SetVisibility(bool visible) override;
  bool IsVisible() const;
  void AlignWithCameraView(const platform::Transform& cameraTransform) override;
  void SetUnlockedState(bool unlocked) override;
  void SetMarkerLabel(std::string_view label) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool HasLabelText() const { return labelGiven; }

 private:
  bool labelGiven = false;
};
