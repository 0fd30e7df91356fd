/*
 * Builds characters from small prefabs and checks what CharacterModel makes of them: the visible
 * parts, the rig, the animator and the props hung on the bones. The prefabs are written to a
 * temporary folder that serves as content root during a test, and waking the instance is what
 * builds the model. Tests that cover all kinds walk the KindNames table, so a kind added there is
 * covered without a change here. The last test ties the kinds to the type names of animals,
 * visitors, staff and thieves.
 */
#include "agents/CharacterModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "agents/CharacterAnimationController.h"
#include "agents/CharacterAnimatorGraphs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PoseRig.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

using platform::GameObject;

namespace {

// The shipped components are registered at start-up; the prefab lives in a scratch folder.
class CharacterModelTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override { platform::ContentLibrary::SetRoot(content.path()); }
  // The root is static, so it is set back for whatever test runs next in the same process.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }
  // A prefab of one character of `kind`, built when it wakes (one file per
  // kind: loaded prefabs are kept).
  GameObject* Spawn(std::string_view kind) {
    const std::string name(kind);
    content.Write("prefabs/" + name + ".json",
                  R"({"name": ")" + name + R"(", "components": [{"type": "CharacterModel", "fields": {"kind": ")" +
                      name + R"("}}]})");
    return platform::Instantiate(platform::Prefab::Load(name));
  }
  testing_support::TempFolder content;
};

using Kind = Tamberlin::CharacterModel::Kind;

// Every part of a model with its colour and world size, in build order: two
// kinds with the same print look the same.
std::string Fingerprint(const GameObject& model) {
  std::vector<platform::MeshRenderer*> parts;
  model.GetComponentsInChildren(parts);
  std::string print;
  for (const platform::MeshRenderer* part : parts) {
    const platform::Color c = part->color();
    const platform::BoundingSphere bounds = part->WorldBoundingSphere();
    // Colour channels are cut to whole steps of 0 to 255 and the radius to thousandths. A part
    // named Head with colour 1, 0.5, 0 and radius 0.25 prints as "Head:255,127,0/250", so smaller
    // differences do not tell two kinds apart.
    print += part->gameObject().Name() + ":" + std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) +
             "," + std::to_string(int(c.b * 255)) + "/" + std::to_string(int(bounds.radius * 1000)) + " ";
  }
  return print;
}

TEST_F(CharacterModelTest, BuildsTheKeeperWithItsAnimatorAndHangsThePropsOnIt) {
  // The model is listed before the animation controller because it adds the animator that the
  // controller looks for. The target field names the child that carries the model, and the
  // attachment lists name the children to move onto bones.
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
  // The animator sits on the target child and not on the keeper itself.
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
  // The local position is what stays the same, so an offset written in the prefab is measured from
  // the arm once the prop is attached.
  EXPECT_EQ(arm->Find("Torch")->localPosition(), platform::Vector3(0.0f, -0.3f, 0.1f)) << "keeps its authored pose";
  EXPECT_NE(rig->Part(platform::Bone::Head)->Find("Cap"), nullptr);
}

}  // namespace

