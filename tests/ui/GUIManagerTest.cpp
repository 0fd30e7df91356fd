/*
 * Tests how the panel manager opens, stacks, queues, counts and closes panels, with real panel
 * components on templates written to a temporary folder. SetUp writes the templates, lists them in
 * a ConfigManager and builds a manager with four canvas layers and a loading screen. Cases then
 * mostly go through Open, which asks the manager for a panel and makes it appear. What they check
 * is the manager's state: the screen stack, the showing popups, the popup queue, the open popup
 * count and the cache of closed panels. The order of the template list matters, because a later
 * template of the same panel type replaces an earlier one.
 */
#include "ui/GUIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/GameplayManager.h"
#include "data/ConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/LazyPrefab.h"
#include "platform/data/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"
#include "ui/NotificationOverlay.h"
#include "ui/PanelAnim.h"
#include "ui/UILoading.h"
#include "ui/UIPanel.h"
#include "ui/UIPopupPanel.h"

namespace {

// The panel manager with its four layers, built in code, and templates of
// plain screens and popups in a content folder of its own.
class GUIManagerTest : public testing_support::UiFixture {
 protected:
  // The content root has to point at the temporary folder before the prefabs are loaded by name
  // further down, and the files have to be written by then too.
  void SetUp() override {
    platform::ContentLibrary::SetRoot(content.path());
    platform::Prefs::Install(std::make_unique<platform::Prefs>(content.path()));
    Template("MainScreen", "UIPanel", "MainScreen");
    Template("PlayScreen", "UIPanel", "PlayScreen");
    Template("PopupWarning", "UIPopupPanel", "PopupWarning");
    Template("PopupSetting", "UIPopupPanel", "PopupSetting");
    // A second template for the PopupWarning panel under another file name. It comes later in the
    // list below, so it is the one that opens.
    Template("PopupWarningNewer", "UIPopupPanel", "PopupWarning");
    content.Write("ui/Overlay.json", R"({"name": "Overlay", "components": [{"type": "RectTransform"},
      {"type": "NotificationOverlay", "fields": {"openSound": "None", "closeSound": "None"}}]})");
    // Holds the PopupGift panel and, unlike the other templates, an animator that fades for 0.2
    // seconds each way. The closing test relies on that time.
    content.Write("ui/PopupFading.json", R"({"name": "PopupFading", "components": [{"type": "RectTransform"},
      {"type": "CanvasGroup"},
      {"type": "UIPopupPanel", "fields": {"id": "PopupGift", "openSound": "None", "closeSound": "None"}},
      {"type": "PanelAnim", "fields": {"animIn": "FadeAlpha", "animInTime": 0.2, "animOut": "FadeAlpha",
       "animOutTime": 0.2, "rootGraphic": ""}}]})");

    auto& config = Create("Config").AddComponent<ConfigManager>();
    for (const char* name :
         {"MainScreen", "PlayScreen", "PopupWarning", "PopupSetting", "PopupWarningNewer", "Overlay", "PopupFading"}) {
      // These templates are loaded here, at once; the test of lazy reading replaces the list with
      // bare names.
      config.uiConfig.panelInstances.push_back(platform::Prefab::Load(std::string("ui/") + name));
    }
    platform::GameObject& root = Create("GUI");
    gui = &root.AddComponent<GUIManager>();
    int order = 10;
    // Walks over the addresses of the manager's four layer fields, so that each pass can store its
    // new canvas in the field. Sorting orders run 10, 20, 30, 40, which puts popups over screens,
    // notifications over popups and loading on top.
    for (auto* layer : {&gui->layerScreen, &gui->layerPopup, &gui->layerNotify, &gui->layerLoading}) {
      platform::GameObject& object = Create("Layer", &root.transform());
      platform::ui::RectTransform::Of(object).Stretch();
      auto& canvas = object.AddComponent<platform::ui::Canvas>();
      canvas.SetSortingOrder(order);
      order += 10;
      *layer = &canvas;
    }
    platform::GameObject& loading = Create("Loading", &gui->layerLoading->transform());
    gui->loadingUi = &loading.AddComponent<UILoading>();
  }
  // The engine goes first, while the preferences it may still save to are installed. The content
  // root is then put back, since it is global and would otherwise leave later tests pointing at
  // this folder.
  void TearDown() override {
    engine.reset();  // a hub saves as it goes
    platform::Prefs::Install(nullptr);
    platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
  }

  // Writes a template with a single panel component. File name and panel id are separate, so a
  // case can give two files the same panel or name a file after one panel and put another in it.
  // The object takes the file's name, which lets a case tell which template a panel came from.
  // Sounds are turned off.
  void Template(const std::string& file, const std::string& component, const std::string& id) {
    content.Write("ui/" + file + ".json", R"({"name": ")" + file + R"(", "components": [{"type": "RectTransform"},
      {"type": ")" + component + R"(", "fields": {"id": ")" +
                                              id + R"(", "openSound": "None", "closeSound": "None"}}]})");
  }

  // NewPanel finds or makes the panel, and OnAppear is called here by hand to finish the opening.
  // Null is passed through for a type that cannot open, so cases can expect it.
  UIPanel* Open(UiPanelType type) {
    UIPanel* panel = gui->NewPanel(type);
    if (panel != nullptr) panel->OnAppear();
    return panel;
  }
  // The place among the layer's children; a higher index is drawn later and so lies in front.
  int SiblingIndex(UIPanel* panel) { return panel->transform().GetSiblingIndex(); }

  testing_support::TempFolder content;
  testing_support::LogCapture log;
  GUIManager* gui = nullptr;
};

