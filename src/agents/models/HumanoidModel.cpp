/*
 * Assembles people from simple solids in two steps: a preset fills a Look with colours,
 * proportions and a choice of hat, clothing and face accessory, and Build turns that into a tree
 * of pivots and parts. Presets other than Keeper start from a copy of another preset and override
 * fields, so an edit to a base look spreads to those built on it. Clothing hangs from the body
 * pivot, and hat and face parts from the head pivot, so they follow when the PoseRig, bound last,
 * moves those pivots. Part positions are relative to their pivot and before scaling by `size`.
 */
#include "agents/models/HumanoidModel.h"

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

const Color HumanoidDark = Hex(0x2b2424);

// Scales the colour channels and keeps alpha. Nothing is clamped here, so a factor above 1 can
// push a channel past its range.
Color Shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

// The base of the other presets, directly or through MoneyThief: a colour changed here also shows
// wherever they leave it alone.
HumanoidModel::Look HumanoidModel::Keeper() {
  Look look;
  look.skin = Hex(0xf1c6a0);
  look.shirt = Hex(0x2f9c95);
  look.shorts = Hex(0xc9a66b);
  look.hat = Hex(0xf3e3b0);
  look.hatBand = Hex(0x7a5233);
  look.boots = Hex(0x5b3a24);
  look.badge = Hex(0xffd23c);
  look.hair = Hex(0x6b4226);
  // Copies the teal as it is now. A preset that later changes only `shirt` keeps teal in `outfit`,
  // which shows only when `wear` adds a piece of clothing.
  look.outfit = look.shirt;
  return look;
}

// Any variant other than 0 and 1, negative ones included, gives the child.
HumanoidModel::Look HumanoidModel::Visitor(int variant) {
  Look look = Keeper();
  look.badgeShown = false;
  switch (variant) {
    case 0:  // a day-tripper with a backpack and a cap
      look.skin = Hex(0xe0ac7e);
      look.shirt = Hex(0xf08a3c);
      look.shorts = Hex(0x3f5f9c);
      look.hat = Hex(0xd8413a);
      look.hatBand = Hex(0xf4f1e8);
      look.boots = Hex(0xf4f1e8);
      look.outfit = Hex(0x5a7d3a);
      look.headwear = Headwear::Cap;
      look.wear = Outfit::Backpack;
      look.face = Face::Sunglasses;
      break;
    case 1:  // out for the afternoon in a wide sun hat
      look.skin = Hex(0xc98d63);
      look.shirt = Hex(0xb46ac9);
      look.shorts = Hex(0xf2d7e8);
      look.hat = Hex(0xf6d36b);
      look.hatBand = Hex(0xe0588b);
      look.boots = Hex(0x8a4b6b);
      look.hair = Hex(0x2e1d14);
      look.headwear = Headwear::SunHat;
      break;
    default:  // a child on a family visit: small, big-headed, a bobble hat
      look.skin = Hex(0xf5d0b0);
      look.shirt = Hex(0xf4cf3a);
      look.shorts = Hex(0x4fb3d9);
      look.hat = Hex(0x49b36f);
      look.hatBand = Hex(0xf4f1e8);
      look.boots = Hex(0xd8413a);
      look.hair = Hex(0xc77a3a);
      look.headwear = Headwear::Beanie;
      look.size = 0.72f;
      // Multiplies with `size`: the child's head is 0.72 * 1.15, about 0.83 of the unscaled head,
      // on a body of 0.72.
      look.headScale = 1.15f;
      break;
  }
  return look;
}

HumanoidModel::Look HumanoidModel::FeedStaff() {
  Look look = Keeper();
  look.shirt = Hex(0x6aa84f);
  look.shorts = Hex(0x5b4a3a);
  look.hat = Hex(0x6aa84f);
  look.hatBand = Hex(0xf4f1e8);
  look.outfit = Hex(0xf4f1e8);
  look.headwear = Headwear::Cap;
  look.wear = Outfit::Apron;
  return look;
}

