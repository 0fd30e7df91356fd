/*
 * Builds flamingos, ostriches and penguins from simple solids. A preset supplies colours and
 * proportions, and Build derives the part positions from leg length, neck length and body radius,
 * so one routine serves both the level-bodied waders and the upright penguin, with `upright`
 * choosing between shapes. Parts hang on pivots under one scaled model root; the limb pivots are
 * kept on the way and bound to the PoseRig last, once all of them exist.
 */
#include "agents/models/BirdModel.h"

#include "agents/models/ModelParts.h"
#include "platform/anim/PoseRig.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"

namespace Tamberlin {

using platform::GameObject;
using platform::Hex;
using platform::PrimitiveShape;
using platform::Vector3;

// On a bird that is not upright, `belly` paints the neck and skull, as no belly part is made, and
// `wing` paints the tail too.
BirdModel::Look BirdModel::Flamingo() {
  Look look;
  look.body = Hex(0xf59ab5);
  look.belly = Hex(0xf8b8ca);
  look.wing = Hex(0xe0607f);
  look.legs = Hex(0xe88aa0);
  look.beak = Hex(0xf6e7d0);
  look.beakTip = Hex(0x2a2024);
  look.scale = 0.9f;
  look.legLength = 0.6f;
  look.neck = 0.45f;
  look.bodyRadius = 0.17f;
  return look;
}

BirdModel::Look BirdModel::Ostrich() {
  Look look;
  look.body = Hex(0x2e2a2a);
  look.belly = Hex(0x3e3838);
  look.wing = Hex(0xf2ede4);
  look.legs = Hex(0xd9a59a);
  look.beak = Hex(0xd9a59a);
  look.beakTip = Hex(0xb07a6e);
  look.scale = 1.2f;
  look.legLength = 0.55f;
  look.neck = 0.55f;
  look.bodyRadius = 0.24f;
  return look;
}

// The zero neck leaves out the neck part, and `upright` switches torso, wings, head and leg swing
// together.
BirdModel::Look BirdModel::Penguin() {
  Look look;
  look.body = Hex(0x24303e);
  look.belly = Hex(0xf6f4ee);
  look.wing = Hex(0x24303e);
  look.legs = Hex(0xf29a2e);
  look.beak = Hex(0xf29a2e);
  look.beakTip = Hex(0xd97a1e);
  look.scale = 0.95f;
  look.legLength = 0.08f;
  look.neck = 0.0f;
  look.bodyRadius = 0.22f;
  look.upright = true;
  return look;
}

platform::GameObject& BirdModel::Build(GameObject& bird, const Look& look) {
  GameObject& model = ModelParts::Pivot(bird, "Model", Vector3(0.0f));
  // Every measure below is before this scale: an ostrich's leg length of 0.55 ends up as 0.55 *
  // 1.2 = 0.66.
  model.transform().SetLocalScale(Vector3(look.scale));
  const float r = look.bodyRadius;
  const float hip = look.legLength;

  GameObject* legs[2];
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.07f : 0.07f;
    GameObject& leg = ModelParts::Pivot(model, side == 0 ? "LegLeft" : "LegRight", Vector3(x, hip + 0.02f, 0.0f));
    // Centred half its length below the hip pivot, so the leg swings from its top and ends at the
    // ground: for a flamingo, 0.62 up and 0.62 long.
    ModelParts::Part(leg, "Leg", PrimitiveShape::Cylinder(0.022f, hip + 0.02f, 6), look.legs,
                     Vector3(0.0f, -(hip + 0.02f) * 0.5f, 0.0f));
    ModelParts::Part(leg, "Foot", PrimitiveShape::RoundedBox(Vector3(0.09f, 0.025f, 0.13f), 0.01f), look.legs,
                     Vector3(0.0f, -hip - 0.005f, 0.04f));
    legs[side] = &leg;
  }

  // Low enough for the leg tops to sink into the torso. A flamingo's body centre is at 0.6 + 0.17
  // * 0.8 = 0.736 and its underside at about 0.59, while the legs reach 0.62.
  const float bodyY = look.upright ? hip + r * 1.25f : hip + r * 0.8f;
  GameObject& body = ModelParts::Pivot(model, "Body", Vector3(0.0f, bodyY, 0.0f));
  if (look.upright) {
    ModelParts::Part(body, "Torso", PrimitiveShape::Capsule(r, r * 2.7f), look.body, Vector3(0.0f));
    ModelParts::Part(body, "Belly", PrimitiveShape::Sphere(r * 0.9f, 14, 10), look.belly,
                     Vector3(0.0f, -0.02f, r * 0.25f), Vector3(0.0f), Vector3(0.95f, 1.35f, 0.85f));
  } else {
    ModelParts::Part(body, "Torso", PrimitiveShape::Sphere(r, 14, 10), look.body, Vector3(0.0f), Vector3(0.0f),
                     Vector3(1.0f, 0.85f, 1.35f));
    ModelParts::Part(body, "Tail", PrimitiveShape::Cone(r * 0.5f, r * 0.9f, 8), look.wing,
                     Vector3(0.0f, r * 0.2f, -r * 1.3f), Vector3(-110.0f, 0.0f, 0.0f));
  }

