/*
 * Opens, tracks and closes the game's panels. NewPanel is the central path: it picks a layer by
 * the panel's kind, reuses a live instance or instantiates the template found by FindTemplate, and
 * records the panel in the screen, popup or notification list. Those lists hold Refs that go empty
 * when a panel is destroyed, so code that reads them skips dead entries or prunes them first.
 * Popups can also wait in a queue that opens one when none is showing. Scene-load events, hooked
 * up in Init, switch the loading screen and refresh the camera.
 */
#include "ui/GUIManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventGlobalManager.h"
#include "data/ConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"
#include "platform/data/LazyPrefab.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/NotificationOverlay.h"
#include "ui/PlayScreen.h"
#include "ui/PopupOfflineIncome.h"
#include "ui/PopupPlayerManage.h"
#include "ui/PopupRating.h"
#include "ui/PopupStaffManage.h"
#include "ui/UILoading.h"
#include "ui/UIPanel.h"
#include "ui/UIPopupPanel.h"

namespace {

// A function-local static is built on first use, so a class that registers during static
// initialization still finds a constructed map.
std::map<std::string, UiPanelType, std::less<>>& PanelClasses() {
  static std::map<std::string, UiPanelType, std::less<>> classes;
  return classes;
}

// The type named by a panel component node: a class's own, or the "id" field
// of a plain UIPanel / UIPopupPanel.
std::optional<UiPanelType> TypeOfComponent(const platform::ComponentNode& node) {
  // An empty result means the component is no panel and the search goes on. UiPanelType::None
  // means it is a panel without a usable type, which ends the search in TypeOfNode.
  if (node.type == nullptr) return std::nullopt;
  const auto it = PanelClasses().find(node.type->name);
  // A class that serves several types (one staff popup per zone) names its type in "popupID".
  if (it != PanelClasses().end() && it->second != UiPanelType::None) return it->second;
  // The class is registered, but with None, which marks its type as decided by the template's
  // data.
  if (it != PanelClasses().end()) {
    const auto field = node.fields.find("popupID");
    UiPanelType type = UiPanelType::None;
    if (field != node.fields.end() && field->is_string()) platform::TryParseEnum(field->get<std::string>(), type);
    return type;
  }
  if (node.type->name != "UIPanel" && node.type->name != "UIPopupPanel") return std::nullopt;
  const auto field = node.fields.find("id");
  UiPanelType type = UiPanelType::None;
  if (field != node.fields.end() && field->is_string() && platform::TryParseEnum(field->get<std::string>(), type)) {
    return type;
  }
  return UiPanelType::None;
}

// The node's own components come first, then the root of the prefab it is built on, so a template
// can override the type of its base. Child nodes are not searched.
std::optional<UiPanelType> TypeOfNode(const platform::ObjectNode& node) {
  for (const platform::ComponentNode& c : node.components) {
    if (auto type = TypeOfComponent(c)) return type;
  }
  if (node.prefab) return TypeOfNode(node.prefab->root);
  return std::nullopt;
}

// The panel type a template's file is named after ("ui/PopupGift"), if any.
std::optional<UiPanelType> GUIManagerNamedType(std::string_view name) {
  const size_t slash = name.rfind('/');
  const std::string_view stem = slash == std::string_view::npos ? name : name.substr(slash + 1);
  UiPanelType type = UiPanelType::None;
  // A file named after None counts as not named after a panel, so FindTemplate reads it to see
  // what it holds.
  if (!platform::TryParseEnum(stem, type) || type == UiPanelType::None) return std::nullopt;
  return type;
}

}  // namespace

void GUIManager::Describe(platform::Fields<GUIManager>& f) {
  f.Add("layerLoading", &GUIManager::layerLoading)
      .Add("layerNotify", &GUIManager::layerNotify)
      .Add("layerPopup", &GUIManager::layerPopup)
      .Add("layerScreen", &GUIManager::layerScreen)
      .Add("mainCamera", &GUIManager::mainCamera)
      .Add("root", &GUIManager::root)
      .Add("loadingUi", &GUIManager::loadingUi)
      .Add("rootRect", &GUIManager::rootRect);
}

// Registering a name again replaces its type. Passing None makes TypeOfComponent read the type
// from the component's "popupID" field.
void GUIManager::RegisterPanelClass(const std::string& componentName, UiPanelType type) {
  PanelClasses()[componentName] = type;
}

