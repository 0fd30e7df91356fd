#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

class DeliveryTruckConfig;
class TweenSequenceExecutor;
namespace platform {
template <class T>
class Fields;
}

// The truck that restocks the storages: it appears at the first stop of the
// zone's route, turns towards and drives to each next stop, refills the open
// storages of that stop, and is removed half a second after the last one.
class DeliveryTruck : public VLBehaviour {
 public:
  static constexpr float TurnSpeed = 240.0f;  // degrees per second
  static constexpr float DriveSpeed = 8.0f;   // units per second
  static constexpr float LeaveDelay = 0.5f;

  DeliveryTruck();
  ~DeliveryTruck() override;

  // The route it drives; the hub's when not set before its first frame.
  platform::Ref<DeliveryTruckConfig> truckConfig;
  // Stops reached so far (0 until it has driven to stop 1).
  int ReachedStopIndex() const { return reachedStop; }
  // Goods it put on shelves so far.
  int DeliveredItemCount() const { return delivered; }

  static void Describe(platform::Fields<DeliveryTruck>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FillStoragesAt(int stopIndex);
  void Leave();

  std::unique_ptr<TweenSequenceExecutor> sequenceExecutor;
  int reachedStop = 0;
  int delivered = 0;
};
