/*
 * Ties the data fields of the render components to JSON keys and registers the components by name.
 * Each Describe lists key and member pairs for reading and writing, and the EnumEntries tables
 * supply the spellings of enum values. Shapes and materials pass through small records first,
 * because their written form differs from the form in memory. The key strings are part of the data
 * format: a member can be renamed freely, but a changed key no longer matches existing data.
 */
#include "platform/render/RenderComponents.h"

#include <cmath>
#include <limits>

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"

namespace platform {
namespace {

// The written form of a shape; an unset top radius follows the kind.
struct ShapeRecord {
  PrimitiveShape::Kind kind = PrimitiveShape::Kind::Box;
  Vector3 size{1.0f};
  float radius = 0.5f;
  // NaN marks "not given". Zero could not do so, since it is a real top radius: that of a pointed
  // cone.
  float topRadius = std::numeric_limits<float>::quiet_NaN();
  float height = 1.0f;
  float tube = 0.1f;
  int segments = 0;
  int rings = 0;
  bool flat = false;

  static void Describe(Fields<ShapeRecord>& f) {
    f.Add("kind", &ShapeRecord::kind)
        .Add("size", &ShapeRecord::size)
        .Add("radius", &ShapeRecord::radius)
        .Add("topRadius", &ShapeRecord::topRadius)
        .Add("height", &ShapeRecord::height)
        .Add("tube", &ShapeRecord::tube)
        .Add("segments", &ShapeRecord::segments)
        .Add("rings", &ShapeRecord::rings)
        .Add("flat", &ShapeRecord::flat);
  }
};

// The object form of a material; the bare colour form never gets here.
struct MaterialRecord {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool unlit = false;

  static void Describe(Fields<MaterialRecord>& f) {
    f.Add("color", &MaterialRecord::color).Add("unlit", &MaterialRecord::unlit);
  }
};

}  // namespace

// Parses into a local record first, so a failed read returns before `out` is touched. On success
// the whole shape is replaced rather than merged: a parameter missing from the JSON falls back to
// the record's default, not to what `out` held before.
bool FieldCodec<AuthoredShape>::Read(AuthoredShape& out, const Json& j, ReadContext& ctx) {
  ShapeRecord record;
  if (!ReadRecord(record, j, ctx)) return false;
  PrimitiveShape& s = out.shape;
  s = PrimitiveShape{};
  s.kind = record.kind;
  s.size = record.size;
  s.radius = record.radius;
  // As the shape's own constructors leave it, so equal shapes share one mesh.
  if (!std::isnan(record.topRadius)) {
    // A given value wins for every kind. With radius 0.2, a cylinder gets top radius 0.1 if that
    // is written and 0.2 if nothing is; a cone without the key gets 0. The other kinds keep the
    // default of PrimitiveShape.
    s.topRadius = record.topRadius;
  } else if (record.kind == PrimitiveShape::Kind::Cylinder) {
    s.topRadius = record.radius;
  } else if (record.kind == PrimitiveShape::Kind::Cone) {
    s.topRadius = 0.0f;
  }
  s.height = record.height;
  s.tube = record.tube;
  s.segments = record.segments;
  s.rings = record.rings;
  s.flat = record.flat;
  // A plane has no thickness, so a size of (2, 1, 3) becomes (2, 0, 3). This has to follow the
  // copy of the size above, and it makes planes that differ only in y equal.
  if (s.kind == PrimitiveShape::Kind::Plane) s.size.y = 0.0f;
  out.authored = true;
  return true;
}

// Anything that is not a JSON object goes to the colour codec, whose result is returned as it is;
// `unlit` then keeps its earlier value.
bool FieldCodec<Material>::Read(Material& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) return FieldCodec<Color>::Read(out.color, j, ctx);
  // Seeded from the current material, so {"unlit": true} alone changes the lighting mode and
  // leaves the colour. `out` is assigned only once the whole record has been read.
  MaterialRecord record{out.color, out.unlit};
  if (!ReadRecord(record, j, ctx)) return false;
  out.color = record.color;
  out.unlit = record.unlit;
  return true;
}

// Goes through the record even for a material that was read from a bare colour, so `unlit` is
// carried along; Read accepts both forms.
Json FieldCodec<Material>::Write(const Material& m) { return WriteRecord(MaterialRecord{m.color, m.unlit}); }

// The key "shape" is bound to authoredShape, so reading it takes the shape codec above, which also
// sets the `authored` flag.
void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
  f.Add("shape", &MeshRenderer::authoredShape).Add("material", &MeshRenderer::material);
}

void BlobShadow::Describe(Fields<BlobShadow>& f) {
  f.Add("radius", &BlobShadow::radius)
      .Add("strength", &BlobShadow::strength)
      .Add("groundHeight", &BlobShadow::groundHeight)
      .Add("fadeHeight", &BlobShadow::fadeHeight);
}

constexpr EnumEntry<Camera::ClearFlags> ClearFlagsNames[] = {
    {Camera::ClearFlags::Color, "Color"},
    {Camera::ClearFlags::DepthOnly, "DepthOnly"},
    {Camera::ClearFlags::Nothing, "Nothing"},
};
// The unnamed parameter only selects the overload by enum type; its value is not used. The table
// has static storage, so the returned span stays valid.
constexpr std::span<const EnumEntry<Camera::ClearFlags>> EnumEntries(Camera::ClearFlags) { return ClearFlagsNames; }

