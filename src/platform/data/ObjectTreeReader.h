#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/data/Prefab.h"
#include "platform/data/ReadContext.h"

namespace platform {

// Reads the objects of scene and prefab files into checked ObjectNode trees.
//
// An object: {"name", "tag", "layer", "active", "transform": {"position",
// "rotation" (Euler degrees), "scale"}, "components": [{"type", "enabled",
// "fields"}], "children": [...]}. A prefab instance: {"prefab": "items/Grass",
// the same members for its root, "overrides": {"path/below/root": {"active",
// "transform", "components": {"Type": {fields}}}}, "children": [...]}.
// References are paths from the file's root: the prefab's root object, or
// the scene's list of root objects.
class ObjectTreeReader {
 public:
  // A prefab file holds one object, its root.
  static bool ReadPrefab(const Json& json, PrefabAsset& out, std::string& error);

  // A scene file {"objects": [...]}, read one root object per step.
  explicit ObjectTreeReader(std::string file) : ctx(std::move(file), ReadContext::Mode::Check) {
    ctx.allowIncludes = true;  // a record field may name a configuration file
  }
  bool BeginScene(const Json& json);
  size_t RootCount() const { return rootsJson == nullptr ? 0 : rootsJson->size(); }
  // Reads the next root's structure (loading the prefabs it names).
  bool ReadNextRoot();
  size_t RootsRead() const { return roots.size(); }
  bool AllRootsRead() const { return roots.size() == RootCount(); }
  // Checks every field of the scene against its component's description.
  bool CheckScene();
  const std::string& Error() const { return ctx.Error(); }
  std::vector<ObjectNode> TakeRoots() { return std::move(roots); }

  // Helpers shared with the builder: names and children of nodes, prefab instances expanded.
  static std::string NodeName(const ObjectNode& node);
  static const ObjectNode* FindNode(const ObjectNode& from, std::string_view path);
  static bool HasComponent(const ObjectNode& node, const ComponentType& type);

 private:
  bool ReadObject(const Json& json, ObjectNode& out, const std::string& parentPath, bool prefabRoot);
  bool ReadTransform(const Json& json, TransformNode& out);
  bool ReadComponents(const Json& json, std::vector<ComponentNode>& out);
  bool ReadOverrides(const Json& json, ObjectNode& instance);
  bool CheckObject(const ObjectNode& node);
  bool CheckComponent(const ComponentNode& component, const std::string& objectPath);

  ReadContext ctx;
  const Json* rootsJson = nullptr;
  std::vector<ObjectNode> roots;
};

}  // namespace platform
