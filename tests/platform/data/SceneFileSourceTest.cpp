/*
 * Writes scene and prefab JSON into a temporary content folder, loads it by scene index through
 * the engine's scene manager, and checks either the lifecycle calls that follow or the error that
 * comes back. The loader creates the components itself, so Lamp reports what happens to it through
 * the shared sourceEvents list. Component type, content root and scene source must be in place
 * before a load, which SetUp sees to; TearDown resets the static content root and log threshold
 * for later tests.
 */
#include "platform/data/SceneFileSource.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Fields.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

using platform::Fields;
using platform::GameObject;
using platform::Ref;

namespace {

// At namespace level because the loader builds the Lamps and a test gets no chance to hand them a
// log. SetUp empties it, or events of an earlier test would show up in the next.
std::vector<std::string> sourceEvents;

class Lamp : public platform::Component {
 public:
  int watts = 0;
  Ref<Lamp> partner;
  // These names are the keys under "fields" in the JSON and the part after "Lamp." in error
  // messages, so renaming one breaks the scene texts and expected messages below.
  static void Describe(Fields<Lamp>& f) { f.Add("watts", &Lamp::watts).Add("partner", &Lamp::partner); }

 protected:
  void Awake() override {
    // Logging the partner's name here proves that references are set before Awake runs; without a
    // partner the suffix is left out.
    sourceEvents.push_back("Awake " + gameObject().Name() +
                           (partner ? " partner=" + partner->gameObject().Name() : ""));
  }
  void OnEnable() override { sourceEvents.push_back("OnEnable " + gameObject().Name()); }
  void Start() override { sourceEvents.push_back("Start " + gameObject().Name()); }
  void Update() override { sourceEvents.push_back("Update " + gameObject().Name()); }
};

constexpr int SourceSceneIndex = 2;

class SceneFileTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    sourceEvents.clear();
    platform::ComponentRegistry::Instance().Register<Lamp>("Lamp");
    platform::ContentLibrary::SetRoot(content.path());
    platform::SceneFileSource::Register(engine->Scenes(), SourceSceneIndex, "Gameplay");
    platform::Log::SetThreshold(platform::Log::Level::Off);
  }
  void TearDown() override {
    platform::Log::SetThreshold(platform::Log::Level::Info);
    platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
  }
  void WriteScene(const std::string& json) { content.Write("scenes/Gameplay.json", json); }
  // The true includes inactive objects, so the Lamp on the inactive Cellar counts and a failed
  // load cannot leave inactive ones behind unnoticed.
  size_t LampCount() { return platform::FindObjectsOfType<Lamp>(true).size(); }

  testing_support::TempFolder content;
};

}  // namespace

TEST_F(SceneFileTest, LoadsOverFramesAndWaitsForActivation) {
  // A path inside a prefab starts at the prefab's own root: "Bulb" here is the lamp itself, while
  // the scene reaches the same object as "Garden/Bulb".
  content.Write("prefabs/Post.json", R"({"name": "Post", "children": [{"name": "Bulb",
    "components": [{"type": "Lamp", "fields": {"watts": 40, "partner": "Bulb"}}]}]})");
  // Hall refers to an object listed after it and Corner to one listed before it, so references can
  // be resolved only once all the objects exist.
  WriteScene(R"({"objects": [
    {"name": "Hall", "components": [{"type": "Lamp", "fields": {"watts": 60, "partner": "Garden/Bulb"}}]},
    {"prefab": "Post", "name": "Garden"},
    {"name": "Cellar", "active": false, "components": [{"type": "Lamp"}]},
    {"name": "Attic", "children": [{"name": "Corner", "components": [{"type": "Lamp", "fields": {"partner": "Hall"}}]}]}
  ]})");
  auto operation = engine->Scenes().LoadSceneAsync(SourceSceneIndex);
  // While activation is held back, progress stops at 0.9 and the loaded Lamps cannot be found yet.
  operation->allowSceneActivation = false;
  std::vector<float> progress;
  for (int frame = 0; frame < 12; ++frame) {
    Step();
    progress.push_back(operation->progress());
  }
  EXPECT_GT(progress.front(), 0.0f);
  EXPECT_LT(progress.front(), 0.9f) << "the file is read over several frames";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(LampCount(), 0u);
  EXPECT_TRUE(sourceEvents.empty());

  operation->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FALSE(operation->failed()) << operation->error();
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(engine->Scenes().ActiveScene().name(), "Gameplay");
  EXPECT_EQ(LampCount(), 4u);
  // Wake and enable on activation, references set; Start before the first Update.
  EXPECT_EQ(sourceEvents,
            (std::vector<std::string>{"Awake Hall partner=Bulb", "OnEnable Hall", "Awake Bulb partner=Bulb",
                                      "OnEnable Bulb", "Awake Corner partner=Hall", "OnEnable Corner", "Start Hall",
                                      "Start Bulb", "Start Corner", "Update Hall", "Update Bulb", "Update Corner"}));
  GameObject* cellar = engine->Scenes().ActiveScene().Find("Cellar");
  ASSERT_NE(cellar, nullptr);
  EXPECT_FALSE(cellar->activeSelf());
}

