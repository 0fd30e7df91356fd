#pragma once

#include <vector>

#include "platform/core/Math.h"

class StickSteering;

// The way the autoplay bot walks to a spot: the shortest path over the
// walkable area, followed corner by corner with the shared stick. A spot off
// the mesh (a region by a fence) is approached straight after the last
// corner; the keeper's own mover keeps it on the ground. It notices when the
// keeper makes no headway, so the bot can give up on that spot.
class AutoplayRoute {
 public:
  // Replanned at least this often, so sites opening on the way are used.
  static constexpr float ReplanSeconds = 2.0f;
  // Without this much headway in StuckSeconds the route counts as stuck.
  static constexpr float HeadwayDistance = 0.3f;
  static constexpr float StuckSeconds = 3.0f;
  // Corners closer than this are passed.
  static constexpr float CornerRadius = 0.35f;
  // Moving less than StallDistance in StallSeconds with the stick held is a
  // stall: the stick turns by SidestepDegrees for SidestepSeconds.
  static constexpr float StallSeconds = 0.4f;
  static constexpr float StallDistance = 0.05f;
  static constexpr float SidestepSeconds = 0.3f;
  static constexpr float SidestepDegrees = 70.0f;

  // One frame of steering from `from` to `target`; true, with the stick let
  // go, once within `radius` (heights ignored).
  bool Steer(StickSteering& stick, const platform::Vector3& from, const platform::Vector3& target, float radius,
             float cameraYawDegrees, float now);
  // Forgets the plan and the headway record.
  void Reset();
  bool IsStuck() const { return stuck; }
  // Corners of the current plan still ahead, for tests and the picture.
  size_t CornersLeft() const { return corners.size() > next ? corners.size() - next : 0; }

 private:
  void Plan(const platform::Vector3& from, const platform::Vector3& target, float now);

  std::vector<platform::Vector3> corners;
  size_t next = 0;
  bool planned = false;
  platform::Vector3 plannedTarget{0.0f};
  float plannedAt = 0.0f;
  float bestDistance = 0.0f;
  float bestAt = 0.0f;
  bool stuck = false;
  float lastMoveCheck = 0.0f;
  platform::Vector3 lastMovePosition{0.0f};
  float sidestepUntil = -1.0f;
  float sidestepSign = 1.0f;
};
