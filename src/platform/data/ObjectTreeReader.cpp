/*
 * Reads JSON into ObjectNode trees in two passes. The first pass, ReadObject and its helpers,
 * checks the structure, loads named prefabs and copies component fields unread. The second,
 * CheckObject, checks those fields once a NodeScope over the finished trees can answer path
 * look-ups. ReadPrefab runs both passes; for a scene the caller goes through BeginScene,
 * ReadNextRoot until AllRootsRead, CheckScene and then TakeRoots. The first failure ends the read,
 * and its message is in Error.
 */
#include "platform/data/ObjectTreeReader.h"

#include "platform/data/ContentLibrary.h"

namespace platform {
namespace {

// Looks paths up in the checked trees of one file.
class NodeScope : public ReferenceScope {
 public:
  // The scope keeps a pointer to the tree, which must stay in place while the scope is in use.
  // Each constructor sets one of the two pointers, and Contains picks its mode by which one is
  // set.
  explicit NodeScope(const ObjectNode& prefabRoot) : root(&prefabRoot) {}
  explicit NodeScope(const std::vector<ObjectNode>& sceneRoots) : roots(&sceneRoots) {}

  bool Contains(std::string_view path) const override {
    if (root != nullptr) return path.empty() || path == "." || ObjectTreeReader::FindNode(*root, path) != nullptr;
    // In a scene the first path part names a root. "Level/Door/Handle" gives the head "Level", and
    // "Door/Handle" is then searched below that root.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const ObjectNode& node : *roots) {
      if (ObjectTreeReader::NodeName(node) != head) continue;
      if (slash == std::string_view::npos) return true;
      // When roots share a name, a miss below one of them moves on to the next, so the path is
      // accepted if it exists under one of them.
      if (ObjectTreeReader::FindNode(node, path.substr(slash + 1)) != nullptr) return true;
    }
    return false;
  }
  // Checking works on nodes alone, so there is no live object to return.
  GameObject* Find(std::string_view) const override { return nullptr; }

 private:
  const ObjectNode* root = nullptr;
  const std::vector<ObjectNode>* roots = nullptr;
};

// Gathers one level of children, the prefab's before those the instance adds, which is also the
// order the builder creates them in. The call repeats for a prefab whose root is itself an
// instance.
void ExpandedChildren(const ObjectNode& node, std::vector<const ObjectNode*>& out) {
  if (node.prefab) ExpandedChildren(node.prefab->root, out);
  for (const ObjectNode& child : node.children) out.push_back(&child);
}

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> allowed) {
  for (std::string_view a : allowed) {
    if (a == key) return true;
  }
  return false;
}

std::string ChildPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

// The node's own name wins, then the name of its prefab's root, followed through nested prefabs.
// The fallback is the name the builder gives to new objects, so paths checked here match the built
// tree.
std::string ObjectTreeReader::NodeName(const ObjectNode& node) {
  if (node.name) return *node.name;
  if (node.prefab) return NodeName(node.prefab->root);
  return "GameObject";
}

// Walks down one path part per turn and returns null at the first part without a match. For
// "Body/Lid" it looks for "Body" among the children of from, then for "Lid" among the children of
// that node.
const ObjectNode* ObjectTreeReader::FindNode(const ObjectNode& from, std::string_view path) {
  if (path.empty() || path == ".") return &from;
  const ObjectNode* node = &from;
  while (!path.empty() && node != nullptr) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::vector<const ObjectNode*> children;
    ExpandedChildren(*node, children);
    const ObjectNode* next = nullptr;
    for (const ObjectNode* child : children) {
      // The first child with the name is taken and later namesakes are not tried, even if the rest
      // of the path exists only below them.
      if (NodeName(*child) == head) {
        next = child;
        break;
      }
    }
    node = next;
  }
  return node;
}

// Looks through the prefab chain as well, since an instance's components live in its prefab. Types
// are compared by address, so type must be the registry's own entry.
bool ObjectTreeReader::HasComponent(const ObjectNode& node, const ComponentType& type) {
  if (node.prefab && HasComponent(node.prefab->root, type)) return true;
  for (const ComponentNode& c : node.components) {
    if (c.type == &type) return true;
  }
  return false;
}

