/*
 * Builds many four-legged animals from one parametric body. A species function returns a Look
 * holding colours, proportions and feature choices, and Build turns it into pivots and primitives,
 * calling AddHead and AddTail for the parts that vary most. Build then binds the pivots to a
 * PoseRig and adds a shadow. Lengths in a Look are in model units, before its overall scale is
 * applied to the Model child. The rig and shadow sit on the animal itself, outside that scale, so
 * their sizes are multiplied by it separately.
 */
#include "agents/models/QuadrupedModel.h"

#include "agents/models/ModelParts.h"
#include "platform/anim/PoseRig.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"

namespace Tamberlin {

using platform::Color;
using platform::GameObject;
using platform::Hex;
using platform::PrimitiveShape;
using platform::Vector3;

namespace {

// Eye colour shared by all species; it is not part of Look.
const Color QuadrupedDark = Hex(0x2b2020);

}  // namespace

// Sets colours and the mane only. The proportions, ears and tail stay at Look's defaults, so
// changing those defaults reshapes this animal.
QuadrupedModel::Look QuadrupedModel::Lion() {
  Look look;
  look.fur = Hex(0xe7ad55);
  look.light = Hex(0xf7dca4);
  look.accent = Hex(0xa9542a);
  look.nose = Hex(0x6b3b2a);
  look.mane = true;
  return look;
}

// Starts from Lion, so the mane must be switched off again here, and any field later added to Lion
// carries over unless overridden.
QuadrupedModel::Look QuadrupedModel::Cheetah() {
  Look look = Lion();
  look.fur = Hex(0xf0c060);
  look.light = Hex(0xfbeccb);
  look.accent = Hex(0x3a2a1e);
  look.nose = Hex(0x2a1e18);
  look.mane = false;
  look.spots = true;
  look.tail = Tail::Thin;
  look.bodyRadius = 0.17f;
  look.bodyLength = 0.8f;
  look.legLength = 0.34f;
  look.legRadius = 0.05f;
  look.head = 0.85f;
  look.snout = 0.8f;
  look.earSize = 0.8f;
  return look;
}

// An earSize of 2 doubles the pointed cone to 0.11 by 0.24, before the 0.7 overall scale shrinks
// it with the rest.
QuadrupedModel::Look QuadrupedModel::Fennec() {
  Look look;
  look.fur = Hex(0xf2cf98);
  look.light = Hex(0xfff4e0);
  look.accent = Hex(0xd99a5b);
  look.nose = Hex(0x2a1e18);
  look.scale = 0.7f;
  look.bodyRadius = 0.17f;
  look.bodyLength = 0.5f;
  look.legLength = 0.2f;
  look.legRadius = 0.045f;
  look.ears = Ears::Pointed;
  look.earSize = 2.0f;
  look.tail = Tail::Bushy;
  look.snout = 1.3f;
  return look;
}

QuadrupedModel::Look QuadrupedModel::BrownBear() {
  Look look;
  look.fur = Hex(0x8a5a36);
  look.light = Hex(0xc49a6c);
  look.accent = Hex(0x6a4226);
  look.nose = Hex(0x2a1e18);
  look.scale = 1.25f;
  look.bodyRadius = 0.27f;
  look.bodyLength = 0.66f;
  look.legLength = 0.24f;
  look.legRadius = 0.09f;
  look.head = 1.1f;
  look.tail = Tail::Stub;
  return look;
}

// Body length is not set and comes from Look's default. The accent colours both the spots and the
// bushy tail.
QuadrupedModel::Look QuadrupedModel::Hyena() {
  Look look;
  look.fur = Hex(0xb8a07a);
  look.light = Hex(0xd9c8a5);
  look.accent = Hex(0x4a3a2c);
  look.nose = Hex(0x1e1814);
  look.spots = true;
  look.mane = false;
  look.bodyRadius = 0.19f;
  look.legLength = 0.3f;
  look.legRadius = 0.055f;
  look.snout = 1.2f;
  look.earSize = 1.2f;
  look.tail = Tail::Bushy;
  return look;
}

// The accent serves as shell colour here, and also colours the tiny ears.
QuadrupedModel::Look QuadrupedModel::Tortoise() {
  Look look;
  look.fur = Hex(0x9cae6a);
  look.light = Hex(0xc8d49a);
  look.accent = Hex(0x6b5a32);
  look.nose = Hex(0x2a2a1e);
  look.scale = 0.8f;
  look.bodyRadius = 0.2f;
  look.bodyLength = 0.5f;
  look.legLength = 0.12f;
  look.legRadius = 0.075f;
  look.head = 0.7f;
  look.ears = Ears::Tiny;
  look.tail = Tail::Stub;
  look.shell = true;
  return look;
}

// The neck length lifts the head pivot: 0.6 + 0.1 for the body plus 0.16 + 0.75 gives 1.61, or
// about 1.85 after the 1.15 scale.
QuadrupedModel::Look QuadrupedModel::Giraffe() {
  Look look;
  look.fur = Hex(0xf2c46a);
  look.light = Hex(0xfbe7bd);
  look.accent = Hex(0xa8602e);
  look.nose = Hex(0x5a3a22);
  look.scale = 1.15f;
  look.bodyRadius = 0.2f;
  look.bodyLength = 0.6f;
  look.legLength = 0.6f;
  look.legRadius = 0.05f;
  look.neck = 0.75f;
  look.head = 0.8f;
  look.snout = 1.3f;
  look.ears = Ears::Pointed;
  look.tail = Tail::Thin;
  look.spots = true;
  return look;
}

QuadrupedModel::Look QuadrupedModel::Hare() {
  Look look;
  look.fur = Hex(0xb79a7a);
  look.light = Hex(0xf1e6d8);
  look.accent = Hex(0xf1e6d8);
  look.nose = Hex(0xd98a8a);
  look.scale = 0.55f;
  look.bodyRadius = 0.2f;
  look.bodyLength = 0.42f;
  look.legLength = 0.18f;
  look.ears = Ears::Long;
  look.earSize = 1.3f;
  look.tail = Tail::Stub;
  look.snout = 0.7f;
  return look;
}

// Flippers replace the legs, but legLength still matters: it sets the body's height at 0.1 + 0.1 =
// 0.2 before scaling.
QuadrupedModel::Look QuadrupedModel::SeaLion() {
  Look look;
  look.fur = Hex(0x6e5a4a);
  look.light = Hex(0x9a8470);
  look.accent = Hex(0x4a3c30);
  look.nose = Hex(0x1e1814);
  look.scale = 1.05f;
  look.bodyRadius = 0.22f;
  look.bodyLength = 0.8f;
  look.legLength = 0.1f;
  look.neck = 0.2f;
  look.head = 0.85f;
  look.ears = Ears::Tiny;
  look.tail = Tail::Stub;
  look.flippers = true;
  return look;
}

QuadrupedModel::Look QuadrupedModel::Beaver() {
  Look look;
  look.fur = Hex(0x7a4e2e);
  look.light = Hex(0xb0845a);
  look.accent = Hex(0x3a2c24);
  look.nose = Hex(0x1e1814);
  look.scale = 0.75f;
  look.bodyRadius = 0.23f;
  look.bodyLength = 0.5f;
  look.legLength = 0.14f;
  look.head = 0.95f;
  look.ears = Ears::Tiny;
  look.tail = Tail::Flat;
  return look;
}

QuadrupedModel::Look QuadrupedModel::Otter() {
  Look look;
  look.fur = Hex(0x5e3f2a);
  look.light = Hex(0xd8c0a0);
  look.accent = Hex(0x4a3020);
  look.nose = Hex(0x1e1814);
  look.scale = 0.8f;
  look.bodyRadius = 0.14f;
  look.bodyLength = 0.8f;
  look.legLength = 0.13f;
  look.legRadius = 0.05f;
  look.head = 0.75f;
  look.ears = Ears::Tiny;
  look.tail = Tail::Thin;
  return look;
}

// Takes its proportions, stub tail and nose colour from BrownBear, so edits there change this
// animal too.
QuadrupedModel::Look QuadrupedModel::PolarBear() {
  Look look = BrownBear();
  look.fur = Hex(0xf4f1e6);
  look.light = Hex(0xffffff);
  look.accent = Hex(0xdcd6c4);
  look.scale = 1.35f;
  look.snout = 1.2f;
  return look;
}

platform::GameObject& QuadrupedModel::Build(GameObject& animal, const Look& look) {
  GameObject& model = ModelParts::Pivot(animal, "Model", Vector3(0.0f));
  // Scaling about the origin keeps the feet on the ground, and lets everything below work in
  // unscaled units.
  model.transform().SetLocalScale(Vector3(look.scale));
  const float r = look.bodyRadius;
  const float len = look.bodyLength;
  // Leg pivots sit 0.04 above the leg's length, so the cylinder stops 0.04 short of the ground and
  // the paw fills the gap.
  const float legTop = look.legLength + 0.04f;

  GameObject& body = ModelParts::Pivot(model, "Body", Vector3(0.0f, look.legLength + 0.1f, 0.0f));
  ModelParts::Part(body, "Torso", PrimitiveShape::Capsule(r, len), look.fur, Vector3(0.0f, 0.02f, -0.02f),
                   Vector3(90.0f, 0.0f, 0.0f));
  ModelParts::Part(body, "Belly", PrimitiveShape::Sphere(r * 0.8f), look.light, Vector3(0.0f, -r * 0.3f, 0.04f),
                   Vector3(0.0f), Vector3(1.0f, 0.7f, len / 0.48f));
  if (look.spots) {
    // These offsets are laid out for a body of radius 0.2 and length 0.72, and are stretched to
    // fit others. With radius 0.17 and length 0.8, the first spot moves to about (0.085, 0.136,
    // 0.167).
    const Vector3 spots[] = {{0.1f, 0.16f, 0.15f},  {-0.12f, 0.12f, -0.05f}, {0.06f, 0.19f, -0.2f},
                             {-0.05f, 0.2f, 0.05f}, {0.13f, 0.08f, -0.15f},  {-0.1f, 0.15f, 0.22f}};
    for (const Vector3& s : spots) {
      ModelParts::Part(body, "Spot", PrimitiveShape::Sphere(0.045f, 8, 5).Faceted(), look.accent,
                       Vector3(s.x * r / 0.2f, s.y * r / 0.2f, s.z * len / 0.72f), Vector3(0.0f),
                       Vector3(1.0f, 0.45f, 1.0f));
    }
  }
  if (look.shell) {
    // The sphere is 2.9 * r across, so this z factor makes it len + 2 * r long. For r = 0.2 and
    // len = 0.5 that is 0.58 * 1.55 = 0.9. The rim repeats the radius and factor, and must change
    // with the shell to keep matching its outline.
    ModelParts::Part(body, "Shell", PrimitiveShape::Sphere(r * 1.45f, 10, 6).Faceted(), look.accent,
                     Vector3(0.0f, 0.04f, -0.02f), Vector3(0.0f), Vector3(1.0f, 0.7f, (len + 2.0f * r) / (2.9f * r)));
    ModelParts::Part(body, "Rim", PrimitiveShape::Cylinder(r * 1.45f, 0.05f, 12), look.light,
                     Vector3(0.0f, -0.04f, -0.02f), Vector3(0.0f), Vector3(1.0f, 1.0f, (len + 2.0f * r) / (2.9f * r)));
  }

  // Front pair at +z, back pair at -z; the rig's LegLeft/LegRight are the front ones.
  GameObject* legs[4];
  const char* names[4] = {"LegLeft", "LegRight", "LegBackLeft", "LegBackRight"};
  for (int i = 0; i < 4; ++i) {
    // Placement follows the body: r = 0.2 and len = 0.72 give x = 0.12 either side, with z near
    // 0.20 in front and -0.22 behind. Even indices are left, the first two front.
    const float x = (i % 2 == 0 ? -0.6f : 0.6f) * r;
    const float z = i < 2 ? len * 0.28f : -len * 0.31f;
    GameObject& leg = ModelParts::Pivot(model, names[i], Vector3(x, legTop, z));
    // The flipper's x offset adds to the pivot's, putting its centre at 1.8 times the pivot's x.
    // Subtracting legTop brings it down to 0.03 above the ground.
    if (look.flippers) {
      // Flippers lie flat and splay out.
      ModelParts::Part(leg, "Flipper", PrimitiveShape::RoundedBox(Vector3(0.12f, 0.04f, 0.26f), 0.02f), look.accent,
                       Vector3(x * 0.8f, -legTop + 0.03f, i < 2 ? 0.05f : -0.1f),
                       Vector3(0.0f, x < 0.0f ? -30.0f : 30.0f, 0.0f));
    } else {
      ModelParts::Part(leg, "Leg", PrimitiveShape::Cylinder(look.legRadius, look.legLength, 8), look.fur,
                       Vector3(0.0f, -look.legLength * 0.5f, 0.0f));
      // The paw rests on the ground whatever the leg's thickness.
      const float paw = look.legRadius * 1.25f;
      // The sphere is flattened to 0.7 of its radius, and its centre is placed at that same
      // height. A legRadius of 0.05 gives a paw of 0.0625, centred 0.044 up with its underside at
      // zero.
      ModelParts::Part(leg, "Paw", PrimitiveShape::Sphere(paw, 8, 6), look.light,
                       Vector3(0.0f, paw * 0.7f - legTop, 0.02f), Vector3(0.0f), Vector3(1.0f, 0.7f, 1.2f));
    }
    legs[i] = &leg;
  }

  const Vector3 neckBase(0.0f, 0.1f, len * 0.5f - 0.06f);
  if (look.neck > 0.0f) {
    // The neck belongs to the body, so turning the head does not turn it. The extra 0.1 of length
    // covers the joints: with a neck of 0.75 it runs from about 0.06 to 0.89, just below the head
    // pivot at 0.91.
    ModelParts::Part(body, "Neck", PrimitiveShape::TaperedCylinder(r * 0.55f, r * 0.35f, look.neck + 0.1f, 10),
                     look.fur, neckBase + Vector3(0.0f, look.neck * 0.5f, 0.04f), Vector3(12.0f, 0.0f, 0.0f));
  }
  GameObject& head = ModelParts::Pivot(body, "Head", Vector3(0.0f, 0.16f + look.neck, len * 0.5f - 0.03f));
  // The head scale goes on the pivot, so AddHead can ignore it. It multiplies with the model's:
  // 0.8 under 1.15 gives 0.92.
  head.transform().SetLocalScale(Vector3(look.head));
  AddHead(head, look);

  GameObject& tail = ModelParts::Pivot(body, "Tail", Vector3(0.0f, 0.06f, -len * 0.5f - r * 0.5f));
  AddTail(tail, look);

  auto& rig = animal.AddComponent<platform::PoseRig>();
  rig.profile.quadruped = true;
  rig.profile.legSwing = look.flippers ? 12.0f : 26.0f;
  // The rig moves the Model child in the animal's unscaled space, so the bob must grow with the
  // animal: a scale of 1.25 gives 0.0375.
  rig.profile.bobHeight = 0.03f * look.scale;
  rig.profile.size = 0.8f * look.scale;
  // The leg indices must match the names array above: front left, front right, back left, back
  // right.
  rig.Bind(platform::Bone::Root, model.transform());
  rig.Bind(platform::Bone::Body, body.transform());
  rig.Bind(platform::Bone::Head, head.transform());
  rig.Bind(platform::Bone::LegLeft, legs[0]->transform());
  rig.Bind(platform::Bone::LegRight, legs[1]->transform());
  rig.Bind(platform::Bone::LegBackLeft, legs[2]->transform());
  rig.Bind(platform::Bone::LegBackRight, legs[3]->transform());
  rig.Bind(platform::Bone::Tail, tail.transform());
  // A longer or wider body widens the shadow: r = 0.27, len = 0.66 and scale 1.25 give about
  // 0.585.
  animal.AddComponent<platform::BlobShadow>((r + len * 0.3f) * look.scale, 0.5f);
  return model;
}

// Places everything relative to the head pivot, with +z towards the nose.
void QuadrupedModel::AddHead(GameObject& head, const Look& look) {
  if (look.mane) {
    ModelParts::Part(head, "Mane", PrimitiveShape::Sphere(0.27f, 9, 6).Faceted(), look.accent,
                     Vector3(0.0f, 0.05f, -0.04f));
  }
  ModelParts::Part(head, "Face", PrimitiveShape::Sphere(0.19f), look.fur, Vector3(0.0f, 0.05f, 0.1f));
  // A larger snout both stretches the muzzle and pushes it forward, and the nose below moves out
  // with it. At snout 1 the muzzle's front is at 0.326 and the nose's centre at 0.325; at 1.3 they
  // are at about 0.364 and 0.348, with the nose's front still showing.
  ModelParts::Part(head, "Muzzle", PrimitiveShape::Sphere(0.095f, 12, 8), look.light,
                   Vector3(0.0f, -0.02f, 0.2f + 0.05f * look.snout), Vector3(0.0f),
                   Vector3(1.25f, 0.85f, 0.8f * look.snout));
  ModelParts::Part(head, "Nose", PrimitiveShape::Sphere(0.035f, 8, 6), look.nose,
                   Vector3(0.0f, 0.02f, 0.25f + 0.075f * look.snout), Vector3(0.0f), Vector3(1.3f, 0.8f, 0.8f));
  const float e = look.earSize;
  for (float x : {-0.075f, 0.075f}) {
    ModelParts::Part(head, "Eye", PrimitiveShape::Sphere(0.03f, 8, 6), QuadrupedDark, Vector3(x, 0.1f, 0.26f), Vector3(0.0f),
                     Vector3(1.0f, 1.3f, 0.6f));
    // A positive turn about z tips the top towards negative x, so this sign makes both ears lean
    // outwards.
    const float side = x < 0.0f ? 1.0f : -1.0f;
    // There is no default case: an ear kind without a case here would leave the head earless.
    switch (look.ears) {
      case Ears::Round:
        ModelParts::Part(head, "Ear", PrimitiveShape::Sphere(0.065f * e, 8, 6), look.fur,
                         Vector3(x * 2.1f, 0.24f, 0.02f), Vector3(0.0f), Vector3(1.0f, 1.0f, 0.6f));
        break;
      case Ears::Pointed:
        // The height rises with earSize so a larger cone does not sink into the head: size 2 puts
        // it at 0.28.
        ModelParts::Part(head, "Ear", PrimitiveShape::Cone(0.055f * e, 0.12f * e, 8), look.fur,
                         Vector3(x * 1.9f, 0.22f + 0.03f * e, 0.02f), Vector3(0.0f, 0.0f, side * 22.0f),
                         Vector3(1.0f, 1.0f, 0.55f));
        break;
      case Ears::Long:
        // A size of 1.3 gives a capsule length of 0.39 centred at 0.43; the turn about x tips it
        // backwards.
        ModelParts::Part(head, "Ear", PrimitiveShape::Capsule(0.045f * e, 0.3f * e), look.fur,
                         Vector3(x * 0.9f, 0.3f + 0.1f * e, -0.02f), Vector3(-12.0f, 0.0f, side * 10.0f),
                         Vector3(1.0f, 1.0f, 0.5f));
        break;
      case Ears::Tiny:
        // Uses the accent, unlike the other ear shapes, which take the fur colour.
        ModelParts::Part(head, "Ear", PrimitiveShape::Sphere(0.03f * e, 6, 4), look.accent,
                         Vector3(x * 2.0f, 0.16f, 0.04f));
        break;
    }
  }
}

// Adds the chosen shape to a pivot that Build binds as the Tail bone, so offsets from that pivot
// decide how far each part swings.
void QuadrupedModel::AddTail(GameObject& tail, const Look& look) {
  switch (look.tail) {
    case Tail::Tuft:
      ModelParts::Part(tail, "Tail", PrimitiveShape::Cylinder(0.025f, 0.34f, 8), look.fur, Vector3(0.0f, 0.1f, -0.13f),
                       Vector3(-50.0f, 0.0f, 0.0f));
      ModelParts::Part(tail, "Tuft", PrimitiveShape::Sphere(0.06f, 9, 6).Faceted(), look.accent,
                       Vector3(0.0f, 0.21f, -0.25f));
      break;
    case Tail::Thin:
      // Half the length, 0.21, tilted by 70 degrees spans about 0.07 in y and 0.20 in z, so the
      // far end lands at (0.07, -0.40), where the tip sits.
      ModelParts::Part(tail, "Tail", PrimitiveShape::Cylinder(0.022f, 0.42f, 8), look.fur, Vector3(0.0f, 0.0f, -0.2f),
                       Vector3(-70.0f, 0.0f, 0.0f));
      ModelParts::Part(tail, "Tip", PrimitiveShape::Sphere(0.03f, 8, 6), look.accent, Vector3(0.0f, 0.07f, -0.4f));
      break;
    case Tail::Bushy:
      // One stretched ball forms the whole tail, so the accent colours all of it.
      ModelParts::Part(tail, "Tail", PrimitiveShape::Sphere(0.09f, 9, 6).Faceted(), look.accent,
                       Vector3(0.0f, 0.04f, -0.14f), Vector3(-30.0f, 0.0f, 0.0f), Vector3(0.9f, 0.9f, 2.0f));
      break;
    case Tail::Flat:
      ModelParts::Part(tail, "Tail", PrimitiveShape::RoundedBox(Vector3(0.2f, 0.04f, 0.32f), 0.02f), look.accent,
                       Vector3(0.0f, -0.1f, -0.16f), Vector3(-10.0f, 0.0f, 0.0f));
      break;
    case Tail::Stub:
      // Centred on the pivot, so rotating the tail bone turns the ball without moving it.
      ModelParts::Part(tail, "Tail", PrimitiveShape::Sphere(0.05f, 8, 6), look.light, Vector3(0.0f, 0.0f, 0.0f));
      break;
  }
}

}  // namespace Tamberlin
