#pragma once

#include <span>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveShape.h"

namespace platform {

inline constexpr EnumEntry<PrimitiveShape::Kind> PrimitiveKindNames[] = {
    {PrimitiveShape::Kind::Box, "Box"},           {PrimitiveShape::Kind::RoundedBox, "RoundedBox"},
    {PrimitiveShape::Kind::Cylinder, "Cylinder"}, {PrimitiveShape::Kind::Sphere, "Sphere"},
    {PrimitiveShape::Kind::Capsule, "Capsule"},   {PrimitiveShape::Kind::Cone, "Cone"},
    {PrimitiveShape::Kind::Plane, "Plane"},       {PrimitiveShape::Kind::Torus, "Torus"}};
constexpr std::span<const EnumEntry<PrimitiveShape::Kind>> EnumEntries(PrimitiveShape::Kind) {
  return PrimitiveKindNames;
}

// A shape is written as an object of its parameters, each optional:
//   {"kind": "Cylinder", "radius": 0.2, "topRadius": 0.1, "height": 0.5, "segments": 8, "flat": true}
// A cylinder without "topRadius" is straight; a cone always comes to a point.
template <>
struct FieldCodec<AuthoredShape> {
  static bool Read(AuthoredShape& out, const Json& j, ReadContext& ctx);
};

// A material is a colour ("#7cc45c") or {"color": "#7cc45c", "unlit": true}.
template <>
struct FieldCodec<Material> {
  static bool Read(Material& out, const Json& j, ReadContext& ctx);
  static Json Write(const Material& m);
};

// Registers MeshRenderer, BlobShadow, Camera, CameraBrain, VirtualCamera and
// DirectionalLight, so scenes and prefabs can name them.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
