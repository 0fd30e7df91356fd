/*
 * Times item movement at two scales. The first benchmark measures single frames with 500 items
 * held in flight and reports allocations per frame. The second measures a whole round trip of 20
 * items between a pile and the hands, with the engine frames after each direction included, so its
 * time is per trip and not per frame.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "items/GridItemContainer.h"
#include "items/Item.h"
#include "items/ListItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using platform::Vector3;

namespace {

// A frame of a busy zone: 500 items hopping at once, half towards moving slots.
void BM_Frame_500ItemsInFlight(benchmark::State& state) {
  platform::Engine engine;
  platform::Transform& target = platform::GameObject::Create("target").transform();
  std::vector<Item*> items;
  for (int i = 0; i < 500; ++i) {
    Item& item = platform::GameObject::Create("item").AddComponent<Item>(ItemType::Grass);
    // Lays the items out 20 to a row: item 47 starts at x = 7, z = 2, and the 500 fill 25 rows.
    item.Transform().SetPosition(Vector3(static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)));
    items.push_back(&item);
  }
  // A duration this long keeps the items in the air for the whole run, so late iterations measure
  // the same load as early ones.
  const ItemMoveOption longFlight{.Duration = 1e6f};
  for (size_t i = 0; i < items.size(); ++i) {
    if (i % 2 == 0) {
      items[i]->MoveTo(target, longFlight);
    } else {
      items[i]->MoveToFixed(Vector3(0.0f, 1.0f, 0.0f), platform::math::Identity(), longFlight);
    }
  }
  // The first frame after the moves start is left out of both the timing and the allocation count.
  engine.Step();
  const int64_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    // Moves the end point of the even-numbered items' flights before each step; the odd ones fly
    // to a fixed point.
    target.Translate(Vector3(0.001f, 0.0f, 0.0f));
    engine.Step();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_Frame_500ItemsInFlight)->Unit(benchmark::kMicrosecond);

// One full exchange: 20 items from a grid pile into the hands and back, with
// the flights and the state publications that follow.
void BM_Exchange_20ItemsRoundTrip(benchmark::State& state) {
  platform::Engine engine;
  auto& pile = platform::GameObject::Create("pile").AddComponent<GridItemContainer>();
  pile.SetLayout(Vector3(0.5f, 0.3f, 0.5f), {2, 2}, 12);
  pile.Initialize(ContainerType::Source, ItemType::Any, 20);
  auto& hands = platform::GameObject::Create("hands").AddComponent<ListItemContainer>();
  std::vector<platform::Ref<platform::Transform>> slots;
  for (int i = 0; i < 20; ++i) {
    platform::GameObject& slot = platform::GameObject::Create("slot", &hands.Transform());
    slot.transform().SetLocalPosition(Vector3(0.0f, 0.3f * static_cast<float>(i), 0.0f));
    slots.emplace_back(slot.transform());
  }
  hands.SetItemSlots(slots);
  hands.Initialize(ContainerType::Both, ItemType::Any, 20);
  for (int i = 0; i < 20; ++i) pile.AddItem(&platform::GameObject::Create("item").AddComponent<Item>(ItemType::Fish));
  // Runs untimed frames after filling the pile, before the first exchange.
  for (int i = 0; i < 40; ++i) engine.Step();
  for (auto _ : state) {
    // Both loops test IsFull first, so no item is taken out of one container while the other has
    // no room for it. A failed RemoveItem ends the loop.
    Item* item = nullptr;
    while (!hands.IsFull() && pile.RemoveItem(item)) hands.AddItem(item);
    for (int i = 0; i < 31; ++i) engine.Step();
    while (!pile.IsFull() && hands.RemoveItem(ItemType::Any, item)) pile.AddItem(item);
    for (int i = 0; i < 31; ++i) engine.Step();
  }
}
BENCHMARK(BM_Exchange_20ItemsRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
