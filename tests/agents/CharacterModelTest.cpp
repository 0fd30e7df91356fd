#include "agents/CharacterModel.h"

#include <gtest/gtest.h>

#include "agents/CharacterAnimationController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PoseRig.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

using platform::GameObject;

namespace {

// The shipped components are registered at start-up; the prefab lives in a scratch folder.
class CharacterModelTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override { platform::ContentLibrary::SetRoot(content.path()); }
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }
  testing_support::TempFolder content;
};

TEST_F(CharacterModelTest, BuildsTheKeeperWithItsAnimatorAndHangsThePropsOnIt) {
  content.Write("prefabs/Keeper.json", R"({"name": "Keeper", "components": [
      {"type": "CharacterModel", "fields": {"kind": "Keeper", "target": "Body",
       "rightHandAttachments": ["Torch"], "headAttachments": ["Cap"]}},
      {"type": "CharacterAnimationController"}],
    "children": [{"name": "Body"},
                 {"name": "Torch", "transform": {"position": [0, -0.3, 0.1]}},
                 {"name": "Cap", "transform": {"position": [0, 0.4, 0]}}]})");
  GameObject* keeper = platform::Instantiate(platform::Prefab::Load("Keeper"));
  ASSERT_NE(keeper, nullptr);
  GameObject* body = keeper->Find("Body");
  ASSERT_NE(body, nullptr);
  const auto* model = keeper->GetComponent<Tamberlin::CharacterModel>();
  ASSERT_NE(model->ModelRoot(), nullptr);
  EXPECT_EQ(model->ModelRoot()->Parent(), body);
  auto* animator = body->GetComponent<platform::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(keeper->GetComponent<Tamberlin::CharacterAnimationController>()->characterAnimator.Get(), animator)
      << "the controller listed after the model finds the animator";

  const auto* rig = body->GetComponent<platform::PoseRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(keeper->Find("Torch"), nullptr) << "moved onto the arm";
  platform::Transform* arm = rig->Part(platform::Bone::ArmRight);
  ASSERT_NE(arm, nullptr);
  ASSERT_NE(arm->Find("Torch"), nullptr);
  EXPECT_EQ(arm->Find("Torch")->localPosition(), platform::Vector3(0.0f, -0.3f, 0.1f)) << "keeps its authored pose";
  EXPECT_NE(rig->Part(platform::Bone::Head)->Find("Cap"), nullptr);
}

}  // namespace