// `hatBand` is left alone, so the belt and the beanie's cuff and bobble keep the keeper's brown.
HumanoidModel::Look HumanoidModel::CleanPooStaff() {
  Look look = Keeper();
  look.skin = Hex(0xd19a6e);
  look.shirt = Hex(0x8fa3b5);
  look.shorts = Hex(0x4d6a85);
  look.outfit = Hex(0x4d6a85);
  look.boots = Hex(0xf2c230);
  look.hat = Hex(0xf2c230);
  look.headwear = Headwear::Beanie;
  look.wear = Outfit::Overalls;
  look.face = Face::DustMask;
  return look;
}

HumanoidModel::Look HumanoidModel::SecurityStaff() {
  Look look = Keeper();
  look.skin = Hex(0x9c6a48);
  look.shirt = Hex(0x2c3e66);
  look.shorts = Hex(0x1f2a44);
  look.hat = Hex(0x1f2a44);
  // Besides the belt, this paints the peak and the badge of the peaked cap.
  look.hatBand = Hex(0xffd23c);
  look.boots = Hex(0x1a1a1a);
  look.headwear = Headwear::PeakedCap;
  look.face = Face::Sunglasses;
  look.girth = 1.15f;
  return look;
}

HumanoidModel::Look HumanoidModel::CashierStaff() {
  Look look = Keeper();
  look.skin = Hex(0xf0c8a8);
  look.shirt = Hex(0xf4f1e8);
  look.shorts = Hex(0x3a3a48);
  look.outfit = Hex(0xc23b3b);
  look.hat = Hex(0xc23b3b);
  look.hatBand = Hex(0xf4f1e8);
  look.hair = Hex(0x1e1a18);
  look.headwear = Headwear::Visor;
  look.wear = Outfit::Vest;
  return look;
}

// `hatBand` is the whole brim of a rain hat, so it is set close to the yellow of the crown.
HumanoidModel::Look HumanoidModel::FisherStaff() {
  Look look = Keeper();
  look.skin = Hex(0xe3b48c);
  look.shirt = Hex(0xf2c230);
  look.shorts = Hex(0x2f5f7a);
  look.hat = Hex(0xf2c230);
  look.hatBand = Hex(0xd9a520);
  look.boots = Hex(0x2f5f7a);
  look.headwear = Headwear::RainHat;
  return look;
}

HumanoidModel::Look HumanoidModel::MoneyThief() {
  Look look = Keeper();
  look.badgeShown = false;
  look.skin = Hex(0xe8bc98);
  look.shirt = Hex(0x3b3b44);
  look.shorts = Hex(0x22222a);
  look.hat = Hex(0x22222a);
  look.hatBand = Hex(0x3b3b44);
  look.boots = Hex(0x111114);
  look.outfit = Hex(0xb89a64);
  look.headwear = Headwear::Beanie;
  look.wear = Outfit::Sack;
  look.face = Face::EyeMask;
  return look;
}

// The hidden badge, eye mask, skin and dark boots come from the money thief; setting `wear` back
// to Plain drops the sack.
HumanoidModel::Look HumanoidModel::AnimalThief() {
  Look look = MoneyThief();
  look.shirt = Hex(0x4a5a3a);
  look.shorts = Hex(0x2a3322);
  look.hat = Hex(0x4a5a3a);
  look.headwear = Headwear::Hood;
  look.wear = Outfit::Plain;
  look.girth = 0.92f;
  return look;
}

