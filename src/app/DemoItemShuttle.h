#pragma once

#include "items/Item.h"
#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

// Keeps one item hopping between two pads, to show a flight in progress.
class DemoItemShuttle : public VLBehaviour {
 public:
  platform::Ref<Item> item;
  platform::Ref<platform::Transform> padA;
  platform::Ref<platform::Transform> padB;

 protected:
  void Start() override { FlyTo(padB); }

 private:
  void FlyTo(const platform::Ref<platform::Transform>& pad);
};
