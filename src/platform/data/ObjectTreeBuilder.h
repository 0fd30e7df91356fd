#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/Prefab.h"
#include "platform/data/ReadContext.h"

namespace platform {

// Builds live objects from checked ObjectNode trees. New roots stay inactive
// until Activate, so no component wakes before every field and reference of
// the tree is set.
class ObjectTreeBuilder {
 public:
  explicit ObjectTreeBuilder(std::string file) : ctx(std::move(file), ReadContext::Mode::Build) {
    ctx.allowIncludes = true;
  }

  // The objects of a prefab under `parent`, or as a root of `scene`.
  GameObject* BuildPrefab(const PrefabAsset& prefab, Scene* scene, Transform* parent);
  // The root objects of a scene file; paths are looked up among all of them.
  bool BuildScene(const std::vector<ObjectNode>& roots, Scene& scene);
  // Sets the queued references; false (see Error) when one does not fit.
  bool Finish() { return ctx.ResolveReferences(); }
  // Gives every built root its authored active flag; Awake and OnEnable run here.
  void Activate();

  const std::string& Error() const { return ctx.Error(); }
  const std::vector<Ref<GameObject>>& Roots() const { return roots; }

 private:
  bool Fill(const ObjectNode& node, GameObject& object, bool& active);
  bool BuildChild(const ObjectNode& node, GameObject& parent);
  bool ApplyComponents(const std::vector<ComponentNode>& components, GameObject& object, const std::string& path,
                       bool add);
  static void ApplyTransform(const TransformNode& node, Transform& transform);

  ReadContext ctx;
  std::vector<Ref<GameObject>> roots;
  std::vector<bool> rootActive;
};

}  // namespace platform
