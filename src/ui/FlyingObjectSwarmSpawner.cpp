/*
 * Spawns icons as children of this object, moves them to a target with tween sequences and
 * destroys them on arrival. Place creates an icon and sets its canvas position, and
 * FlyingObjectSwarmMove builds the position tweens that the sequences chain. SpawnSwarm releases
 * its icons together, while SpawnSwarm2 splits a reward into shares and lets the PacedSwarm
 * routine send one coin per share through SpawnObjectCenteredAt. Callbacks hold Refs to the icons
 * because an object can disappear before its sequence ends.
 */
#include "ui/FlyingObjectSwarmSpawner.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

// Tweens anchoredPosition from wherever the icon is to the given point. The Ref makes a late step
// harmless: with the icon gone it reads (0, 0) and writes nothing.
platform::Tween FlyingObjectSwarmMove(platform::ui::RectTransform& rect, platform::Vector2 to, float duration,
                                      platform::Ease ease) {
  platform::Ref<platform::ui::RectTransform> moving(rect);
  return platform::Tweens::To<platform::Vector2>([moving] { return moving ? moving->anchoredPosition() : platform::Vector2(0.0f); },
                                                 [moving](platform::Vector2 v) {
                                                   if (moving) moving->SetAnchoredPosition(v);
                                                 },
                                                 to, duration)
      .SetEase(ease)
      .SetTarget(rect.transform());
}

}  // namespace

void FlyingObjectSwarmSpawner::Describe(platform::Fields<FlyingObjectSwarmSpawner>& f) {
  f.Add("spawnDuration", &FlyingObjectSwarmSpawner::spawnDuration)
      .Add("preFlyWaitDuration", &FlyingObjectSwarmSpawner::preFlyWaitDuration)
      .Add("flyingDuration", &FlyingObjectSwarmSpawner::flyingDuration)
      .Add("randomSpawnRadius", &FlyingObjectSwarmSpawner::randomSpawnRadius)
      .Add("intermediateScale", &FlyingObjectSwarmSpawner::intermediateScale)
      .Add("targetScale", &FlyingObjectSwarmSpawner::targetScale)
      .Add("defaultSpawnPosition", &FlyingObjectSwarmSpawner::defaultSpawnPosition);
}

// Integer division leaves a remainder, which goes to the last share: 17 over 5 gives 3, 3, 3, 3,
// 5, and 3 over 5 gives 0, 0, 0, 0, 3. A negative value also adds up, as -7 over 2 gives -3, -4.
// The early return keeps a loop count of zero away from the division.
std::vector<int> FlyingObjectSwarmSpawner::SplitValue(int value, int loops) {
  if (loops <= 0) return {};
  std::vector<int> shares(static_cast<size_t>(loops), value / loops);
  shares.back() += value % loops;
  return shares;
}

platform::Vector2 FlyingObjectSwarmSpawner::CanvasPoint(const platform::ui::RectTransform& rect) {
  // Pending layout changes are applied first; otherwise the rectangle could still have its old
  // position or size.
  if (platform::ui::UiSystem* ui = platform::ui::UiSystem::Current()) ui->UpdateLayout();
  return rect.CanvasRect().center();
}

platform::ui::RectTransform* FlyingObjectSwarmSpawner::Place(const platform::Prefab& prefab, platform::Vector2 at) {
  platform::GameObject* object = platform::Instantiate(prefab, &transform());
  if (object == nullptr) return nullptr;
  platform::ui::RectTransform& rect = platform::ui::RectTransform::Of(*object);
  // Both anchors at the parent's bottom-left corner make anchoredPosition a plain offset from that
  // corner, which equals canvas units when the spawner covers the canvas. The centred pivot then
  // puts the middle of the icon on the point.
  rect.SetAnchors(platform::Vector2(0.0f), platform::Vector2(0.0f));
  rect.SetPivot(platform::Vector2(0.5f));
  rect.SetAnchoredPosition(at);
  object->SetActive(true);
  return &rect;
}

