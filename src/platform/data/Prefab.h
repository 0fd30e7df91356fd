#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace platform {

struct PrefabAsset;

// The pose an object file gives; absent parts keep what the object has.
struct TransformNode {
  std::optional<Vector3> position;
  std::optional<Vector3> eulerAngles;
  std::optional<Vector3> scale;
};

struct ComponentNode {
  const ComponentType* type = nullptr;
  std::optional<bool> enabled;
  Json fields = Json::object();
};

// Changes an instance makes to the objects of its prefab.
struct OverrideNode {
  std::string path;  // below the instance root; "" is the root
  std::optional<bool> active;
  TransformNode transform;
  std::vector<ComponentNode> components;
};

// One object of a scene or prefab file, checked and ready to build.
struct ObjectNode {
  std::string path;  // in its file, for messages
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  TransformNode transform;
  std::vector<ComponentNode> components;
  std::vector<ObjectNode> children;
  // An instance of a prefab, with its overrides; `children` are added under it.
  std::shared_ptr<const PrefabAsset> prefab;
  std::vector<OverrideNode> overrides;
};

struct PrefabAsset {
  std::string name;  // "items/Grass"
  std::string file;
  ObjectNode root;
};

// A template object read from data/prefabs. Cheap to copy.
class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::shared_ptr<const PrefabAsset> asset) : prefabAsset(std::move(asset)) {}
  // Loads "items/Grass"; an empty handle (and a logged error) when it cannot.
  static Prefab Load(std::string_view name);

  explicit operator bool() const { return prefabAsset != nullptr; }
  const std::string& name() const;
  const std::shared_ptr<const PrefabAsset>& asset() const { return prefabAsset; }
  friend bool operator==(const Prefab& a, const Prefab& b) { return a.prefabAsset == b.prefabAsset; }

 private:
  std::shared_ptr<const PrefabAsset> prefabAsset;
};

// Makes a live copy of `prefab` under `parent` (the active scene's root when
// null). Its components get Awake and OnEnable before this returns (when it is
// active), Start on their first frame. Null, with a logged error, when the
// prefab is empty or one of its references does not fit.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Prefab fields are written as the prefab's name, or null.
template <>
struct FieldCodec<Prefab> {
  static bool Read(Prefab& out, const Json& j, ReadContext& ctx);
  static Json Write(const Prefab& v);
};

}  // namespace platform
