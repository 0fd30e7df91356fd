/*
 * Scatters props by trial and rejection. Positions works out the spots from the fields without
 * creating objects; waking gives each spot a child object with its own turn, size and variant, and
 * Prop::Build fills it.
 */
#include "progression/scenery/PropScatter.h"

#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

void ScatterExclusion::Describe(platform::Fields<ScatterExclusion>& f) {
  f.Add("min", &ScatterExclusion::min).Add("max", &ScatterExclusion::max);
}

void PropScatter::Describe(platform::Fields<PropScatter>& f) {
  f.Add("kind", &PropScatter::kind)
      .Add("count", &PropScatter::count)
      .Add("areaMin", &PropScatter::areaMin)
      .Add("areaMax", &PropScatter::areaMax)
      .Add("scale", &PropScatter::scale)
      .Add("variants", &PropScatter::variants)
      .Add("seed", &PropScatter::seed)
      .Add("spacing", &PropScatter::spacing)
      .Add("avoid", &PropScatter::avoid);
}

std::vector<platform::Vector2> PropScatter::Positions() const {
  std::vector<platform::Vector2> placed;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> x(areaMin.x, areaMax.x);
  std::uniform_real_distribution<float> z(areaMin.y, areaMax.y);
  // Twenty tries per prop, 200 for the default 10, end the loop when the area is too crowded, so
  // fewer spots than count may come back.
  const int attempts = count * 20;
  for (int i = 0; i < attempts && static_cast<int>(placed.size()) < count; ++i) {
    const platform::Vector2 p(x(rng), z(rng));
    bool clear = true;
    for (const ScatterExclusion& e : avoid) {
      if (p.x >= e.min.x && p.x <= e.max.x && p.y >= e.min.y && p.y <= e.max.y) clear = false;
    }
    for (const platform::Vector2& q : placed) {
      if (glm::distance(p, q) < spacing) clear = false;
    }
    if (clear) placed.push_back(p);
  }
  return placed;
}

void PropScatter::Awake() {
  // A second generator, seeded differently, keeps turns and sizes from following the same random
  // sequence as the spots.
  std::mt19937 rng(seed ^ 0x9e3779b9u);
  std::uniform_real_distribution<float> size(scale.x, scale.y);
  std::uniform_real_distribution<float> yaw(0.0f, 360.0f);
  // At least one, since a remainder by zero is undefined; 3 gives variants 0, 1, 2, 0 and so on.
  const int variantCount = variants > 0 ? variants : 1;
  int i = 0;
  for (const platform::Vector2& p : Positions()) {
    platform::GameObject& prop = platform::GameObject::Create(std::string(platform::EnumName(kind)), &transform());
    prop.transform().SetLocalPosition({p.x, 0.0f, p.y});
    // Turn is drawn before size; swapping the draws would change the look of existing scatters.
    prop.transform().SetLocalEulerAngles({0.0f, yaw(rng), 0.0f});
    prop.transform().SetLocalScale(platform::Vector3(size(rng)));
    Prop::Build(prop, kind, i++ % variantCount);
  }
}
