/*
 * Builds decorations by adding coloured primitives to a parent object. Waking passes the
 * component's kind and variant to Build, which hands them to one function per kind; these keep no
 * state, so the result depends on the arguments alone. Positions are in the parent's space with y
 * = 0 as the ground, and an upright part standing on it is placed at half its height, as a 1.5
 * tall trunk at 0.75. Where a variant matters, it acts through remainders, turns or both.
 */
#include "progression/scenery/Prop.h"

#include <cmath>

#include "agents/models/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/render/BlobShadow.h"

using platform::Color;
using platform::GameObject;
using platform::Hex;
using platform::PrimitiveShape;
using platform::Vector3;
using Tamberlin::ModelParts;

namespace {

namespace colors {
// The nested namespace keeps the colours apart from the functions below: Baobab, Bush and
// Driftwood are names of both.
constexpr Color Bark = Hex(0x8a5a36);
constexpr Color BarkLight = Hex(0xa8744a);
constexpr Color AcaciaLeaf = Hex(0x7e9c3c);
constexpr Color AcaciaLeafLight = Hex(0x98b24a);
constexpr Color Baobab = Hex(0xb08868);
constexpr Color Mound = Hex(0xc28a55);
constexpr Color MoundDark = Hex(0xa8723f);
constexpr Color Stone = Hex(0xb9b2a6);
constexpr Color StoneDark = Hex(0x9c958b);
constexpr Color Straw = Hex(0xd9b65c);
constexpr Color StrawDark = Hex(0xc19a45);
constexpr Color Leaf = Hex(0x5eb04c);
constexpr Color LeafLight = Hex(0x7dc75a);
constexpr Color PineLeaf = Hex(0x3f8f4f);
constexpr Color Bush = Hex(0x4f9a45);
constexpr Color Stem = Hex(0x4f9a45);
constexpr Color Cap = Hex(0xe2574c);
constexpr Color White = Hex(0xf7f2e8);
constexpr Color PalmLeaf = Hex(0x4fae5a);
constexpr Color PalmTrunk = Hex(0xc9a06a);
constexpr Color ShellPink = Hex(0xf4c2b8);
constexpr Color ShellCream = Hex(0xf6e3c4);
constexpr Color BuoyRed = Hex(0xe3564f);
constexpr Color Reed = Hex(0x8fae4a);
constexpr Color ReedHead = Hex(0x8a6a3c);
constexpr Color Driftwood = Hex(0xc8b8a0);
constexpr Color UmbrellaA = Hex(0x4fb3e8);
constexpr Color UmbrellaB = Hex(0xffd45a);
constexpr Color Metal = Hex(0x4b5563);
constexpr Color Glow = Hex(0xfff1b8);
constexpr Color Wood = Hex(0xb9824e);
constexpr Color SignBoard = Hex(0xf3e3b5);
// Flowers picks from these with a remainder of 4, so that divisor must change with the number of
// entries.
constexpr Color FlowerColors[] = {Hex(0xf27ea9), Hex(0xffd84a), Hex(0xffffff), Hex(0xb18cf0)};
}  // namespace colors

GameObject& Part(GameObject& parent, const char* name, const PrimitiveShape& shape, const Color& color,
                 const Vector3& position, const Vector3& euler = Vector3(0.0f), const Vector3& scale = Vector3(1.0f)) {
  return ModelParts::Part(parent, name, shape, color, position, euler, scale);
}

void Shadow(GameObject& parent, float radius, float strength = 0.45f) {
  parent.AddComponent<platform::BlobShadow>(radius, strength);
}

// The flat crown is a scaled sphere: radius 1 at 1.45, 0.32 and 1.2 becomes a disc 2.9 wide and
// 0.64 thick. Even variants tilt the trunk 6 degrees, odd ones 5 the other way, while the branch
// and crown stay put.
void Acacia(GameObject& p, int v) {
  Part(p, "Trunk", PrimitiveShape::TaperedCylinder(0.12f, 0.07f, 1.5f, 7), colors::Bark, {0.0f, 0.75f, 0.0f},
       {0.0f, 0.0f, v % 2 == 0 ? 6.0f : -5.0f});
  Part(p, "Branch", PrimitiveShape::TaperedCylinder(0.06f, 0.04f, 0.7f, 6), colors::Bark, {0.22f, 1.35f, 0.0f},
       {0.0f, 0.0f, -40.0f});
  Part(p, "Crown", PrimitiveShape::Sphere(1.0f, 10, 6).Faceted(), colors::AcaciaLeaf, {0.1f, 1.75f, 0.0f}, {},
       {1.45f, 0.32f, 1.2f});
  Part(p, "CrownTop", PrimitiveShape::Sphere(0.7f, 9, 5).Faceted(), colors::AcaciaLeafLight, {-0.15f, 1.95f, 0.1f}, {},
       {1.2f, 0.28f, 1.0f});
  Shadow(p, 1.2f, 0.35f);
}

void Baobab(GameObject& p, int /*v*/) {
  Part(p, "Trunk", PrimitiveShape::TaperedCylinder(0.45f, 0.3f, 1.6f, 9), colors::Baobab, {0.0f, 0.8f, 0.0f});
  for (int i = 0; i < 4; ++i) {
    // Steps of 1.57 radians are quarter turns, and the added 0.4 keeps the boughs off the axes.
    // One angle sets both position and tilt, so each bough leans out towards its tuft, which sits
    // further from the trunk at 0.48.
    const float a = 1.57f * float(i) + 0.4f;
    Part(p, "Bough", PrimitiveShape::TaperedCylinder(0.1f, 0.05f, 0.55f, 6), colors::Baobab,
         {0.25f * std::cos(a), 1.75f, 0.25f * std::sin(a)}, {28.0f * std::sin(a), 0.0f, -28.0f * std::cos(a)});
    Part(p, "Tuft", PrimitiveShape::Sphere(0.28f, 8, 5).Faceted(), colors::AcaciaLeaf,
         {0.48f * std::cos(a), 2.0f, 0.48f * std::sin(a)});
  }
  Shadow(p, 0.8f);
}

void TermiteMound(GameObject& p, int v) {
  Part(p, "Mound", PrimitiveShape::Cone(0.45f, 1.3f, 8).Faceted(), colors::Mound, {0.0f, 0.65f, 0.0f});
  // The variant's parity decides on which side of the mound the small cone stands.
  Part(p, "Spire", PrimitiveShape::Cone(0.22f, 0.8f, 7).Faceted(), colors::MoundDark,
       {v % 2 == 0 ? 0.25f : -0.22f, 0.4f, 0.1f});
  Shadow(p, 0.5f);
}

void Rock(GameObject& p, int v) {
  const Color main = v % 2 == 0 ? colors::Stone : colors::StoneDark;
  Part(p, "Stone", PrimitiveShape::Sphere(0.5f, 8, 5).Faceted(), main, {0.0f, 0.2f, 0.0f}, {0.0f, 25.0f * v, 0.0f},
       {1.3f, 0.75f, 1.0f});
  // Colour goes by the remainder of 2 and the pebble by that of 3, so the mix repeats after six
  // variants, not two: variant 2 is light without a pebble, variant 5 dark without one.
  if (v % 3 != 2) {
    Part(p, "Pebble", PrimitiveShape::Sphere(0.25f, 7, 4).Faceted(), colors::StoneDark, {0.5f, 0.1f, -0.25f});
  }
  Shadow(p, 0.6f, 0.35f);
}

void DryGrass(GameObject& p, int v) {
  for (int blade = 0; blade < 5; ++blade) {
    // 1.26 radians is about a fifth of a turn, which spreads the five blades evenly; each variant
    // turns the whole ring by 0.3 more.
    const float a = 1.26f * float(blade) + 0.3f * float(v);
    Part(p, "Blade", PrimitiveShape::Cone(0.06f, 0.42f, 6), blade % 2 == 0 ? colors::Straw : colors::StrawDark,
         {0.09f * std::cos(a), 0.2f, 0.09f * std::sin(a)}, {14.0f * std::sin(a), 0.0f, 14.0f * std::cos(a)});
  }
}

void RoundTree(GameObject& p, int v) {
  Part(p, "Trunk", PrimitiveShape::TaperedCylinder(0.14f, 0.1f, 0.8f, 8), colors::Bark, {0.0f, 0.4f, 0.0f});
  Part(p, "Crown", PrimitiveShape::Sphere(0.7f, 9, 6).Faceted(), v % 2 == 0 ? colors::Leaf : colors::Bush,
       {0.0f, 1.25f, 0.0f});
  Part(p, "Top", PrimitiveShape::Sphere(0.45f, 9, 6).Faceted(), colors::LeafLight, {0.15f, 1.75f, -0.05f});
  Shadow(p, 0.75f);
}

void Pine(GameObject& p, int /*v*/) {
  Part(p, "Trunk", PrimitiveShape::Cylinder(0.1f, 0.5f, 7), colors::Bark, {0.0f, 0.25f, 0.0f});
  // The cones overlap in height so that no trunk shows between the tiers: the low one spans 0.4 to
  // 1.3, the middle 0.95 to 1.75 and the top 1.45 to 2.15.
  Part(p, "Low", PrimitiveShape::Cone(0.7f, 0.9f, 8).Faceted(), colors::PineLeaf, {0.0f, 0.85f, 0.0f});
  Part(p, "Mid", PrimitiveShape::Cone(0.55f, 0.8f, 8).Faceted(), colors::PineLeaf, {0.0f, 1.35f, 0.0f});
  Part(p, "Top", PrimitiveShape::Cone(0.38f, 0.7f, 8).Faceted(), colors::Leaf, {0.0f, 1.8f, 0.0f});
  Shadow(p, 0.65f);
}

void Bush(GameObject& p, int v) {
  Part(p, "Leaves", PrimitiveShape::Sphere(0.4f, 9, 6).Faceted(), colors::Bush, {0.0f, 0.25f, 0.0f}, {},
       {1.2f, 0.8f, 1.0f});
  Part(p, "Leaves", PrimitiveShape::Sphere(0.28f, 9, 6).Faceted(), colors::Leaf, {0.25f, 0.2f, -0.1f});
  if (v % 2 == 1) {
    Part(p, "Berry", PrimitiveShape::Sphere(0.06f, 6, 4), colors::Cap, {0.1f, 0.52f, -0.2f});
    Part(p, "Berry", PrimitiveShape::Sphere(0.06f, 6, 4), colors::Cap, {-0.25f, 0.45f, 0.05f});
  }
  Shadow(p, 0.5f, 0.3f);
}

void Flowers(GameObject& p, int v) {
  const Vector3 spots[] = {{0.0f, 0.0f, 0.0f}, {0.18f, 0.0f, 0.1f}, {-0.15f, 0.0f, 0.14f}, {0.05f, 0.0f, -0.17f}};
  // The unsigned cast keeps the index in range for a negative variant too: -1 gives 3. One colour
  // serves the whole clump.
  const Color bloom = colors::FlowerColors[static_cast<size_t>(v) % 4];
  for (const Vector3& s : spots) {
    Part(p, "Stem", PrimitiveShape::Cylinder(0.015f, 0.16f, 6), colors::Stem, s + Vector3(0.0f, 0.08f, 0.0f));
    Part(p, "Bloom", PrimitiveShape::Sphere(0.06f, 7, 5), bloom, s + Vector3(0.0f, 0.18f, 0.0f));
  }
}

void Mushroom(GameObject& p, int /*v*/) {
  Part(p, "Stalk", PrimitiveShape::Cylinder(0.05f, 0.2f, 7), colors::White, {0.0f, 0.1f, 0.0f});
  Part(p, "Cap", PrimitiveShape::Sphere(0.13f, 8, 5), colors::Cap, {0.0f, 0.22f, 0.0f}, {}, {1.0f, 0.6f, 1.0f});
}

void Palm(GameObject& p, int v) {
  // The sign carries through the trunk's curve, its tilt and the crown's position, so odd variants
  // bend the other way.
  const float lean = v % 2 == 0 ? 8.0f : -8.0f;
  for (int i = 0; i < 5; ++i) {
    const float y = 0.2f + 0.4f * float(i);
    // The shift grows with the square of i, which curves the trunk: 0, 0.048, 0.192, 0.432 and
    // 0.768 for a lean of 8, while each segment tilts 2.4 degrees more than the last. Segments
    // 0.42 tall at steps of 0.4 overlap slightly, and each starts wider than the one below it
    // ends, which leaves a ridge at the joint.
    Part(p, "Trunk", PrimitiveShape::TaperedCylinder(0.13f - 0.012f * i, 0.11f - 0.012f * i, 0.42f, 7),
         i % 2 == 0 ? colors::PalmTrunk : colors::BarkLight, {lean * 0.006f * float(i * i), y, 0.0f},
         {0.0f, 0.0f, -lean * 0.3f * float(i)});
  }
  // 20 is close to 4.5 squared, half a step past the last segment's centre, so the crown meets the
  // trunk's tip, at 0.96 across for a lean of 8. A change to the curve above must be matched here.
  const Vector3 top(lean * 0.006f * 20.0f, 2.1f, 0.0f);
  for (int leaf = 0; leaf < 6; ++leaf) {
    const float yaw = 60.0f * float(leaf);
    // Turning a pivot at the crown lets the six fronds share one leaf offset and droop; turning
    // the leaf itself would spin it about its own centre.
    GameObject& pivot = ModelParts::Pivot(p, "Frond", top);
    pivot.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    Part(pivot, "Leaf", PrimitiveShape::Sphere(0.5f, 8, 4).Faceted(), colors::PalmLeaf, {0.55f, -0.12f, 0.0f},
         {0.0f, 0.0f, -22.0f}, {1.4f, 0.12f, 0.42f});
  }
  Part(p, "Coconut", PrimitiveShape::Sphere(0.09f, 6, 4), colors::Bark, top + Vector3(0.1f, -0.12f, 0.08f));
  Shadow(p, 0.9f, 0.35f);
}

void Shell(GameObject& p, int v) {
  // Flattened to 0.056 from centre to underside but placed at 0.04, the shell is sunk a little
  // into the ground.
  Part(p, "Shell", PrimitiveShape::Sphere(0.14f, 8, 4).Faceted(), v % 2 == 0 ? colors::ShellPink : colors::ShellCream,
       {0.0f, 0.04f, 0.0f}, {0.0f, 30.0f * v, 0.0f}, {1.2f, 0.4f, 1.0f});
}

void Buoy(GameObject& p, int /*v*/) {
  // The float reaches 0.16 below the origin, so a buoy placed at water level sits partly under.
  Part(p, "Float", PrimitiveShape::Sphere(0.28f, 10, 6), colors::BuoyRed, {0.0f, 0.12f, 0.0f});
  Part(p, "Band", PrimitiveShape::Torus(0.27f, 0.05f, 12, 5), colors::White, {0.0f, 0.14f, 0.0f});
  Part(p, "Mast", PrimitiveShape::Cylinder(0.03f, 0.45f, 6), colors::Metal, {0.0f, 0.5f, 0.0f});
  Part(p, "Light", PrimitiveShape::Sphere(0.06f, 6, 4), colors::Glow, {0.0f, 0.75f, 0.0f});
}

void Reeds(GameObject& p, int v) {
  for (int i = 0; i < 5; ++i) {
    const float a = 1.3f * float(i) + float(v);
    // Heights step through 0.6, 0.72 and 0.84, with variant 1 starting at 0.72. The head below is
    // placed from the same h, so it stays on its reed's tip.
    const float h = 0.6f + 0.12f * float((i + v) % 3);
    Part(p, "Reed", PrimitiveShape::Cylinder(0.02f, h, 5), colors::Reed,
         {0.12f * std::cos(a), h * 0.5f, 0.12f * std::sin(a)}, {8.0f * std::sin(a), 0.0f, 8.0f * std::cos(a)});
    Part(p, "Head", PrimitiveShape::Capsule(0.035f, 0.16f, 6), colors::ReedHead,
         {0.12f * std::cos(a), h + 0.02f, 0.12f * std::sin(a)});
  }
}

void Driftwood(GameObject& p, int v) {
  // A roll of 90 degrees lays the upright capsule along the ground. Both pieces turn 20 degrees
  // per variant, the branch keeping its extra 50.
  Part(p, "Log", PrimitiveShape::Capsule(0.1f, 1.2f, 7), colors::Driftwood, {0.0f, 0.1f, 0.0f},
       {0.0f, 20.0f * v, 90.0f});
  Part(p, "Branch", PrimitiveShape::Capsule(0.05f, 0.45f, 6), colors::Driftwood, {0.2f, 0.15f, 0.12f},
       {0.0f, 20.0f * v + 50.0f, 80.0f});
}

void BeachUmbrella(GameObject& p, int v) {
  Part(p, "Pole", PrimitiveShape::Cylinder(0.03f, 1.4f, 6), colors::White, {0.0f, 0.7f, 0.0f}, {0.0f, 0.0f, 6.0f});
  Part(p, "Canopy", PrimitiveShape::Cone(0.8f, 0.35f, 10).Faceted(), v % 2 == 0 ? colors::UmbrellaA : colors::UmbrellaB,
       {0.08f, 1.45f, 0.0f}, {0.0f, 0.0f, 6.0f});
  // The towel takes the colour the canopy leaves, so the two parity tests must stay in step.
  Part(p, "Towel", PrimitiveShape::Box({0.55f, 0.02f, 1.0f}), v % 2 == 0 ? colors::UmbrellaB : colors::UmbrellaA,
       {0.55f, 0.01f, 0.1f}, {0.0f, 12.0f, 0.0f});
  Shadow(p, 0.8f, 0.3f);
}

void Lamp(GameObject& p, int /*v*/) {
  Part(p, "Foot", PrimitiveShape::Cylinder(0.12f, 0.1f, 8), colors::Metal, {0.0f, 0.05f, 0.0f});
  // The parts overlap in height to leave no gaps: the pole ends at 1.65 inside the lantern, which
  // starts at 1.58 and reaches 1.86, past the hat's lower edge at 1.82.
  Part(p, "Pole", PrimitiveShape::Cylinder(0.04f, 1.6f, 6), colors::Metal, {0.0f, 0.85f, 0.0f});
  Part(p, "Lantern", PrimitiveShape::Sphere(0.14f, 8, 5), colors::Glow, {0.0f, 1.72f, 0.0f});
  Part(p, "Hat", PrimitiveShape::Cone(0.16f, 0.12f, 8), colors::Metal, {0.0f, 1.88f, 0.0f});
  Shadow(p, 0.25f, 0.35f);
}

void Bench(GameObject& p, int /*v*/) {
  Part(p, "Seat", PrimitiveShape::RoundedBox({1.1f, 0.07f, 0.34f}, 0.02f), colors::Wood, {0.0f, 0.38f, 0.0f});
  Part(p, "Back", PrimitiveShape::RoundedBox({1.1f, 0.24f, 0.06f}, 0.02f), colors::Wood, {0.0f, 0.62f, 0.16f},
       {-10.0f, 0.0f, 0.0f});
  for (float x : {-0.45f, 0.45f}) {
    // The legs end at 0.36, just inside the seat, whose underside is at 0.345.
    Part(p, "Leg", PrimitiveShape::Box({0.06f, 0.36f, 0.3f}), colors::Metal, {x, 0.18f, 0.0f});
  }
  Shadow(p, 0.6f, 0.35f);
}

void SignPost(GameObject& p, int /*v*/) {
  Part(p, "Post", PrimitiveShape::Cylinder(0.05f, 1.2f, 6), colors::Bark, {0.0f, 0.6f, 0.0f});
  // The board spans 0.92 to 1.28, so it rises past the post's end at 1.2.
  Part(p, "Board", PrimitiveShape::RoundedBox({0.8f, 0.36f, 0.06f}, 0.04f), colors::SignBoard, {0.0f, 1.1f, 0.0f});
}

}  // namespace