TEST_F(SceneFileTest, AnErrorStopsTheLoadWithOneMessageNamingFileObjectAndField) {
  content.Write("prefabs/Post.json", R"({"name": "Post"})");
  struct Case {
    const char* what;
    const char* json;  // null: no file
    // Expected right after the content folder's path. It may be just the beginning of the message,
    // as for the missing prefab.
    const char* message;
  };
  // Columns count from 1: in the malformed text, the brace after the stray comma is the 27th
  // character.
  const Case cases[] = {
      {"missing file", nullptr, "scenes/Gameplay.json: cannot open"},
      {"malformed file", R"({"objects": [{"name": "A",}]})",
       "scenes/Gameplay.json: malformed JSON at line 1, column 27"},
      {"unknown component",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Lantern"}]}]}]})",
       "scenes/Gameplay.json: object 'A/B': field 'components[0]': unknown component 'Lantern'"},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"volts": 3}}]}]})",
       "scenes/Gameplay.json: object 'A': field 'Lamp.volts': no such field"},
      {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"watts": [3]}}]}]})",
       "scenes/Gameplay.json: object 'A': field 'Lamp.watts': expected an integer, got an array"},
      {"dangling reference",
       R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"partner": "B/Lamp"}}]}, {"name": "B"}]})",
       "scenes/Gameplay.json: object 'A': field 'Lamp.partner': no object at path 'B/Lamp'"},
      {"reference to an object without the component",
       R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"partner": "B"}}]}, {"name": "B"}]})",
       "scenes/Gameplay.json: object 'A': field 'Lamp.partner': object 'B' has no component Lamp"},
      {"missing prefab", R"({"objects": [{"name": "A", "prefab": "Postt"}]})",
       "scenes/Gameplay.json: object 'A': field 'prefab': "},
      {"not a scene", R"({"roots": []})", "scenes/Gameplay.json: field 'roots': not a member of a scene"},
  };
  for (const Case& c : cases) {
    if (c.json != nullptr) {
      WriteScene(c.json);
    } else {
      std::filesystem::remove(content / "scenes/Gameplay.json");
    }
    std::string error;
    EXPECT_FALSE(engine->Scenes().LoadSceneNow(SourceSceneIndex, &error)) << c.what;
    EXPECT_NE(error.find(content / c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one message: " << error;
    // One engine runs all the cases, so a Lamp left over from a failed load would also fail the
    // cases after it.
    EXPECT_EQ(LampCount(), 0u) << c.what;
    EXPECT_TRUE(sourceEvents.empty()) << c.what;
  }
}

TEST_F(SceneFileTest, AsyncLoadsReportTheirError) {
  WriteScene(R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"watts": "many"}}]}]})");
  auto operation = engine->Scenes().LoadSceneAsync(SourceSceneIndex);
  // isDone turns true on failure too, so failed has to be asked separately.
  ASSERT_TRUE(StepUntil(10, [&] { return operation->isDone(); }));
  EXPECT_TRUE(operation->failed());
  EXPECT_NE(operation->error().find("object 'A': field 'Lamp.watts'"), std::string::npos) << operation->error();
  EXPECT_EQ(LampCount(), 0u);
}
