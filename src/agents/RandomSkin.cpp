/*
 * Draws one index at start and paints that colour on `rend` and on the child renderers whose
 * object name is in `partNames`.
 */
#include "agents/RandomSkin.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/Fields.h"
#include "platform/render/MeshRenderer.h"

namespace Tamberlin {

void RandomSkin::Describe(platform::Fields<RandomSkin>& f) {
  f.Add("rend", &RandomSkin::rend).Add("partNames", &RandomSkin::partNames).Add("materials", &RandomSkin::materials);
}

void RandomSkin::Start() {
  // `chosen` stays -1 here, so ChosenMaterial gives null.
  if (materials.empty()) return;
  // Counts on an exclusive upper bound: three colours must give 0, 1 or 2.
  chosen = platform::Random::Range(0, static_cast<int>(materials.size()));
  const platform::Color& colour = materials[static_cast<size_t>(chosen)];
  if (platform::MeshRenderer* renderer = rend.Get()) renderer->SetColor(colour);
  if (partNames.empty()) return;
  std::vector<platform::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  for (platform::MeshRenderer* renderer : renderers) {
    if (std::ranges::find(partNames, renderer->gameObject().Name()) != partNames.end()) renderer->SetColor(colour);
  }
}

}  // namespace Tamberlin
