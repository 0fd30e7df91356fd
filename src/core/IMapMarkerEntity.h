#pragma once

#include <string_view>

namespace platform {
class Transform;
}

// A marker over a site on the zone map, as the hub and the sites use it. The
// map's marker component of the progression layer implements it.
class IMapMarkerEntity {
 public:
  virtual ~IMapMarkerEntity() = default;

  virtual void SetVisibility(bool visible) = 0;
  // Turns the marker to the map camera's rotation.
  virtual void AlignWithCameraView(const platform::Transform& cameraTransform) = 0;
  virtual void SetUnlockedState(bool unlocked) = 0;
  // Does nothing on a marker without a label.
  virtual void SetMarkerLabel(std::string_view label) = 0;

 protected:
  IMapMarkerEntity() = default;
};
