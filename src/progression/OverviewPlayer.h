#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
class VirtualCamera;
template <class T>
class Fields;
}  // namespace platform

class ZoneIntroTutorial;

// The fly-over of a zone intro: while active, its camera glides along the
// authored path over the zone, one eased leg after another, holds at the end
// and then tells the intro it is done.
class OverviewPlayer : public platform::Component {
 public:
  platform::Ref<platform::Transform> rig;  // what the overview camera follows
  platform::Ref<platform::VirtualCamera> overviewCamera;
  std::vector<platform::Vector3> path;
  float legDuration = 2.0f;
  float holdAtEnd = 0.5f;
  platform::Ref<ZoneIntroTutorial> intro;

  // The whole flight, legs and hold.
  float Duration() const;
  bool IsDone() const { return done; }

  static void Describe(platform::Fields<OverviewPlayer>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::Vector3 PointAt(float elapsed) const;
  float elapsed = 0.0f;
  bool done = false;
};
