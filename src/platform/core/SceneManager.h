#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

// Where a scene's objects come from: built in code or read from a file.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Called once per frame while loading asynchronously; returns how much of the
  // preparation is done in [0, 1]. Writing `error` ends the load.
  virtual float Prepare(std::string& /*error*/) { return 1.0f; }
  // Creates the scene's objects. Returns false and writes `error` on bad data.
  virtual bool Instantiate(Scene& scene, std::string& error) = 0;
};

// A scene source from a function that builds the objects in code.
class CodeSceneSource : public SceneSource {
 public:
  explicit CodeSceneSource(std::function<void(Scene&)> build) : build(std::move(build)) {}
  bool Instantiate(Scene& scene, std::string& /*error*/) override {
    build(scene);
    return true;
  }

 private:
  std::function<void(Scene&)> build;
};

// Progress of an asynchronous scene load.
class AsyncOperation {
 public:
  float progress() const { return progressValue; }
  bool isDone() const { return done; }
  bool allowSceneActivation = true;
  const std::string& error() const { return errorText; }
  bool failed() const { return !errorText.empty(); }

 private:
  friend class SceneManager;
  float progressValue = 0.0f;
  bool done = false;
  std::string errorText;
};

// Scenes by build index. Loading replaces the loaded scenes (objects marked
// with DontDestroyOnLoad survive); it happens at the start of a frame so no
// update ever sees half a scene.
class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<SceneSource>()>;

  SceneManager();
  ~SceneManager();

  void Register(int buildIndex, std::string name, Factory factory);
  void RegisterCode(int buildIndex, std::string name, std::function<void(Scene&)> build);
  bool IsRegistered(int buildIndex) const;

  // Starts loading; prepared over frames, activated once allowSceneActivation
  // is true: progress runs 0 → 0.9 while preparing and 1 when done.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads on the next frame.
  void LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }
  // Loads at once; only outside a frame (start-up, tests).
  bool LoadSceneNow(int buildIndex, std::string* error = nullptr);

  Scene& ActiveScene();
  Scene& PersistentScene() { return *persistent; }
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded; }
  bool IsLoading() const { return pending != nullptr; }

  // Called with each scene after its objects are created.
  void AddLoadedListener(std::function<void(Scene&)> listener) { loadedListeners.push_back(std::move(listener)); }
  void AddUnloadedListener(std::function<void(Scene&)> listener) { unloadedListeners.push_back(std::move(listener)); }

  void DontDestroyOnLoad(GameObject& object);

  // Advances a pending load; the engine calls this at the start of each frame.
  void Tick();
  void UnloadAll();

 private:
  struct Entry {
    int buildIndex;
    std::string name;
    Factory factory;
  };
  struct Pending {
    const Entry* entry;
    std::unique_ptr<SceneSource> source;
    std::shared_ptr<AsyncOperation> operation;
  };
  const Entry* FindEntry(int buildIndex) const;
  bool Activate(const Entry& entry, SceneSource& source, std::string& error);
  void Fail(Pending& pending, std::string error);
  void UnloadLoaded();

  std::vector<Entry> entries;
  std::vector<std::unique_ptr<Scene>> loaded;  // starts with an untitled scene for objects made in code
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Pending> pending;
  std::vector<std::function<void(Scene&)>> loadedListeners;
  std::vector<std::function<void(Scene&)>> unloadedListeners;
};

}  // namespace platform
