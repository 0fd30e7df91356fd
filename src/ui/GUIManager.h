#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/IPanelHost.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/UiPanelType.h"
#include "util/Singleton.h"

namespace platform {
class Camera;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace platform

class UIPanel;
class UILoading;

// The panel manager: makes each panel from its template on first use and
// keeps it, shows screens one at a time (a stack, the current on top),
// stacks popups in the order they opened, queues popups that should wait for
// the screen to be free, and clears everything but the loading screen before
// a scene load. Layers from back to front: screens, popups, notifications,
// loading.
class GUIManager : public Singleton<GUIManager>, public IPanelHost {
 public:
  platform::Ref<platform::ui::Canvas> layerLoading;
  platform::Ref<platform::ui::Canvas> layerNotify;
  platform::Ref<platform::ui::Canvas> layerPopup;
  platform::Ref<platform::ui::Canvas> layerScreen;
  platform::Ref<platform::Camera> mainCamera;
  platform::Ref<platform::ui::Canvas> root;
  platform::Ref<UILoading> loadingUi;
  platform::Ref<platform::ui::RectTransform> rootRect;

  static void Describe(platform::Fields<GUIManager>& f);

  // Called by the session at start: follows the scene loads with the loading screen.
  void Init() override;

  // The panel of `type`, made on first use, brought to the front of its
  // layer and activated (its appear step is the caller's). Null, with an
  // error, for a type without a layer or without a template.
  UIPanel* NewPanel(UiPanelType type);
  UIPanel* GetCurrentScreen() const;
  UIPanel* GetTopPopup() const;
  UIPanel* GetPanel(UiPanelType type) const;

  // Takes the panel off the showing popups and notifications.
  void Dismiss(UIPanel& panel);
  void DismissTopPopup();
  void DismissPanelById(UiPanelType type);

  void AddPopupQueue(std::function<void()> action);
  // Opens the next queued popup when none is showing.
  void CheckPopupQueue();

  // Before every scene load: every panel goes; the loading screen stays.
  void ClearGui() override;

  void ResetLoadingProgress() override;
  void MoveLoadingProgress(float target, float speed) override;
  void ShowNotificationOverlay() override;
  int OpenPopupCount() const override { return openPopupCount.Value(); }
  platform::rx::Observable<int> OpenPopupCountObservable() const override { return openPopupCount.Observe(); }
  // A counted popup opened (true) or went (false); see UIPopupPanel.
  void CountOpenPopup(bool opened);

  void StartLoading();
  void FinishLoading();
  void ShowGui();
  void HideGui();
  void ReloadCamera();

  UILoading* LoadingUi() const;
  size_t ShowingPopupCount() const;
  size_t ShowingNotificationCount() const;
  size_t ScreenStackSize() const;
  size_t QueuedPopupCount() const { return _queuePopup.size(); }

  // The panel type a template makes, read from its root's panel component.
  static std::optional<UiPanelType> TemplateType(const platform::Prefab& prefab);
  // Panel classes answer a fixed type; templates of the base classes name theirs.
  static void RegisterPanelClass(const std::string& componentName, UiPanelType type);

 protected:
  void OnDestroy() override;

 private:
  platform::ui::Canvas* LayerOf(UiPanelKind kind) const;
  platform::Prefab FindTemplate(UiPanelType type) const;
  template <class List>
  static void Prune(List& list);

  std::map<UiPanelType, platform::Ref<UIPanel>> _initiedPanels;
  std::deque<std::function<void()>> _queuePopup;
  std::vector<platform::Ref<UIPanel>> _showingNotifications;
  std::vector<platform::Ref<UIPanel>> _showingPopups;
  std::vector<platform::Ref<UIPanel>> _screenStack;
  platform::rx::ReactiveProperty<int> openPopupCount{0};
};