// Works on the prefab's data alone, so nothing is instantiated to learn which panel it holds.
std::optional<UiPanelType> GUIManager::TemplateType(const platform::Prefab& prefab) {
  if (!prefab) return std::nullopt;
  return TypeOfNode(prefab.asset()->root);
}

// The camera is looked up now and again after each scene load, since a new scene can bring a
// different main camera.
void GUIManager::Init() {
  ReloadCamera();
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    events->OnStartLoadScene.AddListener(*this, &GUIManager::StartLoading);
    events->OnFinishLoadScene.AddListener(*this, &GUIManager::FinishLoading);
    events->OnFinishLoadScene.AddListener(*this, &GUIManager::ReloadCamera);
  }
}

// Mirrors Init pair by pair; a listener added there needs its removal here.
void GUIManager::OnDestroy() {
  if (EventGlobalManager* events = EventGlobalManager::DirectInstance()) {
    events->OnStartLoadScene.RemoveListener(*this, &GUIManager::StartLoading);
    events->OnFinishLoadScene.RemoveListener(*this, &GUIManager::FinishLoading);
    events->OnFinishLoadScene.RemoveListener(*this, &GUIManager::ReloadCamera);
  }
}

void GUIManager::Update() {
  const platform::Input* input = platform::Input::Current();
  if (input == nullptr || !input->BackPressed()) return;
  // Not while the loading screen covers everything.
  if (const UILoading* loading = loadingUi.Get(); loading != nullptr && loading->IsVisible()) return;
  // Back acts on popups only. With none open it does nothing, and the current screen stays.
  UIPanel* top = GetTopPopup();
  if (top == nullptr) return;
  // A UIPopupPanel decides for itself what back means; any other panel on the popup list is simply
  // closed.
  if (auto* popup = dynamic_cast<UIPopupPanel*>(top)) {
    popup->OnBackPressed();
  } else {
    DismissTopPopup();
  }
}

template <class List>
void GUIManager::Prune(List& list) {
  // A panel that is being destroyed still has a live Ref for a while, so both conditions are
  // needed.
  std::erase_if(list, [](const platform::Ref<UIPanel>& p) { return !p || p->IsDestroying(); });
}

// Returns null for None and for a layer that is not assigned; NewPanel refuses to open a panel in
// either case.
platform::ui::Canvas* GUIManager::LayerOf(UiPanelKind kind) const {
  switch (kind) {
    case UiPanelKind::Screen:
      return layerScreen.Get();
    case UiPanelKind::Popup:
      return layerPopup.Get();
    case UiPanelKind::Notification:
      return layerNotify.Get();
    case UiPanelKind::None:
      break;
  }
  return nullptr;
}

platform::Prefab GUIManager::FindTemplate(UiPanelType type) const {
  ConfigManager* cfg = ConfigManager::Instance();
  if (cfg == nullptr) return {};
  const std::vector<platform::LazyPrefab>& templates = cfg->uiConfig.panelInstances;
  // The last template of the type wins. One named after a panel type
  // ("ui/PopupGift") is that panel's and is read only when the panel is first
  // asked for; one named otherwise is read to find out what it holds.
  for (auto it = templates.rbegin(); it != templates.rend(); ++it) {
    const std::optional<UiPanelType> named = GUIManagerNamedType(it->name());
    // The name only helps to avoid loading. Once a template is loaded its content is checked
    // whatever it is called.
    if (!it->IsLoaded() && named.has_value() && *named != type) continue;
    // Must be read before Get, which loads the template. It limits the mismatch error below to the
    // search that loads the file, rather than repeating it on later ones.
    const bool first = !it->IsLoaded();
    const platform::Prefab& prefab = it->Get();
    const std::optional<UiPanelType> held = TemplateType(prefab);
    if (first && prefab && named.has_value() && held != named) {
      platform::Log::Error(prefab.asset()->file + ": the template is named after panel '" +
                           std::string(platform::EnumName(*named)) + "' but holds " +
                           (held ? "panel '" + std::string(platform::EnumName(*held)) + "'" : std::string("no panel")));
    }
    // The type held inside decides, not the file name, so a misnamed template is not returned for
    // the panel it is named after.
    if (held == type) return prefab;
  }
  return {};
}

