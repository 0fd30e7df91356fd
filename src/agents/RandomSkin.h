#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class MeshRenderer;
template <class T>
class Fields;
}  // namespace platform

namespace Tamberlin {

// Dresses a character in one colour drawn from `materials` when it starts:
// the renderer `rend`, and every renderer of the built model named in
// `partNames` (a shirt and its sleeves), so no two visitors look alike.
class RandomSkin : public platform::Component {
 public:
  RandomSkin() { receivesUpdates = false; }

  platform::Ref<platform::MeshRenderer> rend;
  std::vector<std::string> partNames;
  std::vector<platform::Color> materials;

  // The colour it put on, once started.
  const platform::Color* ChosenMaterial() const { return chosen >= 0 ? &materials[static_cast<size_t>(chosen)] : nullptr; }

  static void Describe(platform::Fields<RandomSkin>& f);

 protected:
  void Start() override;

 private:
  int chosen = -1;
};

}  // namespace Tamberlin
