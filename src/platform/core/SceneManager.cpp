/*
 * Loads registered scenes and swaps them for the loaded ones. LoadSceneAsync parks one load in
 * pending, Tick prepares it frame by frame, and Activate unloads the old scenes, fills the new one
 * and tells the listeners; LoadSceneNow runs the same steps in one call. Objects in the persistent
 * scene stay out of this swap. A load that fails in Tick still ends as done, so a waiter has to
 * look at the error too.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

SceneManager::SceneManager()
    : persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  loaded.push_back(std::make_unique<Scene>("Untitled", -1));
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(int buildIndex, std::string name, Factory factory) {
  // An index already taken is overwritten in place, so a build index names one entry.
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.buildIndex == buildIndex; });
  if (it != entries.end()) {
    it->name = std::move(name);
    it->factory = std::move(factory);
    return;
  }
  entries.push_back({buildIndex, std::move(name), std::move(factory)});
}

// The closure keeps build and copies it into a new source for each load, so the scene can be
// loaded again.
void SceneManager::RegisterCode(int buildIndex, std::string name, std::function<void(Scene&)> build) {
  Register(buildIndex, std::move(name),
           [build = std::move(build)]() { return std::make_unique<CodeSceneSource>(build); });
}

bool SceneManager::IsRegistered(int buildIndex) const { return FindEntry(buildIndex) != nullptr; }

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
  for (const Entry& e : entries) {
    if (e.buildIndex == buildIndex) return &e;
  }
  return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  const Entry* entry = FindEntry(buildIndex);
  if (entry == nullptr) {
    operation->errorText = "no scene with build index " + std::to_string(buildIndex);
    operation->done = true;
    Log::Error(operation->errorText);
    return operation;
  }
  // Only one load can wait; the earlier one is ended with an error so whoever polls its isDone
  // isn't left waiting.
  if (pending) Fail(*pending, "superseded by a load of scene " + entry->name);
  pending = std::make_unique<Pending>(Pending{entry, entry->factory(), operation});
  return operation;
}

bool SceneManager::LoadSceneNow(int buildIndex, std::string* error) {
  std::string message;
  const Entry* entry = FindEntry(buildIndex);
  if (entry == nullptr) {
    message = "no scene with build index " + std::to_string(buildIndex);
  } else {
    std::unique_ptr<SceneSource> source = entry->factory();
    while (message.empty() && source->Prepare(message) < 1.0f) {
    }
    if (message.empty()) Activate(*entry, *source, message);
  }
  if (!message.empty()) {
    Log::Error(message);
    if (error != nullptr) *error = message;
    return false;
  }
  return true;
}

void SceneManager::Fail(Pending& p, std::string error) {
  Log::Error(error);
  p.operation->errorText = std::move(error);
  p.operation->done = true;
}

void SceneManager::Tick() {
  if (!pending) return;
  Pending& p = *pending;
  std::string error;
  // Preparing fills 0 to 0.9, so half prepared shows 0.45. At 0.9 Prepare isn't called again, and
  // the load can wait across frames for allowSceneActivation.
  if (p.operation->progressValue < 0.9f) {
    const float prepared = std::clamp(p.source->Prepare(error), 0.0f, 1.0f);
    if (!error.empty()) {
      Fail(p, std::move(error));
      pending.reset();
      return;
    }
    p.operation->progressValue = 0.9f * prepared;
    if (prepared < 1.0f) return;
  }
  if (!p.operation->allowSceneActivation) return;
  // Keep the pending entry alive while activating: listeners may start another load.
  std::unique_ptr<Pending> current = std::move(pending);
  if (!Activate(*current->entry, *current->source, error)) {
    Fail(*current, std::move(error));
    return;
  }
  current->operation->progressValue = 1.0f;
  current->operation->done = true;
}

bool SceneManager::Activate(const Entry& entry, SceneSource& source, std::string& error) {
  UnloadLoaded();
  loaded.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex));
  Scene& scene = *loaded.back();
  // The old scenes are already gone here, so a failure leaves the new scene loaded but emptied of
  // objects.
  if (!source.Instantiate(scene, error)) {
    scene.DestroyAll();
    return false;
  }
  for (auto& listener : loadedListeners) listener(scene);
  return true;
}

void SceneManager::UnloadLoaded() {
  // Emptied before any callback runs, so ActiveScene called from OnDestroy or a listener makes a
  // new untitled scene instead of returning a dying one.
  std::vector<std::unique_ptr<Scene>> old = std::move(loaded);
  loaded.clear();
  for (auto& scene : old) {
    scene->DestroyAll();
    for (auto& listener : unloadedListeners) listener(*scene);
  }
}

Scene& SceneManager::ActiveScene() {
  if (loaded.empty()) loaded.push_back(std::make_unique<Scene>("Untitled", -1));
  return *loaded.back();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  // Scenes hold whole trees by their roots, so everything above and beside the object moves along
  // with it.
  GameObject* root = &object;
  while (root->Parent() != nullptr) root = root->Parent();
  if (root != &object) Log::Warning("DontDestroyOnLoad on '" + object.Name() + "' keeps its root '" + root->Name() + "'");
  if (root->scene() == persistent.get()) return;
  root->ChangeParent(nullptr, persistent.get());
}

void SceneManager::UnloadAll() {
  pending.reset();
  UnloadLoaded();
  if (persistent) persistent->DestroyAll();
}

}  // namespace platform