TEST_F(GUIManagerTest, ATemplateIsReadOnlyWhenItsPanelIsFirstAskedFor) {
  content.Write("ui/PopupRating.json", "{ not a template");  // read it and the panel fails
  Template("PopupGift", "UIPopupPanel", "PopupSetting");  // named after one panel, holding another
  auto& templates = ConfigManager::Instance()->uiConfig.panelInstances;
  // SetUp's templates are already loaded, so they are swapped for entries that hold a name and
  // have read nothing yet.
  templates.clear();
  for (const char* name : {"ui/PopupWarning", "ui/PopupSetting", "ui/PopupRating", "ui/PopupGift", "ui/Overlay"}) {
    templates.emplace_back(std::string(name));
  }
  // False also stands for a name that is not in the list, so a false result relies on the name
  // being spelled as in the list above.
  auto loaded = [&](std::string_view name) {
    for (const platform::LazyPrefab& t : templates) {
      if (t.name() == name) return t.IsLoaded();
    }
    return false;
  };
  auto errorsWith = [&](std::string_view text) {
    size_t count = 0;
    for (const auto& line : log.Lines()) {
      if (line.level == platform::Log::Level::Error && line.message.find(text) != std::string::npos) ++count;
    }
    return count;
  };
  // Asking for one panel reads its own template and the one whose name does not tell its type.
  // Templates named after other panels stay unread, the broken one included.
  ASSERT_NE(Open(UiPanelType::PopupWarning), nullptr);
  EXPECT_TRUE(loaded("ui/PopupWarning"));
  EXPECT_TRUE(loaded("ui/Overlay")) << "a name of no panel type is read to learn its type";
  EXPECT_FALSE(loaded("ui/PopupSetting"));
  EXPECT_FALSE(loaded("ui/PopupRating")) << "a broken template costs nothing until its panel is shown";
  EXPECT_FALSE(loaded("ui/PopupGift"));
  EXPECT_EQ(errorsWith(""), 0u);

  // Now the broken file has to be read: the panel fails to open and the error is logged once.
  EXPECT_EQ(Open(UiPanelType::PopupRating), nullptr);
  EXPECT_EQ(errorsWith("PopupRating.json"), 1u);
  // The name leads the manager to this file, but the panel inside is a different one, so the
  // request is refused with an error. The template stays read, which matters for the next request.
  EXPECT_EQ(Open(UiPanelType::PopupGift), nullptr);
  EXPECT_EQ(errorsWith("named after panel 'PopupGift' but holds panel 'PopupSetting'"), 1u);
  // Two read or readable templates now hold PopupSetting. The file named PopupGift comes later in
  // the list, so it wins over the file with the matching name.
  UIPanel* setting = Open(UiPanelType::PopupSetting);
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->gameObject().Name(), "PopupGift") << "once read, what it holds counts: the last template wins";
}

TEST_F(GUIManagerTest, PanelTypesFindTheirLayersByName) {
  struct Case {
    UiPanelType type;
    UiPanelKind kind;
  };
  // PopupNotification contains both words and counts as a popup, while NotificationOverlay is a
  // notification. Names that fit no layer give None.
  const Case cases[] = {{UiPanelType::MainScreen, UiPanelKind::Screen},
                        {UiPanelType::PlayScreen, UiPanelKind::Screen},
                        {UiPanelType::PopupSetting, UiPanelKind::Popup},
                        {UiPanelType::PopupNotification, UiPanelKind::Popup},
                        {UiPanelType::NotificationOverlay, UiPanelKind::Notification},
                        {UiPanelType::VL_Place_Holder, UiPanelKind::None},
                        {UiPanelType::None, UiPanelKind::None}};
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.type), c.kind) << platform::EnumName(c.type);
}

