#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "util/VLBehaviour.h"

namespace platform {
class Routine;
template <class T>
class Fields;
namespace ui {
class RectTransform;
}
}  // namespace platform

// Swarms of icons (coins, gifts) that burst out of a point and fly to a
// target on the screen. Positions are in canvas units (origin bottom-left);
// the spawner's own rectangle should cover the canvas so its children are
// placed in those units.
class FlyingObjectSwarmSpawner : public VLBehaviour {
 public:
  float spawnDuration = 2.0f;
  float preFlyWaitDuration = 2.0f;
  float flyingDuration = 1.0f;
  float randomSpawnRadius = 30.0f;
  float intermediateScale = 1.5f;
  float targetScale = 0.5f;
  platform::Ref<platform::ui::RectTransform> defaultSpawnPosition;

  static void Describe(platform::Fields<FlyingObjectSwarmSpawner>& f);

  // The shares of `value` carried by `loops` coins: each carries value / loops
  // and the last one the remainder too, so together they carry exactly `value`.
  static std::vector<int> SplitValue(int value, int loops);
  // The centre of a rectangle in canvas units.
  static platform::Vector2 CanvasPoint(const platform::ui::RectTransform& rect);

  // n icons at once; `done` runs when the swarm's time is up.
  void SpawnSwarm(const platform::Prefab& prefab, int swarmSize, platform::Vector2 start, platform::Vector2 target,
                  std::function<void()> done);
  void SpawnSingleObject(const platform::Prefab& prefab, platform::Vector2 start, platform::Vector2 target,
                         std::function<void()> done);
  // `loops` coins leaving `interval` apart, carrying `rewardValue` between
  // them; each arrival hands its share to `onArrive`; `done` after the last.
  void SpawnSwarm2(int rewardValue, const platform::Prefab& prefab, std::optional<platform::Vector2> spawnPosition,
                   int loops, std::function<void(int)> onArrive, platform::Vector2 target, float interval,
                   std::function<void()> done);
  void SpawnObjectCenteredAt(const platform::Prefab& prefab, platform::Vector2 spawn, platform::Vector2 target,
                             std::function<void()> onArrive, std::function<void()> done);
  int LiveObjectCount() const;

 protected:
  void OnDestroy() override;

 private:
  platform::Routine PacedSwarm(std::vector<int> shares, platform::Prefab prefab, platform::Vector2 origin,
                               std::function<void(int)> onArrive, platform::Vector2 target, float interval,
                               std::function<void()> done);
  platform::ui::RectTransform* Place(const platform::Prefab& prefab, platform::Vector2 at);
  platform::Vector2 RandomAround(platform::Vector2 centre) const;
};
