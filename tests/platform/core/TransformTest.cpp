/*
 * Checks how poses combine down a tree of game objects, and how changes to that tree affect poses,
 * active state and sibling order. The tests build small trees with Create on the headless engine
 * fixture, change one node through its transform, then read the result from that node or from a
 * relative. Vectors are compared within a tolerance, because rotations leave small float errors
 * that exact equality would reject.
 */
#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Transform.h"
#include "support/HeadlessEngine.h"

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using testing_support::HeadlessEngine;
namespace math = platform::math;

namespace {
// Passes when each component differs by less than eps, and prints both vectors on failure. The
// default suits positions of a few units; angles in degrees are given a wider eps by the caller.
void ExpectNearVector(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
      << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}
}  // namespace

TEST_F(HeadlessEngine, WorldPoseComposesThroughParents) {
  GameObject& parent = Create("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(Vector3(2.0f));
  GameObject& child = Create("child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});

  // Yaw 90 turns +z into +x; scale 2 doubles the offset.
  ExpectNearVector(child.transform().position(), {12, 0, 0});
  ExpectNearVector(child.transform().forward(), {1, 0, 0});
  ExpectNearVector(child.transform().lossyScale(), Vector3(2.0f));
  // The parent pose is undone in reverse: (12, 0, 0) less (10, 0, 0) is (2, 0, 0), turned back it
  // is (0, 0, 2), and divided by scale 2 it is (0, 0, 1).
  ExpectNearVector(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child.transform().SetPosition({10, 0, -4});
  // The world offset from the parent is (0, 0, -4). Yaw 90 turns local +x into -z, so that is 4
  // along local x, halved by the parent's scale to 2.
  ExpectNearVector(child.transform().localPosition(), {2, 0, 0});
}

TEST_F(HeadlessEngine, SetParentKeepsWorldPoseOrLocalPose) {
  GameObject& a = Create("a");
  a.transform().SetPosition({5, 1, 0});
  a.transform().SetEulerAngles({0, 45, 0});
  GameObject& b = Create("b");
  b.transform().SetPosition({1, 2, 3});

  // True keeps the world pose, so the local pose has to be worked out again against a's offset and
  // its yaw of 45.
  b.transform().SetParent(&a.transform(), true);
  ExpectNearVector(b.transform().position(), {1, 2, 3});
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(a.Children().size(), 1u);
  EXPECT_TRUE(engine->Scenes().ActiveScene().Find("b") == nullptr) << "no longer a root";

  // False keeps the local pose. A root has nothing above it, so its world position must then equal
  // its local one.
  b.transform().SetParent(nullptr, false);
  ExpectNearVector(b.transform().position(), b.transform().localPosition());
  EXPECT_NE(engine->Scenes().ActiveScene().Find("b"), nullptr);
}

TEST_F(HeadlessEngine, SetParentRefusesCycles) {
  GameObject& a = Create("a");
  GameObject& b = Create("b", &a.transform());
  // b already hangs below a, so this would close a loop. The call leaves both links as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
}

TEST_F(HeadlessEngine, ReparentingUnderInactiveParentDisablesTheChild) {
  GameObject& hidden = Create("hidden");
  hidden.SetActive(false);
  GameObject& c = Create("c");
  c.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(c.activeInHierarchy());
  c.transform().SetParent(nullptr);
  // No SetActive call is needed on c: its state in the hierarchy follows its parent, and only the
  // parent was inactive.
  EXPECT_TRUE(c.activeInHierarchy());
}

TEST_F(HeadlessEngine, SiblingOrderCanBeChanged) {
  GameObject& p = Create("p");
  GameObject& x = Create("x", &p.transform());
  GameObject& y = Create("y", &p.transform());
  GameObject& z = Create("z", &p.transform());
  // The order goes from x, y, z to z, x, y here, and to z, y, x once x is made the last.
  z.transform().SetAsFirstSibling();
  EXPECT_EQ(&p.transform().GetChild(0), &z.transform());
  EXPECT_EQ(x.transform().GetSiblingIndex(), 1);
  x.transform().SetAsLastSibling();
  EXPECT_EQ(&p.transform().GetChild(2), &x.transform());
  EXPECT_EQ(y.transform().GetSiblingIndex(), 1);
}

TEST_F(HeadlessEngine, LookAtAndEulerRoundTrip) {
  GameObject& o = Create();
  o.transform().SetPosition({0, 0, 0});
  o.transform().LookAt({-3, 0, 0});
  ExpectNearVector(o.transform().forward(), {-1, 0, 0});
  // Yaw 90 faces +x, so facing -x is 270.
  ExpectNearVector(o.transform().eulerAngles(), {0, 270, 0}, 1e-2f);

  const struct { Vector3 euler; } cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 120, 0}}, {{10, 200, 35}}, {{-20, 45, 0}}};
  for (const auto& c : cases) {
    const Quaternion q = math::Euler(c.euler);
    const Quaternion back = math::Euler(math::ToEuler(q));
    // Rotations are compared rather than angles, since several Euler triples give one rotation: a
    // pitch of -20 is the same as 340.
    EXPECT_LT(math::Angle(q, back), 0.05f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
}

// World poses are kept between changes: every way of moving a node or one of
// its ancestors must show in the world pose of the nodes below it, each asked
// after the pose was already read once (so a stale copy would be returned).
TEST_F(HeadlessEngine, AKeptWorldPoseFollowsEveryChangeAbove) {
  GameObject& root = Create("root");
  GameObject& middle = Create("middle", &root.transform());
  GameObject& leaf = Create("leaf", &middle.transform());
  GameObject& elsewhere = Create("elsewhere");
  elsewhere.transform().SetLocalPosition({0, 5, 0});
  leaf.transform().SetLocalPosition({0, 0, 1});

  struct Step {
    const char* what;
    std::function<void()> change;
    Vector3 leafPosition;
  };
  // The steps add up, so their order matters. With the root at (4, 0, 0), turning middle by 90
  // sends leaf's (0, 0, 1) to (1, 0, 0), which gives (5, 0, 0).
  const Step steps[] = {
      {"nothing yet", [] {}, {0, 0, 1}},
      {"root moves", [&] { root.transform().SetLocalPosition({3, 0, 0}); }, {3, 0, 1}},
      {"root moves in world terms", [&] { root.transform().SetPosition({4, 0, 0}); }, {4, 0, 1}},
      {"middle turns", [&] { middle.transform().SetLocalEulerAngles({0, 90, 0}); }, {5, 0, 0}},
      {"middle turns in world terms", [&] { middle.transform().SetRotation(math::Identity()); }, {4, 0, 1}},
      {"root scales", [&] { root.transform().SetLocalScale(Vector3(2.0f)); }, {4, 0, 2}},
      {"middle moves under another root, local pose kept",
       [&] { middle.transform().SetParent(&elsewhere.transform(), false); }, {0, 5, 1}},
      {"that root moves", [&] { elsewhere.transform().SetLocalPosition({1, 5, 0}); }, {1, 5, 1}},
      {"middle becomes a root, world pose kept", [&] { middle.transform().SetParent(nullptr, true); }, {1, 5, 1}},
      {"leaf moves itself", [&] { leaf.transform().SetLocalPosition({0, 0, 2}); }, {1, 5, 2}},
  };
  for (const Step& step : steps) {
    step.change();
    SCOPED_TRACE(step.what);
    ExpectNearVector(leaf.transform().position(), step.leafPosition);
    // Column 3 of the matrix is the translation, so it must agree with position().
    ExpectNearVector(Vector3(leaf.transform().LocalToWorldMatrix()[3]), step.leafPosition);
    // leaf has no local rotation, so it must face where middle faces.
    ExpectNearVector(leaf.transform().forward(), middle.transform().rotation() * math::Forward);
  }
}
