#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/physics/BroadPhaseGrid.h"
#include "platform/physics/PhysicsShape.h"

namespace platform {

class Collider;
class GameObject;

// The engine's physics: the live colliders, the layer matrix, and the trigger
// pass that runs in Engine::Phase::Triggers.
//
// Trigger rules:
// - a pair overlaps when at least one of them is a trigger, their layers meet,
//   they belong to different bodies (see Collider::attachedBody) and their
//   volumes touch;
// - a new overlap sends OnTriggerEnter(other) once, a lost one OnTriggerExit(other)
//   once, to every component of both objects and of their bodies (disabled
//   components included, so they can react by enabling themselves);
// - a collider that stops being live (disabled, object deactivated, destroyed)
//   sends its exits at that moment, while both sides still exist;
// - events raised while events are being delivered are queued behind them, so
//   every exit follows its enter.
class Physics : public EngineModule {
 public:
  explicit Physics(Engine& engine);
  ~Physics() override;

  // The current engine's module; Find does not create it.
  static Physics& Get();
  static Physics* Find();

  static constexpr int LayerCount = 32;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool LayersCollide(int layerA, int layerB) const;

  const Vector3& gravity() const { return gravityVector; }
  void SetGravity(const Vector3& value) { gravityVector = value; }
  // Broad-phase cell edge; about the size of a typical trigger region.
  void SetCellSize(float value) { grid.SetCellSize(value); }

  // Detects overlaps and delivers enter/exit events. Called by the engine.
  void RunTriggerPass();

  // Whether the last pass (or a later exit) left these two overlapping.
  bool AreOverlapping(const Collider& a, const Collider& b) const;
  size_t OverlapCount() const { return overlaps.size(); }
  size_t ColliderCount() const { return colliders.size(); }

  // Live solid colliders whose bounds touch `area` and whose layer meets
  // `layer`, skipping `ignore`. Appends to `out` (callers reuse it).
  void CollectSolids(const Bounds& area, int layer, const Collider* ignore, std::vector<Collider*>& out) const;

  // Bookkeeping used by Collider and PhysicsBody.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Forget(Collider& collider);
  void InvalidateBodies() { bodiesDirty = true; }

 private:
  struct Pair {
    uint64_t key;
    Collider* a;
    Collider* b;
    bool entered;
  };
  struct Event {
    Ref<Collider> a;
    Ref<Collider> b;
    uint64_t key;
    bool enter;
  };

  static uint64_t PairKey(const Collider& a, const Collider& b);
  static void ResolveBody(Collider& collider);
  Pair* FindPair(uint64_t key);
  void Drop(Collider& collider, bool sendExits);
  void RemovePairsOf(Collider& collider, bool sendExits);
  void Dispatch();
  static void Send(bool enter, Collider& a, Collider& b);

  Engine& engine;
  Engine::HookId hook = 0;
  Vector3 gravityVector{0.0f, -9.81f, 0.0f};
  uint32_t layerMasks[LayerCount];

  std::vector<Collider*> colliders;
  // What the pass looks at for each collider, gathered once per pass.
  struct Facts {
    const GameObject* body;
    int layer;
    bool trigger;
  };

  // Per-pass working storage, kept between passes.
  std::vector<PhysicsShape> shapes;
  std::vector<Facts> facts;
  std::vector<Bounds> boxes;
  std::vector<uint32_t> stamps;
  std::vector<Pair> found;
  std::vector<Pair> merged;
  BroadPhaseGrid grid;

  std::vector<Pair> overlaps;  // sorted by key
  std::vector<Event> events;
  bool dispatching = false;
  bool bodiesDirty = false;
};

}  // namespace platform