// The caller sets out.file beforehand, as it is the file name used in messages. On failure
// out.root may be partly filled.
bool ObjectTreeReader::ReadPrefab(const Json& json, PrefabAsset& out, std::string& error) {
  ObjectTreeReader reader(out.file);
  if (!reader.ReadObject(json, out.root, "", true)) {
    error = reader.Error();
    return false;
  }
  // Only the complete tree can answer path look-ups.
  reader.ctx.SetScope(std::make_shared<NodeScope>(out.root));
  if (!reader.CheckObject(out.root)) {
    error = reader.Error();
    return false;
  }
  return true;
}

// Keeps a pointer into json, so the caller must keep that document alive and unchanged until the
// last root is read. A scene without "objects" is valid and has no roots.
bool ObjectTreeReader::BeginScene(const Json& json) {
  if (!json.is_object()) return ctx.FailType("a scene object {\"objects\": [...]}", json);
  for (const auto& [key, value] : json.items()) {
    if (key != "objects") {
      FieldGuard guard(ctx, key);
      return ctx.Fail("not a member of a scene; it holds \"objects\"");
    }
  }
  const auto it = json.find("objects");
  if (it == json.end()) {
    rootsJson = nullptr;
    return true;
  }
  if (!it->is_array()) {
    FieldGuard guard(ctx, "objects");
    return ctx.FailType("an array of objects", *it);
  }
  rootsJson = &*it;
  roots.reserve(rootsJson->size());
  return true;
}

bool ObjectTreeReader::ReadNextRoot() {
  if (AllRootsRead()) return true;
  // The number of roots read so far is the index of the next one: with two objects, the calls read
  // entries 0 and 1, and a third call just returns true. A root that fails is counted too, so the
  // caller has to stop on false.
  const Json& json = (*rootsJson)[roots.size()];
  roots.emplace_back();
  return ReadObject(json, roots.back(), "", false);
}

// Call this after the last root has been read, since a reference in one root may name an object in
// a later one.
bool ObjectTreeReader::CheckScene() {
  ctx.SetScope(std::make_shared<NodeScope>(roots));
  for (const ObjectNode& root : roots) {
    if (!CheckObject(root)) return false;
  }
  return true;
}

