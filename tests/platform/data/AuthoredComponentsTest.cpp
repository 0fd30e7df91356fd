// The engine's own components read from scene and prefab files.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneFileSource.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Runs each test against a temporary content folder: a test writes its scene or prefab as JSON
// text, loads it through the real loading path, and inspects the components that result.
class AuthoredComponentsTest : public testing_support::HeadlessEngine {
 protected:
  // The content root is static, so it is pointed at the temporary folder before anything loads.
  // Registering index 7 under the name Test ties that index to scenes/Test.json, the file that
  // Load writes.
  void SetUp() override {
    platform::ContentLibrary::SetRoot(content.path());
    platform::SceneFileSource::Register(engine->Scenes(), 7, "Test");
  }
  // Puts the root back to the source tree's data folder, because a static root would otherwise
  // still name the temporary folder in later tests of the same process.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }

  // Takes the inside of the objects array, so several objects are separated by commas and the
  // caller writes no brackets around them. Each call overwrites the same file and loads scene 7
  // again; on failure the result is false and the reason is in error, if one was given.
  bool Load(const std::string& objects, std::string* error = nullptr) {
    content.Write("scenes/Test.json", R"({"objects": [)" + objects + "]}");
    return engine->Scenes().LoadSceneNow(7, error);
  }
  platform::GameObject* Find(const char* path) { return engine->Scenes().ActiveScene().Find(path); }

  testing_support::TempFolder content;
  testing_support::LogCapture log;
};

TEST_F(AuthoredComponentsTest, MeshesCamerasAndNavigationPiecesReadTheirFields) {
  ASSERT_TRUE(Load(R"(
    {"name": "Post", "components": [
      {"type": "MeshRenderer", "fields": {"shape": {"kind": "Cylinder", "radius": 0.1, "topRadius": 0.1, "height": 2},
                                          "material": "#ff0000"}},
      {"type": "NavMeshSource", "fields": {"kind": "Obstacle", "size": [0.2, 2, 0.2]}}]},
    {"name": "Eye", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"orthographicSize": 13, "backgroundColor": "#102030"}},
      {"type": "VirtualCamera", "fields": {"priority": 12, "follow": "Post", "lens": {"orthographicSize": 9}}}]})"));
  auto* mesh = Find("Post")->GetComponent<platform::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(mesh->mesh(), nullptr);
  EXPECT_EQ(mesh->color(), platform::Hex(0xff0000));
  // Radius 0.1 makes a diameter of 0.2, so a shared cylinder of diameter 1 and height 1 is scaled
  // by (0.2, 2, 0.2).
  EXPECT_EQ(mesh->MeshScale(), platform::Vector3(0.2f, 2.0f, 0.2f)) << "the shared unit cylinder, scaled";
  auto* source = Find("Post")->GetComponent<platform::NavMeshSource>();
  EXPECT_EQ(source->kind(), platform::NavMeshSource::Kind::Obstacle);
  // The camera is found by its MainCamera tag and holds its own size of 13, not the 9 from the
  // lens of the virtual camera on the same object.
  EXPECT_EQ(platform::Camera::main()->orthographicSize, 13.0f);
  auto* vcam = Find("Eye")->GetComponent<platform::VirtualCamera>();
  EXPECT_EQ(vcam->priority, 12);
  EXPECT_EQ(vcam->lens.orthographicSize, 9.0f);
  // The file gives only the object's name; the reference resolves to that object's transform.
  EXPECT_EQ(vcam->follow.Get(), &Find("Post")->transform());
}

