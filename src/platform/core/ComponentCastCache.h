#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace platform {

// Remembers, for one target class, where its part of a component of each
// dynamic type lies (or that it has none). A lookup by component type walks
// every component of the scene; dynamic_cast compares type names on each
// failed step, which made scene-wide searches the costliest thing in a late
// zone's frame. For one complete type the offset never changes, so it is
// worked out once.
class ComponentCastCache {
 public:
  static constexpr std::ptrdiff_t NoMatch = PTRDIFF_MIN;

  // The offset stored for `type`; false when `type` has not been seen yet.
  bool Find(const std::type_info* type, std::ptrdiff_t& offset) const;
  void Add(const std::type_info* type, std::ptrdiff_t offset);
  size_t size() const { return used; }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = NoMatch;
  };
  size_t IndexOf(const std::type_info* type) const;
  void Grow();

  std::vector<Slot> slots;
  size_t used = 0;
};

// dynamic_cast<T*>(component) of a component, answered from the cache after the first
// component of each dynamic type.
template <class T, class C>
T* ComponentCast(C* component) {
  if (component == nullptr) return nullptr;
  thread_local ComponentCastCache cache;
  const std::type_info* type = &typeid(*component);
  std::ptrdiff_t offset = ComponentCastCache::NoMatch;
  if (!cache.Find(type, offset)) {
    T* cast = dynamic_cast<T*>(component);
    offset = cast == nullptr ? ComponentCastCache::NoMatch
                             : reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
    cache.Add(type, offset);
  }
  return offset == ComponentCastCache::NoMatch ? nullptr
                                               : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

}  // namespace platform