// Returns the active panel, or null after logging why it could not be opened. At most one live
// instance per type is kept, so opening a type again brings back the same object.
UIPanel* GUIManager::NewPanel(UiPanelType type) {
  const UiPanelKind kind = KindOf(type);
  platform::ui::Canvas* layer = LayerOf(kind);
  if (layer == nullptr) {
    platform::Log::Error("panel '" + std::string(platform::EnumName(type)) + "' has no layer to open on");
    return nullptr;
  }
  UIPanel* panel = GetPanel(type);
  if (panel == nullptr) {
    const platform::Prefab prefab = FindTemplate(type);
    if (!prefab) {
      platform::Log::Error("panel '" + std::string(platform::EnumName(type)) + "' has no template");
      return nullptr;
    }
    platform::GameObject* object = platform::Instantiate(prefab, &layer->transform());
    panel = object != nullptr ? object->GetComponent<UIPanel>() : nullptr;
    if (panel == nullptr) {
      platform::Log::Error("the template of panel '" + std::string(platform::EnumName(type)) + "' has no panel");
      // Without a UIPanel the new object could not be tracked or closed, so it is removed at once.
      if (object != nullptr) platform::Destroy(*object);
      return nullptr;
    }
    _initiedPanels[type] = panel;
  }

  const platform::Ref<UIPanel> ref(panel);
  if (kind == UiPanelKind::Notification) {
    Prune(_showingNotifications);
    // A notification already showing keeps its place in the list, whereas popups and screens move
    // to the end.
    if (std::find(_showingNotifications.begin(), _showingNotifications.end(), ref) == _showingNotifications.end()) {
      _showingNotifications.push_back(ref);
    }
  } else if (kind == UiPanelKind::Popup) {
    Prune(_showingPopups);
    // Erasing before appending avoids duplicates and makes the popup the top one: with A and B
    // open, reopening A turns the list from A, B into B, A.
    std::erase(_showingPopups, ref);
    _showingPopups.push_back(ref);
  } else {
    UIPanel* current = GetCurrentScreen();
    // Only a different, active screen is closed. It is not taken off the stack here, but the prune
    // that follows drops it if closing has begun its destruction.
    if (current != nullptr && current->GetID() != type && current->gameObject().activeSelf()) current->Close();
    Prune(_screenStack);
    std::erase(_screenStack, ref);
    _screenStack.push_back(ref);
  }
  // A reused panel still has its old place among its siblings, so it is moved to the end before it
  // is shown.
  panel->transform().SetAsLastSibling();
  panel->gameObject().SetActive(true);
  return panel;
}

UIPanel* GUIManager::GetCurrentScreen() const {
  for (auto it = _screenStack.rbegin(); it != _screenStack.rend(); ++it) {
    if (*it && !(*it)->IsDestroying()) return it->Get();
  }
  return nullptr;
}

// The list runs from oldest to newest, so the search starts at the back. Dead entries are stepped
// over because a const method cannot prune them.
UIPanel* GUIManager::GetTopPopup() const {
  for (auto it = _showingPopups.rbegin(); it != _showingPopups.rend(); ++it) {
    if (*it && !(*it)->IsDestroying()) return it->Get();
  }
  return nullptr;
}

// A panel that is being destroyed counts as missing, so NewPanel builds a fresh one and overwrites
// the map entry.
UIPanel* GUIManager::GetPanel(UiPanelType type) const {
  const auto it = _initiedPanels.find(type);
  if (it == _initiedPanels.end()) return nullptr;
  UIPanel* panel = it->second.Get();
  return panel != nullptr && !panel->IsDestroying() ? panel : nullptr;
}

// Only removes the panel from the popup and notification lists. It neither closes the panel,
// touches the screen stack nor opens the next queued popup.
void GUIManager::Dismiss(UIPanel& panel) {
  const platform::Ref<UIPanel> ref(panel);
  std::erase(_showingPopups, ref);
  std::erase(_showingNotifications, ref);
}

void GUIManager::DismissTopPopup() {
  if (UIPanel* top = GetTopPopup()) {
    // The panel is used again on the next line, so Close must not free the object before it
    // returns.
    top->Close();
    Dismiss(*top);
  }
}

void GUIManager::DismissPanelById(UiPanelType type) {
  if (UIPanel* panel = GetPanel(type)) {
    panel->Close();
    Dismiss(*panel);
  }
}

// The action runs before this returns if no popup is showing and nothing is queued ahead of it.
// Otherwise it waits for a later CheckPopupQueue call, which Dismiss does not make.
void GUIManager::AddPopupQueue(std::function<void()> action) {
  _queuePopup.push_back(std::move(action));
  CheckPopupQueue();
}

