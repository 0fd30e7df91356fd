/*
 * Declares the settings popup, which ties two volume sliders and a haptic toggle to the game's
 * setting data. The change handlers are public and take plain values, so they can be called
 * without going through a control.
 */
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/UIPopupPanel.h"

namespace platform::ui {
class Button;
}

class OnOffToggleButton;
class VolumeSlider;

// Music volume, sound volume and haptics: applied as they change, saved when
// the popup closes.
class PopupSetting : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupSetting;

  std::vector<platform::Ref<platform::ui::Button>> closeButtons;
  platform::Ref<VolumeSlider> musicSlider;
  platform::Ref<VolumeSlider> soundSlider;
  platform::Ref<OnOffToggleButton> hapticToggleButton;

  static void Describe(platform::Fields<PopupSetting>& f);
  static PopupSetting* Instance() { return instance.Get(); }
  static PopupSetting* Show();

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;

  // The three handlers write the setting and announce it, but do not move the slider or toggle; a
  // direct caller must update the control itself.
  void OnMusicChanged(float value);
  void OnSoundChanged(float value);
  void OnHapticToggled(bool on);

 protected:
  void OnDestroy() override;

 private:
  static inline platform::Ref<PopupSetting> instance;
  // Slider and toggle subscriptions, cleared together in UnregisterEvent.
  platform::rx::CompositeDisposable eventSubscriptions;
};