namespace {

TEST_F(CharacterModelTest, EveryKindBuildsAVisibleModelWithItsRigAndAnimator) {
  for (const auto& [kind, name] : Tamberlin::CharacterModel::KindNames) {
    SCOPED_TRACE(std::string(name));
    GameObject* character = Spawn(name);
    ASSERT_NE(character, nullptr);
    const auto* model = character->GetComponent<Tamberlin::CharacterModel>();
    ASSERT_NE(model->ModelRoot(), nullptr);

    // These prefabs name no target, so the rig and the animator are looked up on the character
    // itself.
    const auto* rig = character->GetComponent<platform::PoseRig>();
    ASSERT_NE(rig, nullptr);
    // Bones that people and animals both must have. Arms are not asked for here; the keeper test
    // looks up the right one.
    for (platform::Bone bone : {platform::Bone::Root, platform::Bone::Body, platform::Bone::Head,
                                platform::Bone::LegLeft, platform::Bone::LegRight}) {
      EXPECT_NE(rig->Part(bone), nullptr) << platform::BoneName(bone);
    }
    const bool animal = Tamberlin::CharacterModel::IsAnimal(kind);
    const auto* animator = character->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    // The graph depends only on whether the kind is an animal, so all people share one and all
    // animals the other.
    EXPECT_EQ(animator->controller(),
              animal ? Tamberlin::CharacterAnimatorGraphs::Animal() : Tamberlin::CharacterAnimatorGraphs::Humanoid());

    // Visible: a body of real parts standing on the ground, neither a speck nor a giant.
    std::vector<platform::MeshRenderer*> parts;
    model->ModelRoot()->GetComponentsInChildren(parts);
    EXPECT_GE(parts.size(), 10u);
    // Starting values far outside any model, so the first vertex replaces both.
    float bottom = 1e9f;
    float top = -1e9f;
    for (const platform::MeshRenderer* part : parts) {
      EXPECT_GT(part->WorldBoundingSphere().radius, 0.005f) << part->gameObject().Name();
      const platform::Matrix4 toWorld = part->ModelMatrix();
      // Heights come from the vertices in world space, as a bounding sphere can reach below the
      // lowest point of its part and would blur the ground check.
      for (const platform::MeshVertex& vertex : part->mesh()->Vertices()) {
        const float y = (toWorld * platform::Vector4(vertex.position, 1.0f)).y;
        bottom = std::min(bottom, y);
        top = std::max(top, y);
      }
    }
    EXPECT_NEAR(bottom, 0.0f, 0.05f) << "feet on the ground";
    EXPECT_GT(top, 0.35f);
    EXPECT_LT(top, 2.6f);
    // Removed before the next kind is spawned, so the characters do not pile up in the scene.
    platform::Destroy(*character);
    Step();
  }
}

TEST_F(CharacterModelTest, NoTwoKindsLookTheSame) {
  std::map<std::string, std::string_view> seen;
  for (const auto& [kind, name] : Tamberlin::CharacterModel::KindNames) {
    GameObject* character = Spawn(name);
    ASSERT_NE(character, nullptr) << name;
    const std::string print = Fingerprint(*character->GetComponent<Tamberlin::CharacterModel>()->ModelRoot());
    // emplace keeps the earlier entry when the print is already there, so on a clash the second
    // value names the kind that looked like this first.
    const auto [it, fresh] = seen.emplace(print, name);
    EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
    platform::Destroy(*character);
    Step();
  }
}

TEST_F(CharacterModelTest, KindsAreKeyedByTheTypesOfTheirRecords) {
  const auto expectNamed = [](Kind kind, std::string_view band, std::string_view type) {
    // A kind's name must be its group followed by the type's own name: ThiefType::Animal has to
    // give "ThiefAnimal". Renaming a type or a kind on one side only fails here.
    EXPECT_EQ(platform::EnumName(kind), std::string(band) + std::string(type));
  };
  for (const auto& [type, name] : AnimalTypeNames) expectNamed(Tamberlin::CharacterModel::KindOf(type), "Animal", name);
  for (const auto& [type, name] : VisitorTypeNames) {
    expectNamed(Tamberlin::CharacterModel::KindOf(type), "Visitor", name);
  }
  for (const auto& [type, name] : StaffTypeNames) expectNamed(Tamberlin::CharacterModel::KindOf(type), "Staff", name);
  for (const auto& [type, name] : ThiefTypeNames) expectNamed(Tamberlin::CharacterModel::KindOf(type), "Thief", name);
  for (const auto& [type, name] : AnimalTypeNames) {
    EXPECT_TRUE(Tamberlin::CharacterModel::IsAnimal(Tamberlin::CharacterModel::KindOf(type))) << name;
  }
  // This thief carries the word Animal in its type name but belongs to the people, so IsAnimal has
  // to go by the group and not by that word.
  EXPECT_FALSE(Tamberlin::CharacterModel::IsAnimal(Tamberlin::CharacterModel::KindOf(ThiefType::Animal)));
}

}  // namespace