platform::GameObject& HumanoidModel::Build(GameObject& character, const Look& look) {
  GameObject& model = ModelParts::Pivot(character, "Model", Vector3(0.0f));
  model.transform().SetLocalScale(Vector3(look.size));
  const Color cheek = Hex(0xf0a090);
  // Girth stretches widths and sideways offsets only, not height, depth or the head. At 1.15 the
  // shirt is 0.42 * 1.15 = 0.483 wide and still 0.3 deep.
  const float w = look.girth;

  // Legs hang from the hips; the boots give the feet some weight.
  GameObject* legs[2];
  for (int side = 0; side < 2; ++side) {
    const float x = (side == 0 ? -0.1f : 0.1f) * w;
    GameObject& leg = ModelParts::Pivot(model, side == 0 ? "LegLeft" : "LegRight", Vector3(x, 0.36f, 0.0f));
    ModelParts::Part(leg, "Leg", PrimitiveShape::Capsule(0.075f, 0.34f), look.skin, Vector3(0.0f, -0.16f, 0.0f));
    // The sole ends at 0.36 - 0.31 - 0.055 = -0.005, so the boots just touch the ground at the
    // model's origin; moving the hip pivot means moving this too.
    ModelParts::Part(leg, "Boot", PrimitiveShape::RoundedBox(Vector3(0.15f, 0.11f, 0.22f), 0.045f), look.boots,
                     Vector3(0.0f, -0.31f, 0.03f));
    legs[side] = &leg;
  }

  GameObject& body = ModelParts::Pivot(model, "Body", Vector3(0.0f, 0.34f, 0.0f));
  ModelParts::Part(body, "Shorts", PrimitiveShape::RoundedBox(Vector3(0.38f * w, 0.17f, 0.27f), 0.07f), look.shorts,
                   Vector3(0.0f, 0.06f, 0.0f));
  ModelParts::Part(body, "Shirt", PrimitiveShape::RoundedBox(Vector3(0.42f * w, 0.3f, 0.3f), 0.12f), look.shirt,
                   Vector3(0.0f, 0.26f, 0.0f));
  // Covers the seam where shorts and shirt overlap: the shirt starts 0.11 above the body pivot,
  // the shorts end at 0.145, and the belt lies around 0.13.
  ModelParts::Part(body, "Belt", PrimitiveShape::RoundedBox(Vector3(0.41f * w, 0.045f, 0.29f), 0.02f), look.hatBand,
                   Vector3(0.0f, 0.13f, 0.0f));
  // The badge centre is 0.155 forward and the shirt front at 0.15, so about half of the flattened
  // sphere stands out.
  if (look.badgeShown) {
    ModelParts::Part(body, "Badge", PrimitiveShape::Sphere(0.04f, 8, 6), look.badge, Vector3(0.1f * w, 0.3f, 0.155f),
                     Vector3(0.0f), Vector3(1.0f, 1.0f, 0.5f));
  }
  AddOutfit(body, look);

  GameObject* arms[2];
  for (int side = 0; side < 2; ++side) {
    const float x = (side == 0 ? -0.25f : 0.25f) * w;
    // Sleeve, arm and hand all hang below this shoulder pivot, so swinging it carries the whole
    // arm.
    GameObject& arm = ModelParts::Pivot(body, side == 0 ? "ArmLeft" : "ArmRight", Vector3(x, 0.36f, 0.0f));
    ModelParts::Part(arm, "Sleeve", PrimitiveShape::Sphere(0.09f, 12, 8), look.shirt, Vector3(0.0f, -0.03f, 0.0f));
    ModelParts::Part(arm, "Arm", PrimitiveShape::Capsule(0.06f, 0.32f), look.skin, Vector3(0.0f, -0.15f, 0.0f));
    ModelParts::Part(arm, "Hand", PrimitiveShape::Sphere(0.07f, 12, 8), look.skin, Vector3(0.0f, -0.31f, 0.0f));
    arms[side] = &arm;
  }

  // The head is big on purpose: the face must read from far above.
  GameObject& head = ModelParts::Pivot(body, "Head", Vector3(0.0f, 0.43f, 0.0f));
  // The pivot is at the neck, so a larger head grows upwards from there and takes hair, face parts
  // and hat with it.
  head.transform().SetLocalScale(Vector3(look.headScale));
  ModelParts::Part(head, "Face", PrimitiveShape::Sphere(0.23f), look.skin, Vector3(0.0f, 0.2f, 0.0f));
  // Slightly larger than the face sphere but set back: it covers the top and back, while its front
  // ends at about 0.19, behind the face's 0.23.
  ModelParts::Part(head, "Hair", PrimitiveShape::Sphere(0.235f, 12, 8), look.hair, Vector3(0.0f, 0.23f, -0.035f),
                   Vector3(0.0f), Vector3(1.0f, 0.92f, 0.95f));
  for (float x : {-0.085f, 0.085f}) {
    ModelParts::Part(head, "Eye", PrimitiveShape::Sphere(0.034f, 8, 6), HumanoidDark, Vector3(x, 0.22f, 0.205f), Vector3(0.0f),
                     Vector3(1.0f, 1.3f, 0.6f));
    ModelParts::Part(head, "Cheek", PrimitiveShape::Sphere(0.04f, 8, 6), cheek, Vector3(x * 1.55f, 0.15f, 0.17f),
                     Vector3(0.0f), Vector3(1.0f, 0.7f, 0.5f));
  }
  // A little darker than the skin, or the nose would blend into the face behind it.
  ModelParts::Part(head, "Nose", PrimitiveShape::Sphere(0.038f, 8, 6), Shade(look.skin, 0.93f),
                   Vector3(0.0f, 0.18f, 0.23f));
  AddFace(head, look);
  AddHeadwear(head, look);

  // Added to `character`, outside the scaled model, so the profile gets the size explicitly. The
  // bindings need the pivots made above, not the parts on them.
  auto& rig = character.AddComponent<platform::PoseRig>();
  rig.profile.size = look.size;
  rig.profile.bobHeight = 0.05f * look.size;
  rig.Bind(platform::Bone::Root, model.transform());
  rig.Bind(platform::Bone::Body, body.transform());
  rig.Bind(platform::Bone::Head, head.transform());
  rig.Bind(platform::Bone::ArmLeft, arms[0]->transform());
  rig.Bind(platform::Bone::ArmRight, arms[1]->transform());
  rig.Bind(platform::Bone::LegLeft, legs[0]->transform());
  rig.Bind(platform::Bone::LegRight, legs[1]->transform());
  // Takes both size and girth by hand, as the model's scale does not reach it: at size 1 and girth
  // 1.15 the first argument is 0.391.
  character.AddComponent<platform::BlobShadow>(0.34f * look.size * w, 0.5f);
  return model;
}

