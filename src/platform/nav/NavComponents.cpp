/*
 * Ties the two navigation components to their text form: the enum tables pair values with names,
 * the Describe functions bind field names to members, and RegisterNavComponents enters both types
 * in the registry. The quoted strings are what scene and prefab files use, so renaming one affects
 * existing files, while renaming a C++ member does not.
 */
#include "platform/nav/NavComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"

namespace platform {

constexpr EnumEntry<NavMeshSource::Kind> SourceKindNames[] = {
    {NavMeshSource::Kind::Walkable, "Walkable"},
    {NavMeshSource::Kind::Obstacle, "Obstacle"},
};
// The unnamed argument only selects the overload by its type; its value is never read.
constexpr std::span<const EnumEntry<NavMeshSource::Kind>> EnumEntries(NavMeshSource::Kind) { return SourceKindNames; }

constexpr EnumEntry<NavMeshSource::Shape> SourceShapeNames[] = {
    {NavMeshSource::Shape::Box, "Box"},
    {NavMeshSource::Shape::Plane, "Plane"},
};
constexpr std::span<const EnumEntry<NavMeshSource::Shape>> EnumEntries(NavMeshSource::Shape) {
  return SourceShapeNames;
}

constexpr EnumEntry<NavMeshSurface::CollectObjects> CollectNames[] = {
    {NavMeshSurface::CollectObjects::All, "All"},
    {NavMeshSurface::CollectObjects::Children, "Children"},
};
constexpr std::span<const EnumEntry<NavMeshSurface::CollectObjects>> EnumEntries(NavMeshSurface::CollectObjects) {
  return CollectNames;
}

void NavMeshSource::Describe(Fields<NavMeshSource>& f) {
  f.Add("kind", &NavMeshSource::sourceKind)
      .Add("shape", &NavMeshSource::sourceShape)
      .Add("center", &NavMeshSource::localCenter)
      .Add("size", &NavMeshSource::localSize);
}

void NavMeshSurface::Describe(Fields<NavMeshSurface>& f) {
  // The collect mode is a direct member and binds by member pointer. The other three values sit
  // inside buildSettings, which a plain member pointer to the surface cannot reach, so each gets a
  // getter and setter pair.
  f.Add("collectObjects", &NavMeshSurface::collect)
      .AddProperty<float>(
          "agentRadius", [](const NavMeshSurface& s) { return s.buildSettings.agentRadius; },
          [](NavMeshSurface& s, float v) { s.buildSettings.agentRadius = v; })
      .AddProperty<float>(
          "cellSize", [](const NavMeshSurface& s) { return s.buildSettings.cellSize; },
          [](NavMeshSurface& s, float v) { s.buildSettings.cellSize = v; })
      .AddProperty<int>(
          "tileSize", [](const NavMeshSurface& s) { return s.buildSettings.tileSize; },
          [](NavMeshSurface& s, int v) { s.buildSettings.tileSize = v; });
}

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshSource>("NavMeshSource");
}

}  // namespace platform
