/*
 * Keeps started coroutines in reusable slots and resumes them when their recorded wait is over.
 * Start runs a routine to its first wait; ResumeFrame and ResumeEndOfFrame then walk `order` and
 * pass the ready ones to Resume, which releases those that finished or were asked to stop. Release
 * frees the slot but leaves its index in `order` until Compact, so positions hold during a walk.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// Absorbs the rounding of summed float frame steps, so a 0.5 s wait resumes
// on the 30th frame at 60 fps and not the 31st.
constexpr double RoutineTimeEpsilon = 1e-5;
}  // namespace

// Slot 0 is a placeholder that is never handed out, so 0 can mean "no routine" in handles and in
// `executing`. The first scheduler becomes the current one; another created while it lives does
// not replace it.
RoutineScheduler::RoutineScheduler() : slots(1) {
  if (current == nullptr) current = this;
}

RoutineScheduler::~RoutineScheduler() {
  for (uint32_t index : order) {
    Slot& slot = slots[index];
    if (slot.handle) slot.handle.destroy();
  }
  if (current == this) current = nullptr;
}

// Takes the frame out of `routine`, whose destructor would otherwise destroy it. All bookkeeping
// precedes Resume because the routine may finish, stop itself or start others in its first run.
// The returned handle can therefore already be stale, which IsRunning tells.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t index;
  if (freeSlots.empty()) {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    index = freeSlots.back();
    freeSlots.pop_back();
  }
  Slot& slot = slots[index];
  slot.handle = h;
  slot.owner = &owner;
  slot.stopRequested = false;
  const RoutineHandle handle{index, slot.generation};
  h.promise().owner = &owner;
  h.promise().self = handle;
  order.push_back(index);
  ++owner.runningRoutines;
  ++running;
  Resume(index);
  return handle;
}

// A released slot has moved to a new generation, so handle {3, 1} fails once slot 3 is at
// generation 2. A routine with a pending stop already counts as ended.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.slot == 0 || handle.slot >= slots.size()) return false;
  const Slot& slot = slots[handle.slot];
  return slot.generation == handle.generation && slot.handle && !slot.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  if (handle.slot == executing) {
    // Cannot destroy a frame from inside itself; it is released when it suspends.
    slots[handle.slot].stopRequested = true;
    return;
  }
  Release(handle.slot);
}

void RoutineScheduler::StopAllFor(const Component& owner) {
  // The owner's own count spares the walk over all routines when it has none.
  if (owner.runningRoutines == 0) return;
  for (uint32_t index : order) {
    Slot& slot = slots[index];
    if (slot.owner == &owner && slot.handle && !slot.stopRequested) {
      if (index == executing) {
        slot.stopRequested = true;
      } else {
        Release(index);
      }
    }
  }
}

void RoutineScheduler::Release(uint32_t index) {
  Slot& slot = slots[index];
  if (!slot.handle) return;
  slot.handle.destroy();
  slot.handle = {};
  if (slot.owner != nullptr) --slot.owner->runningRoutines;
  slot.owner = nullptr;
  slot.stopRequested = false;
  ++slot.generation;
  // Skips 0 when the counter wraps, as that is the generation of a default handle.
  if (slot.generation == 0) slot.generation = 1;
  freeSlots.push_back(index);
  --running;
  releasedSinceCompact = true;
}

void RoutineScheduler::Resume(uint32_t index) {
  // Start can be called from a running routine, so resumes nest; the outer index is put back
  // afterwards.
  const uint32_t outer = executing;
  executing = index;
  Routine::Handle h = slots[index].handle;
  // Drops the finished wait, including any predicate pointer, whose target may be gone once the
  // coroutine moves on.
  h.promise().wait = RoutineWait{};
  h.resume();
  executing = outer;
  // The slot vector may have grown during resume; index it again.
  Slot& slot = slots[index];
  // A finished coroutine stays suspended at its final point, so its frame still has to be
  // destroyed here.
  if (slot.handle && (slot.handle.done() || slot.stopRequested)) Release(index);
}

bool RoutineScheduler::IsReady(const RoutineWait& wait) const {
  const int64_t frame = Time::frameCount();
  // Tested before the switch, so an Until predicate is not called in the frame that began the
  // wait.
  if (frame <= wait.frame) return false;  // every wait lasts at least one frame
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Seconds:
      // With resumeAt 2.5, a clock at 2.499995 is close enough: adding 0.00001 passes the
      // deadline.
      return Time::timeAsDouble() + RoutineTimeEpsilon >= wait.resumeAt;
    case RoutineWait::Kind::UnscaledSeconds:
      return Time::unscaledTimeAsDouble() + RoutineTimeEpsilon >= wait.resumeAt;
    case RoutineWait::Kind::EndOfFrame:
      // These waits belong to ResumeEndOfFrame; the frame phase never ends them.
      return false;
    case RoutineWait::Kind::Until:
      return wait.predicate == nullptr || (*wait.predicate)();
    case RoutineWait::Kind::Routine:
      // A stopped routine releases its waiter just as a finished one does.
      return !IsRunning(wait.awaited);
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  // Routines started during the pass are not visited: Start has already run them to their first
  // wait.
  const size_t count = order.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = order[i];
    Slot& slot = slots[index];
    if (!slot.handle || slot.stopRequested) continue;
    // An inactive owner pauses its routines here without ending them. Deadlines are absolute, so
    // one that passes meanwhile is met on the first pass after reactivation.
    if (slot.owner != nullptr && !slot.owner->IsActiveAndEnabled()) continue;
    // If a waiting routine stands earlier in `order` than the one it awaits, it goes on one frame
    // after that one ends in this pass.
    if (IsReady(slot.handle.promise().wait)) Resume(index);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!releasedSinceCompact) return;
  // Drop released slots, keeping start order.
  std::erase_if(order, [this](uint32_t index) { return !slots[index].handle; });
  releasedSinceCompact = false;
}

void RoutineScheduler::ResumeEndOfFrame() {
  const int64_t frame = Time::frameCount();
  const size_t count = order.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = order[i];
    Slot& slot = slots[index];
    if (!slot.handle || slot.stopRequested) continue;
    const RoutineWait& wait = slot.handle.promise().wait;
    // `<=` admits a wait begun in this very frame, which IsReady would refuse. A routine that
    // awaits EndOfFrame again after resuming is already behind the loop and waits for the next
    // call.
    if (wait.kind == RoutineWait::Kind::EndOfFrame && wait.frame <= frame) Resume(index);
  }
  Compact();
}

}  // namespace platform
