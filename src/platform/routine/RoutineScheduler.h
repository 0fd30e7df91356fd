#pragma once

#include <cstdint>
#include <vector>

#include "platform/routine/Routine.h"

namespace platform {

// Runs the timed routines of one engine. Routines live in slots with
// generations so a stale RoutineHandle never names a newer routine.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  static RoutineScheduler* Current() { return current; }

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllFor(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  // Resumes routines whose timed, frame and predicate waits are over.
  void ResumeFrame();
  // Resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame();

  size_t RunningCount() const { return running; }

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 1;
    bool stopRequested = false;
  };

  void Resume(uint32_t slotIndex);
  void Release(uint32_t slotIndex);
  bool IsReady(const RoutineWait& wait) const;
  void Compact();

  static inline RoutineScheduler* current = nullptr;
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> order;  // live slots in start order
  uint32_t executing = 0;      // slot of the routine running right now, 0 when none
  size_t running = 0;
  bool releasedSinceCompact = false;
};

}  // namespace platform