TEST_F(GUIManagerTest, OpeningAPopupAgainReturnsItOnTopAndInFront) {
  UIPanel* warning = Open(UiPanelType::PopupWarning);
  UIPanel* setting = Open(UiPanelType::PopupSetting);
  ASSERT_NE(warning, nullptr);
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(warning->gameObject().Name(), "PopupWarningNewer") << "the last template of a type wins";
  EXPECT_EQ(gui->GetTopPopup(), setting);
  EXPECT_GT(SiblingIndex(setting), SiblingIndex(warning));
  // Opening a popup that is already showing gives back the same object, moves it to the top of the
  // stack and to the front of its layer, and leaves the count at two.
  EXPECT_EQ(Open(UiPanelType::PopupWarning), warning);
  EXPECT_EQ(gui->GetTopPopup(), warning);
  EXPECT_GT(SiblingIndex(warning), SiblingIndex(setting));
  EXPECT_EQ(gui->ShowingPopupCount(), 2u);
  EXPECT_EQ(&warning->transform().parent()->gameObject(), &gui->layerPopup->gameObject());
}

TEST_F(GUIManagerTest, AnotherScreenClosesTheCurrentOneButTheSameScreenDoesNot) {
  UIPanel* main = Open(UiPanelType::MainScreen);
  EXPECT_EQ(gui->GetCurrentScreen(), main);
  // Asking for the screen that is already current must not close it on the way to opening it.
  EXPECT_EQ(Open(UiPanelType::MainScreen), main);
  EXPECT_TRUE(main->gameObject().activeSelf()) << "the same screen stays";
  UIPanel* play = Open(UiPanelType::PlayScreen);
  EXPECT_FALSE(main->gameObject().activeSelf());
  EXPECT_EQ(gui->GetCurrentScreen(), play);
  // Back to the first: it moves to the top of the stack, the stack keeps both.
  EXPECT_EQ(Open(UiPanelType::MainScreen), main);
  EXPECT_FALSE(play->gameObject().activeSelf());
  EXPECT_EQ(gui->GetCurrentScreen(), main);
  // Four openings of two screens leave two entries: returning to a screen moves its entry and adds
  // no new one.
  EXPECT_EQ(gui->ScreenStackSize(), 2u);
}

TEST_F(GUIManagerTest, TypesWithoutALayerOrATemplateCannotOpen) {
  EXPECT_EQ(gui->NewPanel(UiPanelType::VL_Place_Holder), nullptr);
  EXPECT_EQ(gui->NewPanel(UiPanelType::None), nullptr);
  // PopupMap fails for another reason than the two above: it has a layer, but nothing in the list
  // holds it. The log keeps the two reasons apart.
  EXPECT_EQ(gui->NewPanel(UiPanelType::PopupMap), nullptr);
  EXPECT_EQ(log.Count(platform::Log::Level::Error, "panel 'VL_Place_Holder' has no layer to open on"), 1u);
  EXPECT_EQ(log.Count(platform::Log::Level::Error, "panel 'PopupMap' has no template"), 1u);
}

