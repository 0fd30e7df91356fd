/*
 * Keeps the list of live colliders and turns their overlaps into enter and exit events. Each
 * trigger pass snapshots the colliders, finds candidate pairs through the grid, tests the exact
 * shapes and merges the sorted result with the previous overlaps. Differences go into one event
 * queue that Dispatch drains; unregistering a collider feeds the same queue. Pairs hold raw
 * pointers, so a collider must leave through Drop before it dies, while queued events hold Refs
 * that can turn up empty.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace platform {
namespace {

// Wraps any number into the 32 mask bits: 33 becomes 1. This works because LayerCount is a power
// of two.
int LayerIndex(int layer) { return layer & (Physics::LayerCount - 1); }

bool IsBody(const GameObject& object) {
  for (const auto& c : object.Components()) {
    // A disabled or destroyed component does not make its object a body.
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (dynamic_cast<const PhysicsBody*>(c.get()) != nullptr) return true;
    if (dynamic_cast<const CharacterMover*>(c.get()) != nullptr) return true;
  }
  return false;
}

void Deliver(GameObject& object, bool enter, Collider& other) {
  // Handlers may add components: index loop over the live list.
  const auto& list = object.Components();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (c->IsDestroyed()) continue;
    if (enter) {
      c->OnTriggerEnter(other);
    } else {
      c->OnTriggerExit(other);
    }
  }
}

}  // namespace

Physics::Physics(Engine& owner) : engine(owner) {
  std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
  hook = engine.AddHook(Engine::Phase::Triggers, [this] { RunTriggerPass(); });
}

Physics::~Physics() {
  engine.RemoveHook(hook);
  // Colliders that outlive the module must look unregistered, or their destructors would try to
  // leave a list that is gone.
  for (Collider* c : colliders) c->registryIndex = -1;
}

Physics& Physics::Get() { return Engine::Current()->GetModule<Physics>(); }

Physics* Physics::Find() {
  Engine* engine = Engine::Current();
  return engine == nullptr ? nullptr : engine->FindModule<Physics>();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  const int a = LayerIndex(layerA);
  const int b = LayerIndex(layerB);
  // Both rows change together, so LayersCollide gives the same answer in either argument order.
  if (ignore) {
    layerMasks[a] &= ~(1u << b);
    layerMasks[b] &= ~(1u << a);
  } else {
    layerMasks[a] |= 1u << b;
    layerMasks[b] |= 1u << a;
  }
}

bool Physics::LayersCollide(int layerA, int layerB) const {
  return (layerMasks[LayerIndex(layerA)] & (1u << LayerIndex(layerB))) != 0;
}

uint64_t Physics::PairKey(const Collider& a, const Collider& b) {
  const uint64_t sa = a.Slot();
  const uint64_t sb = b.Slot();
  // The smaller slot goes in the high half, so slots 7 and 3 give 3 << 32 | 7 whichever collider
  // comes first.
  return sa < sb ? (sa << 32 | sb) : (sb << 32 | sa);
}

void Physics::ResolveBody(Collider& collider) {
  GameObject& own = collider.gameObject();
  // Remembered so the trigger pass can notice that the object was given another parent.
  collider.bodyParent = own.Parent();
  for (GameObject* o = &own; o != nullptr; o = o->Parent()) {
    if (IsBody(*o)) {
      collider.body = Ref<GameObject>(o);
      return;
    }
  }
  // With no body at or above it, the object stands as its own body.
  collider.body = Ref<GameObject>(&own);
}

void Physics::Register(Collider& collider) {
  if (collider.registryIndex >= 0) return;
  collider.registryIndex = static_cast<int>(colliders.size());
  colliders.push_back(&collider);
  ResolveBody(collider);
}

void Physics::Forget(Collider& collider) { Drop(collider, false); }

void Physics::Drop(Collider& collider, bool sendExits) {
  if (collider.registryIndex < 0) return;
  const size_t index = static_cast<size_t>(collider.registryIndex);
  // The last collider fills the gap, so removal does not shift the rest but does change the list
  // order. When the collider is itself last, this writes its own index back, which is why -1 is
  // stored afterwards.
  colliders[index] = colliders.back();
  colliders[index]->registryIndex = static_cast<int>(index);
  colliders.pop_back();
  collider.registryIndex = -1;
  RemovePairsOf(collider, sendExits);
}

void Physics::Unregister(Collider& collider) {
  if (collider.registryIndex < 0) return;
  Drop(collider, true);
  // Exits go out right away, or, when called from a handler, later in the Dispatch loop already
  // running.
  Dispatch();
}

void Physics::RemovePairsOf(Collider& collider, bool sendExits) {
  std::erase_if(overlaps, [&](const Pair& p) {
    if (p.a != &collider && p.b != &collider) return false;
    // A pair whose enter was not yet announced vanishes silently, so no exit arrives without an
    // enter.
    if (sendExits && p.entered) events.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b), p.key, false});
    return true;
  });
}

Physics::Pair* Physics::FindPair(uint64_t key) {
  auto it =
      std::lower_bound(overlaps.begin(), overlaps.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != overlaps.end() && it->key == key ? &*it : nullptr;
}

bool Physics::AreOverlapping(const Collider& a, const Collider& b) const {
  const uint64_t key = PairKey(a, b);
  auto it =
      std::lower_bound(overlaps.begin(), overlaps.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != overlaps.end() && it->key == key;
}

void Physics::CollectSolids(const Bounds& area, int layer, const Collider* ignore, std::vector<Collider*>& out) const {
  for (Collider* c : colliders) {
    if (c->isTrigger() || c == ignore || !LayersCollide(layer, c->layer())) continue;
    // Takes bounds from the collider now rather than from the last pass, so movement since then
    // counts.
    if (c->bounds().Intersects(area)) out.push_back(c);
  }
}

void Physics::RunTriggerPass() {
  const size_t n = colliders.size();
  shapes.resize(n);
  boxes.resize(n);
  facts.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Collider& c = *colliders[i];
    GameObject* body = c.body.Get();
    // The body is looked up again when a body component was switched, the old body is gone or the
    // direct parent changed.
    if (bodiesDirty || body == nullptr || c.gameObject().Parent() != c.bodyParent) {
      ResolveBody(c);
      body = c.body.Get();
    }
    shapes[i] = c.WorldShape();
    boxes[i] = shapes[i].bounds();
    facts[i] = {body, c.layer(), c.isTrigger()};
  }
  bodiesDirty = false;
  grid.Build(boxes);
  stamps.assign(n, 0);
  found.clear();
  for (uint32_t i = 0; i < n; ++i) {
    const Facts& a = facts[i];
    if (!a.trigger) continue;
    const Bounds& box = boxes[i];
    grid.Query(box, [&](uint32_t j) {
      // The grid can repeat an index. A stamp of i + 1 marks j as seen by this query, and 0 stays
      // free for unseen, so the array needs no clearing between queries.
      if (j == i || stamps[j] == i + 1) return;
      stamps[j] = i + 1;
      const Facts& b = facts[j];
      if (b.trigger && j < i) return;  // that trigger's own query found the pair
      if (!box.Intersects(boxes[j]) || b.body == a.body || !LayersCollide(a.layer, b.layer)) return;
      if (!Overlaps(shapes[i], shapes[j])) return;
      found.push_back({PairKey(*colliders[i], *colliders[j]), colliders[i], colliders[j],
                       false});  // the trigger's side hears first
    });
  }
  std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

  // Merge with the previous overlaps: exits are queued now, enters behind them.
  merged.clear();
  size_t o = 0;
  size_t f = 0;
  // Both lists are sorted by key. Old keys 2, 5 against new keys 5, 9 queue an exit for 2, keep 5
  // and add 9.
  while (o < overlaps.size() || f < found.size()) {
    if (f == found.size() || (o < overlaps.size() && overlaps[o].key < found[f].key)) {
      const Pair& p = overlaps[o++];
      if (p.entered) events.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b), p.key, false});
    } else if (o == overlaps.size() || found[f].key < overlaps[o].key) {
      merged.push_back(found[f++]);
    } else {
      // The old record is kept because it carries the entered flag; the new one would announce the
      // overlap again.
      merged.push_back(overlaps[o++]);
      ++f;
    }
  }
  overlaps.swap(merged);
  for (const Pair& p : overlaps) {
    if (!p.entered) events.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b), p.key, true});
  }
  Dispatch();
}

void Physics::Dispatch() {
  // A nested call leaves its events to the outer loop, which rereads the queue size on every turn.
  if (dispatching) return;
  dispatching = true;
  for (size_t k = 0; k < events.size(); ++k) {
    const Event e = events[k];  // handlers may queue more events behind this one
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (a == nullptr || b == nullptr) continue;
    if (e.enter) {
      Pair* p = FindPair(e.key);
      if (p == nullptr || p->entered) continue;  // the overlap ended before it was announced
      // Set before sending, so a handler that disables one of the two colliders gets the matching
      // exit queued.
      p->entered = true;
    }
    Send(e.enter, *a, *b);
  }
  events.clear();
  dispatching = false;
}

void Physics::Send(bool enter, Collider& a, Collider& b) {
  GameObject& objectA = a.gameObject();
  GameObject& objectB = b.gameObject();
  // Bodies are fetched before any handler runs, so all deliveries below go by the same grouping.
  GameObject& bodyA = a.attachedBody();
  GameObject& bodyB = b.attachedBody();
  Deliver(objectA, enter, b);
  // An object that is its own body hears the event once.
  if (&bodyA != &objectA) Deliver(bodyA, enter, b);
  Deliver(objectB, enter, a);
  if (&bodyB != &objectB) Deliver(bodyB, enter, a);
}

}  // namespace platform
