#include "items/Item.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectPool.h"
#include "platform/tween/Tweens.h"

using platform::Quaternion;
using platform::Vector3;

namespace {
// Absorbs the rounding of summed frame steps, so a 0.5 s flight at 60 fps
// lands on its 30th frame and not the 31st.
constexpr double TimeEpsilon = 1e-5;

// Normalised linear interpolation the short way round.
Quaternion Nlerp(const Quaternion& from, Quaternion to, float t) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}
}  // namespace

void Item::Initialize(bool pooled) {
  isPooled = pooled;
  // A pooled item vanishes and flies all its long life: room for its tween
  // links now, while it is being made or taken, not on its first meal.
  if (pooled) GetLifetime().Reserve(2);
}

Item* Item::TakeFromPool(const platform::Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                         platform::Transform* parent) {
  platform::ObjectPool& pool = platform::ObjectPools::Get(PoolName);
  platform::GameObject* object = pool.Spawn(prefab, position, rotation, parent);
  if (object == nullptr) return nullptr;
  auto* item = object->GetComponent<Item>();
  if (item == nullptr) {
    platform::Log::Error("prefab '" + prefab.name() + "' has no Item to take from the pool");
    pool.Despawn(*object);
    return nullptr;
  }
  item->Initialize(true);
  return item;
}

void Item::SetParentTransform(platform::Transform* parent, bool resetItemTransform) {
  platform::Transform& self = Transform();
  self.SetParent(parent, true);
  if (resetItemTransform) {
    self.SetLocalPosition(Vector3(0.0f));
    self.SetLocalRotation(platform::math::Identity());
  }
}

void Item::SetVisibility(bool visible) { gameObject().SetActive(visible); }

void Item::DestroyItem(bool useVanishAnimation) {
  if (!useVanishAnimation) {
    DestroyItemCore();
    return;
  }
  // A second call restarts the vanish rather than destroying twice.
  platform::Tweens::Kill(Transform());
  platform::Tweens::Scale(Transform(), 0.0f, VanishDuration).SetLink(*this).OnComplete([this] { DestroyItemCore(); });
}

void Item::DestroyItemCore() {
  StopMove();
  if (isPooled) {
    // A vanished or mid-flight bundle must come back out at its normal size.
    Transform().SetLocalScale(Vector3(1.0f));
    platform::ObjectPools::Get(PoolName).Despawn(gameObject());
  } else {
    platform::Destroy(gameObject());
  }
}

void Item::OnDisable() {
  // Hidden, pooled or destroyed: nothing may keep animating it, and a vanish
  // stopped this way never destroys it.
  platform::Tweens::Kill(Transform());
}

void Item::MoveTo(platform::Transform& target, const ItemMoveOption& option, std::function<void()> done) {
  StartFlight(FlightTarget{platform::Ref<platform::Transform>(target), true, target.position(), target.rotation()},
              option, std::move(done));
}

void Item::MoveToFixed(const Vector3& position, const Quaternion& rotation, const ItemMoveOption& option,
                       std::function<void()> done) {
  StartFlight(FlightTarget{nullptr, false, position, rotation}, option, std::move(done));
}

void Item::StopMove() {
  if (moveRoutine) StopRoutine(moveRoutine);
  moveRoutine = {};
}

void Item::StartFlight(FlightTarget target, const ItemMoveOption& option, std::function<void()> done) {
  StopMove();
  const uint32_t serial = ++flightSerial;
  if (!IsActiveAndEnabled()) {
    // A hidden item cannot be seen flying and cannot run routines: it arrives
    // at once, so whoever waits for the landing still hears of it.
    Land(target);
    FinishFlight(option, done, serial);
    return;
  }
  const platform::RoutineHandle handle = StartRoutine(Flight(std::move(target), option, std::move(done), serial));
  // The flight may have landed already, and its callback started a newer one.
  if (serial == flightSerial) moveRoutine = handle;
}

platform::Routine Item::Flight(FlightTarget target, ItemMoveOption option, std::function<void()> done,
                               uint32_t serial) {
  if (option.Delay > 0.0f) co_await platform::Wait(option.Delay);
  if (option.Duration > 0.0f) {
    const float jumpHeight =
        option.Jump ? (option.JumpHeight > 0.0f ? option.JumpHeight : ItemMoveOption::DefaultJumpHeight) : 0.0f;
    platform::Transform& self = Transform();
    if (target.attach || !option.DontReparent) self.SetParent(nullptr, true);
    const Vector3 start = self.position();
    const Quaternion startRotation = self.rotation();
    const double end = platform::Time::timeAsDouble() + option.Duration;
    for (double now = platform::Time::timeAsDouble(); now + TimeEpsilon < end; now = platform::Time::timeAsDouble()) {
      const float t = 1.0f - static_cast<float>((end - now) / option.Duration);
      const float h = 4.0f * (t - t * t);
      if (const platform::Transform* follow = target.follow.Get()) {
        target.position = follow->position();
        target.rotation = follow->rotation();
      }
      const Vector3& to = target.position;
      self.SetPosition(Vector3(start.x + t * (to.x - start.x), start.y + t * (to.y - start.y) + h * jumpHeight,
                               start.z + t * (to.z - start.z)));
      self.SetRotation(Nlerp(startRotation, target.rotation, t));
      self.SetLocalScale(Vector3(1.0f + 0.1f * h));
      co_await platform::NextFrame();
    }
  }
  Land(target);
  FinishFlight(option, done, serial);
}

void Item::Land(FlightTarget& target) {
  platform::Transform& self = Transform();
  platform::Transform* follow = target.follow.Get();
  if (target.attach && follow != nullptr) {
    self.SetParent(follow, false);
    self.SetLocalPosition(Vector3(0.0f));
    self.SetLocalRotation(platform::math::Identity());
  } else {
    // A fixed pose, or a target destroyed during the flight: its last pose.
    if (follow != nullptr) {
      target.position = follow->position();
      target.rotation = follow->rotation();
    }
    self.SetPosition(target.position);
    self.SetRotation(target.rotation);
  }
  self.SetLocalScale(Vector3(1.0f));
}

bool Item::FinishFlight(const ItemMoveOption& option, const std::function<void()>& done, uint32_t serial) {
  if (done) done();
  if (serial != flightSerial) return false;
  moveRoutine = {};
  if (option.DestroyAfterMove) DestroyItem(false);
  return true;
}

void Item::Describe(platform::Fields<Item>& f) { f.Add("type", &Item::type); }
