/*
 * Loads prefabs by name, instantiates them, and reads and writes them as record fields. Both forms
 * of Instantiate go through Build, which drives an ObjectTreeBuilder from building to activation
 * and returns null after logging any failure it detects.
 */
#include "platform/data/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/ObjectTreeBuilder.h"

namespace platform {

Prefab Prefab::Load(std::string_view name) {
  std::string error;
  auto asset = ContentLibrary::LoadPrefab(name, error);
  if (!asset) Log::Error(error);
  return Prefab(std::move(asset));
}

// The static empty string gives an empty prefab something to return by reference.
const std::string& Prefab::name() const {
  static const std::string none;
  return prefabAsset ? prefabAsset->name : none;
}

namespace {

struct WorldPose {
  Vector3 position;
  Quaternion rotation;
};

// The engine is needed only without a parent, when the root goes into the active scene. A null
// worldPose leaves the pose that the prefab gives.
GameObject* Build(const Prefab& prefab, Transform* parent, const WorldPose* worldPose) {
  if (!prefab) {
    Log::Error("Instantiate: the prefab is empty");
    return nullptr;
  }
  Engine* engine = Engine::Current();
  if (parent == nullptr && engine == nullptr) {
    Log::Error("Instantiate: no engine to hold the objects of " + prefab.name());
    return nullptr;
  }
  ObjectTreeBuilder builder(prefab.asset()->file);
  Scene* scene = parent == nullptr ? &engine->Scenes().ActiveScene() : nullptr;
  GameObject* root = builder.BuildPrefab(*prefab.asset(), scene, parent);
  if (root == nullptr || !builder.Finish()) {
    Log::Error(builder.Error());
    // Destroys the half-built root, and with it the children made so far.
    if (GameObject* partial = builder.Roots().empty() ? nullptr : builder.Roots().front().Get()) Destroy(*partial);
    return nullptr;
  }
  // Placed after the references are set and before Activate, so Awake and OnEnable already see the
  // final world pose.
  if (worldPose != nullptr) {
    root->transform().SetPosition(worldPose->position);
    root->transform().SetRotation(worldPose->rotation);
  }
  builder.Activate();
  return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  const WorldPose pose{position, rotation};
  return Build(prefab, parent, &pose);
}

// The prefab root keeps its own pose, relative to the parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr); }

// Null is a valid value and gives an empty prefab. A name that cannot be loaded fails the read,
// and out keeps its old value.
bool FieldCodec<Prefab>::Read(Prefab& out, const Json& j, ReadContext& ctx) {
  if (j.is_null()) {
    out = Prefab();
    return true;
  }
  if (!j.is_string()) return ctx.FailType("the name of a prefab", j);
  std::string error;
  auto asset = ContentLibrary::LoadPrefab(j.get_ref<const std::string&>(), error);
  if (!asset) return ctx.Fail(error);
  out = Prefab(std::move(asset));
  return true;
}

// An empty prefab is written as null, which Read turns back into an empty one.
Json FieldCodec<Prefab>::Write(const Prefab& v) {
  if (!v) return nullptr;
  return v.name();
}

}  // namespace platform