platform::Vector2 FlyingObjectSwarmSpawner::RandomAround(platform::Vector2 centre) const {
  // Uniform over the disc.
  const float angle = platform::Random::Range(0.0f, 6.2831853f);
  // The square root evens out the density. Half the radius encloses a quarter of the area, and a
  // draw of 0.25 gives exactly half: 15 with a radius of 30. Without it the icons would crowd
  // around the centre.
  const float distance = randomSpawnRadius * std::sqrt(platform::Random::Range(0.0f, 1.0f));
  return centre + platform::Vector2(std::cos(angle), std::sin(angle)) * distance;
}

// Each icon gets two parallel sequences, one for position and one for scale, with the same three
// stages: spread out, wait, fly. With the default durations of 2, 2 and 1 seconds an icon lives
// for 5 seconds.
void FlyingObjectSwarmSpawner::SpawnSwarm(const platform::Prefab& prefab, int swarmSize, platform::Vector2 start,
                                          platform::Vector2 target, std::function<void()> done) {
  for (int i = 0; i < swarmSize; ++i) {
    platform::ui::RectTransform* icon = Place(prefab, start);
    // Instantiation failed, and the same prefab would fail again, so the loop stops. The done call
    // below is still scheduled.
    if (icon == nullptr) break;
    platform::Ref<platform::GameObject> object(icon->gameObject());
    // Counts finished sequences. The counter is shared because finishOne is copied into both, and
    // the second to end destroys the icon, so neither loses its target early.
    auto ended = std::make_shared<int>(0);
    const auto finishOne = [object, ended] {
      if (++*ended == 2 && object) platform::Destroy(*object);
    };
    platform::Tweens::Sequence()
        .Append(FlyingObjectSwarmMove(*icon, RandomAround(start), spawnDuration, platform::Ease::OutCubic))
        .AppendInterval(preFlyWaitDuration)
        .Append(FlyingObjectSwarmMove(*icon, target, flyingDuration, platform::Ease::InQuint))
        .AppendCallback(finishOne)
        .SetLink(*this);
    platform::Tweens::Sequence()
        .Append(platform::Tweens::Scale(icon->transform(), intermediateScale, spawnDuration))
        .AppendInterval(preFlyWaitDuration)
        .Append(platform::Tweens::Scale(icon->transform(), targetScale, flyingDuration).SetEase(platform::Ease::InQuint))
        .AppendCallback(finishOne)
        .SetLink(*this);
  }
  // Timed by the clock rather than by the icons, so done runs once, and also when the swarm size
  // is zero.
  if (done) platform::Tweens::DelayedCall(*this, spawnDuration + preFlyWaitDuration + flyingDuration, std::move(done));
}

// Grows one icon to three times its size over spawnDuration, then flies it to the target over
// flyingDuration, 3 seconds in all by default. If the icon cannot be created, done runs
// immediately.
void FlyingObjectSwarmSpawner::SpawnSingleObject(const platform::Prefab& prefab, platform::Vector2 start,
                                                 platform::Vector2 target, std::function<void()> done) {
  platform::ui::RectTransform* icon = Place(prefab, start);
  if (icon == nullptr) {
    if (done) done();
    return;
  }
  platform::Ref<platform::GameObject> object(icon->gameObject());
  platform::Tweens::Sequence()
      .Append(platform::Tweens::Scale(icon->transform(), 3.0f, spawnDuration))
      .Append(FlyingObjectSwarmMove(*icon, target, flyingDuration, platform::Ease::OutCubic))
      .AppendCallback([object, done = std::move(done)] {
        if (object) platform::Destroy(*object);
        if (done) done();
      })
      .SetLink(*this);
}

