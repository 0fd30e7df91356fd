#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Tamberlin {

// A four-legged animal of primitives: a round body, legs, a head with a
// muzzle, ears and a tail, shaped per animal by its look (a mane, spots, a
// shell, a long neck, flippers). The lion is about 0.8 units tall; facing +z,
// feet at the origin.
class QuadrupedModel {
 public:
  enum class Ears { Round, Pointed, Long, Tiny };
  enum class Tail { Tuft, Thin, Bushy, Flat, Stub };

  struct Look {
    platform::Color fur;
    platform::Color light;   // belly, muzzle and paws
    platform::Color accent;  // mane, tuft, spots, shell
    platform::Color nose;
    float scale = 1.0f;
    float bodyRadius = 0.21f;
    float bodyLength = 0.72f;
    float legLength = 0.26f;
    float legRadius = 0.065f;
    float neck = 0.0f;  // how far a neck lifts the head
    float head = 1.0f;  // head size
    float snout = 1.0f;
    float earSize = 1.0f;
    Ears ears = Ears::Round;
    Tail tail = Tail::Tuft;
    bool mane = false;
    bool spots = false;
    bool shell = false;
    bool flippers = false;
  };

  static Look Lion();
  static Look Cheetah();
  static Look Fennec();
  static Look BrownBear();
  static Look Hyena();
  static Look Tortoise();
  static Look Giraffe();
  static Look Hare();
  static Look SeaLion();
  static Look Beaver();
  static Look Otter();
  static Look PolarBear();

  // Adds the parts under `animal` (in a child "Model") and a quadruped
  // PoseRig on `animal`; returns the model root.
  static platform::GameObject& Build(platform::GameObject& animal, const Look& look);

 private:
  static void AddHead(platform::GameObject& head, const Look& look);
  static void AddTail(platform::GameObject& tail, const Look& look);
};

}  // namespace Tamberlin
