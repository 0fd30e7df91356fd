/*
 * Moves a rig along a list of points while an overview camera follows it, then tells the zone
 * intro once. Enabling the component starts the run from the beginning and disabling it switches
 * the camera off.
 */
#include "progression/OverviewPlayer.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/render/VirtualCamera.h"
#include "progression/ZoneIntroTutorial.h"

void OverviewPlayer::Describe(platform::Fields<OverviewPlayer>& f) {
  f.Add("rig", &OverviewPlayer::rig)
      .Add("overviewCamera", &OverviewPlayer::overviewCamera)
      .Add("path", &OverviewPlayer::path)
      .Add("legDuration", &OverviewPlayer::legDuration)
      .Add("holdAtEnd", &OverviewPlayer::holdAtEnd)
      .Add("intro", &OverviewPlayer::intro);
}

float OverviewPlayer::Duration() const {
  const size_t legs = path.size() > 1 ? path.size() - 1 : 0;
  // Four points make three legs: at 2 seconds each with a 1 second hold, the run takes 7 seconds.
  return static_cast<float>(legs) * std::max(legDuration, 0.0f) + std::max(holdAtEnd, 0.0f);
}

void OverviewPlayer::OnEnable() {
  elapsed = 0.0f;
  done = false;
  if (platform::Transform* t = rig.Get(); t != nullptr && !path.empty()) t->SetPosition(path.front());
  if (platform::VirtualCamera* camera = overviewCamera.Get()) {
    camera->follow = rig;
    camera->SetEnabled(true);
  }
}

void OverviewPlayer::OnDisable() {
  if (platform::VirtualCamera* camera = overviewCamera.Get()) camera->SetEnabled(false);
}

platform::Vector3 OverviewPlayer::PointAt(float time) const {
  if (path.empty()) return platform::Vector3(0.0f);
  // Leaves early to avoid dividing by zero and to make sure at least two points remain for the leg
  // below.
  if (path.size() == 1 || legDuration <= 0.0f) return path.back();
  const float legs = static_cast<float>(path.size() - 1);
  const float along = std::clamp(time / legDuration, 0.0f, legs);
  // At the very end of four points `along` is 3, but the last leg is 2; the cap gives t = 1, which
  // lands on the final point.
  const auto leg = std::min(static_cast<size_t>(along), path.size() - 2);
  const float t = along - static_cast<float>(leg);
  const float eased = t * t * (3.0f - 2.0f * t);  // each leg starts and ends softly
  return glm::mix(path[leg], path[leg + 1], eased);
}

void OverviewPlayer::Update() {
  if (done) return;
  elapsed += platform::Time::deltaTime();
  if (platform::Transform* t = rig.Get()) t->SetPosition(PointAt(elapsed));
  if (elapsed < Duration()) return;
  // Set before the call, so a listener that enables the overview again doesn't have its reset
  // overwritten.
  done = true;
  if (ZoneIntroTutorial* listener = intro.Get()) listener->OnOverviewDone();
}