void Prop::Describe(platform::Fields<Prop>& f) { f.Add("kind", &Prop::kind).Add("variant", &Prop::variant); }

// The fields are read once, so kind and variant must be set before waking; a later change does not
// rebuild the prop.
void Prop::Awake() { Build(gameObject(), kind, variant); }

// Static, so that it can dress an object without a Prop component, as PropScatter does. It clears
// nothing first: a second call on the same parent adds another set of parts. With no default case,
// a value outside the enum builds nothing, and a new kind needs a case here besides its entry in
// PropKindNames.
void Prop::Build(GameObject& parent, PropKind kind, int variant) {
  switch (kind) {
    case PropKind::Acacia:
      Acacia(parent, variant);
      break;
    case PropKind::Baobab:
      Baobab(parent, variant);
      break;
    case PropKind::TermiteMound:
      TermiteMound(parent, variant);
      break;
    case PropKind::Rock:
      Rock(parent, variant);
      break;
    case PropKind::DryGrass:
      DryGrass(parent, variant);
      break;
    case PropKind::RoundTree:
      RoundTree(parent, variant);
      break;
    case PropKind::Pine:
      Pine(parent, variant);
      break;
    case PropKind::Bush:
      Bush(parent, variant);
      break;
    case PropKind::Flowers:
      Flowers(parent, variant);
      break;
    case PropKind::Mushroom:
      Mushroom(parent, variant);
      break;
    case PropKind::Palm:
      Palm(parent, variant);
      break;
    case PropKind::Shell:
      Shell(parent, variant);
      break;
    case PropKind::Buoy:
      Buoy(parent, variant);
      break;
    case PropKind::Reeds:
      Reeds(parent, variant);
      break;
    case PropKind::Driftwood:
      Driftwood(parent, variant);
      break;
    case PropKind::BeachUmbrella:
      BeachUmbrella(parent, variant);
      break;
    case PropKind::Lamp:
      Lamp(parent, variant);
      break;
    case PropKind::Bench:
      Bench(parent, variant);
      break;
    case PropKind::SignPost:
      SignPost(parent, variant);
      break;
  }
}
