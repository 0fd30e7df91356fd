/*
 * Builds objects from prefab JSON and checks that the authored fields reach the render components.
 * Build writes the JSON to a temporary content folder, drops prefabs loaded earlier, then loads
 * and instantiates the new one. This needs SetUp to have registered the component types and
 * pointed the content library at that folder. Tests then read the resulting components directly,
 * or the log when loading is meant to fail.
 */
#include "platform/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMeshes.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveShape;
using platform::Vector3;

namespace {

class RenderComponentsTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    platform::RegisterRenderComponents(platform::ComponentRegistry::Instance());
    platform::ContentLibrary::SetRoot(content.path());
  }
  // The content root is static state shared by the whole test program, so it is put back here.
  // Otherwise later tests would go on looking in this fixture's folder.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }
  // The argument is the text of a JSON array and is spliced in unchanged, so it must be valid JSON
  // for a successful load. Each call overwrites the same Thing.json, and without ForgetPrefabs a
  // second call in one test could get the earlier Thing back. The result is null when the prefab
  // cannot be built, so callers check it before use.
  GameObject* Build(const std::string& components) {
    content.Write("prefabs/Thing.json", R"({"name": "Thing", "components": )" + components + "}");
    platform::ContentLibrary::ForgetPrefabs();
    return platform::Instantiate(platform::Prefab::Load("Thing"));
  }
  // Destroyed with the fixture, after TearDown has already moved the content root elsewhere.
  testing_support::TempFolder content;
};

TEST_F(RenderComponentsTest, AnAuthoredShapeBecomesTheSharedMeshOfThatShape) {
  struct Case {
    std::string shape;
    PrimitiveShape expected;
  };
  const Case cases[] = {
      {R"({"kind": "Box", "size": [2, 0.5, 1]})", PrimitiveShape::Box(Vector3(2.0f, 0.5f, 1.0f))},
      {R"({"kind": "Cylinder", "radius": 0.3, "height": 0.8, "segments": 8})", PrimitiveShape::Cylinder(0.3f, 0.8f, 8)},
      {R"({"kind": "Cylinder", "radius": 0.3, "topRadius": 0.1, "height": 0.8})",
       PrimitiveShape::TaperedCylinder(0.3f, 0.1f, 0.8f)},
      {R"({"kind": "Cone", "radius": 0.2, "height": 0.5})", PrimitiveShape::Cone(0.2f, 0.5f)},
      {R"({"kind": "Sphere", "radius": 0.25, "flat": true})", PrimitiveShape::Sphere(0.25f).Faceted()},
  };
  for (const Case& c : cases) {
    // The closing characters end the fields object, the component and the list, in that order;
    // each case supplies only the shape object.
    GameObject* object = Build(R"([{"type": "MeshRenderer", "fields": {"shape": )" + c.shape + "}}]");
    ASSERT_NE(object, nullptr) << c.shape;
    auto* renderer = object->GetComponent<MeshRenderer>();
    Vector3 scale;
    // GetScalable gives back a mesh and writes the scale to apply to it into its second argument.
    // The renderer must match on both, since mesh identity alone would not prove the authored
    // size.
    const platform::MeshPtr expected = platform::PrimitiveMeshes::GetScalable(c.expected, scale);
    EXPECT_EQ(renderer->mesh(), expected) << c.shape;
    EXPECT_EQ(renderer->MeshScale(), scale) << c.shape;
  }
}

TEST_F(RenderComponentsTest, MaterialsAreAColourOrARecord) {
  // The short form is a bare colour string. Six digits carry no alpha, and the expected result is
  // fully opaque.
  GameObject* plain = Build(R"([{"type": "MeshRenderer", "fields": {"material": "#ff0000"}}])");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetComponent<MeshRenderer>()->color(), (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(plain->GetComponent<MeshRenderer>()->mesh(), nullptr) << "no shape written, no mesh made";
  GameObject* glow =
      Build(R"([{"type": "MeshRenderer", "fields": {"material": {"color": "#00ff0080", "unlit": true}}}])");
  ASSERT_NE(glow, nullptr);
  const platform::Material& m = glow->GetComponent<MeshRenderer>()->material;
  EXPECT_TRUE(m.unlit);
  // The last two digits are alpha: hexadecimal 80 is 128, giving 128 / 255, or about 0.502.
  EXPECT_NEAR(m.color.a, 128.0f / 255.0f, 1e-6f);
}

TEST_F(RenderComponentsTest, BlobShadowsTakeTheirSize) {
  GameObject* object = Build(R"([{"type": "BlobShadow", "fields": {"radius": 0.3, "strength": 0.4}}])");
  ASSERT_NE(object, nullptr);
  EXPECT_FLOAT_EQ(object->GetComponent<platform::BlobShadow>()->radius, 0.3f);
  EXPECT_FLOAT_EQ(object->GetComponent<platform::BlobShadow>()->strength, 0.4f);
}

TEST_F(RenderComponentsTest, AnUnknownKindNamesTheField) {
  // The capture has to exist before Build runs, because the message is logged during loading.
  testing_support::LogCapture log;
  EXPECT_EQ(Build(R"([{"type": "MeshRenderer", "fields": {"shape": {"kind": "Blob"}}}])"), nullptr);
  ASSERT_FALSE(log.Lines().empty());
  // The message must hold the whole path, from component through field to nested key, so that an
  // author can find the wrong value in the JSON.
  EXPECT_NE(log.Lines()[0].message.find("MeshRenderer.shape.kind"), std::string::npos) << log.Lines()[0].message;
}

TEST_F(RenderComponentsTest, AParticleEffectTakesItsEmissionAndLooks) {
  // The authored values cover each kind of conversion: numbers, flags, a list of bursts, named
  // enum values, a min and max range and a colour.
  GameObject* thing = Build(R"([{"type": "ParticleSystem", "fields": {
      "duration": 0.5, "looping": false, "playOnAwake": false, "bursts": [{"time": 0, "count": 7}],
      "shape": "Cone", "coneAngle": 15, "startSpeed": {"min": 1, "max": 2}, "startColorA": "#ff0000",
      "gravity": -1, "quad": "Disc", "seed": 9}}])");
  ASSERT_NE(thing, nullptr);
  auto* effect = thing->GetComponent<platform::ParticleSystem>();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->isPlaying()) << "waits to be played";
  ASSERT_EQ(effect->bursts.size(), 1u);
  EXPECT_EQ(effect->bursts[0].count, 7);
  EXPECT_EQ(effect->shape, platform::ParticleSystem::Shape::Cone);
  EXPECT_FLOAT_EQ(effect->startSpeed.max, 2.0f);
  EXPECT_EQ(effect->startColorA, (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(effect->quad, platform::ParticleSystem::QuadShape::Disc);
  // With playOnAwake off, the burst at time 0 has not fired yet. Play starts the clock, and even a
  // 0.01 s step is enough to release all seven particles.
  effect->Play();
  effect->Simulate(0.01f);
  EXPECT_EQ(effect->particleCount(), 7);
}

}  // namespace