void HumanoidModel::AddHeadwear(GameObject& head, const Look& look) {
  // Hats sit back on the head so the face shows from the high camera.
  GameObject& hat = ModelParts::Pivot(head, "Hat", Vector3(0.0f, 0.33f, -0.04f));
  // The default tilt for brimmed hats and the beanie; the cap styles and the hood replace it in
  // their own cases.
  hat.transform().SetLocalEulerAngles(Vector3(-18.0f, 0.0f, 0.0f));
  switch (look.headwear) {
    // Adds no parts, but the empty hat pivot is still there.
    case Headwear::None:
      break;
    case Headwear::SafariHat:
      ModelParts::Part(hat, "Brim", PrimitiveShape::Cylinder(0.3f, 0.03f, 24), look.hat, Vector3(0.0f));
      ModelParts::Part(hat, "Crown", PrimitiveShape::Sphere(0.18f), look.hat, Vector3(0.0f, 0.03f, 0.0f), Vector3(0.0f),
                       Vector3(1.0f, 0.72f, 1.0f));
      // The radius of 0.182 against the crown's 0.18 lets the band show as a thin ring instead of
      // vanishing inside. The sun hat's ribbon and the beanie's cuff do the same.
      ModelParts::Part(hat, "Band", PrimitiveShape::Cylinder(0.182f, 0.045f, 24), look.hatBand,
                       Vector3(0.0f, 0.04f, 0.0f));
      break;
    case Headwear::SunHat:
      ModelParts::Part(hat, "Brim", PrimitiveShape::Cylinder(0.4f, 0.025f, 28), look.hat, Vector3(0.0f));
      ModelParts::Part(hat, "Crown", PrimitiveShape::Cylinder(0.18f, 0.12f, 20), look.hat, Vector3(0.0f, 0.06f, 0.0f));
      ModelParts::Part(hat, "Ribbon", PrimitiveShape::Cylinder(0.185f, 0.04f, 20), look.hatBand,
                       Vector3(0.0f, 0.03f, 0.0f));
      break;
    case Headwear::RainHat:
      ModelParts::Part(hat, "Brim", PrimitiveShape::TaperedCylinder(0.32f, 0.2f, 0.06f, 20), look.hatBand,
                       Vector3(0.0f, -0.02f, -0.02f));
      ModelParts::Part(hat, "Crown", PrimitiveShape::Sphere(0.2f, 14, 8), look.hat, Vector3(0.0f, 0.02f, 0.0f),
                       Vector3(0.0f), Vector3(1.0f, 0.7f, 1.0f));
      break;
    case Headwear::Cap:
    case Headwear::PeakedCap:
    case Headwear::Visor: {
      // Less tilt than other hats, since the peak below adds 12 degrees of its own: its front edge
      // is lifted 20 degrees in all.
      hat.transform().SetLocalEulerAngles(Vector3(-8.0f, 0.0f, 0.0f));
      const bool visor = look.headwear == Headwear::Visor;
      if (!visor) {
        ModelParts::Part(hat, "Crown", PrimitiveShape::Sphere(0.25f, 14, 8), look.hat, Vector3(0.0f, -0.04f, 0.0f),
                         Vector3(0.0f), Vector3(1.0f, look.headwear == Headwear::PeakedCap ? 0.85f : 0.75f, 1.0f));
      } else {
        // A low ring in place of a dome, so the hair rises out of the top.
        ModelParts::Part(hat, "Band", PrimitiveShape::Cylinder(0.228f, 0.06f, 20), look.hat,
                         Vector3(0.0f, -0.04f, 0.0f));
      }
      if (look.headwear == Headwear::PeakedCap) {
        // The disc spans 0.125 to 0.175 and so hides the top of the dome, which ends at 0.25 *
        // 0.85 - 0.04 = 0.1725.
        ModelParts::Part(hat, "Top", PrimitiveShape::Cylinder(0.27f, 0.05f, 20), look.hat, Vector3(0.0f, 0.15f, 0.0f));
        ModelParts::Part(hat, "Badge", PrimitiveShape::Sphere(0.045f, 8, 6), look.hatBand, Vector3(0.0f, 0.06f, 0.23f),
                         Vector3(0.0f), Vector3(1.0f, 1.0f, 0.4f));
      }
      // The peak juts out above the eyes, not over them.
      ModelParts::Part(hat, "Peak", PrimitiveShape::RoundedBox(Vector3(0.26f, 0.025f, 0.13f), 0.01f), look.hatBand,
                       Vector3(0.0f, 0.0f, 0.26f), Vector3(-12.0f, 0.0f, 0.0f));
      break;
    }
    case Headwear::Beanie:
      ModelParts::Part(hat, "Knit", PrimitiveShape::Sphere(0.25f, 14, 8), look.hat, Vector3(0.0f, -0.05f, 0.0f),
                       Vector3(0.0f), Vector3(1.0f, 0.78f, 1.0f));
      ModelParts::Part(hat, "Cuff", PrimitiveShape::Cylinder(0.252f, 0.06f, 20), look.hatBand,
                       Vector3(0.0f, -0.08f, 0.0f));
      // The knit dome ends at 0.25 * 0.78 - 0.05 = 0.145, so a bobble centred at 0.16 sits partly
      // sunk into it.
      ModelParts::Part(hat, "Bobble", PrimitiveShape::Sphere(0.07f, 8, 6).Faceted(), look.hatBand,
                       Vector3(0.0f, 0.16f, 0.0f));
      break;
    case Headwear::Hood:
      // Level, because the hood wraps the head instead of resting on it. Its front reaches about
      // 0.17 in head space, short of the face's 0.23, so the face looks out.
      hat.transform().SetLocalEulerAngles(Vector3(0.0f));
      ModelParts::Part(hat, "Hood", PrimitiveShape::Sphere(0.26f, 12, 8).Faceted(), look.hat,
                       Vector3(0.0f, -0.1f, -0.05f), Vector3(0.0f), Vector3(1.05f, 1.0f, 1.0f));
      break;
  }
}

