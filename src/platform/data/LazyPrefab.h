#pragma once

#include <string>

#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

namespace platform {

// A prefab named in a record but read only when first asked for, so
// templates that may never be shown (a dozen popups) cost nothing at start-up.
// Reading the record checks only that the prefab's file is there; what is in
// it is checked when it is first loaded, and a failure then is logged with the
// file and kept (it is not tried again).
class LazyPrefab {
 public:
  LazyPrefab() = default;
  explicit LazyPrefab(std::string name) : prefabName(std::move(name)) {}
  // An already loaded prefab (built in code).
  LazyPrefab(Prefab prefab);  // NOLINT(google-explicit-constructor): a loaded prefab is a lazy one that is done

  const std::string& name() const { return prefabName; }
  bool IsLoaded() const { return tried; }
  // Loads on the first call; empty when the prefab cannot be read.
  const Prefab& Get() const;

 private:
  std::string prefabName;
  mutable Prefab loaded;
  mutable bool tried = false;
};

// Written as the prefab's name, or null.
template <>
struct FieldCodec<LazyPrefab> {
  static bool Read(LazyPrefab& out, const Json& j, ReadContext& ctx);
  static Json Write(const LazyPrefab& v);
};

}  // namespace platform
