#pragma once

#include "data/CharacterAccessoriesConfigGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
template <class T>
class Fields;
}  // namespace platform

namespace Tamberlin {

// Puts one random accessory on a character (a bag, glasses or a hat topper),
// under the placeholder of its kind, replacing what was there.
class CharacterAccessoriesController : public platform::Component {
 public:
  CharacterAccessoriesController() { receivesUpdates = false; }

  platform::Ref<platform::Transform> bagPlaceholder;
  platform::Ref<platform::Transform> glassesPlaceholder;
  platform::Ref<platform::Transform> hatPlaceholder;
  platform::Ref<platform::Transform> glovesPlaceholderLeft;
  platform::Ref<platform::Transform> glovesPlaceholderRight;
  platform::Ref<platform::Transform> bootsPlaceholderLeft;
  platform::Ref<platform::Transform> bootsPlaceholderRight;
  bool addRandomAccessoriesAtStartup = true;

  // False when the configuration has nothing to wear or the placeholder is missing.
  bool AddRandomAccessories();
  // The kind put on last; none before.
  const CharacterAccessoriesConfig* Worn() const { return worn; }

  static void Describe(platform::Fields<CharacterAccessoriesController>& f);

 protected:
  void Awake() override;

 private:
  const CharacterAccessoriesConfig* worn = nullptr;
};

}  // namespace Tamberlin