// The colours here are fixed and not taken from the look, so a given accessory is the same on
// everyone.
void HumanoidModel::AddFace(GameObject& head, const Look& look) {
  switch (look.face) {
    case Face::Plain:
      break;
    case Face::DustMask:
      ModelParts::Part(head, "Mask", PrimitiveShape::Sphere(0.11f, 10, 6), Hex(0xf4f4f0), Vector3(0.0f, 0.13f, 0.19f),
                       Vector3(0.0f), Vector3(1.35f, 0.8f, 0.6f));
      break;
    case Face::EyeMask:
      // Set at eye height with its front at 0.22, while the eyes reach just past 0.225: they still
      // show through the dark strip.
      ModelParts::Part(head, "Mask", PrimitiveShape::RoundedBox(Vector3(0.34f, 0.08f, 0.06f), 0.03f), Hex(0x141418),
                       Vector3(0.0f, 0.225f, 0.19f));
      break;
    case Face::Sunglasses:
      // The same sideways offsets as the eyes in Build; change both together. The quarter turn
      // makes the flat side of each disc face forward.
      for (float x : {-0.085f, 0.085f}) {
        ModelParts::Part(head, "Lens", PrimitiveShape::Cylinder(0.05f, 0.02f, 12), Hex(0x1c1c22),
                         Vector3(x, 0.225f, 0.215f), Vector3(90.0f, 0.0f, 0.0f));
      }
      break;
  }
}

