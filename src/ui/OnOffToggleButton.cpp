/*
 * Keeps a boolean and two layers in step. Clicks and setters all go through SetValue, which stores
 * the value, shows one layer, hides the other and then, if asked, tells the subscribers.
 */
#include "ui/OnOffToggleButton.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void OnOffToggleButton::Describe(platform::Fields<OnOffToggleButton>& f) {
  f.Add("onLayer", &OnOffToggleButton::onLayer)
      .Add("offLayer", &OnOffToggleButton::offLayer)
      .Add("isOn", &OnOffToggleButton::isOn);
}

void OnOffToggleButton::Awake() {
  if (auto* button = GetComponent<platform::ui::Button>()) button->onClick().AddListener(*this, [this] { Toggle(); });
  // Brings the layers in line with the loaded isOn without notifying, since nothing has changed
  // yet.
  SetValue(isOn, false);
}

void OnOffToggleButton::SetValue(bool value, bool notify) {
  isOn = value;
  if (platform::GameObject* layer = onLayer.Get()) layer->SetActive(value);
  if (platform::GameObject* layer = offLayer.Get()) layer->SetActive(!value);
  // Sent last, so a subscriber that reads IsOn() already gets the new value. Setting the same
  // value again notifies too.
  if (notify) stateUpdated->OnNext(value);
}

void OnOffToggleButton::OnDisable() {
  // A fresh stream: the old one ends every subscription without a word.
  stateUpdated = std::make_unique<platform::rx::Subject<bool>>();
}
