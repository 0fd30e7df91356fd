/*
 * Builds a four-legged figure with fixed colours and proportions, then binds its pivots to a
 * quadruped PoseRig. The body and the four legs hang from the Model child, while the head and tail
 * hang from the body, so a body motion carries those two but leaves the legs in place. Each group
 * is made before its transform is bound at the end.
 */
#include "agents/models/LionModel.h"

#include "agents/models/ModelParts.h"
#include "platform/anim/PoseRig.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Material.h"

namespace Tamberlin {

using platform::Hex;
using platform::PrimitiveShape;
using platform::Vector3;

platform::GameObject& LionModel::Build(platform::GameObject& animal) {
  const platform::Color fur = Hex(0xe7ad55);
  const platform::Color light = Hex(0xf7dca4);
  const platform::Color mane = Hex(0xa9542a);
  const platform::Color dark = Hex(0x2b2020);

  platform::GameObject& model = ModelParts::Pivot(animal, "Model", Vector3(0.0f));
  platform::GameObject& body = ModelParts::Pivot(model, "Body", Vector3(0.0f, 0.36f, 0.0f));
  // The quarter turn about x lays the capsule along z, the direction the animal faces.
  ModelParts::Part(body, "Torso", PrimitiveShape::Capsule(0.21f, 0.72f), fur, Vector3(0.0f, 0.02f, -0.02f),
                   Vector3(90.0f, 0.0f, 0.0f));
  ModelParts::Part(body, "Belly", PrimitiveShape::Sphere(0.17f), light, Vector3(0.0f, -0.06f, 0.04f), Vector3(0.0f),
                   Vector3(1.0f, 0.7f, 1.5f));

  // Legs: front pair at +z, back pair at -z; the rig's LegLeft/LegRight are the front ones.
  platform::GameObject* legs[4];
  const char* names[4] = {"LegLeft", "LegRight", "LegBackLeft", "LegBackRight"};
  // Even indices are left and the first two are front, so i = 2 gives x = -0.12, z = -0.22: the
  // back left leg. The names and the bindings below rely on this order.
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0) ? -0.12f : 0.12f;
    const float z = i < 2 ? 0.2f : -0.22f;
    platform::GameObject& leg = ModelParts::Pivot(model, names[i], Vector3(x, 0.3f, z));
    ModelParts::Part(leg, "Leg", PrimitiveShape::Cylinder(0.065f, 0.26f, 8), fur, Vector3(0.0f, -0.13f, 0.0f));
    ModelParts::Part(leg, "Paw", PrimitiveShape::Sphere(0.08f, 8, 6), light, Vector3(0.0f, -0.26f, 0.02f),
                     Vector3(0.0f), Vector3(1.0f, 0.7f, 1.2f));
    legs[i] = &leg;
  }

  platform::GameObject& head = ModelParts::Pivot(body, "Head", Vector3(0.0f, 0.16f, 0.33f));
  // The mane reaches z = -0.04 + 0.27 = 0.23 and the face 0.1 + 0.19 = 0.29, so the face shows
  // through the front. Growing the mane by more than 0.06 would bury it.
  ModelParts::Part(head, "Mane", PrimitiveShape::Sphere(0.27f, 9, 6).Faceted(), mane, Vector3(0.0f, 0.05f, -0.04f));
  ModelParts::Part(head, "Face", PrimitiveShape::Sphere(0.19f), fur, Vector3(0.0f, 0.05f, 0.1f));
  ModelParts::Part(head, "Muzzle", PrimitiveShape::Sphere(0.095f, 12, 8), light, Vector3(0.0f, -0.02f, 0.25f),
                   Vector3(0.0f), Vector3(1.25f, 0.85f, 0.8f));
  ModelParts::Part(head, "Nose", PrimitiveShape::Sphere(0.035f, 8, 6), Hex(0x6b3b2a), Vector3(0.0f, 0.02f, 0.32f),
                   Vector3(0.0f), Vector3(1.3f, 0.8f, 0.8f));
  for (float x : {-0.075f, 0.075f}) {
    ModelParts::Part(head, "Eye", PrimitiveShape::Sphere(0.03f, 8, 6), dark, Vector3(x, 0.1f, 0.26f), Vector3(0.0f),
                     Vector3(1.0f, 1.3f, 0.6f));
    ModelParts::Part(head, "Ear", PrimitiveShape::Sphere(0.065f, 8, 6), fur, Vector3(x * 2.1f, 0.24f, 0.02f),
                     Vector3(0.0f), Vector3(1.0f, 1.0f, 0.6f));
  }

  platform::GameObject& tail = ModelParts::Pivot(body, "Tail", Vector3(0.0f, 0.06f, -0.42f));
  // Tilted by 50 degrees, the cylinder's half length of 0.17 spans about 0.11 in y and 0.13 in z.
  // One end therefore meets the pivot and the other the tuft, so the tail swings from its root.
  ModelParts::Part(tail, "Tail", PrimitiveShape::Cylinder(0.025f, 0.34f, 8), fur, Vector3(0.0f, 0.1f, -0.13f),
                   Vector3(-50.0f, 0.0f, 0.0f));
  ModelParts::Part(tail, "Tuft", PrimitiveShape::Sphere(0.06f, 9, 6).Faceted(), mane, Vector3(0.0f, 0.21f, -0.25f));

  // No arm bones are bound, as all four limbs are legs.
  auto& rig = animal.AddComponent<platform::PoseRig>();
  rig.profile.quadruped = true;
  rig.profile.legSwing = 26.0f;
  rig.profile.bobHeight = 0.03f;
  rig.profile.size = 0.8f;
  rig.Bind(platform::Bone::Root, model.transform());
  rig.Bind(platform::Bone::Body, body.transform());
  rig.Bind(platform::Bone::Head, head.transform());
  rig.Bind(platform::Bone::LegLeft, legs[0]->transform());
  rig.Bind(platform::Bone::LegRight, legs[1]->transform());
  rig.Bind(platform::Bone::LegBackLeft, legs[2]->transform());
  rig.Bind(platform::Bone::LegBackRight, legs[3]->transform());
  rig.Bind(platform::Bone::Tail, tail.transform());
  animal.AddComponent<platform::BlobShadow>(0.42f, 0.5f);
  return model;
}

}  // namespace Tamberlin
