#pragma once

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace platform {

// Light and colours of the scene as a whole. A DirectionalLight component,
// when one is enabled, overrides the light direction, colour and intensity.
struct RenderSettings {
  Vector3 lightDirection = glm::normalize(Vector3(-0.45f, -1.0f, 0.35f));  // the way the light travels
  Color lightColor = Hex(0xfff3e0);
  float lightIntensity = 0.85f;
  Color ambientSky = Hex(0xbcd3e6);     // ambient on surfaces facing up
  Color ambientGround = Hex(0x8a8070);  // ambient on surfaces facing down
  float ambientIntensity = 0.55f;
  Color shadowColor = Hex(0x2a3040);  // tint of blob shadows
  Color barColor = Hex(0x1c2230);     // letterbox bars around the portrait view
};

}  // namespace platform
