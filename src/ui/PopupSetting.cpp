/*
 * Puts the music, sound and haptic settings on screen and applies changes as they are made.
 * OnAppear copies the stored values into the controls; RegisterEvent routes their signals to the
 * handlers, which update the GameManager's setting data and then announce the change through
 * EventGlobalManager. The handlers do not save; Close does that. Without a GameManager they skip
 * the store but still announce.
 */
#include "ui/PopupSetting.h"

#include "core/AudioAssistant.h"
#include "core/EventGlobalManager.h"
#include "core/GameManager.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "ui/OnOffToggleButton.h"
#include "ui/VolumeSlider.h"
#include "util/VLVibrate.h"

void PopupSetting::Describe(platform::Fields<PopupSetting>& f) {
  f.Base<UIPopupPanel>()
      .Add("closeButtons", &PopupSetting::closeButtons)
      .Add("musicSlider", &PopupSetting::musicSlider)
      .Add("soundSlider", &PopupSetting::soundSlider)
      .Add("hapticToggleButton", &PopupSetting::hapticToggleButton);
}

PopupSetting* PopupSetting::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* popup = dynamic_cast<PopupSetting*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  instance = popup;
  popup->OnAppear();
  return popup;
}

void PopupSetting::OnAppear() {
  UIPopupPanel::OnAppear();
  GameManager* session = GameManager::DirectInstance();
  // Without a session the controls keep the values they already hold.
  if (session == nullptr) return;
  const Tamberlin::Data::SettingData& setting = session->Setting();
  // These setters load the stored values without raising the change signals. Otherwise opening the
  // popup would run the handlers and announce a change nobody made.
  if (VolumeSlider* music = musicSlider.Get()) music->SetValueWithoutNotify(setting.MusicVolume);
  if (VolumeSlider* sound = soundSlider.Get()) sound->SetValueWithoutNotify(setting.SoundVolume);
  if (OnOffToggleButton* haptic = hapticToggleButton.Get()) haptic->SetValueWithoutNotify(setting.Haptic);
}

void PopupSetting::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
  if (VolumeSlider* music = musicSlider.Get()) {
    eventSubscriptions.Add(music->ValueChanged().Subscribe([this](float v) { OnMusicChanged(v); }));
  }
  if (VolumeSlider* sound = soundSlider.Get()) {
    eventSubscriptions.Add(sound->ValueChanged().Subscribe([this](float v) { OnSoundChanged(v); }));
  }
  if (OnOffToggleButton* haptic = hapticToggleButton.Get()) {
    eventSubscriptions.Add(haptic->StateUpdated().Subscribe([this](bool on) { OnHapticToggled(on); }));
  }
}

void PopupSetting::UnregisterEvent() {
  // The callbacks capture this, so they must be dropped before the popup goes.
  eventSubscriptions.Clear();
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
}

namespace {
// Called last by the three handlers, after the setting is written, so listeners that read it find
// the new value. With no event manager it does nothing.
void PopupSettingAnnounce() {
  if (EventGlobalManager* events = EventGlobalManager::DirectInstance()) events->OnUpdateSetting.Invoke();
}
}  // namespace

// The value is stored as received, with no clamping, so the range is up to the slider or other
// caller.
void PopupSetting::OnMusicChanged(float value) {
  if (GameManager* session = GameManager::DirectInstance()) session->Setting().MusicVolume = value;
  PopupSettingAnnounce();
}

void PopupSetting::OnSoundChanged(float value) {
  if (GameManager* session = GameManager::DirectInstance()) session->Setting().SoundVolume = value;
  PopupSettingAnnounce();
}

void PopupSetting::OnHapticToggled(bool on) {
  if (GameManager* session = GameManager::DirectInstance()) session->Setting().Haptic = on;
  // The enabled state is set first, so the sample pulse below is asked for under the new setting.
  VLVibrate::SetHapticEnabled(on);
  // The button sound is played for on and off alike; the pulse follows only when haptics are
  // turned on.
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(SoundType::Button);
  if (on) VLVibrate::Haptic(VlHapticTypes::RigidImpact);
  PopupSettingAnnounce();
}

void PopupSetting::Close() {
  // Saved as the popup goes, so a restart keeps what was set.
  if (GameManager* session = GameManager::DirectInstance()) session->SaveData();
  // The reference is dropped after the base Close, so Instance() can still return this popup
  // during that call.
  UIPopupPanel::Close();
  if (instance == this) instance.Reset();
}

void PopupSetting::OnDestroy() {
  if (instance == this) instance.Reset();
  UIPopupPanel::OnDestroy();
}