// Fills out from one object and, through "children", the objects below it. Optional members are
// set only when written, so the builder can tell "not given" from a default and keep the prefab's
// value.
bool ObjectTreeReader::ReadObject(const Json& json, ObjectNode& out, const std::string& parentPath, bool prefabRoot) {
  // Messages name the object by its path, "(root)" for a prefab's root.
  const auto display = [&](const std::string& name) {
    return prefabRoot ? std::string("(root)") : ChildPath(parentPath, name);
  };
  ctx.SetObjectPath(display("(unnamed)"));
  if (!json.is_object()) return ctx.FailType("an object", json);

  // The name first, so every later message names the object.
  if (const auto it = json.find("name"); it != json.end()) {
    FieldGuard guard(ctx, "name");
    if (!it->is_string()) return ctx.FailType("a string", *it);
    out.name = it->get<std::string>();
    ctx.SetObjectPath(display(*out.name));
  }
  if (const auto it = json.find("prefab"); it != json.end()) {
    FieldGuard guard(ctx, "prefab");
    if (!it->is_string()) return ctx.FailType("the name of a prefab", *it);
    std::string error;
    out.prefab = ContentLibrary::LoadPrefab(it->get_ref<const std::string&>(), error);
    if (!out.prefab) return ctx.Fail(error);
  }
  // Must follow the prefab's loading, because NodeName may take the name from it. An unnamed
  // instance of a prefab whose root is "Chest", below "Level", gets the path "Level/Chest".
  out.path = prefabRoot ? std::string() : ChildPath(parentPath, NodeName(out));
  ctx.SetObjectPath(prefabRoot ? std::string("(root)") : out.path);

  const bool instance = out.prefab != nullptr;
  for (const auto& [key, value] : json.items()) {
    // The allowed members depend on whether a prefab was named. An instance takes "overrides" and
    // a plain object takes "components", so ReadOverrides can count on a loaded prefab.
    if (!IsOneOf(key, {"name", "prefab", "tag", "layer", "active", "transform", "children"}) &&
        !(instance ? key == "overrides" : key == "components")) {
      FieldGuard guard(ctx, key);
      return ctx.Fail(instance ? "not a member of a prefab instance" : "not a member of an object");
    }
  }
  if (const auto it = json.find("tag"); it != json.end()) {
    FieldGuard guard(ctx, "tag");
    if (!it->is_string()) return ctx.FailType("a string", *it);
    out.tag = it->get<std::string>();
  }
  if (const auto it = json.find("layer"); it != json.end()) {
    FieldGuard guard(ctx, "layer");
    int layer = 0;
    if (!FieldCodec<int>::Read(layer, *it, ctx)) return false;
    out.layer = layer;
  }
  if (const auto it = json.find("active"); it != json.end()) {
    FieldGuard guard(ctx, "active");
    bool active = true;
    if (!FieldCodec<bool>::Read(active, *it, ctx)) return false;
    out.active = active;
  }
  if (const auto it = json.find("transform"); it != json.end()) {
    FieldGuard guard(ctx, "transform");
    if (!ReadTransform(*it, out.transform)) return false;
  }
  if (const auto it = json.find("components"); it != json.end()) {
    FieldGuard guard(ctx, "components");
    if (!ReadComponents(*it, out.components)) return false;
  }
  if (const auto it = json.find("overrides"); it != json.end()) {
    FieldGuard guard(ctx, "overrides");
    if (!ReadOverrides(*it, out)) return false;
  }
  if (const auto it = json.find("children"); it != json.end()) {
    FieldGuard guard(ctx, "children");
    if (!it->is_array()) return ctx.FailType("an array of objects", *it);
    // Sized once before the loop, so the child being filled does not move while its own subtree is
    // read.
    out.children.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      // A child's messages name the child, not this object's "children" member.
      ReadContext::SavedLocation here = ctx.SaveLocation();
      ctx.ClearFields();
      const bool ok = ReadObject((*it)[i], out.children[i], out.path, false);
      ctx.RestoreLocation(std::move(here));
      if (!ok) return false;
    }
  }
  return true;
}

bool ObjectTreeReader::ReadTransform(const Json& json, TransformNode& out) {
  if (!json.is_object()) return ctx.FailType("an object {\"position\", \"rotation\", \"scale\"}", json);
  for (const auto& [key, value] : json.items()) {
    FieldGuard guard(ctx, key);
    Vector3 v{0.0f};
    // A plain number for "scale" sets one uniform scale; position and rotation have no such short
    // form here.
    if (key == "scale" && value.is_number()) {
      out.scale = Vector3(static_cast<float>(value.get<double>()));
      continue;
    }
    if (!IsOneOf(key, {"position", "rotation", "scale"})) return ctx.Fail("not a member of a transform");
    if (!FieldCodec<Vector3>::Read(v, value, ctx)) return false;
    if (key == "position") out.position = v;
    if (key == "rotation") out.eulerAngles = v;
    if (key == "scale") out.scale = v;
  }
  return true;
}

// Resolves each type name to its registry entry and copies the raw fields. The fields are checked
// later in CheckComponent, because references in them need the complete tree.
bool ObjectTreeReader::ReadComponents(const Json& json, std::vector<ComponentNode>& out) {
  if (!json.is_array()) return ctx.FailType("an array of components", json);
  for (size_t i = 0; i < json.size(); ++i) {
    const Json& entry = json[i];
    FieldGuard guard(ctx, i);
    if (!entry.is_object()) return ctx.FailType("a component {\"type\", \"fields\"}", entry);
    for (const auto& [key, value] : entry.items()) {
      if (!IsOneOf(key, {"type", "enabled", "fields"})) {
        FieldGuard member(ctx, key);
        return ctx.Fail("not a member of a component; its fields go in \"fields\"");
      }
    }
    ComponentNode node;
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
      FieldGuard member(ctx, "type");
      return ctx.Fail("missing the component's type name");
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    if (typeName == "Transform") return ctx.Fail("the transform is given by the object's \"transform\"");
    node.type = ComponentRegistry::Instance().Find(typeName);
    if (node.type == nullptr) return ctx.Fail("unknown component '" + typeName + "'");
    if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
      FieldGuard member(ctx, "enabled");
      bool value = true;
      if (!FieldCodec<bool>::Read(value, *enabled, ctx)) return false;
      node.enabled = value;
    }
    if (const auto fields = entry.find("fields"); fields != entry.end()) {
      if (!fields->is_object()) {
        // The error location uses the type name in place of "fields", as CheckComponent does for
        // errors inside the fields.
        FieldGuard member(ctx, typeName);
        return ctx.FailType("an object of fields", *fields);
      }
      node.fields = *fields;
    }
    out.push_back(std::move(node));
  }
  return true;
}

