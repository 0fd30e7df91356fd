#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Base of everything that lives in a scene. Each object owns a slot in a global
// table; the slot's generation changes when the object dies, so weak references
// (Ref<T>) held across frames resolve to null instead of dangling.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  uint32_t Slot() const { return slot; }
  uint32_t Generation() const { return generation; }

  // The live object in `slot` if its generation still matches, else nullptr.
  static Object* Resolve(uint32_t slot, uint32_t generation);
  // Number of objects alive right now (leak checks in tests).
  static size_t LiveCount();

 private:
  uint32_t slot = 0;
  uint32_t generation = 0;
  std::string name;
};

}  // namespace platform