constexpr EnumEntry<CameraBlend::Style> BlendStyleNames[] = {
    {CameraBlend::Style::Cut, "Cut"},       {CameraBlend::Style::EaseInOut, "EaseInOut"},
    {CameraBlend::Style::EaseIn, "EaseIn"}, {CameraBlend::Style::EaseOut, "EaseOut"},
    {CameraBlend::Style::Linear, "Linear"},
};
constexpr std::span<const EnumEntry<CameraBlend::Style>> EnumEntries(CameraBlend::Style) { return BlendStyleNames; }

void Camera::Describe(Fields<Camera>& f) {
  f.Add("orthographic", &Camera::orthographic)
      .Add("orthographicSize", &Camera::orthographicSize)
      .Add("fieldOfView", &Camera::fieldOfView)
      .Add("nearClipPlane", &Camera::nearClipPlane)
      .Add("farClipPlane", &Camera::farClipPlane)
      .Add("clearFlags", &Camera::clearFlags)
      .Add("backgroundColor", &Camera::backgroundColor)
      .Add("depth", &Camera::depth)
      .Add("cullingMask", &Camera::cullingMask);
}

// The style is written by its name from the table above, for example {"style": "EaseInOut",
// "time": 0.5}.
void CameraBlend::Describe(Fields<CameraBlend>& f) {
  f.Add("style", &CameraBlend::style).Add("time", &CameraBlend::time);
}

void CameraBrain::CustomBlend::Describe(Fields<CustomBlend>& f) {
  f.Add("from", &CustomBlend::from).Add("to", &CustomBlend::to).Add("blend", &CustomBlend::blend);
}

void CameraBrain::Describe(Fields<CameraBrain>& f) {
  f.Add("defaultBlend", &CameraBrain::defaultBlend)
      .Add("customBlends", &CameraBrain::customBlends)
      .Add("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

// The lens is a nested record, so the size sits one level down in a virtual camera: {"lens":
// {"orthographicSize": 6}}.
void VirtualCamera::Lens::Describe(Fields<Lens>& f) { f.Add("orthographicSize", &Lens::orthographicSize); }

void VirtualCamera::Describe(Fields<VirtualCamera>& f) {
  f.Add("priority", &VirtualCamera::priority)
      .Add("follow", &VirtualCamera::follow)
      .Add("followOffset", &VirtualCamera::followOffset)
      .Add("lens", &VirtualCamera::lens);
}

// The direction is not among the fields: the renderer asks the light's Direction() for it when it
// builds a frame.
void DirectionalLight::Describe(Fields<DirectionalLight>& f) {
  f.Add("color", &DirectionalLight::color).Add("intensity", &DirectionalLight::intensity);
}

constexpr EnumEntry<ParticleSystem::Shape> ParticleShapeNames[] = {
    {ParticleSystem::Shape::Sphere, "Sphere"},
    {ParticleSystem::Shape::Hemisphere, "Hemisphere"},
    {ParticleSystem::Shape::Cone, "Cone"},
    {ParticleSystem::Shape::Circle, "Circle"},
};
constexpr std::span<const EnumEntry<ParticleSystem::Shape>> EnumEntries(ParticleSystem::Shape) {
  return ParticleShapeNames;
}

constexpr EnumEntry<ParticleSystem::QuadShape> ParticleQuadNames[] = {
    {ParticleSystem::QuadShape::Square, "Square"},
    {ParticleSystem::QuadShape::Disc, "Disc"},
};
constexpr std::span<const EnumEntry<ParticleSystem::QuadShape>> EnumEntries(ParticleSystem::QuadShape) {
  return ParticleQuadNames;
}

// Both ends are written by key, as in {"min": 0.5, "max": 1.5}. Nothing here checks that min is
// the smaller one.
void ParticleSystem::Range::Describe(Fields<Range>& f) { f.Add("min", &Range::min).Add("max", &Range::max); }

void ParticleSystem::Burst::Describe(Fields<Burst>& f) { f.Add("time", &Burst::time).Add("count", &Burst::count); }

// Lists the settings only; live particles are not part of the written form. `shape` and `quad` are
// written by the names in the two tables above.
void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
  f.Add("duration", &ParticleSystem::duration)
      .Add("looping", &ParticleSystem::looping)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("rateOverTime", &ParticleSystem::rateOverTime)
      .Add("bursts", &ParticleSystem::bursts)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("shape", &ParticleSystem::shape)
      .Add("shapeRadius", &ParticleSystem::shapeRadius)
      .Add("coneAngle", &ParticleSystem::coneAngle)
      .Add("startLifetime", &ParticleSystem::startLifetime)
      .Add("startSpeed", &ParticleSystem::startSpeed)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("startSpin", &ParticleSystem::startSpin)
      .Add("startColorA", &ParticleSystem::startColorA)
      .Add("startColorB", &ParticleSystem::startColorB)
      .Add("endAlpha", &ParticleSystem::endAlpha)
      .Add("endSize", &ParticleSystem::endSize)
      .Add("gravity", &ParticleSystem::gravity)
      .Add("drag", &ParticleSystem::drag)
      .Add("quad", &ParticleSystem::quad)
      .Add("seed", &ParticleSystem::seed);
}

// The strings are the names that scenes and prefabs use, so they must stay stable even if a class
// is renamed.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<BlobShadow>("BlobShadow");
  registry.Register<Camera>("Camera");
  registry.Register<CameraBrain>("CameraBrain");
  registry.Register<VirtualCamera>("VirtualCamera");
  registry.Register<DirectionalLight>("DirectionalLight");
  registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace platform
