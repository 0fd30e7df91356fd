#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Tamberlin {

// A chunky, big-headed person built from primitives so it reads at the zone
// camera's distance: the keeper, visitors, staff and thieves, told apart by
// palette, headwear, props and size. About 1.2 units tall at size 1, facing
// +z, feet at the object's origin.
class HumanoidModel {
 public:
  enum class Headwear { None, SafariHat, Cap, Beanie, SunHat, RainHat, Hood, PeakedCap, Visor };
  // Something worn over the clothes or carried on the back.
  enum class Outfit { Plain, Apron, Vest, Overalls, Backpack, Sack };
  enum class Face { Plain, DustMask, EyeMask, Sunglasses };

  struct Look {
    platform::Color skin;
    platform::Color shirt;
    platform::Color shorts;
    platform::Color hat;
    platform::Color hatBand;
    platform::Color boots;
    platform::Color badge;
    platform::Color hair;
    platform::Color outfit;  // the apron, vest, overalls, pack or sack
    Headwear headwear = Headwear::SafariHat;
    Outfit wear = Outfit::Plain;
    Face face = Face::Plain;
    bool badgeShown = true;
    float size = 1.0f;       // overall scale
    float headScale = 1.0f;  // children have bigger heads for their size
    float girth = 1.0f;      // width of the body
  };

  static Look Keeper();
  static Look Visitor(int variant);
  static Look FeedStaff();
  static Look CleanPooStaff();
  static Look SecurityStaff();
  static Look CashierStaff();
  static Look FisherStaff();
  static Look MoneyThief();
  static Look AnimalThief();

  // Adds the parts under `character` (in a child "Model") and a PoseRig with
  // their bones on `character` itself; returns the model root.
  static platform::GameObject& Build(platform::GameObject& character, const Look& look);

 private:
  static void AddHeadwear(platform::GameObject& head, const Look& look);
  static void AddFace(platform::GameObject& head, const Look& look);
  static void AddOutfit(platform::GameObject& body, const Look& look);
};

}  // namespace Tamberlin
