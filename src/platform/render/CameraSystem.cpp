/*
 * Holds the registered cameras, virtual cameras and brains, and on each render phase updates the
 * virtual cameras' follow before the brains choose and apply a view. The lists are raw pointers
 * the system does not own, so a component has to be removed before it is destroyed.
 */
#include "platform/render/CameraSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"

namespace platform {

CameraSystem::CameraSystem(Engine& owner) : engine(owner) {
  hook = engine.AddHook(Engine::Phase::Render, [this] { Update(); });
}

// The hook's lambda captures this, so it must not outlive the system.
CameraSystem::~CameraSystem() { engine.RemoveHook(hook); }

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}
}  // namespace

void CameraSystem::Add(Camera& camera) { AddOnce(cameras, camera); }
void CameraSystem::Remove(Camera& camera) { RemoveItem(cameras, camera); }
uint64_t CameraSystem::Add(VirtualCamera& camera) {
  AddOnce(virtualCameras, camera);
  // Adding a camera again does not duplicate its entry, but still hands out a newer stamp.
  return nextStamp++;
}
void CameraSystem::Remove(VirtualCamera& camera) { RemoveItem(virtualCameras, camera); }
void CameraSystem::Add(CameraBrain& brain) { AddOnce(brains, brain); }
void CameraSystem::Remove(CameraBrain& brain) { RemoveItem(brains, brain); }

Camera* CameraSystem::MainCamera() const {
  for (Camera* c : cameras) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  // The fallback follows registration order, not depth.
  return cameras.empty() ? nullptr : cameras.front();
}

void CameraSystem::CamerasInOrder(std::vector<Camera*>& out) const {
  out.assign(cameras.begin(), cameras.end());
  // Insertion sort: stable like std::stable_sort, but without its scratch
  // buffer, so a frame allocates nothing; there are only a few cameras.
  for (size_t i = 1; i < out.size(); ++i) {
    Camera* c = out[i];
    size_t j = i;
    // The strict comparison keeps equal depths in registration order; depths 2, 0, 1 come out as
    // 0, 1, 2.
    for (; j > 0 && out[j - 1]->depth > c->depth; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

VirtualCamera* CameraSystem::BestVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : virtualCameras) {
    // Two cameras at priority 10 with stamps 3 and 5 resolve to the one stamped 5.
    if (best == nullptr || v->priority > best->priority ||
        (v->priority == best->priority && v->ActivationStamp() > best->ActivationStamp())) {
      best = v;
    }
  }
  return best;
}

void CameraSystem::Update() {
  for (VirtualCamera* v : virtualCameras) v->UpdateFollow();
  // A brain's listeners may enable or disable components: walk a copy.
  updating.assign(brains.begin(), brains.end());
  for (CameraBrain* brain : updating) {
    // Tested before the pointer is used, since a brain removed during this loop may already be
    // destroyed. One added meanwhile waits for the next update.
    if (std::find(brains.begin(), brains.end(), brain) == brains.end()) continue;
    brain->UpdateBrain(brain->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

}  // namespace platform
