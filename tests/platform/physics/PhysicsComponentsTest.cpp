/*
 * Writes prefabs as JSON into a temporary folder, instantiates them and checks that the physics
 * components come out with the values of their fields. The component types must be registered and
 * the content root set before a prefab is loaded, which SetUp does for each test.
 */
#include "platform/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

using platform::GameObject;
using platform::Vector3;

namespace {

class PhysicsComponentsTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    platform::RegisterPhysicsComponents(platform::ComponentRegistry::Instance());
    platform::ContentLibrary::SetRoot(content.path());
  }
  // The content root is shared by the whole process, so it is pointed back at the real data before
  // the temporary folder goes away.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }
  testing_support::TempFolder content;
};

TEST_F(PhysicsComponentsTest, CollidersTakeTheirVolumes) {
  // Load("Pad") finds this as prefabs/Pad.json under the content root, so the path and the name
  // have to match.
  content.Write("prefabs/Pad.json", R"({"name": "Pad", "components": [
      {"type": "SphereCollider", "fields": {"isTrigger": true, "center": [0, 0.5, 0], "radius": 0.75}},
      {"type": "BoxCollider", "fields": {"size": [2, 1, 3]}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 1.5, "direction": "Z"}}]})");
  GameObject* pad = platform::Instantiate(platform::Prefab::Load("Pad"));
  ASSERT_NE(pad, nullptr);
  auto* sphere = pad->GetComponent<platform::SphereCollider>();
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_EQ(sphere->center(), Vector3(0.0f, 0.5f, 0.0f));
  EXPECT_FLOAT_EQ(sphere->radius(), 0.75f);
  auto* box = pad->GetComponent<platform::BoxCollider>();
  // The JSON gives the box no isTrigger field, so it must fall back to being solid.
  EXPECT_FALSE(box->isTrigger());
  EXPECT_EQ(box->size(), Vector3(2.0f, 1.0f, 3.0f));
  auto* capsule = pad->GetComponent<platform::CapsuleCollider>();
  // The direction is written as a string and must come out as the matching enum value.
  EXPECT_EQ(capsule->direction(), platform::CapsuleCollider::Direction::Z);
  EXPECT_FLOAT_EQ(capsule->height(), 1.5f);
}

TEST_F(PhysicsComponentsTest, ACharacterMoverTakesItsCapsuleAndItsWalkingLimits) {
  content.Write("prefabs/Walker.json", R"({"name": "Walker", "components": [
      {"type": "CharacterMover", "fields": {"radius": 0.3, "height": 1.2, "center": [0, 0.6, 0],
       "stepOffset": 0.2, "slopeLimit": 30, "staysOnNavMesh": false, "groundHeight": 1.5}}]})");
  GameObject* walker = platform::Instantiate(platform::Prefab::Load("Walker"));
  ASSERT_NE(walker, nullptr);
  auto* mover = walker->GetComponent<platform::CharacterMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_FALSE(mover->isTrigger()) << "a solid body";
  EXPECT_FLOAT_EQ(mover->radius(), 0.3f);
  EXPECT_FLOAT_EQ(mover->height(), 1.2f);
  EXPECT_EQ(mover->center(), Vector3(0.0f, 0.6f, 0.0f));
  EXPECT_FLOAT_EQ(mover->stepOffset(), 0.2f);
  // Written as a whole number in the JSON, which still has to fill a float.
  EXPECT_FLOAT_EQ(mover->slopeLimit(), 30.0f);
  EXPECT_FALSE(mover->staysOnNavMesh());
  EXPECT_FLOAT_EQ(mover->groundHeight(), 1.5f);
}

}  // namespace
