#pragma once

#include "platform/core/Component.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

namespace platform::ui {

// Fades and gates a whole UI subtree: alpha multiplies into every graphic
// below, interactable false makes the buttons below ignore presses, and
// blocksRaycasts false lets presses pass through to whatever is behind.
class CanvasGroup final : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<CanvasGroup>& f);

  CanvasGroup() { receivesUpdates = false; }

  float alpha() const { return groupAlpha; }
  void SetAlpha(float value) { groupAlpha = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
  bool interactable() const { return isInteractable; }
  void SetInteractable(bool value) { isInteractable = value; }
  bool blocksRaycasts() const { return blocks; }
  void SetBlocksRaycasts(bool value) { blocks = value; }
  // Starts afresh instead of combining with the groups above.
  bool ignoreParentGroups() const { return ignoreParents; }
  void SetIgnoreParentGroups(bool value) { ignoreParents = value; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float groupAlpha = 1.0f;
  bool isInteractable = true;
  bool blocks = true;
  bool ignoreParents = false;
};

}  // namespace platform::ui
