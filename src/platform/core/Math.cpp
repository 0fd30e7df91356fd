/*
 * Rotation and stepping helpers over glm, taking and returning degrees while working in radians.
 * Euler and ToEuler rely on the same axis order, so they must change together.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace platform::math {

Quaternion Euler(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, Right);
  const Quaternion qy = glm::angleAxis(r.y, Up);
  const Quaternion qz = glm::angleAxis(r.z, Forward);
  return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& q) {
  // Inverse of Euler(): rotation = Ry * Rx * Rz.
  const Matrix4 m = glm::mat4_cast(q);
  // m[col][row]
  const float sinX = -m[2][1];
  float x;
  float y;
  float z;
  if (std::fabs(sinX) < 0.9999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // At a pitch of about 90 degrees up or down, yaw and roll turn about the same axis; roll is
    // fixed at 0 and yaw takes the whole turn.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  Vector3 d = glm::degrees(Vector3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (d[i] < 0.0f) d[i] += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which this brings back to 0.
    if (d[i] >= 360.0f) d[i] -= 360.0f;
  }
  return d;
}

Quaternion LookRotation(const Vector3& direction, const Vector3& up) {
  const float len = glm::length(direction);
  if (len < 1e-6f) return Identity();
  const Vector3 f = direction / len;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, -1), f);  // looking straight up/down
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the clamp below keeps rounding above
  // 1 from making acos return NaN.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return glm::degrees(2.0f * std::acos(d > 1.0f ? 1.0f : d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  // The fraction of the way to go: 30 degrees allowed out of 90 gives 1/3.
  return glm::slerp(from, to, maxDegrees / angle);
}

float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target avoids overshoot: from 0 to 10 by 3 gives 3, 6, 9, 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = glm::length(d);
  if (dist <= maxDelta || dist < 1e-9f) return target;
  return current + d / dist * maxDelta;
}

}  // namespace platform::math
