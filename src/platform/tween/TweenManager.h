#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenData.h"

namespace platform {

// Owns and advances every tween of an engine, in the engine's timer phase
// (after routines, before LateUpdate). Obtained with
// engine.GetModule<TweenManager>(); game code goes through Tweens and the
// Tween handles.
//
// Tweens live in a pool of slots with serial numbers: a dead tween's slot is
// reused by a later one, and a stale handle never reaches it. Dead tweens are
// released at the end of the tween phase, so the slot of a tween that dies
// inside a callback stays valid until the callback stack has unwound. A
// steady frame allocates nothing.
class TweenManager final : public EngineModule {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of the running engine, if one was created.
  static TweenManager* Current();

  // Living tweens that are not nested in a sequence.
  size_t ActiveCount() const;
  // Slots ever taken by the pool (a bound on storage, for leak checks).
  size_t PoolSize() const { return slotCount - 1; }

  // Advances every root tween by this frame's scaled or unscaled step.
  void Tick();

 private:
  friend class Tween;
  friend class Sequence;
  friend class Tweens;

  TweenData* Resolve(uint32_t slot, uint32_t serial);
  const TweenData* Resolve(uint32_t slot, uint32_t serial) const;
  uint32_t IndexOf(const TweenData& data) const;
  TweenData& Slot(uint32_t index) { return chunks[index / ChunkSize][index % ChunkSize]; }
  const TweenData& Slot(uint32_t index) const { return chunks[index / ChunkSize][index % ChunkSize]; }
  uint32_t NewSlot();
  uint32_t Create(TweenKind kind, float duration);
  uint32_t CreateForTransform(TweenKind kind, Transform& transform, float duration);
  Tween HandleOf(uint32_t index) const { return Tween(index, Slot(index).serial); }
  platform::Sequence SequenceHandleOf(uint32_t index) const { return platform::Sequence(index, Slot(index).serial); }

  // Playback.
  void Advance(uint32_t index, double step);
  void Goto(uint32_t index, double time, bool finish);
  bool Startup(uint32_t index);
  bool Apply(uint32_t index, int loop, double progress);
  bool GotoSequence(uint32_t index, int loop, double progress);
  bool MoveTimeline(uint32_t index, double to);
  void Rewind(uint32_t index);
  float EasedProgress(const TweenData& data, double progress) const;
  bool Invoke(uint32_t index, std::function<void()> TweenData::*action);
  bool LinkAllowsAdvance(uint32_t index);

  // Endings.
  void Finish(uint32_t index);
  void Kill(uint32_t index, bool complete);
  void Die(uint32_t index);
  void MarkDead(uint32_t index);
  void NotifyKilled(uint32_t index);
  void KillFromLifetime(uint32_t slot, uint32_t serial);
  int KillWhere(const std::function<bool(const TweenData&)>& matches, bool complete);

  // Settings that need the manager.
  void From(uint32_t index, bool relative);
  void Link(uint32_t index, Component& lifetimeHolder, Object& owner, TweenLinkKind kind, LinkBehaviour behaviour);
  void Unlink(TweenData& data);
  void AddToSequence(uint32_t sequence, const Tween& tween, double time, bool placeAtEnd);
  void AddCallbackToSequence(uint32_t sequence, std::function<void()> action, double time, bool placeAtEnd);
  bool CanBuild(uint32_t sequence) const;

  void Collect();
  void Release(uint32_t index);

  Engine& engine;
  Engine::HookId hook = 0;
  // Slots in fixed chunks: references survive growth inside callbacks, and
  // tweens made one after another sit side by side.
  static constexpr uint32_t ChunkSize = 256;
  std::vector<std::unique_ptr<TweenData[]>> chunks;
  uint32_t slotCount = 0;
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> active;  // root tweens in creation order
  std::vector<uint32_t> dying;   // scratch list of Collect
  bool collectNeeded = false;    // a tween died or joined a sequence since the last collection
};

}  // namespace platform
