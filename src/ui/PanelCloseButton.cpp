/*
 * On a click, finds the UIPanel above the button in the hierarchy and closes it; without a Button
 * component nothing is hooked up.
 */
#include "ui/PanelCloseButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UIPanel.h"

void PanelCloseButton::Awake() {
  auto* button = GetComponent<platform::ui::Button>();
  if (button == nullptr) return;
  button->onClick().AddListener(*this, [this] {
    // Looked up at each click, so a button moved under another panel closes that one.
    if (UIPanel* panel = gameObject().GetComponentInParent<UIPanel>()) panel->Close();
  });
}
