// Every character kind drawn once through the real GL backend (skipped where
// no GL context can be made), in rows as the zone camera sees them. The
// picture lands in the build folder as character_kinds.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/CharacterModel.h"
#include "platform/core/GameObject.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "support/HeadlessEngine.h"
#include "support/OffscreenGl.h"
#include "support/TempFolder.h"

namespace {

using platform::Color;
using platform::Vector3;

constexpr Color Grass = platform::Hex(0x9cc46a);

// Sets up a scene with a camera, a sun and a grass plane, then places characters from prefabs
// written on the spot into a temporary content folder.
class CharacterLineupTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    std::string error;
    // Skipping here also skips the test body, so the camera, still null at this point, is not
    // touched.
    if (!testing_support::TryAttachOffscreenGl(*engine, error)) GTEST_SKIP() << "no GL here: " << error;
    platform::ContentLibrary::SetRoot(content.path());
    camera = &testing_support::CreateTestCamera();
    // Background and ground share one colour, which gives the pixel check a single reference for
    // "nothing drawn here".
    camera->backgroundColor = Grass;
    Create("Ground").AddComponent<platform::MeshRenderer>(platform::PrimitiveShape::Plane(60.0f, 60.0f), Grass);
    Create("Sun").AddComponent<platform::DirectionalLight>().transform().SetEulerAngles(Vector3(52.0f, -32.0f, 0.0f));
  }
  // The content root is static and outlives the fixture, so it is pointed back at the project's
  // data for the tests that follow. This runs after a skip as well.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }

  // The kind's name serves as file name, object name and field value, so each kind gets a prefab
  // of its own.
  void Place(std::string_view kind, const Vector3& at) {
    content.Write("prefabs/" + std::string(kind) + ".json",
                  R"({"name": ")" + std::string(kind) + R"(", "components": [{"type": "CharacterModel", "fields": )" +
                      R"({"kind": ")" + std::string(kind) + R"("}}]})");
    platform::GameObject* made = platform::Instantiate(platform::Prefab::Load(kind));
    ASSERT_NE(made, nullptr) << kind;
    made->transform().SetPosition(at);
    // Turned three-quarters towards the camera, which looks north.
    made->transform().SetEulerAngles(Vector3(0.0f, 155.0f, 0.0f));
  }

  testing_support::TempFolder content;
  platform::Camera* camera = nullptr;
};

TEST_F(CharacterLineupTest, EveryKindStandsInTheRowAndShows) {
  // People in two rows at the front, animals in three rows behind them.
  const auto& kinds = Tamberlin::CharacterModel::KindNames;
  std::vector<Vector3> spots;
  int people = 0;
  int animals = 0;
  for (const auto& [kind, name] : kinds) {
    const bool animal = Tamberlin::CharacterModel::IsAnimal(kind);
    // People and animals are counted separately, so each group fills its own rows whatever order
    // the kinds are listed in.
    const int index = animal ? animals++ : people++;
    Vector3 at;
    if (animal) {
      // Five to a row. Animal 7 is in column 2 of row 1: x = -2.9 + 2.9 = 0 and z = 5.6 - 2.3 =
      // 3.3.
      at = Vector3(-2.9f + 1.45f * float(index % 5), 0.0f, 5.6f - 2.3f * float(index / 5));
    } else {
      // Six to a row, with later rows shifted by half a space so they stand in the gaps of the
      // first. Person 7 is in column 1 of row 1: x = -2.5 + 1.0 + 0.5 = -1.0 and z = -1.4 - 1.8 =
      // -3.2.
      at = Vector3(-2.5f + 1.0f * float(index % 6) + (index >= 6 ? 0.5f : 0.0f), 0.0f, -1.4f - 1.8f * float(index / 6));
    }
    Place(name, at);
    // Added once per kind in table order, because the check below pairs spots[i] with kinds[i].
    spots.push_back(at);
  }
  camera->orthographicSize = 6.5f;
  camera->transform().SetPosition(Vector3(0.0f, 10.0f, -10.0f) + Vector3(0.0f, 0.0f, 0.6f));
  Step();
  platform::Renderer& renderer = engine->GetModule<platform::Renderer>();
  renderer.RenderNow();
  platform::Image image;
  ASSERT_TRUE(renderer.Backend().TryReadPixels(image));
  std::string error;
  EXPECT_TRUE(image.TryWritePng(QUENBY_BINARY_DIR "/character_kinds.png", error)) << error;

  // Something other than grass drawn around each one's middle.
  for (size_t i = 0; i < spots.size(); ++i) {
    const Vector3 v = camera->WorldToViewportPoint(spots[i] + Vector3(0.0f, 0.25f, 0.0f));
    // Must hold before the pixel position is worked out, as a point outside the view has no pixel
    // in the image.
    ASSERT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << kinds[i].name << " is out of the picture";
    const int cx = static_cast<int>(v.x * float(image.width));
    const int cy = static_cast<int>(v.y * float(image.height));
    int drawn = 0;
    // The window is 13 by 13, or 169 pixels, and more than 40 of them, about a quarter, must
    // differ from grass.
    for (int y = cy - 6; y <= cy + 6; ++y) {
      for (int x = cx - 6; x <= cx + 6; ++x) {
        const Color c = image.At(x, y);
        // Adds up the differences of the three channels; up to 0.1 in total still counts as grass.
        if (std::abs(c.r - Grass.r) + std::abs(c.g - Grass.g) + std::abs(c.b - Grass.b) > 0.1f) ++drawn;
      }
    }
    EXPECT_GT(drawn, 40) << kinds[i].name << " does not show";
  }
}

}  // namespace
