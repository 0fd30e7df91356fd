// The scenes the game ships, loaded as the game loads them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GameplayManager.h"
#include "core/LogoSceneController.h"
#include "core/SceneIndex.h"
#include "data/ConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/data/EnumNames.h"
#include "platform/data/LazyPrefab.h"
#include "platform/data/Prefab.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/SessionFixture.h"
#include "ui/GUIManager.h"

namespace {

class ShippedScenesTest : public testing_support::SessionFixture {};

// The zones load one after another into the same engine, so each pass checks whichever scene is
// active after its own load. ASSERT guards the pointers that later lines dereference, while EXPECT
// lets the rest of a zone's checks still report.
TEST_F(ShippedScenesTest, EveryZoneHasItsHubFirstAGateACameraAndWalkableGround) {
  const struct {
    SceneIndex scene;
    int zone;
  } zones[] = {{SceneIndex::Gameplay, 0}, {SceneIndex::Gameplay2, 1}, {SceneIndex::Gameplay3, 2}};
  for (const auto& z : zones) {
    std::string error;
    ASSERT_TRUE(engine->Scenes().LoadSceneNow(static_cast<int>(z.scene), &error)) << error;
    platform::Scene& scene = engine->Scenes().ActiveScene();
    ASSERT_FALSE(scene.RootObjects().empty());
    // Only the first root object is searched, so a hub placed further down the root order fails
    // here even though the scene contains one.
    auto* hub = scene.RootObjects().front()->GetComponent<GameplayManager>();
    ASSERT_NE(hub, nullptr) << scene.name() << ": the hub wakes before anything else";
    EXPECT_EQ(hub->ZoneID(), z.zone);
    ASSERT_NE(hub->gatePoint.Get(), nullptr);
    EXPECT_NE(hub->joyStickCanvas.Get(), nullptr);
    EXPECT_NE(hub->simpleJoystick.Get(), nullptr);
    EXPECT_EQ(hub->thiefEscapePointsByType.size(), 2u) << "money and animal thieves";
    EXPECT_FALSE(hub->agentIdlePoints.empty());
    ASSERT_NE(platform::Camera::main(), nullptr);
    EXPECT_NE(platform::Camera::main()->GetComponent<platform::CameraBrain>(), nullptr);
    Step();
    // Visitors can walk in from the gate to the far end of the zone.
    auto& mesh = engine->GetModule<platform::NavMesh>();
    // The walk starts 3 units further along z than the gate point and ends on the centre line at z
    // 20. The status must be Complete, so any other result for the path fails.
    const platform::Vector3 gate = hub->gatePoint->position() + platform::Vector3(0.0f, 0.0f, 3.0f);
    const platform::Vector3 far(0.0f, 0.0f, 20.0f);
    std::vector<platform::Vector3> path;
    EXPECT_EQ(mesh.CalculatePath(gate, far, path), platform::NavMesh::PathStatus::Complete) << scene.name();
    std::vector<platform::MeshRenderer*> meshes;
    // One vector gathers the renderers of every root, so the count below covers the whole scene
    // only as long as GetComponentsInChildren appends to it.
    for (const auto& root : scene.RootObjects()) root->GetComponentsInChildren(meshes, true);
    EXPECT_GT(meshes.size(), 500u) << scene.name() << " is furnished";
  }
}

// The two waits add up: alpha is exactly 1 after loading, exactly 0 one second later, and the
// Splash scene is active at 4 seconds. Slowing the fade or holding the logo longer can break these
// checks.
TEST_F(ShippedScenesTest, TheLogoStartsBlackAndTheSplashHoldsTheSession) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Logo)));
  auto* logo = platform::FindObjectOfType<LogoSceneController>();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->fadeImage->color().a, 1.0f) << "covered at first";
  Advance(1.0f);
  EXPECT_EQ(logo->fadeImage->color().a, 0.0f) << "the logo shows";
  Advance(3.0f);
  EXPECT_EQ(engine->Scenes().ActiveScene().name(), "Splash");
  GUIManager* gui = GUIManager::DirectInstance();
  ASSERT_NE(gui, nullptr);
  EXPECT_NE(gui->layerScreen.Get(), nullptr);
  EXPECT_NE(gui->layerPopup.Get(), nullptr);
  EXPECT_NE(gui->layerNotify.Get(), nullptr);
  EXPECT_NE(gui->LoadingUi(), nullptr);
  ConfigManager* cfg = ConfigManager::DirectInstance();
  ASSERT_NE(cfg, nullptr);
  for (const platform::LazyPrefab& lazy : cfg->uiConfig.panelInstances) {
    // Read only when first shown: here every one is, to check what it holds.
    const platform::Prefab& prefab = lazy.Get();
    ASSERT_TRUE(prefab) << lazy.name();
    // The type comes from what the prefab holds and the name from the config entry, so comparing
    // them catches a template filed under another panel's name. A template without a type stops
    // the test before the optional is read.
    const std::optional<UiPanelType> type = GUIManager::TemplateType(prefab);
    ASSERT_TRUE(type.has_value()) << lazy.name();
    EXPECT_EQ(lazy.name(), "ui/" + std::string(platform::EnumName(*type))) << "a template is named after its panel";
  }
}

}  // namespace