// Needs instance.prefab to be loaded, because each path is looked up in the prefab's tree.
bool ObjectTreeReader::ReadOverrides(const Json& json, ObjectNode& instance) {
  if (!json.is_object()) return ctx.FailType("an object keyed by paths below the instance", json);
  for (const auto& [path, value] : json.items()) {
    ctx.PushKey(path);
    // Takes the path off the context again on every way out of the loop body, the early returns
    // included.
    struct Pop {
      ReadContext& c;
      ~Pop() { c.PopField(); }
    } pop{ctx};
    // The search starts at the prefab's root, so children that the instance adds cannot be
    // overridden; their values are written directly on them. An empty path or "." targets the
    // root.
    const ObjectNode* target = FindNode(instance.prefab->root, path);
    if (target == nullptr) return ctx.Fail("the prefab '" + instance.prefab->name + "' has no object at this path");
    if (!value.is_object()) return ctx.FailType("an object {\"active\", \"transform\", \"components\"}", value);
    OverrideNode node;
    node.path = path;
    for (const auto& [key, member] : value.items()) {
      FieldGuard guard(ctx, key);
      if (key == "active") {
        bool active = true;
        if (!FieldCodec<bool>::Read(active, member, ctx)) return false;
        node.active = active;
      } else if (key == "transform") {
        if (!ReadTransform(member, node.transform)) return false;
      } else if (key == "components") {
        if (!member.is_object()) return ctx.FailType("an object keyed by component type", member);
        for (const auto& [typeName, fields] : member.items()) {
          FieldGuard typeGuard(ctx, typeName);
          const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
          if (type == nullptr) return ctx.Fail("unknown component '" + typeName + "'");
          // Refused here so that the builder, which looks for an existing component and adds none,
          // does not fail on it later.
          if (!HasComponent(*target, *type)) return ctx.Fail("the prefab's object has no such component");
          if (!fields.is_object()) return ctx.FailType("an object of fields", fields);
          // The enabled flag is left unset, so an override changes fields and leaves the
          // component's enabled state alone.
          node.components.push_back(ComponentNode{type, std::nullopt, fields});
        }
      } else {
        return ctx.Fail("not a member of an override");
      }
    }
    instance.overrides.push_back(std::move(node));
  }
  return true;
}

bool ObjectTreeReader::CheckComponent(const ComponentNode& component, const std::string& objectPath) {
  ctx.SetObjectPath(objectPath.empty() ? "(root)" : objectPath);
  FieldGuard guard(ctx, component.type->name);
  return component.type->checkFields(component.fields, ctx);
}

// Visits what this file itself states: components, overrides and children. It does not go into
// node.prefab, whose references are relative to another root.
bool ObjectTreeReader::CheckObject(const ObjectNode& node) {
  // Without a scope (the structure pass of a prefab) references are not looked at yet.
  if (!ctx.scope()) return true;
  for (const ComponentNode& c : node.components) {
    if (!CheckComponent(c, node.path)) return false;
  }
  for (const OverrideNode& o : node.overrides) {
    for (const ComponentNode& c : o.components) {
      if (!CheckComponent(c, ChildPath(node.path, o.path))) return false;
    }
  }
  for (const ObjectNode& child : node.children) {
    if (!CheckObject(child)) return false;
  }
  return true;
}

}  // namespace platform
