#pragma once

#include "platform/core/Ref.h"
#include "ui/UiPanelType.h"
#include "util/SoundType.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class Canvas;
}
}  // namespace platform

class GUIManager;
class PanelAnim;

// Base of every screen, popup and overlay. A panel is made from its template
// the first time it is needed (GUIManager::NewPanel), shown by its appear
// step and hidden by Close; it is destroyed with the panels of the scene.
class UIPanel : public VLBehaviour {
 public:
  // The type of a template that has no panel class of its own (MainScreen,
  // PopupWarning); panel classes answer their own type.
  UiPanelType id = UiPanelType::None;
  platform::Ref<platform::ui::Canvas> root;
  SoundType openSound = SoundType::OpenPopup;
  SoundType closeSound = SoundType::ClosePopup;
  platform::Ref<PanelAnim> panelAnimator;
  bool isInited = false;

  static void Describe(platform::Fields<UIPanel>& f);

  virtual UiPanelType GetID() const { return id; }
  // Plays the in-animation, subscribes the panel's events, plays its sound.
  virtual void OnAppear();
  virtual void OnDisappear();
  // Disappears, hides (at once, or when the out-animation ends), leaves the
  // manager's lists and lets the next queued popup open.
  virtual void Close();
  virtual void Hide();
  virtual void RegisterEvent() {}
  virtual void UnregisterEvent() {}

 protected:
  void Awake() override;
  GUIManager* gui() const;

 private:
  platform::Ref<GUIManager> manager;
};
