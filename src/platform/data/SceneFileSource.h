#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/data/Json.h"
#include "platform/data/ObjectTreeReader.h"

namespace platform {

// A scene read from data/scenes/<name>.json. Preparing spreads over frames:
// the file, then one root object per frame (with the prefabs it names), then
// the check of every field; errors name the file, object and field.
class SceneFileSource : public SceneSource {
 public:
  explicit SceneFileSource(std::string sceneName);

  // Registers scene `name` of data/scenes under `buildIndex`.
  static void Register(SceneManager& scenes, int buildIndex, std::string name);

  float Prepare(std::string& error) override;
  bool Instantiate(Scene& scene, std::string& error) override;

 private:
  float Progress() const;

  std::string name;
  std::string path;
  Json json;
  std::unique_ptr<ObjectTreeReader> reader;
  std::vector<ObjectNode> roots;
  bool checked = false;
};

}  // namespace platform
