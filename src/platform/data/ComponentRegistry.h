#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"

namespace platform {

// A component type that scene and prefab files can name.
struct ComponentType {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<Component&(GameObject&)> add;
  // Validates a "fields" object without an instance.
  std::function<bool(const Json&, ReadContext&)> checkFields;
  // Reads a "fields" object into a component of this type.
  std::function<bool(Component&, const Json&, ReadContext&)> readFields;
};

// The component types of the game, by name. Each type registers once, before
// any file is read; its authored fields are its `Describe(Fields<T>&)`.
//
//   ComponentRegistry::Instance().Register<ZooSite>("ZooSite");
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
  bool Register(std::string name) {
    ComponentType entry;
    entry.name = std::move(name);
    entry.type = std::type_index(typeid(T));
    entry.add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
    if constexpr (DescribedRecord<T>) {
      entry.checkFields = [](const Json& fields, ReadContext& ctx) { return CheckRecord<T>(fields, ctx); };
      entry.readFields = [](Component& component, const Json& fields, ReadContext& ctx) {
        return ReadRecord(static_cast<T&>(component), fields, ctx);
      };
    } else {
      entry.checkFields = [](const Json& fields, ReadContext& ctx) { return CheckNoFields(fields, ctx); };
      entry.readFields = [](Component&, const Json&, ReadContext&) { return true; };
    }
    return Add(std::move(entry));
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  // The first component of `object` whose type is exactly `type`.
  static Component* FindOn(const GameObject& object, const ComponentType& type);
  void Unregister(std::string_view name);

 private:
  static bool CheckNoFields(const Json& fields, ReadContext& ctx);
  bool Add(ComponentType entry);

  std::vector<std::unique_ptr<ComponentType>> types;
};

}  // namespace platform