TEST_F(AuthoredComponentsTest, UiPartsReadTheirLayoutLooksAndReferences) {
  ASSERT_TRUE(Load(R"(
    {"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 5}}],
     "children": [
      {"name": "Badge", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                             "anchoredPosition": [-10, -10], "sizeDelta": [64, 64]}},
        {"type": "Image", "fields": {"sprite": "shape:Circle", "color": "#00ff00", "type": "Filled",
                                     "fillMethod": "Radial360", "fillAmount": 0.25}}]},
      {"name": "Go", "components": [{"type": "RectTransform"},
        {"type": "Image", "fields": {"cornerRadius": 12}},
        {"type": "Button", "fields": {"targetGraphic": "Hud/Go", "pressedScale": 0.9}}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"},
         {"type": "Text", "fields": {"text": "GO", "fontSize": 40, "fontStyle": "Bold", "alignment": "LowerLeft",
                                     "raycastTarget": false}}]}]}]})"));
  EXPECT_EQ(Find("Hud")->GetComponent<platform::ui::Canvas>()->sortingOrder(), 5);
  auto* badgeRect = Find("Hud/Badge")->GetComponent<platform::ui::RectTransform>();
  EXPECT_EQ(badgeRect->anchorMin(), platform::Vector2(1.0f));
  EXPECT_EQ(badgeRect->sizeDelta(), platform::Vector2(64.0f));
  auto* badge = Find("Hud/Badge")->GetComponent<platform::ui::Image>();
  // The shape: prefix picks a sprite built by the UI system instead of an image file, so the very
  // same sprite must come back.
  EXPECT_EQ(badge->sprite(), engine->GetModule<platform::ui::UiSystem>().shapes().Circle());
  EXPECT_EQ(badge->type(), platform::ui::Image::Type::Filled);
  EXPECT_EQ(badge->fillMethod(), platform::ui::Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(badge->fillAmount(), 0.25f);
  EXPECT_EQ(badge->color(), platform::Hex(0x00ff00));
  auto* button = Find("Hud/Go")->GetComponent<platform::ui::Button>();
  // The path starts at the scene root even though the button sits on the named object itself. The
  // reference lands on that object's Image, the component that can serve as the graphic.
  EXPECT_EQ(button->targetGraphic(), Find("Hud/Go")->GetComponent<platform::ui::Image>());
  auto* label = Find("Hud/Go/Label")->GetComponent<platform::ui::Text>();
  EXPECT_EQ(label->text(), "GO");
  EXPECT_EQ(label->fontSize(), 40);
  EXPECT_EQ(label->fontStyle(), platform::ui::FontStyle::Bold);
  EXPECT_EQ(label->alignment(), platform::ui::TextAnchor::LowerLeft);
  EXPECT_FALSE(label->raycastTarget());
}

TEST_F(AuthoredComponentsTest, BadValuesNameTheObjectAndField) {
  struct Case {
    std::string object;
    std::string message;
  };
  // The cases fail in different places: a sprite name that cannot be resolved, a name inside a
  // nested record, whose path gains a further part (shape.kind), and a number where an enum name
  // is due.
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "shape:Star"}}]})",
       "object 'A': field 'Image.sprite': unknown sprite 'shape:Star'"},
      {R"({"name": "B", "components": [{"type": "MeshRenderer", "fields": {"shape": {"kind": "Pyramid"}}}]})",
       "object 'B': field 'MeshRenderer.shape.kind': unknown name 'Pyramid'"},
      {R"({"name": "C", "components": [{"type": "Camera", "fields": {"clearFlags": 3}}]})",
       "object 'C': field 'Camera.clearFlags': expected a name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Load(c.object, &error));
    // Searches within the error, so other text may stand around the part that names the object and
    // field.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(AuthoredComponentsTest, UiPrefabsLiveInTheirOwnFolder) {
  content.Write("ui/Popup.json", R"({"name": "Popup", "components": [{"type": "RectTransform"}]})");
  // A decoy: if ui/ were treated like other prefab names, this file would be loaded and the root
  // name checked below would be NotThisOne.
  content.Write("prefabs/ui/Popup.json", R"({"name": "NotThisOne"})");
  EXPECT_EQ(platform::ContentLibrary::PrefabPath("ui/Popup"), content.path() + "/ui/Popup.json");
  EXPECT_EQ(platform::ContentLibrary::PrefabPath("items/Grass"), content.path() + "/prefabs/items/Grass.json");
  platform::Prefab popup = platform::Prefab::Load("ui/Popup");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup.asset()->root.name, "Popup");
}

TEST_F(AuthoredComponentsTest, PrefabsNothingHoldsAreForgottenAfterASceneChange) {
  content.Write("prefabs/Kept.json", R"({"name": "Kept", "children": [{"prefab": "Inner"}]})");
  content.Write("prefabs/Inner.json", R"({"name": "Inner"})");
  content.Write("prefabs/Dropped.json", R"({"name": "Dropped"})");
  // Loading Kept also brings in Inner, which it nests, so three prefabs are known once Dropped is
  // loaded too. The inner block ends the only handle to Dropped.
  platform::Prefab kept = platform::Prefab::Load("Kept");
  { const platform::Prefab dropped = platform::Prefab::Load("Dropped"); }
  EXPECT_EQ(platform::ContentLibrary::ForgetUnusedPrefabs(), 1u) << "Kept holds Inner; Dropped is free";
  kept = platform::Prefab();
  // Inner becomes free only when Kept goes, so one call has to carry on after its first removal to
  // reach a count of 2.
  EXPECT_EQ(platform::ContentLibrary::ForgetUnusedPrefabs(), 2u) << "Kept, then the Inner it held";
}

}  // namespace