void GUIManager::CheckPopupQueue() {
  // Popups destroyed with an old scene no longer count as showing.
  Prune(_showingPopups);
  if (!_showingPopups.empty() || _queuePopup.empty() || !_queuePopup.front()) return;
  // The action leaves the queue before it runs, because it may queue further popups and so
  // re-enter this method; still at the front, it would be found again. One call opens at most one
  // entry.
  std::function<void()> open = std::move(_queuePopup.front());
  _queuePopup.pop_front();
  open();
}

// Panels are hidden while they can still be reached through the map; then the records are dropped
// and the children of three layers destroyed. The loading layer is left out, so a loading screen
// there stays up.
void GUIManager::ClearGui() {
  for (auto& [type, panel] : _initiedPanels) {
    if (UIPanel* p = panel.Get()) p->Hide();
  }
  _initiedPanels.clear();
  _screenStack.clear();
  _queuePopup.clear();
  _showingNotifications.clear();
  for (platform::ui::Canvas* layer : {layerScreen.Get(), layerPopup.Get(), layerNotify.Get()}) {
    if (layer == nullptr) continue;
    platform::Transform& t = layer->transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    for (int i = t.childCount() - 1; i >= 0; --i) platform::Destroy(t.GetChild(i).gameObject());
  }
}

void GUIManager::StartLoading() {
  if (UILoading* loading = loadingUi.Get()) loading->SetVisibility(true);
}

void GUIManager::FinishLoading() {
  if (UILoading* loading = loadingUi.Get()) loading->SetVisibility(false);
}

void GUIManager::ShowGui() {
  for (platform::ui::Canvas* layer : {layerScreen.Get(), layerPopup.Get()}) {
    if (layer != nullptr) layer->SetEnabled(true);
  }
}

// Disables the canvases only: panels stay open and tracked, and ShowGui brings them back as they
// were. The notification and loading layers are not affected.
void GUIManager::HideGui() {
  for (platform::ui::Canvas* layer : {layerScreen.Get(), layerPopup.Get()}) {
    if (layer != nullptr) layer->SetEnabled(false);
  }
}

UILoading* GUIManager::LoadingUi() const { return loadingUi.Get(); }

void GUIManager::ResetLoadingProgress() {
  if (UILoading* loading = loadingUi.Get()) loading->ResetProgress();
}

void GUIManager::MoveLoadingProgress(float target, float speed) {
  if (UILoading* loading = loadingUi.Get()) loading->Progress(target, speed);
}

void GUIManager::ShowNotificationOverlay() { NotificationOverlay::Show(); }

// A counter separate from the popup list, changed only by what callers report. It stops at zero,
// so a close reported without a matching open stores 0 rather than -1.
void GUIManager::CountOpenPopup(bool opened) {
  const int count = openPopupCount.Value() + (opened ? 1 : -1);
  openPopupCount.SetValue(count < 0 ? 0 : count);
}

void GUIManager::ShowPlayScreen() { PlayScreen::Show(); }

void GUIManager::ShowOfflineIncomePopup(int incomeAmount) { PopupOfflineIncome::Show(incomeAmount); }

void GUIManager::ShowRatingPopup() { PopupRating::Show(); }

void GUIManager::ShowPlayerManagePopup() { PopupPlayerManage::Show(); }

void GUIManager::ShowStaffManagePopup(int zoneIndex) { PopupStaffManage::Show(zoneIndex); }

void GUIManager::ReloadCamera() { mainCamera = platform::Camera::main(); }

// Counts live entries without pruning, so the result can be smaller than the list. The two counts
// below work the same way.
size_t GUIManager::ShowingPopupCount() const {
  return static_cast<size_t>(std::count_if(_showingPopups.begin(), _showingPopups.end(),
                                           [](const auto& p) { return p && !p->IsDestroying(); }));
}

size_t GUIManager::ShowingNotificationCount() const {
  return static_cast<size_t>(std::count_if(_showingNotifications.begin(), _showingNotifications.end(),
                                           [](const auto& p) { return p && !p->IsDestroying(); }));
}

size_t GUIManager::ScreenStackSize() const {
  return static_cast<size_t>(
      std::count_if(_screenStack.begin(), _screenStack.end(), [](const auto& p) { return p && !p->IsDestroying(); }));
}