void HumanoidModel::AddOutfit(GameObject& body, const Look& look) {
  const float w = look.girth;
  switch (look.wear) {
    case Outfit::Plain:
      break;
    case Outfit::Apron:
      // Centred just in front of the shirt, whose front is at 0.15: the thin slab runs from 0.14
      // to 0.17, so it touches the shirt without sinking out of sight.
      ModelParts::Part(body, "Apron", PrimitiveShape::RoundedBox(Vector3(0.3f * w, 0.34f, 0.03f), 0.012f), look.outfit,
                       Vector3(0.0f, 0.14f, 0.155f));
      break;
    case Outfit::Vest:
      // Two panels leave the shirt open in the middle: each is 0.16 wide around 0.12, so 0.08
      // stays free between them, times the girth. At 0.31 deep they stand slightly proud of the
      // shirt.
      for (float x : {-0.12f, 0.12f}) {
        ModelParts::Part(body, "Vest", PrimitiveShape::RoundedBox(Vector3(0.16f * w, 0.28f, 0.31f), 0.05f), look.outfit,
                         Vector3(x * w, 0.26f, 0.0f));
      }
      break;
    case Outfit::Overalls:
      ModelParts::Part(body, "Bib", PrimitiveShape::RoundedBox(Vector3(0.28f * w, 0.2f, 0.03f), 0.012f), look.outfit,
                       Vector3(0.0f, 0.24f, 0.155f));
      for (float x : {-0.1f, 0.1f}) {
        // Deeper than the shirt, 0.32 against 0.3, so one box shows as a strap both in front and
        // behind. Girth moves the straps apart but does not widen them.
        ModelParts::Part(body, "Strap", PrimitiveShape::Box(Vector3(0.04f, 0.16f, 0.32f)), look.outfit,
                         Vector3(x * w, 0.34f, 0.0f));
      }
      break;
    case Outfit::Backpack:
      // The near side lies at -0.13, inside the shirt's back at -0.15, so no gap opens between
      // pack and body.
      ModelParts::Part(body, "Pack", PrimitiveShape::RoundedBox(Vector3(0.3f * w, 0.3f, 0.16f), 0.06f), look.outfit,
                       Vector3(0.0f, 0.26f, -0.21f));
      break;
    case Outfit::Sack:
      // Off centre and tilted 12 degrees, so it looks slung over the back. Its size ignores girth.
      ModelParts::Part(body, "Sack", PrimitiveShape::Sphere(0.2f, 10, 7).Faceted(), look.outfit,
                       Vector3(0.05f, 0.36f, -0.24f), Vector3(0.0f, 0.0f, 12.0f), Vector3(1.0f, 1.1f, 0.85f));
      break;
  }
}

}  // namespace Tamberlin