TEST_F(GUIManagerTest, TheOverlayIsListedOnceAndForgottenWhenItGoes) {
  NotificationOverlay* overlay = NotificationOverlay::Show();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(NotificationOverlay::Instance(), overlay);
  // A second Show returns the overlay that is already up and does not list it again.
  EXPECT_EQ(NotificationOverlay::Show(), overlay);
  EXPECT_EQ(gui->ShowingNotificationCount(), 1u);
  overlay->Close();
  EXPECT_EQ(NotificationOverlay::Instance(), nullptr);
  EXPECT_EQ(gui->ShowingNotificationCount(), 0u);
  // Closing clears the instance and the list at once but leaves the object in place, inactive, so
  // the pointer can still be used here.
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(GUIManagerTest, QueuedPopupsWaitForTheShowingOneToClose) {
  std::vector<std::string> opened;
  UIPanel* warning = Open(UiPanelType::PopupWarning);
  // The warning is showing, so the action waits. Closing the warning runs it, and the popup it
  // opens holds back the rest of the queue in turn.
  gui->AddPopupQueue([&] {
    opened.push_back("setting");
    Open(UiPanelType::PopupSetting);
  });
  gui->AddPopupQueue(nullptr);
  gui->AddPopupQueue([&] { opened.push_back("never before the empty one"); });
  EXPECT_TRUE(opened.empty());
  warning->Close();
  EXPECT_EQ(opened, (std::vector<std::string>{"setting"}));
  gui->GetTopPopup()->Close();
  EXPECT_EQ(opened.size(), 1u) << "an empty action at the head holds the queue";
  // The two left are the empty action and the one behind it, which cannot pass the head.
  EXPECT_EQ(gui->QueuedPopupCount(), 2u);
}

TEST_F(GUIManagerTest, DismissingClosesTheTopOrTheNamedPanel) {
  UIPanel* warning = Open(UiPanelType::PopupWarning);
  UIPanel* setting = Open(UiPanelType::PopupSetting);
  gui->DismissTopPopup();
  EXPECT_FALSE(setting->gameObject().activeSelf());
  // Dismissing the top popup uncovers the one below, which was open all along.
  EXPECT_EQ(gui->GetTopPopup(), warning);
  gui->DismissPanelById(UiPanelType::PopupWarning);
  EXPECT_EQ(gui->GetTopPopup(), nullptr);
  gui->DismissTopPopup();  // nothing left: nothing happens
  gui->DismissPanelById(UiPanelType::PopupMap);
  // Dismissing hides a panel and takes it off the stack but does not destroy it, so the next
  // opening can reuse the same object.
  EXPECT_EQ(gui->GetPanel(UiPanelType::PopupWarning), warning) << "closed panels stay cached";
}

TEST_F(GUIManagerTest, ClearingDestroysEveryPanelButKeepsTheLoadingScreen) {
  Open(UiPanelType::MainScreen);
  Open(UiPanelType::PopupWarning);
  NotificationOverlay::Show();
  gui->AddPopupQueue([] {});
  gui->ClearGui();
  // The children are counted after a frame has run, so that the destroyed panels have left their
  // layers.
  Step();
  EXPECT_EQ(gui->layerScreen->transform().childCount(), 0);
  EXPECT_EQ(gui->layerPopup->transform().childCount(), 0);
  EXPECT_EQ(gui->layerNotify->transform().childCount(), 0);
  EXPECT_NE(gui->LoadingUi(), nullptr);
  // Clearing empties the cache as well, unlike closing a panel, which keeps it there.
  EXPECT_EQ(gui->GetPanel(UiPanelType::PopupWarning), nullptr);
  EXPECT_EQ(gui->GetCurrentScreen(), nullptr);
  EXPECT_EQ(gui->QueuedPopupCount(), 0u);
  EXPECT_EQ(NotificationOverlay::Instance(), nullptr);
  // A popup that went with the old scene does not hold back the next one.
  bool opened = false;
  // With no popup showing, an action runs as soon as it is queued. A stale entry from the cleared
  // popups would keep it waiting.
  gui->AddPopupQueue([&] { opened = true; });
  EXPECT_TRUE(opened);
  // Nothing is cached any more, so this panel is built anew from its template.
  UIPanel* fresh = Open(UiPanelType::PopupWarning);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject().activeSelf());
}

