/*
 * Builds one upright figure as a tree of pivots and coloured primitives, then hands the pivots to
 * a PoseRig that can move them. Build makes the Model child first, hangs the legs from it and the
 * body beside them, and puts the arms and head under the body so they follow its motion. The Look
 * supplies the main colours, while the sizes and offsets are constants here. Call Build once per
 * character: it adds a new Model, rig and shadow without looking for earlier ones.
 */
#include "agents/models/KeeperModel.h"

#include "agents/models/ModelParts.h"
#include "platform/anim/PoseRig.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"

namespace Tamberlin {

using platform::Hex;
using platform::PrimitiveShape;
using platform::Vector3;

// The values fill Look by position: skin, shirt, shorts, hat, hatBand, boots, badge. Reordering
// those fields would swap colours without a compile error.
KeeperModel::Look KeeperModel::DefaultLook() {
  return {Hex(0xf1c6a0), Hex(0x2f9c95), Hex(0xc9a66b), Hex(0xf3e3b0), Hex(0x7a5233), Hex(0x5b3a24), Hex(0xffd23c)};
}

platform::GameObject& KeeperModel::Build(platform::GameObject& character, const Look& look) {
  // The Root bone is bound to this child, so posing the root leaves the character's own transform
  // alone.
  platform::GameObject& model = ModelParts::Pivot(character, "Model", Vector3(0.0f));
  const platform::Color dark = Hex(0x2b2424);
  const platform::Color cheek = Hex(0xf0a090);

  // Legs hang from the hips; the boots give the feet some weight.
  platform::GameObject* legs[2];
  // Side 0 is left, at negative x. The pivot sits at the hip, 0.36 up, and the parts hang below
  // it, so turning it swings the whole leg. The boot's centre ends 0.36 - 0.31 = 0.05 above the
  // ground; a new hip height needs new offsets.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.1f : 0.1f;
    platform::GameObject& leg = ModelParts::Pivot(model, side == 0 ? "LegLeft" : "LegRight", Vector3(x, 0.36f, 0.0f));
    ModelParts::Part(leg, "Leg", PrimitiveShape::Capsule(0.075f, 0.34f), look.skin, Vector3(0.0f, -0.16f, 0.0f));
    ModelParts::Part(leg, "Boot", PrimitiveShape::RoundedBox(Vector3(0.15f, 0.11f, 0.22f), 0.045f), look.boots,
                     Vector3(0.0f, -0.31f, 0.03f));
    legs[side] = &leg;
  }

  platform::GameObject& body = ModelParts::Pivot(model, "Body", Vector3(0.0f, 0.34f, 0.0f));
  ModelParts::Part(body, "Shorts", PrimitiveShape::RoundedBox(Vector3(0.38f, 0.17f, 0.27f), 0.07f), look.shorts,
                   Vector3(0.0f, 0.06f, 0.0f));
  ModelParts::Part(body, "Shirt", PrimitiveShape::RoundedBox(Vector3(0.42f, 0.3f, 0.3f), 0.12f), look.shirt,
                   Vector3(0.0f, 0.26f, 0.0f));
  // The belt takes hatBand, so one colour change affects both it and the hat's band.
  ModelParts::Part(body, "Belt", PrimitiveShape::RoundedBox(Vector3(0.41f, 0.045f, 0.29f), 0.02f), look.hatBand,
                   Vector3(0.0f, 0.13f, 0.0f));
  ModelParts::Part(body, "Badge", PrimitiveShape::Sphere(0.04f, 8, 6), look.badge, Vector3(0.1f, 0.3f, 0.15f),
                   Vector3(0.0f), Vector3(1.0f, 1.0f, 0.5f));

  platform::GameObject* arms[2];
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.25f : 0.25f;
    // Shoulders are relative to the body pivot: 0.34 + 0.36 = 0.70 above the feet.
    platform::GameObject& arm = ModelParts::Pivot(body, side == 0 ? "ArmLeft" : "ArmRight", Vector3(x, 0.36f, 0.0f));
    ModelParts::Part(arm, "Sleeve", PrimitiveShape::Sphere(0.09f, 12, 8), look.shirt, Vector3(0.0f, -0.03f, 0.0f));
    ModelParts::Part(arm, "Arm", PrimitiveShape::Capsule(0.06f, 0.32f), look.skin, Vector3(0.0f, -0.15f, 0.0f));
    ModelParts::Part(arm, "Hand", PrimitiveShape::Sphere(0.07f, 12, 8), look.skin, Vector3(0.0f, -0.31f, 0.0f));
    arms[side] = &arm;
  }

  // The head is big on purpose: the face must read from far above.
  platform::GameObject& head = ModelParts::Pivot(body, "Head", Vector3(0.0f, 0.43f, 0.0f));
  ModelParts::Part(head, "Face", PrimitiveShape::Sphere(0.23f), look.skin, Vector3(0.0f, 0.2f, 0.0f));
  // The sign of x mirrors each pair; the cheeks sit wider, at 0.085 * 1.55 = 0.13.
  for (float x : {-0.085f, 0.085f}) {
    ModelParts::Part(head, "Eye", PrimitiveShape::Sphere(0.034f, 8, 6), dark, Vector3(x, 0.22f, 0.205f), Vector3(0.0f),
                     Vector3(1.0f, 1.3f, 0.6f));
    ModelParts::Part(head, "Cheek", PrimitiveShape::Sphere(0.04f, 8, 6), cheek, Vector3(x * 1.55f, 0.15f, 0.17f),
                     Vector3(0.0f), Vector3(1.0f, 0.7f, 0.5f));
  }
  ModelParts::Part(head, "Nose", PrimitiveShape::Sphere(0.038f, 8, 6), Hex(0xe8ab86), Vector3(0.0f, 0.18f, 0.23f));
  // The hat sits back on the head so the face shows from the high camera.
  platform::GameObject& hat = ModelParts::Pivot(head, "Hat", Vector3(0.0f, 0.33f, -0.04f));
  hat.transform().SetLocalEulerAngles(Vector3(-18.0f, 0.0f, 0.0f));
  ModelParts::Part(hat, "Brim", PrimitiveShape::Cylinder(0.3f, 0.03f, 24), look.hat, Vector3(0.0f));
  ModelParts::Part(hat, "Crown", PrimitiveShape::Sphere(0.18f), look.hat, Vector3(0.0f, 0.03f, 0.0f), Vector3(0.0f),
                   Vector3(1.0f, 0.72f, 1.0f));
  // Slightly wider than the crown's 0.18 radius, so the band is not swallowed by it.
  ModelParts::Part(hat, "Band", PrimitiveShape::Cylinder(0.182f, 0.045f, 24), look.hatBand, Vector3(0.0f, 0.04f, 0.0f));

  auto& rig = character.AddComponent<platform::PoseRig>();
  rig.profile.size = 1.0f;
  rig.profile.bobHeight = 0.05f;
  // Each bone needs its pivot to exist already, and index 0 of both arrays must stay the left
  // side.
  rig.Bind(platform::Bone::Root, model.transform());
  rig.Bind(platform::Bone::Body, body.transform());
  rig.Bind(platform::Bone::Head, head.transform());
  rig.Bind(platform::Bone::ArmLeft, arms[0]->transform());
  rig.Bind(platform::Bone::ArmRight, arms[1]->transform());
  rig.Bind(platform::Bone::LegLeft, legs[0]->transform());
  rig.Bind(platform::Bone::LegRight, legs[1]->transform());
  character.AddComponent<platform::BlobShadow>(0.34f, 0.5f);
  return model;
}

}  // namespace Tamberlin
