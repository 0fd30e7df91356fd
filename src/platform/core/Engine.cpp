/*
 * Runs the frame: Tick calls the phases in a fixed order, from input hooks through starts,
 * updates, routines and late updates to destruction and rendering. Components enter through
 * QueueStart, join the update lists once their Start has run, and leave them through
 * UnregisterUpdate. Callbacks may add or remove entries while a list is being walked, so removals
 * leave null slots or flags and additions wait in side lists or beyond the range being walked.
 * Destroy only queues; RunDestroys does the freeing and closes the gaps.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace platform {

Engine::Engine(EngineOptions engineOptions) : options(engineOptions) {
  if (current != nullptr) Log::Warning("a second engine replaces the current one");
  current = this;
  Time::Reset();
  Random::InitState(options.seed);
}

Engine::~Engine() {
  // Scenes go first, while the modules and the current engine still exist for the components being
  // torn down. Modules then go in reverse order, so a later one may still use an earlier one.
  scenes.UnloadAll();
  for (auto it = moduleOrder.rbegin(); it != moduleOrder.rend(); ++it) modules[*it].reset();
  // A newer engine may have taken over; its pointer must stay.
  if (current == this) current = nullptr;
}

void Engine::Tick(float unscaledStep) {
  inFrame = true;
  Time::BeginFrame(unscaledStep);
  scenes.Tick();
  RunHooks(Phase::Input);
  RunHooks(Phase::Triggers);
  RunStarts();
  RunUpdates(false);
  routines.ResumeFrame();
  RunHooks(Phase::Timers);
  RunNextFrameCalls();
  RunUpdates(true);
  routines.ResumeEndOfFrame();
  RunDestroys();
  RunHooks(Phase::Render);
  inFrame = false;
}

Engine::HookId Engine::AddHook(Phase phase, std::function<void()> hook) {
  const HookId id = nextHookId++;
  // A hook added while hooks run (a module created inside a callback) joins
  // after the pass, so the list never grows under a running hook.
  (runningHooks ? addedHooks : hooks).push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemoveHook(HookId id) {
  for (Hook& h : hooks) {
    // Flagging instead of erasing keeps RunHooks's loop valid when a hook removes itself or
    // another.
    if (h.id == id) h.removed = true;  // compacted after the pass
  }
  std::erase_if(addedHooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(Phase phase) {
  runningHooks = true;
  for (Hook& hook : hooks) {
    if (hook.phase == phase && !hook.removed) hook.run();
  }
  runningHooks = false;
  std::erase_if(hooks, [](const Hook& h) { return h.removed; });
  if (!addedHooks.empty()) {
    for (Hook& h : addedHooks) hooks.push_back(std::move(h));
    addedHooks.clear();
  }
}

void Engine::QueueStart(Component& component) {
  if (component.startQueued || component.started) return;
  component.startQueued = true;
  startQueue.push_back(&component);
}

void Engine::CancelStart(Component& component) {
  if (!component.startQueued) return;
  component.startQueued = false;
  // Entries are nulled, not erased, because RunStarts may be walking the batch by index.
  std::replace(startQueue.begin(), startQueue.end(), &component, static_cast<Component*>(nullptr));
  std::replace(startBatch.begin(), startBatch.end(), &component, static_cast<Component*>(nullptr));
}

void Engine::RunStarts() {
  if (startQueue.empty()) return;
  // Components queued by a Start land in the emptied queue and wait for the next frame.
  startBatch.swap(startQueue);
  // Index loop: CancelStart may null out later entries of the batch.
  for (size_t i = 0; i < startBatch.size(); ++i) {
    Component* c = startBatch[i];
    if (c == nullptr) continue;
    // Cleared before the checks, so a component skipped here can be queued again.
    c->startQueued = false;
    if (c->started || !c->IsActiveAndEnabled()) continue;  // queued again when re-enabled
    c->started = true;
    c->Start();
    // Registered only after Start, and since updates follow in Tick, the first Update comes in the
    // same frame.
    if (c->receivesUpdates && !c->destroyed) RegisterUpdate(*c);
  }
  startBatch.clear();
}

void Engine::RegisterUpdate(Component& component) {
  if (component.updateIndex < 0 && !component.skipsUpdate) {
    // The component remembers its slot, so it can be removed later without a search.
    component.updateIndex = static_cast<int>(updateList.size());
    updateList.push_back(&component);
  }
  if (component.lateUpdateIndex < 0 && !component.skipsLateUpdate) {
    component.lateUpdateIndex = static_cast<int>(lateUpdateList.size());
    lateUpdateList.push_back(&component);
  }
}

void Engine::UnregisterUpdate(Component& component) {
  if (component.updateIndex >= 0) {
    // The slot stays as a hole until RunDestroys, since shifting entries now would upset a running
    // pass and the other stored indices.
    updateList[static_cast<size_t>(component.updateIndex)] = nullptr;
    component.updateIndex = -1;
    ++freeUpdateCount;
  }
  if (component.lateUpdateIndex >= 0) {
    lateUpdateList[static_cast<size_t>(component.lateUpdateIndex)] = nullptr;
    component.lateUpdateIndex = -1;
    ++freeLateUpdateCount;
  }
}

void Engine::RunUpdates(bool late) {
  std::vector<Component*>& list = late ? lateUpdateList : updateList;
  // Index loop over the size at the start: components started during the pass
  // are appended and wait for the next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Disabled or inactive components keep their slot and are passed over, so enabling them again
    // needs no new registration.
    if (c == nullptr || !c->isEnabled || c->destroyed || !c->owner->activeInHierarchy()) continue;
    if (late) {
      c->LateUpdate();
      if (c->skipsLateUpdate && c->lateUpdateIndex >= 0) {
        list[i] = nullptr;
        c->lateUpdateIndex = -1;
        ++freeLateUpdateCount;
      }
    } else {
      c->Update();
      // A type that does not override Update costs one call: the base version sets the flag and
      // the component leaves the list.
      if (c->skipsUpdate && c->updateIndex >= 0) {
        list[i] = nullptr;
        c->updateIndex = -1;
        ++freeUpdateCount;
      }
    }
  }
}

void Engine::CallNextFrame(Component& owner, std::function<void()> action) {
  // The frame number tells RunNextFrameCalls how old the call is, and the Ref lets it notice an
  // owner that has since been destroyed.
  nextFrameCalls.push_back({Time::frameCount(), Ref<Component>(owner), std::move(action)});
}

void Engine::RunNextFrameCalls() {
  if (nextFrameCalls.empty()) return;
  // Calls queued during this frame wait for the next one; a call may queue more.
  nextFrameBatch.swap(nextFrameCalls);
  const int64_t frame = Time::frameCount();
  for (NextFrameCall& call : nextFrameBatch) {
    // A call stamped 7 goes back in the queue while the frame count is 7 and runs once it reads 8.
    if (call.frame >= frame) {
      nextFrameCalls.push_back(std::move(call));
      continue;
    }
    Component* owner = call.owner.Get();
    if (owner != nullptr && !owner->IsDestroying()) call.action();
  }
  nextFrameBatch.clear();
}

void Engine::Destroy(GameObject& object) {
  if (object.destroyQueued || object.destroyed) return;
  object.destroyQueued = true;
  destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  // The owner and its other components keep using the transform, so it may only go together with
  // its object.
  if (&component == &component.gameObject().transform()) {
    Log::Error("a Transform cannot be destroyed; destroy its GameObject");
    return;
  }
  if (component.destroyQueued || component.destroyed) return;
  component.destroyQueued = true;
  destroyComponents.emplace_back(&component);
}

void Engine::RunDestroys() {
  // OnDestroy may queue more destroys; they run in this same pass.
  for (size_t i = 0; i < destroyComponents.size(); ++i) {
    Component* c = destroyComponents[i].Get();
    if (c == nullptr) continue;
    // Runs while the component is still in its owner's list, so OnDestroy can reach its object;
    // erasing the list entry afterwards frees it.
    c->RunDestroy();
    GameObject& owner = c->gameObject();
    auto& list = owner.components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
  }
  destroyComponents.clear();
  for (size_t i = 0; i < destroyObjects.size(); ++i) {
    // Null when the object is already gone, for example freed along with a parent earlier in the
    // queue.
    GameObject* o = destroyObjects[i].Get();
    if (o == nullptr) continue;
    o->RunDestroy();
    // Detaching hands over ownership, so the object has left its parent or scene before it is
    // freed.
    std::unique_ptr<GameObject> owned =
        o->parent != nullptr ? o->parent->DetachChild(*o) : o->owningScene->DetachRoot(*o);
    owned.reset();
  }
  destroyObjects.clear();
  if (freeUpdateCount > 0) {
    // Closes the holes and renumbers: A, null, C becomes A, C, and C's index drops from 2 to 1. By
    // this point in Tick both update passes are over.
    std::erase(updateList, nullptr);
    for (size_t i = 0; i < updateList.size(); ++i) updateList[i]->updateIndex = static_cast<int>(i);
    freeUpdateCount = 0;
  }
  if (freeLateUpdateCount > 0) {
    std::erase(lateUpdateList, nullptr);
    for (size_t i = 0; i < lateUpdateList.size(); ++i) lateUpdateList[i]->lateUpdateIndex = static_cast<int>(i);
    freeLateUpdateCount = 0;
  }
}

template <class F>
void Engine::ForEachComponent(F&& f) {
  // Collecting first lets a callback add or destroy objects without disturbing the walk.
  // Components added meanwhile are not notified, and destroyed ones are skipped below.
  std::vector<Ref<Component>> all;
  auto collect = [&all](auto& self, GameObject& o) -> void {
    for (auto& c : o.components) all.emplace_back(c.get());
    for (auto& child : o.children) self(self, *child);
  };
  for (auto& scene : scenes.LoadedScenes()) {
    for (auto& root : scene->RootObjects()) collect(collect, *root);
  }
  for (auto& root : scenes.PersistentScene().RootObjects()) collect(collect, *root);
  for (auto& ref : all) {
    // Disabled components are notified too, as long as they have been awoken.
    if (Component* c = ref.Get(); c != nullptr && !c->IsDestroyed() && c->awoken) f(*c);
  }
}

void Engine::SendApplicationPause(bool paused) {
  ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  // Set first, so code run by the quit callbacks already sees it.
  quitting = true;
  ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

// These shortcuts need a current engine, unlike the Component methods that check for one.
void Destroy(GameObject& object) { Engine::Current()->Destroy(object); }
void Destroy(Component& component) { Engine::Current()->Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { Engine::Current()->Scenes().DontDestroyOnLoad(object); }

}  // namespace platform
