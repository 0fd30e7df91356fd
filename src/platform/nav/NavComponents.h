#pragma once

namespace platform {

class ComponentRegistry;

// Makes NavMeshSurface and NavMeshSource nameable in scene and prefab files.
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace platform
