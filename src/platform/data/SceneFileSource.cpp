/*
 * Loads a scene from JSON in steps and then builds its objects. Each Prepare call does one step
 * and returns the fraction done; 1 means the checked roots are ready for Instantiate. A step that
 * fails fills `error`, which the caller has to test as well as the fraction.
 */
#include "platform/data/SceneFileSource.h"

#include <fmt/format.h>

#include "platform/data/ContentLibrary.h"
#include "platform/data/ObjectTreeBuilder.h"

namespace platform {

// `name` is declared before `path` and so is initialised first; ScenePath reads the member, not
// the moved-from parameter.
SceneFileSource::SceneFileSource(std::string sceneName)
    : name(std::move(sceneName)), path(ContentLibrary::ScenePath(name)) {}

void SceneFileSource::Register(SceneManager& scenes, int buildIndex, std::string name) {
  scenes.Register(buildIndex, name, [name]() { return std::make_unique<SceneFileSource>(name); });
}

float SceneFileSource::Progress() const {
  if (checked) return 1.0f;
  if (!reader) return 0.0f;
  // Steps: the file, each root object, the field check.
  const size_t steps = reader->RootCount() + 2;
  // With 3 roots there are 5 steps: 1/5 after the file, 4/5 after the last root.
  return static_cast<float>(1 + reader->RootsRead()) / static_cast<float>(steps);
}

float SceneFileSource::Prepare(std::string& error) {
  if (checked) return 1.0f;
  if (!reader) {
    if (path.empty()) {
      error = fmt::format("'{}' is not a scene name", name);
      return 0.0f;
    }
    if (!ContentLibrary::TryLoadJson(path, json, error)) return 0.0f;
    reader = std::make_unique<ObjectTreeReader>(path);
    if (!reader->BeginScene(json)) error = reader->Error();
    return Progress();
  }
  if (!reader->AllRootsRead()) {
    if (!reader->ReadNextRoot()) error = reader->Error();
    return Progress();
  }
  if (!reader->CheckScene()) {
    error = reader->Error();
    return Progress();
  }
  roots = reader->TakeRoots();
  checked = true;
  json = Json();
  return 1.0f;
}

bool SceneFileSource::Instantiate(Scene& scene, std::string& error) {
  if (!checked) {
    // Runs the remaining steps at once when the caller did not finish preparing.
    while (Prepare(error) < 1.0f) {
      if (!error.empty()) return false;
    }
  }
  ObjectTreeBuilder builder(path);
  if (!builder.BuildScene(roots, scene) || !builder.Finish()) {
    error = builder.Error();
    return false;
  }
  builder.Activate();
  return true;
}

}  // namespace platform