// The origin is the given position, else the centre of defaultSpawnPosition, else (0, 0).
void FlyingObjectSwarmSpawner::SpawnSwarm2(int rewardValue, const platform::Prefab& prefab,
                                           std::optional<platform::Vector2> spawnPosition, int loops,
                                           std::function<void(int)> onArrive, platform::Vector2 target,
                                           float interval, std::function<void()> done) {
  platform::Vector2 origin = spawnPosition.value_or(platform::Vector2(0.0f));
  if (!spawnPosition) {
    if (const platform::ui::RectTransform* point = defaultSpawnPosition.Get()) origin = CanvasPoint(*point);
  }
  StartRoutine(PacedSwarm(SplitValue(rewardValue, loops), prefab, origin, std::move(onArrive), target, interval,
                          std::move(done)));
}

// The parameters are taken by value on purpose: the coroutine goes on after SpawnSwarm2 has
// returned, and references to the caller's arguments would dangle at the first wait.
platform::Routine FlyingObjectSwarmSpawner::PacedSwarm(std::vector<int> shares, platform::Prefab prefab,
                                                       platform::Vector2 origin, std::function<void(int)> onArrive,
                                                       platform::Vector2 target, float interval,
                                                       std::function<void()> done) {
  for (size_t i = 0; i < shares.size(); ++i) {
    const int share = shares[i];
    const bool last = i + 1 == shares.size();
    // Only the last coin receives done. Coins take equal time, so with a non-negative interval the
    // last to leave is also the last to arrive. The share is copied into the lambda because the
    // loop moves on before the coin lands.
    SpawnObjectCenteredAt(
        prefab, origin, target,
        [onArrive, share] {
          if (onArrive) onArrive(share);
        },
        last ? done : std::function<void()>());
    co_await platform::Wait(interval);
  }
}

// The coin reaches the target after 0.5 + 0.1 + 0.3 = 0.9 seconds and onArrive runs there. It then
// shrinks for 0.1 seconds, is destroyed, and done follows. These times are fixed and do not use
// the duration fields.
void FlyingObjectSwarmSpawner::SpawnObjectCenteredAt(const platform::Prefab& prefab, platform::Vector2 spawn,
                                                     platform::Vector2 target, std::function<void()> onArrive,
                                                     std::function<void()> done) {
  platform::ui::RectTransform* coin = Place(prefab, spawn);
  if (coin == nullptr) {
    // Nothing to show: the share still arrives.
    if (onArrive) onArrive();
    if (done) done();
    return;
  }
  platform::Ref<platform::GameObject> object(coin->gameObject());
  platform::Transform& t = coin->transform();
  t.SetLocalScale(platform::Vector3(0.0f));
  // Runs beside the sequence and ends at 0.3 seconds, well before the shrink begins at 0.9, so the
  // two scale tweens do not overlap.
  platform::Tweens::Scale(t, 1.0f, 0.3f).SetEase(platform::Ease::OutExpo).SetLink(*this);
  platform::Tweens::Sequence()
      .Append(FlyingObjectSwarmMove(*coin, RandomAround(spawn), 0.5f, platform::Ease::OutExpo))
      .AppendInterval(0.1f)
      .Append(FlyingObjectSwarmMove(*coin, target, 0.3f, platform::Ease::InExpo))
      .AppendCallback(std::move(onArrive))
      .Append(platform::Tweens::Scale(t, 0.0f, 0.1f))
      .AppendCallback([object, done = std::move(done)] {
        if (object) platform::Destroy(*object);
        if (done) done();
      })
      .SetLink(*this);
}

int FlyingObjectSwarmSpawner::LiveObjectCount() const {
  int live = 0;
  const platform::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    // A destroyed icon can remain among the children until its queued destruction is carried out,
    // so it is left out of the count.
    if (!t.GetChild(i).gameObject().IsDestroyQueued()) ++live;
  }
  return live;
}

// Stops the tweens and delayed calls tied to this spawner, so their callbacks do not fire after it
// is gone.
void FlyingObjectSwarmSpawner::OnDestroy() { platform::Tweens::KillOwnedBy(*this); }
