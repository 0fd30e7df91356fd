/*
 * Keeps one process-wide list of component types and looks them up by name or by C++ type.
 * Register in the header builds an entry with its add, check and read functions and passes it to
 * Add; Find then hands out a pointer to the stored entry, which the registry goes on owning.
 */
#include "platform/data/ComponentRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

std::string ComponentTypeName(std::type_index type) {
  const ComponentType* entry = ComponentRegistry::Instance().Find(type);
  return entry != nullptr ? "component " + entry->name : std::string("component of the referenced type");
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Add(ComponentType entry) {
  for (auto& existing : types) {
    if (existing->name != entry.name) continue;
    // The same name with the same type replaces the entry in place, so pointers that Find gave out
    // stay good.
    if (existing->type != entry.type) {
      Log::Error("component name '" + entry.name + "' is already registered for another type");
      return false;
    }
    *existing = std::move(entry);
    return true;
  }
  types.push_back(std::make_unique<ComponentType>(std::move(entry)));
  return true;
}

void ComponentRegistry::Unregister(std::string_view name) {
  // Erasing destroys the entry, so a pointer from Find must not be used after this call.
  std::erase_if(types, [&](const auto& t) { return t->name == name; });
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& t : types) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  for (const auto& t : types) {
    if (t->type == type) return t.get();
  }
  return nullptr;
}

Component* ComponentRegistry::FindOn(const GameObject& object, const ComponentType& type) {
  for (const auto& c : object.Components()) {
    const Component& component = *c;
    // An object of a derived class does not match the entry of its base.
    if (!component.IsDestroyed() && std::type_index(typeid(component)) == type.type) return c.get();
  }
  return nullptr;
}

bool ComponentRegistry::CheckNoFields(const Json& fields, ReadContext& ctx) {
  if (!fields.is_object()) return ctx.FailType("an object", fields);
  if (fields.empty()) return true;
  FieldGuard guard(ctx, fields.begin().key());
  return ctx.Fail("no such field");
}

}  // namespace platform