TEST_F(GUIManagerTest, ThePopupFlagHoldsUntilTheLastOpenPopupCloses) {
  // SetUp makes no hub, so the case adds one to have the flag that follows the popup count.
  auto& hub = Create("Hub").AddComponent<GameplayManager>();
  std::vector<int> counts;
  // The subscription lasts as long as this variable, so it has to be kept to the end of the case.
  const platform::rx::Disposable watch = gui->OpenPopupCountObservable().Subscribe([&](int n) { counts.push_back(n); });
  UIPanel* warning = Open(UiPanelType::PopupWarning);
  UIPanel* setting = Open(UiPanelType::PopupSetting);
  EXPECT_TRUE(hub.IsPopupShowing);
  EXPECT_EQ(gui->OpenPopupCount(), 2);
  setting->Close();
  EXPECT_TRUE(hub.IsPopupShowing) << "the warning is still open";
  EXPECT_EQ(gui->OpenPopupCount(), 1);
  // This popup has already given up its share of the count. Taking it off twice would clear the
  // flag while the warning is still open.
  setting->Close();
  EXPECT_EQ(gui->OpenPopupCount(), 1) << "a second close of the same popup releases nothing";
  warning->Close();
  EXPECT_FALSE(hub.IsPopupShowing);
  // The leading 0 is the count at the time of subscribing. The repeated close adds no entry, so
  // the falling side is 1, 0.
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST_F(GUIManagerTest, StackedPopupsCountEachPanelOnce) {
  Template("PopupInterNotif", "UIPopupPanel", "PopupInterNotif");
  // Built from the plain UIPanel component, so it lies on the popup layer without being a popup
  // panel. PopupInterNotif above does have the popup component and is still left out of the count.
  Template("PopupNotification", "UIPanel", "PopupNotification");
  auto& config = *ConfigManager::Instance();
  config.uiConfig.panelInstances.push_back(platform::Prefab::Load("ui/PopupInterNotif"));
  config.uiConfig.panelInstances.push_back(platform::Prefab::Load("ui/PopupNotification"));
  struct Case {
    std::vector<UiPanelType> opened;
    int expected;
  };
  // The expected number is of counted panels, not of openings: the last case opens three and
  // counts one, because the countdown and the notice add nothing.
  const Case cases[] = {
      {{UiPanelType::PopupWarning}, 1},
      {{UiPanelType::PopupWarning, UiPanelType::PopupWarning}, 1},  // shown again: the same panel
      {{UiPanelType::PopupWarning, UiPanelType::PopupSetting}, 2},
      {{UiPanelType::PopupInterNotif}, 0},                          // the advert countdown
      {{UiPanelType::PopupNotification}, 0},                        // a plain notice on the popup layer
      {{UiPanelType::PopupSetting, UiPanelType::PopupInterNotif, UiPanelType::PopupNotification}, 1},
  };
  // Each case closes whatever is on the popup stack before the next begins, counted or not, so the
  // cases start from zero although they share cached panels.
  for (const Case& c : cases) {
    for (UiPanelType type : c.opened) Open(type);
    EXPECT_EQ(gui->OpenPopupCount(), c.expected) << "case of " << c.opened.size() << " opened";
    while (UIPanel* top = gui->GetTopPopup()) top->Close();
    EXPECT_EQ(gui->OpenPopupCount(), 0);
  }
}

TEST_F(GUIManagerTest, PopupsDestroyedWithTheSceneLeaveTheCount) {
  Open(UiPanelType::PopupWarning);
  Open(UiPanelType::PopupSetting);
  ASSERT_EQ(gui->OpenPopupCount(), 2);
  // These popups are destroyed without having been closed, so the count has to fall by their going
  // and not through Close.
  gui->ClearGui();
  Step();
  EXPECT_EQ(gui->OpenPopupCount(), 0);
  // A hub made afterwards must not start out believing that a popup from the old scene is still
  // open.
  auto& hub = Create("Hub").AddComponent<GameplayManager>();
  EXPECT_FALSE(hub.IsPopupShowing);
}

TEST_F(GUIManagerTest, APanelWithAnOutAnimationHidesWhenItEnds) {
  UIPanel* fading = Open(UiPanelType::PopupGift);
  ASSERT_NE(fading, nullptr);
  // Longer than the 0.2 second fade in, so the panel is fully open before it is closed.
  Advance(0.3f);
  fading->Close();
  // Closing has two stages: the popup leaves the stack at once, while its object stays active so
  // that the fade out can be seen.
  EXPECT_TRUE(fading->gameObject().activeSelf());
  EXPECT_EQ(gui->GetTopPopup(), nullptr) << "dismissed at once";
  // Past the 0.2 second fade out, after which the object is switched off.
  Advance(0.25f);
  EXPECT_FALSE(fading->gameObject().activeSelf());
  // Without an animator the panel hides at once.
  UIPanel* plain = Open(UiPanelType::PopupSetting);
  plain->Close();
  EXPECT_FALSE(plain->gameObject().activeSelf());
}

TEST_F(GUIManagerTest, LoadingScreenShowsAndHidesWithTheLoads) {
  gui->StartLoading();
  EXPECT_TRUE(gui->LoadingUi()->IsVisible());
  gui->FinishLoading();
  EXPECT_FALSE(gui->LoadingUi()->IsVisible());
  // Hiding the interface turns off the screen and popup canvases but leaves notifications on, so
  // notices can still be seen.
  gui->HideGui();
  EXPECT_FALSE(gui->layerPopup->enabled());
  EXPECT_FALSE(gui->layerScreen->enabled());
  EXPECT_TRUE(gui->layerNotify->enabled());
  gui->ShowGui();
  EXPECT_TRUE(gui->layerPopup->enabled());
}

}  // namespace
