/*
 * Runs the open and close steps that panels share: animation, event subscription and sound, then
 * the hand-over to the panel manager. Close calls the virtual OnDisappear first, so a derived
 * panel finishes its own closing work before the manager looks for the next popup. The animator,
 * the audio and the manager may each be absent, and their step is then skipped.
 */
#include "ui/UIPanel.h"

#include "core/AudioAssistant.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GUIManager.h"
#include "ui/PanelAnim.h"

void UIPanel::Describe(platform::Fields<UIPanel>& f) {
  f.Add("id", &UIPanel::id)
      .Add("root", &UIPanel::root)
      .Add("openSound", &UIPanel::openSound)
      .Add("closeSound", &UIPanel::closeSound)
      .Add("panelAnimator", &UIPanel::panelAnimator);
}

void UIPanel::Awake() {
  manager = GUIManager::Instance();
  // An animator set in the data wins; otherwise one on the same object is taken.
  if (!panelAnimator) panelAnimator = GetComponent<PanelAnim>();
  if (PanelAnim* anim = panelAnimator.Get()) anim->Setup(*this);
}

GUIManager* UIPanel::gui() const { return manager.Get(); }

void UIPanel::OnAppear() {
  if (PanelAnim* anim = panelAnimator.Get()) anim->AnimIn();
  RegisterEvent();
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(openSound);
}

void UIPanel::OnDisappear() {
  if (PanelAnim* anim = panelAnimator.Get()) anim->AnimOut();
  UnregisterEvent();
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(closeSound);
  isInited = false;
}

void UIPanel::Close() {
  OnDisappear();
  PanelAnim* anim = panelAnimator.Get();
  // Without an out-animation nothing would hide the panel later, so it is hidden here. Otherwise
  // it stays active for the animation to be seen.
  if (anim == nullptr || anim->animOut == PanelAnim::AnimOutType::None) Hide();
  if (GUIManager* g = gui()) {
    // The panel leaves the manager before the queue is checked, so it no longer stands in the way
    // of the next popup.
    g->Dismiss(*this);
    g->CheckPopupQueue();
  }
}

void UIPanel::Hide() { gameObject().SetActive(false); }
