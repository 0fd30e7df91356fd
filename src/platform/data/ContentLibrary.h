#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/data/Fields.h"
#include "platform/data/Json.h"

namespace platform {

struct PrefabAsset;

// The folder of authored content: config/, scenes/, prefabs/. Names given by
// data ("items/Grass") stay inside it: absolute paths and ".." are refused.
class ContentLibrary {
 public:
  // The folder named by the identity's content variable, else the identity's content folder.
  static const std::string& Root();
  // Switches to another folder and forgets every loaded prefab.
  static void SetRoot(std::string folder);

  // Paths of named files; empty when the name is not allowed.
  static std::string ConfigPath(std::string_view name);  // "Items" or "Items.json"
  static std::string ScenePath(std::string_view sceneName);
  // "items/Grass" is prefabs/items/Grass.json; "ui/PopupWarning" is ui/PopupWarning.json.
  static std::string PrefabPath(std::string_view prefabName);
  static bool IsSafeName(std::string_view name);

  static bool TryReadText(const std::string& path, std::string& text, std::string& error);
  // Reads and parses a file; errors start with the file's path.
  static bool TryLoadJson(const std::string& path, Json& out, std::string& error);

  // Reads a configuration record from config/<name>; members may name other
  // configuration files instead of holding a record.
  template <DescribedRecord T>
  static bool TryLoadConfig(std::string_view name, T& out, std::string& error) {
    const std::string path = ConfigPath(name);
    Json json;
    if (path.empty()) {
      error = fmt::format("'{}' is not a file name of the configuration folder", name);
      return false;
    }
    if (!TryLoadJson(path, json, error)) return false;
    ReadContext ctx(path);
    ctx.allowIncludes = true;
    if (ReadRecord(out, json, ctx)) return true;
    error = ctx.Error();
    return false;
  }

  // A prefab by name, read and checked once, then kept. A prefab that names
  // itself through its instances is an error.
  static std::shared_ptr<const PrefabAsset> LoadPrefab(std::string_view name, std::string& error);
  static void ForgetPrefabs();
  // Forgets the prefabs nothing holds any more (no handle, no field, no
  // other prefab); returns how many. Run after a scene change.
  static size_t ForgetUnusedPrefabs();
};

}  // namespace platform
