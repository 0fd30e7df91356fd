/*
 * Keeps a prefab's name and loads the prefab on the first Get, whose result later calls reuse.
 * Reading JSON only checks that the file exists, without loading it.
 */
#include "platform/data/LazyPrefab.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"

namespace platform {

LazyPrefab::LazyPrefab(Prefab prefab) : prefabName(prefab.name()), loaded(std::move(prefab)), tried(true) {}

const Prefab& LazyPrefab::Get() const {
  if (!tried) {
    // Set before loading, so a load that fails is not tried again.
    tried = true;
    if (!prefabName.empty()) loaded = Prefab::Load(prefabName);
  }
  return loaded;
}

bool FieldCodec<LazyPrefab>::Read(LazyPrefab& out, const Json& j, ReadContext& ctx) {
  if (j.is_null()) {
    out = LazyPrefab();
    return true;
  }
  if (!j.is_string()) return ctx.FailType("the name of a prefab", j);
  const std::string& name = j.get_ref<const std::string&>();
  const std::string path = ContentLibrary::PrefabPath(name);
  if (path.empty()) return ctx.Fail("'" + name + "' is not a prefab name");
  // With an error code, a file system failure counts as a missing file instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return ctx.Fail(path + ": no such prefab file");
  out = LazyPrefab(name);
  return true;
}

Json FieldCodec<LazyPrefab>::Write(const LazyPrefab& v) {
  if (v.name().empty()) return nullptr;
  return v.name();
}

}  // namespace platform
