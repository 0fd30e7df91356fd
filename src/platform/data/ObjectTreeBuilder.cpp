/*
 * Turns checked ObjectNode trees into live objects in three steps: build, Finish to set queued
 * references, then Activate. Fill does the work for each node and calls itself for a nested
 * prefab, so a template's values go in first and the instance's own values land on top. Roots are
 * kept inactive, and their wanted active flags are stored apart until Activate.
 */
#include "platform/data/ObjectTreeBuilder.h"

#include "platform/data/ObjectTreeReader.h"

namespace platform {
namespace {

// Resolves paths from one object, the root of a prefab instance. An empty path or "." means that
// object itself.
class ObjectScope : public ReferenceScope {
 public:
  explicit ObjectScope(GameObject& root) : root(&root) {}
  bool Contains(std::string_view path) const override { return Find(path) != nullptr; }
  GameObject* Find(std::string_view path) const override {
    GameObject* r = root.Get();
    if (r == nullptr) return nullptr;
    if (path.empty() || path == ".") return r;
    return r->Find(path);
  }

 private:
  Ref<GameObject> root;
};

// Resolves paths among a scene's roots. An empty path finds nothing, since a scene has no single
// root object.
class SceneScope : public ReferenceScope {
 public:
  explicit SceneScope(Scene& scene) : scene(scene) {}
  bool Contains(std::string_view path) const override { return Find(path) != nullptr; }
  GameObject* Find(std::string_view path) const override { return path.empty() ? nullptr : scene.Find(path); }

 private:
  Scene& scene;  // lives for the build only
};

GameObject* FindBelow(GameObject& root, std::string_view path) {
  if (path.empty() || path == ".") return &root;
  return root.Find(path);
}

}  // namespace

// Sets just the values that were written. An instance that gives only a position keeps its
// prefab's rotation and scale.
void ObjectTreeBuilder::ApplyTransform(const TransformNode& node, Transform& transform) {
  if (node.position) transform.SetLocalPosition(*node.position);
  if (node.eulerAngles) transform.SetLocalEulerAngles(*node.eulerAngles);
  if (node.scale) transform.SetLocalScale(*node.scale);
}

// Without a parent, scene must not be null. The root is recorded before Fill runs, so after a
// failure the caller can still reach the partial object through Roots and destroy it.
GameObject* ObjectTreeBuilder::BuildPrefab(const PrefabAsset& prefab, Scene* scene, Transform* parent) {
  GameObject& root =
      parent != nullptr ? GameObject::Create("GameObject", parent) : scene->CreateGameObject("GameObject");
  root.SetActive(false);
  roots.emplace_back(&root);
  ctx.SetFile(prefab.file);
  ctx.SetScope(std::make_shared<ObjectScope>(root));
  bool active = true;
  const bool ok = Fill(prefab.root, root, active);
  rootActive.push_back(active);
  return ok ? &root : nullptr;
}

bool ObjectTreeBuilder::BuildScene(const std::vector<ObjectNode>& nodes, Scene& scene) {
  ctx.SetScope(std::make_shared<SceneScope>(scene));
  for (const ObjectNode& node : nodes) {
    GameObject& root = scene.CreateGameObject("GameObject");
    root.SetActive(false);
    roots.emplace_back(&root);
    bool active = true;
    if (!Fill(node, root, active)) return false;
    rootActive.push_back(active);
  }
  return true;
}

void ObjectTreeBuilder::Activate() {
  // After a failed BuildScene, roots is one longer than rootActive. If the third root fails, the
  // sizes are 3 and 2, and that third root stays inactive.
  for (size_t i = 0; i < roots.size() && i < rootActive.size(); ++i) {
    if (GameObject* root = roots[i].Get()) root->SetActive(rootActive[i]);
  }
}

bool ObjectTreeBuilder::BuildChild(const ObjectNode& node, GameObject& parent) {
  GameObject& child = GameObject::Create("GameObject", &parent.transform());
  bool active = true;
  if (!Fill(node, child, active)) return false;
  child.SetActive(active);  // its parent is still inactive: nothing wakes yet
  return true;
}

// With add true a new component is made for each entry; with add false the entry must match a
// component already on the object, as overrides need.
bool ObjectTreeBuilder::ApplyComponents(const std::vector<ComponentNode>& components, GameObject& object,
                                        const std::string& path, bool add) {
  for (const ComponentNode& node : components) {
    ctx.SetObjectPath(path.empty() ? std::string_view("(root)") : std::string_view(path));
    Component* component = add ? &node.type->add(object) : ComponentRegistry::FindOn(object, *node.type);
    if (component == nullptr) return ctx.Fail("no component " + node.type->name + " to override");
    if (node.enabled) component->SetEnabled(*node.enabled);
    FieldGuard guard(ctx, node.type->name);
    if (!node.type->readFields(*component, node.fields, ctx)) return false;
  }
  return true;
}

// The wanted active state of the object goes out through active and is not applied here, because
// the object has to stay inactive, or below an inactive root, until the caller is ready.
bool ObjectTreeBuilder::Fill(const ObjectNode& node, GameObject& object, bool& active) {
  if (node.prefab) {
    // The prefab's own objects, with references relative to the instance root.
    ReadContext::SavedLocation outer = ctx.SaveLocation();
    ctx.SetFile(node.prefab->file);
    ctx.SetScope(std::make_shared<ObjectScope>(object));
    bool prefabActive = true;
    const bool ok = Fill(node.prefab->root, object, prefabActive);
    ctx.RestoreLocation(std::move(outer));
    if (!ok) return false;
    // The instance's own flag wins over the prefab root's. With the prefab root false and no flag
    // on the instance, the result is false.
    active = node.active.value_or(prefabActive);
  } else {
    active = node.active.value_or(true);
  }
  if (node.name) object.SetName(*node.name);
  if (node.tag) object.SetTag(*node.tag);
  if (node.layer) object.SetLayer(*node.layer);
  ApplyTransform(node.transform, object.transform());
  if (!ApplyComponents(node.components, object, node.path, true)) return false;
  for (const OverrideNode& override : node.overrides) {
    GameObject* target = FindBelow(object, override.path);
    const std::string path = override.path.empty() ? node.path : node.path + "/" + override.path;
    if (target == nullptr) {
      ctx.SetObjectPath(path);
      return ctx.Fail("no such object in the instance");
    }
    if (override.active) {
      // An override with an empty path targets the instance root, so its flag replaces the
      // returned one instead of waking the object midway.
      if (target == &object) {
        active = *override.active;
      } else {
        target->SetActive(*override.active);
      }
    }
    ApplyTransform(override.transform, target->transform());
    if (!ApplyComponents(override.components, *target, path, false)) return false;
  }
  // Children added by the instance come after the overrides, so override paths can reach only
  // objects that the prefab made.
  for (const ObjectNode& child : node.children) {
    if (!BuildChild(child, object)) return false;
  }
  return true;
}

}  // namespace platform
