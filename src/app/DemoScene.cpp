/*
 * Builds the demo zoo entirely in code, from primitive shapes and shared models. Build lays the
 * ground and paths, calls one helper per kind of prop, then adds the keeper, the cameras, the HUD
 * and the automatic finger. Helpers start from Root, which makes a scene object, and attach parts
 * in coordinates local to it. The lion, the keeper and the player camera are set up while inactive
 * and switched on once complete. The keeper has to exist before the cameras, which take their
 * position and follow target from it.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>

#include "agents/CharacterAnimationController.h"
#include "agents/CharacterAnimatorGraphs.h"
#include "agents/models/HumanoidModel.h"
#include "agents/models/ModelParts.h"
#include "agents/models/QuadrupedModel.h"
#include "app/DemoAnimalWander.h"
#include "app/DemoFinger.h"
#include "app/DemoHud.h"
#include "app/DemoKeeperDriver.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"
#include "progression/CameraController.h"

using platform::Color;
using platform::GameObject;
using platform::Hex;
using platform::PrimitiveShape;
using platform::Vector3;
using Tamberlin::ModelParts;

namespace {

namespace palette {
constexpr Color Grass = Hex(0x9ccf6e);
constexpr Color GrassDark = Hex(0x86bd5c);
constexpr Color Path = Hex(0xeed9a4);
constexpr Color Sand = Hex(0xe6c47e);
constexpr Color Wood = Hex(0xb9824e);
constexpr Color WoodDark = Hex(0x8e5d36);
constexpr Color Leaf = Hex(0x5eb04c);
constexpr Color LeafLight = Hex(0x7dc75a);
constexpr Color Bush = Hex(0x4f9a45);
constexpr Color Rock = Hex(0xb8b2a8);
constexpr Color Water = Hex(0x5fb8e8);
constexpr Color Stone = Hex(0xdcd5c6);
constexpr Color Hay = Hex(0xf2cf5b);
constexpr Color White = Hex(0xf7f2e8);
constexpr Color Red = Hex(0xe3564f);
constexpr Color Money = Hex(0x7cc45c);
constexpr Color Crate = Hex(0x6fa3e3);
constexpr Color Orange = Hex(0xf39041);
constexpr Color Bollard = Hex(0x5d8fd9);
}  // namespace palette

// Creates a scene object at a world position, turned by yaw degrees about the vertical axis.
GameObject& Root(platform::Scene& scene, const char* name, const Vector3& position, float yaw = 0.0f) {
  GameObject& o = scene.CreateGameObject(name);
  o.transform().SetPosition(position);
  o.transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
  return o;
}

void Tree(platform::Scene& scene, const Vector3& at, float size) {
  GameObject& tree = Root(scene, "Tree", at);
  // Scales the root, so the part sizes and their offsets grow together and the trunk's foot stays
  // on the ground.
  tree.transform().SetLocalScale(Vector3(size));
  ModelParts::Part(tree, "Trunk", PrimitiveShape::TaperedCylinder(0.14f, 0.1f, 0.7f, 8), palette::WoodDark,
                   Vector3(0.0f, 0.35f, 0.0f));
  // The crown reaches down to 1.15 - 0.62 = 0.53, below the trunk's top at 0.7, so no gap shows
  // between them.
  ModelParts::Part(tree, "Crown", PrimitiveShape::Sphere(0.62f, 9, 6).Faceted(), palette::Leaf,
                   Vector3(0.0f, 1.15f, 0.0f));
  ModelParts::Part(tree, "Top", PrimitiveShape::Sphere(0.4f, 9, 6).Faceted(), palette::LeafLight,
                   Vector3(0.12f, 1.6f, -0.05f));
  tree.AddComponent<platform::BlobShadow>(0.7f, 0.45f);
}

void Bush(platform::Scene& scene, const Vector3& at, float size) {
  GameObject& bush = Root(scene, "Bush", at);
  bush.transform().SetLocalScale(Vector3(size));
  // Flattened to 0.8 of its height, the sphere reaches 0.32 below its centre at 0.25, which sinks
  // it 0.07 into the ground and gives the bush a broad base.
  ModelParts::Part(bush, "Leaves", PrimitiveShape::Sphere(0.4f, 9, 6).Faceted(), palette::Bush,
                   Vector3(0.0f, 0.25f, 0.0f), Vector3(0.0f), Vector3(1.2f, 0.8f, 1.0f));
  ModelParts::Part(bush, "Leaves", PrimitiveShape::Sphere(0.28f, 9, 6).Faceted(), palette::Leaf,
                   Vector3(0.25f, 0.2f, -0.1f));
}

void Flowers(platform::Scene& scene, const Vector3& at, Color color) {
  GameObject& bed = Root(scene, "Flowers", at);
  const Vector3 spots[] = {{0.0f, 0.0f, 0.0f}, {0.18f, 0.0f, 0.1f}, {-0.15f, 0.0f, 0.14f}, {0.05f, 0.0f, -0.17f}};
  for (const Vector3& s : spots) {
    // The stem is 0.16 tall and centred at 0.08, so it stands on the ground; the bloom's underside
    // at 0.12 covers its tip.
    ModelParts::Part(bed, "Stem", PrimitiveShape::Cylinder(0.015f, 0.16f, 8), palette::Bush, s + Vector3(0, 0.08f, 0));
    ModelParts::Part(bed, "Bloom", PrimitiveShape::Sphere(0.06f, 8, 6), color, s + Vector3(0, 0.18f, 0));
  }
}

// Little cones of darker grass scattered over the lawn, placed by a fixed pattern.
void GrassTufts(platform::Scene& scene) {
  // The root sits at the origin, so the pairs below are world x and z.
  GameObject& tufts = Root(scene, "GrassTufts", Vector3(0.0f));
  const float spots[][2] = {{-3.6f, -0.2f}, {-1.6f, -3.4f}, {1.7f, -1.9f}, {3.2f, -5.8f},  {-3.4f, -6.0f},
                            {0.9f, 1.4f},   {-0.9f, 5.7f},  {3.9f, 5.2f},  {-1.4f, -8.2f}, {1.6f, -8.4f},
                            {4.1f, 2.6f},   {-4.2f, 4.2f},  {2.6f, 0.1f},  {-2.6f, 0.2f},  {0.9f, 7.6f}};
  int i = 0;
  for (const auto& s : spots) {
    GameObject& tuft = ModelParts::Pivot(tufts, "Tuft", Vector3(s[0], 0.0f, s[1]));
    // Turning each tuft 37 degrees further than the last hides that they share one shape, and
    // gives the same lawn on every run.
    tuft.transform().SetLocalEulerAngles(Vector3(0.0f, 37.0f * float(i++), 0.0f));
    for (int blade = 0; blade < 3; ++blade) {
      // 2.1 radians is about 120 degrees, which spaces the three blades evenly round the tuft.
      const float a = 2.1f * float(blade);
      ModelParts::Part(tuft, "Blade", PrimitiveShape::Cone(0.06f, 0.26f, 8), palette::Bush,
                       Vector3(0.07f * std::cos(a), 0.12f, 0.07f * std::sin(a)),
                       Vector3(12.0f * std::sin(a), 0.0f, 12.0f * std::cos(a)));
    }
  }
}

// A rectangular fence of posts and two rails, open at a gap on the near side.
void Fence(platform::Scene& scene, const Vector3& centre, float width, float depth, float gap) {
  GameObject& fence = Root(scene, "Fence", centre);
  const float hx = width * 0.5f;
  const float hz = depth * 0.5f;
  // The wished-for post spacing; the real one is adjusted below so that whole bays fit each side.
  const float step = 0.7f;
  auto post = [&](float x, float z) {
    ModelParts::Part(fence, "Post", PrimitiveShape::Cylinder(0.075f, 0.72f, 8), palette::WoodDark,
                     Vector3(x, 0.36f, z));
    ModelParts::Part(fence, "Cap", PrimitiveShape::Sphere(0.085f, 8, 6), palette::Wood, Vector3(x, 0.74f, z));
  };
  // Handles rails along x or z only: the box is stretched along the longer axis and never rotated.
  // The y of both ends is ignored, since the two rail heights are set here.
  auto rail = [&](const Vector3& a, const Vector3& b) {
    const Vector3 mid = (a + b) * 0.5f;
    const float len = glm::length(b - a);
    const bool alongX = std::abs(b.x - a.x) > std::abs(b.z - a.z);
    const Vector3 size = alongX ? Vector3(len, 0.07f, 0.06f) : Vector3(0.06f, 0.07f, len);
    for (float y : {0.3f, 0.58f}) {
      ModelParts::Part(fence, "Rail", PrimitiveShape::Box(size), palette::Wood, Vector3(mid.x, y, mid.z));
    }
  };
  // Rounds to whole bays: a width of 3.4 gives 4.86, so 5 bays of 0.68. The width must be at least
  // half a step, because nx is a divisor in the loop below.
  const int nx = static_cast<int>(std::round(width / step));
  const int nz = static_cast<int>(std::round(depth / step));
  for (int i = 0; i <= nx; ++i) {
    const float x = -hx + width * float(i) / float(nx);
    post(x, hz);
    // Near-side posts inside the gap are left out. With width 3.4 and gap 1.0, posts fall at -1.7,
    // -1.02, -0.34, 0.34, 1.02 and 1.7, and the two at 0.34 either side are skipped.
    if (std::abs(x) >= gap * 0.5f) post(x, -hz);
  }
  // Runs from 1 to nz - 1 because the loop above has already placed the corner posts.
  for (int i = 1; i < nz; ++i) {
    const float z = -hz + depth * float(i) / float(nz);
    post(-hx, z);
    post(hx, z);
  }
  rail({-hx, 0, hz}, {hx, 0, hz});
  rail({-hx, 0, -hz}, {-hx, 0, hz});
  rail({hx, 0, -hz}, {hx, 0, hz});
  // The near side leaves a gap for the gate.
  const float g = std::clamp(gap * 0.5f, 0.0f, hx);
  // g is half the opening, limited to half the width; without that limit, a gap wider than the
  // fence would send the rails out past the corners. For width 3.4 and gap 1.0 it is 0.5, leaving
  // two rails of 1.2.
  if (g <= 0.0f) {
    rail({-hx, 0, -hz}, {hx, 0, -hz});
  } else {
    rail({-hx, 0, -hz}, {-g, 0, -hz});
    rail({g, 0, -hz}, {hx, 0, -hz});
  }
}

void Enclosure(platform::Scene& scene, const Vector3& centre) {
  GameObject& floor = Root(scene, "Savanna", centre + Vector3(0.0f, 0.01f, 0.0f));
  // Slightly smaller than the 3.4 by 3.7 fence below, so the sand ends just inside the posts. Its
  // top lies at 0.03, clear of the lawn plane.
  floor.AddComponent<platform::MeshRenderer>(PrimitiveShape::RoundedBox(Vector3(3.3f, 0.04f, 3.6f), 0.02f),
                                             palette::Sand);
  Fence(scene, centre, 3.4f, 3.7f, 1.0f);
  GameObject& rock = Root(scene, "Rock", centre + Vector3(0.85f, 0.0f, 1.05f), 30.0f);
  ModelParts::Part(rock, "Stone", PrimitiveShape::Sphere(0.55f, 9, 6).Faceted(), palette::Rock,
                   Vector3(0.0f, 0.2f, 0.0f), Vector3(0.0f), Vector3(1.3f, 0.75f, 1.0f));
  ModelParts::Part(rock, "Stone", PrimitiveShape::Sphere(0.32f, 9, 6).Faceted(), palette::Stone,
                   Vector3(-0.55f, 0.12f, -0.3f));
  GameObject& trough = Root(scene, "Trough", centre + Vector3(-0.7f, 0.0f, -1.05f));
  ModelParts::Part(trough, "Box", PrimitiveShape::RoundedBox(Vector3(1.1f, 0.32f, 0.5f), 0.08f), palette::Wood,
                   Vector3(0.0f, 0.16f, 0.0f));
  for (float x : {-0.28f, 0.0f, 0.28f}) {
    // The yaw follows the position: the outer bales turn about 11 degrees in opposite directions
    // and the middle one stays straight.
    ModelParts::Part(trough, "Hay", PrimitiveShape::RoundedBox(Vector3(0.26f, 0.12f, 0.36f), 0.05f), palette::Hay,
                     Vector3(x, 0.35f, 0.0f), Vector3(0.0f, x * 40.0f, 0.0f));
  }
  Tree(scene, centre + Vector3(-1.05f, 0.0f, 1.25f), 1.0f);

  GameObject& lion = Root(scene, "Lion", centre + Vector3(0.4f, 0.0f, -0.2f), 200.0f);
  // Held inactive until the model, the animator and the wander area are in place, so that the
  // components go live fully set up; DemoAnimalWander::Start looks the animator up.
  lion.SetActive(false);
  Tamberlin::QuadrupedModel::Build(lion, Tamberlin::QuadrupedModel::Lion());
  lion.AddComponent<platform::Animator>(Tamberlin::CharacterAnimatorGraphs::Animal());
  auto& wander = lion.AddComponent<DemoAnimalWander>();
  // World coordinates, with z stored in the vector's y. The 0.6 limit in z keeps the lion's goals
  // 0.2 short of the trough, whose near edge lies at -0.8 from the centre.
  wander.areaMin = {centre.x - 1.2f, centre.z - 0.6f};
  wander.areaMax = {centre.x + 1.2f, centre.z + 0.6f};
  lion.SetActive(true);
}

void Pond(platform::Scene& scene, const Vector3& centre) {
  GameObject& pond = Root(scene, "Pond", centre);
  ModelParts::Part(pond, "Water", PrimitiveShape::Cylinder(1.2f, 0.06f, 24), palette::Water,
                   Vector3(0.0f, 0.03f, 0.0f));
  // The ring's inner edge, 1.25 - 0.13 = 1.12, lies inside the water's radius of 1.2 and so hides
  // the edge of the disc.
  ModelParts::Part(pond, "Rim", PrimitiveShape::Torus(1.25f, 0.13f, 24, 6), palette::Stone, Vector3(0.0f, 0.06f, 0.0f));
  GameObject& ring = ModelParts::Part(pond, "LifeRing", PrimitiveShape::Torus(0.22f, 0.07f), palette::Orange,
                                      Vector3(-0.5f, 0.1f, -0.3f));
  (void)ring;
  GameObject& fountain = ModelParts::Pivot(pond, "Fountain", Vector3(0.35f, 0.1f, 0.25f));
  ModelParts::Part(fountain, "Spout", PrimitiveShape::TaperedCylinder(0.16f, 0.08f, 0.3f, 8), palette::Stone,
                   Vector3(0.0f, 0.1f, 0.0f));
  auto& spray = fountain.AddComponent<platform::ParticleSystem>();
  spray.looping = true;
  // Drops any bursts the system starts out with, leaving the steady stream set by rateOverTime.
  spray.bursts.clear();
  // At 40 particles a second living at most 0.75 seconds, no more than about 30 are in the air at
  // once.
  spray.rateOverTime = 40.0f;
  spray.shape = platform::ParticleSystem::Shape::Cone;
  spray.coneAngle = 14.0f;
  spray.startSpeed = {2.4f, 3.0f};
  spray.startLifetime = {0.55f, 0.75f};
  spray.startSize = {0.07f, 0.11f};
  spray.startColorA = Hex(0xdff4ff);
  spray.startColorB = Hex(0x8fd3f5);
  spray.endAlpha = 0.2f;
  spray.endSize = 0.6f;
  spray.quad = platform::ParticleSystem::QuadShape::Disc;
  // Tied to the speeds and lifetimes above: rising at 2.4 to 3.0 against a pull of 9, a drop is
  // back at its starting height after about 0.53 to 0.67 seconds, close to when it expires. Change
  // one and the others need retuning.
  spray.gravity = 9.0f;
  spray.drag = 0.2f;
}

void Checkout(platform::Scene& scene, const Vector3& centre) {
  GameObject& booth = Root(scene, "Checkout", centre);
  ModelParts::Part(booth, "Counter", PrimitiveShape::RoundedBox(Vector3(1.5f, 0.75f, 0.8f), 0.1f), palette::White,
                   Vector3(0.0f, 0.375f, 0.0f));
  // 0.02 wider and deeper than the counter, so it stands 0.01 proud on each side and the two
  // surfaces do not flicker against each other.
  ModelParts::Part(booth, "Stripe", PrimitiveShape::Box(Vector3(1.52f, 0.14f, 0.82f)), palette::Red,
                   Vector3(0.0f, 0.5f, 0.0f));
  for (float x : {-0.65f, 0.65f}) {
    // Spans 0.725 to 1.575, so the ends sink slightly into the counter top at 0.75 and the roof's
    // underside at 1.55.
    ModelParts::Part(booth, "Pole", PrimitiveShape::Cylinder(0.05f, 0.85f, 8), palette::White,
                     Vector3(x, 1.15f, 0.25f));
  }
  ModelParts::Part(booth, "Roof", PrimitiveShape::RoundedBox(Vector3(1.75f, 0.14f, 1.05f), 0.06f), palette::Red,
                   Vector3(0.0f, 1.62f, 0.1f));
  for (int i = 0; i < 3; ++i) {
    // Wads 0.08 thick stacked every 0.085, the lowest just above the counter; i % 2 shifts the
    // middle one by 0.05 so the pile looks uneven.
    ModelParts::Part(booth, "Cash", PrimitiveShape::RoundedBox(Vector3(0.3f, 0.08f, 0.18f), 0.02f), palette::Money,
                     Vector3(-0.25f + 0.05f * float(i % 2), 0.8f + 0.085f * float(i), -0.05f));
  }
  GameObject& sparkle = ModelParts::Pivot(booth, "Sparkle", Vector3(-0.2f, 1.0f, -0.05f));
  auto& glitter = sparkle.AddComponent<platform::ParticleSystem>();
  glitter.looping = true;
  glitter.duration = 0.8f;
  // Three sparkles at the start of each 0.8 second loop. With lifetimes of 0.6 to 0.9 seconds, one
  // group is fading as the next appears.
  glitter.bursts = {{0.0f, 3}};
  glitter.shape = platform::ParticleSystem::Shape::Hemisphere;
  glitter.shapeRadius = 0.25f;
  glitter.startSpeed = {0.3f, 0.7f};
  glitter.startLifetime = {0.6f, 0.9f};
  glitter.startSize = {0.08f, 0.13f};
  glitter.startColorA = Hex(0xfff3a0);
  glitter.startColorB = Hex(0xffd23c);
  // Negative, the opposite sign to the fountain's, so the sparkles drift upwards.
  glitter.gravity = -0.5f;
  glitter.endSize = 0.2f;
  glitter.endAlpha = 0.6f;
}

void Storage(platform::Scene& scene, const Vector3& centre) {
  GameObject& storage = Root(scene, "Storage", centre, 12.0f);
  // Three crates rest on the ground with their centres at 0.25; the third entry, at 0.75, sits on
  // top of them. The loop's bound of 4 must match this list.
  const Vector3 spots[] = {{0.0f, 0.25f, 0.0f}, {0.55f, 0.25f, 0.05f}, {0.28f, 0.75f, 0.02f}, {-0.05f, 0.25f, 0.55f}};
  for (size_t i = 0; i < 4; ++i) {
    ModelParts::Part(storage, "Crate", PrimitiveShape::RoundedBox(Vector3(0.5f), 0.06f),
                     i % 2 == 0 ? palette::Crate : palette::Wood, spots[i], Vector3(0.0f, float(i) * 9.0f, 0.0f));
  }
}

void Bollards(platform::Scene& scene, const Vector3& from, const Vector3& step, int count) {
  for (int i = 0; i < count; ++i) {
    // The first stands at from itself, so a count of 3 covers two steps; a count of zero or less
    // places none.
    GameObject& b = Root(scene, "Bollard", from + step * float(i));
    ModelParts::Part(b, "Body", PrimitiveShape::Capsule(0.1f, 0.5f), palette::Bollard, Vector3(0.0f, 0.25f, 0.0f));
    ModelParts::Part(b, "Band", PrimitiveShape::Torus(0.1f, 0.025f), palette::White, Vector3(0.0f, 0.32f, 0.0f));
  }
}

void Cone(platform::Scene& scene, const Vector3& at) {
  GameObject& cone = Root(scene, "TrafficCone", at);
  ModelParts::Part(cone, "Foot", PrimitiveShape::Box(Vector3(0.34f, 0.04f, 0.34f)), palette::Orange,
                   Vector3(0.0f, 0.02f, 0.0f));
  ModelParts::Part(cone, "Cone", PrimitiveShape::Cone(0.14f, 0.46f, 14), palette::Orange, Vector3(0.0f, 0.25f, 0.0f));
  // Wider than the cone at that height, where the cone's radius is about 0.08 or less, so the band
  // shows on the outside.
  ModelParts::Part(cone, "Band", PrimitiveShape::TaperedCylinder(0.1f, 0.085f, 0.07f, 14), palette::White,
                   Vector3(0.0f, 0.26f, 0.0f));
}

GameObject& Keeper(platform::Scene& scene, const Vector3& at) {
  GameObject& keeper = Root(scene, "Keeper", at);
  // Held inactive until everything is attached, because DemoKeeperDriver::Start looks up the
  // animation controller and switches the carried stack on.
  keeper.SetActive(false);
  Tamberlin::HumanoidModel::Build(keeper, Tamberlin::HumanoidModel::Keeper());
  keeper.AddComponent<platform::Animator>(Tamberlin::CharacterAnimatorGraphs::Humanoid());
  keeper.AddComponent<Tamberlin::CharacterAnimationController>();
  auto& driver = keeper.AddComponent<DemoKeeperDriver>();
  // World x and z limits that replace the driver's wider defaults in x.
  driver.areaMin = {-4.2f, -8.5f};
  driver.areaMax = {4.2f, 7.5f};
  GameObject& stack = ModelParts::Pivot(keeper, "CarriedStack", Vector3(0.0f, 0.6f, 0.4f));
  for (int i = 0; i < 3; ++i) {
    // Bales 0.15 thick at a spacing of 0.16, turned by -4, 4 and -4 degrees in turn.
    ModelParts::Part(stack, "Bale", PrimitiveShape::RoundedBox(Vector3(0.36f, 0.15f, 0.26f), 0.05f), palette::Hay,
                     Vector3(0.0f, 0.16f * float(i), 0.0f), Vector3(0.0f, float(i % 2) * 8.0f - 4.0f, 0.0f));
  }
  // Without this Ref the driver would still change the carrying animation, but the bales would
  // never be hidden.
  driver.carriedStack = platform::Ref<GameObject>(stack);
  keeper.SetActive(true);
  return keeper;
}

}  // namespace

// Hands Build over as the function that fills the scene, under its index and name.
void DemoScene::Register(platform::SceneManager& scenes) { scenes.RegisterCode(BuildIndex, "Demo", Build); }

void DemoScene::Build(platform::Scene& scene) {
  GameObject& ground = Root(scene, "Ground", Vector3(0.0f));
  ground.AddComponent<platform::MeshRenderer>(PrimitiveShape::Plane(60.0f, 60.0f), palette::Grass);
  // Raised by 0.005, because two planes at the same height would flicker against each other.
  GameObject& lawn = Root(scene, "Lawn", Vector3(0.0f, 0.005f, 0.0f));
  lawn.AddComponent<platform::MeshRenderer>(PrimitiveShape::Plane(11.0f, 40.0f), palette::GrassDark);
  GameObject& path = Root(scene, "Path", Vector3(0.0f, 0.02f, -0.5f));
  path.AddComponent<platform::MeshRenderer>(PrimitiveShape::RoundedBox(Vector3(1.6f, 0.04f, 40.0f), 0.02f),
                                            palette::Path);
  // Its top lies 0.001 above that of the long path, for the same reason, where the two cross.
  GameObject& crossing = Root(scene, "Path", Vector3(0.0f, 0.021f, -1.0f));
  crossing.AddComponent<platform::MeshRenderer>(PrimitiveShape::RoundedBox(Vector3(14.0f, 0.04f, 1.4f), 0.02f),
                                                palette::Path);

  Enclosure(scene, Vector3(-2.45f, 0.0f, 3.3f));
  Pond(scene, Vector3(2.4f, 0.0f, 3.5f));
  Checkout(scene, Vector3(2.3f, 0.0f, -4.3f));
  Storage(scene, Vector3(-2.9f, 0.0f, -4.8f));
  Bollards(scene, Vector3(-1.1f, 0.0f, -2.3f), Vector3(0.0f, 0.0f, -1.2f), 3);
  Cone(scene, Vector3(1.1f, 0.0f, -2.4f));
  Cone(scene, Vector3(1.1f, 0.0f, 0.4f));
  Tree(scene, Vector3(3.7f, 0.0f, 0.9f), 1.0f);
  Tree(scene, Vector3(-3.9f, 0.0f, -2.3f), 0.9f);
  Tree(scene, Vector3(3.3f, 0.0f, 7.3f), 1.2f);
  Tree(scene, Vector3(-3.3f, 0.0f, 7.6f), 1.0f);
  Tree(scene, Vector3(-1.2f, 0.0f, 8.3f), 0.8f);
  Bush(scene, Vector3(3.8f, 0.0f, -1.9f), 0.9f);
  Bush(scene, Vector3(-3.8f, 0.0f, 0.5f), 0.8f);
  Bush(scene, Vector3(1.3f, 0.0f, 6.4f), 0.8f);
  Bush(scene, Vector3(3.6f, 0.0f, -6.9f), 1.0f);
  Flowers(scene, Vector3(1.4f, 0.0f, -6.4f), Hex(0xf27ea9));
  Flowers(scene, Vector3(-1.3f, 0.0f, 0.9f), Hex(0xffd84a));
  Flowers(scene, Vector3(3.6f, 0.0f, -3.0f), Hex(0xffffff));
  GrassTufts(scene);

  // A translucent pad with a white frame, as the unlock spots on the floor will look.
  GameObject& pad = Root(scene, "UnlockPad", Vector3(-2.2f, 0.03f, -7.0f));
  pad.AddComponent<platform::MeshRenderer>(PrimitiveShape::RoundedBox(Vector3(1.3f, 0.03f, 1.3f), 0.2f),
                                           Hex(0x8fcaf5, 0.5f));
  // Sides 0 and 1 run along x at z -0.72 and 0.72; sides 2 and 3 run along z at those same values
  // of x. A strip 0.08 wide centred at 0.72 reaches out to 0.76, and twice that is the length of
  // 1.52, so the strips meet at the corners.
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float offset = (side % 2 == 0 ? -1.0f : 1.0f) * 0.72f;
    ModelParts::Part(pad, "Frame",
                     PrimitiveShape::Box(alongX ? Vector3(1.52f, 0.04f, 0.08f) : Vector3(0.08f, 0.04f, 1.52f)),
                     palette::White, alongX ? Vector3(0.0f, 0.0f, offset) : Vector3(offset, 0.0f, 0.0f));
  }

  GameObject& keeper = Keeper(scene, Vector3(0.0f, 0.0f, -1.0f));

  // Cameras: the brain on the main camera follows the player camera.
  const Vector3 angles(45.0f, 0.0f, 0.0f);
  // Points 30 units back along the line of sight. At a 45 degree pitch that is about (0, 21.2,
  // -21.2), so the keeper starts in the middle of the view.
  const Vector3 back = platform::math::Euler(angles) * Vector3(0.0f, 0.0f, -30.0f);
  GameObject& mainCamera = Root(scene, "Main Camera", keeper.transform().position() + back);
  mainCamera.SetTag("MainCamera");
  mainCamera.transform().SetEulerAngles(angles);
  auto& camera = mainCamera.AddComponent<platform::Camera>();
  camera.orthographicSize = 7.5f;
  camera.backgroundColor = Hex(0x8fd0c8);
  auto& brain = mainCamera.AddComponent<platform::CameraBrain>();
  brain.defaultBlend = {platform::CameraBlend::Style::EaseInOut, 1.2f};

  // Starts with the position, angles and lens size of the main camera, so the view need not jump
  // when the brain takes it up.
  GameObject& playerCamera = Root(scene, "PlayerCamera", keeper.transform().position() + back);
  // Held inactive until the lens, the follow target and the speed are set.
  playerCamera.SetActive(false);
  playerCamera.transform().SetEulerAngles(angles);
  auto& vcam = playerCamera.AddComponent<platform::VirtualCamera>();
  vcam.lens.orthographicSize = 7.5f;
  auto& follow = playerCamera.AddComponent<CameraController>();
  follow.targetFollow = platform::Ref<platform::Transform>(keeper.transform());
  follow.transitionSpeed = 4.0f;
  playerCamera.SetActive(true);

  DemoHud::Build(scene);
  // Gets no reference to the HUD, since it finds the button by DemoHud::ClickButtonName.
  scene.CreateGameObject("DemoFinger").AddComponent<DemoFinger>();
}