  GameObject* wings[2];
  for (int side = 0; side < 2; ++side) {
    const float x = (side == 0 ? -1.0f : 1.0f) * r * 0.95f;
    // The pivot is the shoulder, and a child of the body, so a wing follows the body and turns
    // about its joint.
    GameObject& wing = ModelParts::Pivot(body, side == 0 ? "ArmLeft" : "ArmRight",
                                         Vector3(x, look.upright ? r * 0.6f : r * 0.3f, 0.0f));
    if (look.upright) {
      ModelParts::Part(wing, "Flipper", PrimitiveShape::Sphere(r * 0.5f, 10, 6), look.wing,
                       Vector3(0.0f, -r * 0.6f, 0.0f), Vector3(0.0f, 0.0f, side == 0 ? -12.0f : 12.0f),
                       Vector3(0.3f, 1.5f, 0.7f));
    } else {
      ModelParts::Part(wing, "Wing", PrimitiveShape::Sphere(r * 0.7f, 10, 6).Faceted(), look.wing,
                       Vector3(0.0f, -r * 0.1f, -r * 0.2f), Vector3(0.0f), Vector3(0.35f, 0.7f, 1.4f));
    }
    wings[side] = &wing;
  }

  // The neck rises from the front of the body; the head sits on top of it.
  const Vector3 headAt = look.upright ? Vector3(0.0f, r * 1.85f, 0.02f) : Vector3(0.0f, r * 0.5f + look.neck, r * 0.9f);
  if (look.neck > 0.0f) {
    // The extra 0.05 buries both ends. On a flamingo the neck is 0.5 long around a centre at 0.31,
    // so it runs from about 0.06 to 0.56, past the head pivot at 0.535.
    ModelParts::Part(body, "Neck", PrimitiveShape::TaperedCylinder(0.05f, 0.035f, look.neck + 0.05f, 8), look.belly,
                     Vector3(0.0f, r * 0.5f + look.neck * 0.5f, r * 0.85f), Vector3(6.0f, 0.0f, 0.0f));
  }
  GameObject& head = ModelParts::Pivot(body, "Head", headAt);
  // The face, beak and eyes are sized and placed as fractions of this radius, so they fit both a
  // penguin's 0.165 and a wader's 0.085.
  const float headR = look.upright ? r * 0.75f : 0.085f;
  ModelParts::Part(head, "Skull", PrimitiveShape::Sphere(headR, 12, 8), look.upright ? look.body : look.belly,
                   Vector3(0.0f));
  if (look.upright) {
    ModelParts::Part(head, "Face", PrimitiveShape::Sphere(headR * 0.7f, 10, 6), look.belly,
                     Vector3(0.0f, -headR * 0.1f, headR * 0.45f), Vector3(0.0f), Vector3(1.0f, 0.8f, 0.6f));
  }
  ModelParts::Part(head, "Beak", PrimitiveShape::Cone(headR * 0.32f, headR * 1.1f, 8), look.beak,
                   Vector3(0.0f, -headR * 0.15f, headR * 0.85f), Vector3(100.0f, 0.0f, 0.0f));
  ModelParts::Part(head, "BeakTip", PrimitiveShape::Sphere(headR * 0.14f, 6, 4), look.beakTip,
                   Vector3(0.0f, -headR * 0.35f, headR * 1.7f));
  for (float x : {-1.0f, 1.0f}) {
    ModelParts::Part(head, "Eye", PrimitiveShape::Sphere(headR * 0.22f, 8, 6), Hex(0x1e1a1a),
                     Vector3(x * headR * 0.62f, headR * 0.2f, headR * 0.55f), Vector3(0.0f), Vector3(0.6f, 1.0f, 1.0f));
  }

  auto& rig = bird.AddComponent<platform::PoseRig>();
  // The rig sits on `bird`, outside the scaled model, so the look's scale is worked into its size
  // and bob height here.
  rig.profile.size = look.scale * 0.8f;
  rig.profile.bobHeight = 0.03f * look.scale;
  rig.profile.legSwing = look.upright ? 14.0f : 28.0f;
  rig.profile.armSwing = 12.0f;
  rig.Bind(platform::Bone::Root, model.transform());
  rig.Bind(platform::Bone::Body, body.transform());
  rig.Bind(platform::Bone::Head, head.transform());
  rig.Bind(platform::Bone::ArmLeft, wings[0]->transform());
  rig.Bind(platform::Bone::ArmRight, wings[1]->transform());
  rig.Bind(platform::Bone::LegLeft, legs[0]->transform());
  rig.Bind(platform::Bone::LegRight, legs[1]->transform());
  // Also outside the scaled model, hence the scale factor: a flamingo gets 0.17 * 1.4 * 0.9, about
  // 0.21.
  bird.AddComponent<platform::BlobShadow>(r * 1.4f * look.scale, 0.5f);
  return model;
}

}  // namespace Tamberlin
