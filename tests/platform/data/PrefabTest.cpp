/*
 * Checks how prefab files become object trees: fields and references are in place before anything
 * wakes, instances are independent, nested prefabs take overrides, and errors name the file,
 * object and field. The tests write JSON into a temporary content root, load it by name,
 * instantiate it in a headless engine and compare the objects or the error text. Spinner notes its
 * lifecycle calls in a shared list, so the order of waking can be compared as well.
 */
#include "platform/data/Prefab.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

using platform::Fields;
using platform::GameObject;
using platform::Prefab;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

namespace {

// Filled by Spinner's callbacks, which have no link to the fixture. It outlives a test, so SetUp
// must empty it or entries of the previous test would be compared too.
std::vector<std::string> events;

class Marker : public platform::Component {
 public:
  int value = 0;
  static void Describe(Fields<Marker>& f) { f.Add("value", &Marker::value); }
};

// Holds one field of each kind that is written differently in a prefab: a plain number, references
// given as object paths to a Transform, a GameObject and a component, and another prefab given by
// name.
class Spinner : public platform::Component {
 public:
  float speed = 1.0f;
  Ref<Transform> pivot;
  Ref<GameObject> target;
  Ref<Marker> marker;
  Prefab spawn;
  static void Describe(Fields<Spinner>& f) {
    f.Add("speed", &Spinner::speed)
        .Add("pivot", &Spinner::pivot)
        .Add("target", &Spinner::target)
        .Add("marker", &Spinner::marker)
        .Add("spawn", &Spinner::spawn);
  }

 protected:
  // Fields and references are set before anything wakes.
  void Awake() override {
    // The speed is cut to an int so the text reads "speed=5" and not "speed=5.000000", and an
    // unset reference shows as "-". Reading marker->value also proves that the fields of the other
    // object were filled in before this one woke.
    events.push_back("Awake " + gameObject().Name() + " speed=" + std::to_string(static_cast<int>(speed)) +
                     " pivot=" + (pivot ? pivot->gameObject().Name() : "-") +
                     " marker=" + (marker ? std::to_string(marker->value) : "-"));
  }
  void OnEnable() override { events.push_back("OnEnable " + gameObject().Name()); }
  void Start() override { events.push_back("Start " + gameObject().Name()); }
};

class PrefabTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    events.clear();
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<Marker>("Marker");
    registry.Register<Spinner>("Spinner");
    platform::ContentLibrary::SetRoot(content.path());
  }
  void TearDown() override {
    platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
    // Two tests replace the sink. Resetting it here also covers a test that a failed ASSERT ends
    // early.
    platform::Log::SetSink(nullptr);
  }
  // The name may hold folders: "parts/Wheel" is written to prefabs/parts/Wheel.json and loaded by
  // that same short name.
  void WritePrefab(const std::string& name, const std::string& json) {
    content.Write("prefabs/" + name + ".json", json);
  }

  testing_support::TempFolder content;
};

}  // namespace

TEST_F(PrefabTest, InstantiateBuildsTheTreeWithFieldsAndReferencesBeforeAwake) {
  // Reference paths are counted from the root of the file, not from the object that holds them,
  // and name the root's children without the root itself: "Hub/Blades" goes from Windmill to Hub
  // to Blades. For a Marker field the path names an object, and the component is then found on it.
  WritePrefab("Windmill", R"({
    "name": "Windmill", "tag": "Building", "layer": 3,
    "transform": {"position": [1, 0, 2], "rotation": [0, 90, 0], "scale": 2},
    "components": [{"type": "Spinner", "fields": {"speed": 5, "pivot": "Hub", "target": "", "marker": "Hub/Blades"}}],
    "children": [
      {"name": "Hub", "children": [{"name": "Blades", "components": [{"type": "Marker", "fields": {"value": 42}}]}]},
      {"name": "Door", "active": false}
    ]
  })");
  const Prefab prefab = Prefab::Load("Windmill");
  ASSERT_TRUE(prefab);
  GameObject* mill = platform::Instantiate(prefab);
  ASSERT_NE(mill, nullptr);
  EXPECT_EQ(mill->Name(), "Windmill");
  EXPECT_EQ(mill->tag(), "Building");
  EXPECT_EQ(mill->layer(), 3);
  EXPECT_EQ(mill->transform().localPosition(), Vector3(1, 0, 2));
  // The file gives the scale as the single number 2, which is spread over all three axes.
  EXPECT_EQ(mill->transform().localScale(), Vector3(2));
  EXPECT_NEAR(mill->transform().localEulerAngles().y, 90.0f, 1e-3f);
  auto* spinner = mill->GetComponent<Spinner>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->pivot.Get(), &mill->Find("Hub")->transform());
  EXPECT_EQ(spinner->target.Get(), mill);
  EXPECT_EQ(spinner->marker.Get(), mill->Find("Hub/Blades")->GetComponent<Marker>());
  EXPECT_FALSE(mill->Find("Door")->activeSelf());
  // Instantiate itself runs Awake and OnEnable. Start is missing from the list because it waits
  // for the next frame, which Step runs below. The values 5, Hub and 42 could not appear if
  // references were resolved after Awake.
  EXPECT_EQ(events, (std::vector<std::string>{"Awake Windmill speed=5 pivot=Hub marker=42", "OnEnable Windmill"}));
  Step();
  EXPECT_EQ(events.back(), "Start Windmill");
}

TEST_F(PrefabTest, EachInstanceIsItsOwnCopy) {
  WritePrefab("Block", R"({"name": "Block", "components": [{"type": "Marker", "fields": {"value": 1}}]})");
  const Prefab prefab = Prefab::Load("Block");
  GameObject* a = platform::Instantiate(prefab);
  GameObject* b = platform::Instantiate(prefab, Vector3(5, 0, 0), platform::math::Identity());
  ASSERT_TRUE(a && b);
  // If instances shared the template's components, this 9 would show up in b, which must still
  // hold the 1 from the file.
  a->GetComponent<Marker>()->value = 9;
  EXPECT_EQ(b->GetComponent<Marker>()->value, 1);
  EXPECT_EQ(b->transform().position(), Vector3(5, 0, 0));
}

TEST_F(PrefabTest, InstancesUnderAParentTakeTheWorldPoseGiven) {
  WritePrefab("Block", R"({"name": "Block"})");
  GameObject& parent = Create("Parent");
  parent.transform().SetPosition(Vector3(10, 0, 0));
  GameObject* block =
      platform::Instantiate(Prefab::Load("Block"), Vector3(12, 1, 0), platform::math::Identity(), &parent.transform());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->Parent(), &parent);
  // The pose passed in is in world space: (12, 1, 0) less the parent's (10, 0, 0) leaves (2, 1,
  // 0). A pose taken as local would have kept the 12.
  EXPECT_EQ(block->transform().localPosition(), Vector3(2, 1, 0));
}

TEST_F(PrefabTest, NestedInstancesTakeOverridesAndExtraChildren) {
  WritePrefab("parts/Wheel", R"({
    "name": "Wheel",
    "components": [{"type": "Spinner", "fields": {"speed": 1, "pivot": "Axle"}}],
    "children": [{"name": "Axle", "components": [{"type": "Marker", "fields": {"value": 1}}]}, {"name": "Cap"}]
  })");
  // An entry with "prefab" is an instance: its own name replaces "Wheel", which lets Front and
  // Back stand side by side and be found separately. The keys under "overrides" are paths inside
  // the nested prefab, and "children" adds objects to the ones it brings along.
  WritePrefab("Cart", R"({
    "name": "Cart",
    "components": [{"type": "Marker", "fields": {"value": 100}}],
    "children": [
      {"prefab": "parts/Wheel", "name": "Front", "transform": {"position": [0, 0, 1]},
       "overrides": {
         "": {"components": {"Spinner": {"speed": 7, "marker": "Front/Axle"}}},
         "Axle": {"components": {"Marker": {"value": 2}}},
         "Cap": {"active": false}
       },
       "children": [{"name": "Sticker"}]},
      {"prefab": "parts/Wheel", "name": "Back"}
    ]
  })");
  GameObject* cart = platform::Instantiate(Prefab::Load("Cart"));
  ASSERT_NE(cart, nullptr);
  GameObject* front = cart->Find("Front");
  GameObject* back = cart->Find("Back");
  ASSERT_TRUE(front && back);
  EXPECT_EQ(front->transform().localPosition(), Vector3(0, 0, 1));
  auto* frontSpinner = front->GetComponent<Spinner>();
  EXPECT_EQ(frontSpinner->speed, 7.0f);
  // The prefab's own paths stay relative to the instance; the override's to the outer file.
  EXPECT_EQ(frontSpinner->pivot.Get(), &front->Find("Axle")->transform());
  EXPECT_EQ(frontSpinner->marker.Get(), front->Find("Axle")->GetComponent<Marker>());
  EXPECT_EQ(front->Find("Axle")->GetComponent<Marker>()->value, 2);
  EXPECT_FALSE(front->Find("Cap")->activeSelf());
  EXPECT_NE(front->Find("Sticker"), nullptr);
  // Back comes from the same prefab without overrides. Its speed of 1, its value of 1 and its
  // active Cap show that the changes for Front were not written into the shared template.
  EXPECT_EQ(back->GetComponent<Spinner>()->speed, 1.0f);
  EXPECT_EQ(back->Find("Axle")->GetComponent<Marker>()->value, 1);
  EXPECT_TRUE(back->Find("Cap")->activeSelf());
}

TEST_F(PrefabTest, PrefabFieldsLoadTheNamedPrefab) {
  WritePrefab("Seed", R"({"name": "Seed"})");
  WritePrefab("Tree", R"({"name": "Tree", "components": [{"type": "Spinner", "fields": {"spawn": "Seed"}}]})");
  // Seed is not loaded by the test: the name in the field "spawn" is enough for Tree to bring it
  // in, and the field then holds a prefab ready to instantiate.
  GameObject* tree = platform::Instantiate(Prefab::Load("Tree"));
  ASSERT_NE(tree, nullptr);
  const Prefab& seed = tree->GetComponent<Spinner>()->spawn;
  ASSERT_TRUE(seed);
  EXPECT_EQ(seed.name(), "Seed");
  EXPECT_EQ(platform::Instantiate(seed)->Name(), "Seed");
}

TEST_F(PrefabTest, AReferenceToAComponentTheTargetLacksFailsTheInstance) {
  WritePrefab("Bad", R"({"name": "Bad", "components": [{"type": "Spinner", "fields": {"marker": "Child"}}],
                         "children": [{"name": "Child"}]})");
  // The sink lambda captures nothing, so the message has to travel through a static. That keeps
  // its value if the test runs again in the same process, hence the clear.
  static std::string logged;
  logged.clear();
  platform::Log::SetSink([](platform::Log::Level, std::string_view message) { logged = std::string(message); });
  const size_t before = engine->Scenes().ActiveScene().RootObjects().size();
  EXPECT_EQ(platform::Instantiate(Prefab::Load("Bad")), nullptr);
  EXPECT_NE(logged.find("Bad.json: object '(root)': field 'Spinner.marker': object 'Child' has no component Marker"),
            std::string::npos)
      << logged;
  EXPECT_TRUE(events.empty()) << "nothing of the failed instance woke";
  // A frame runs before the roots are counted, so a half-built tree whose destruction was put off
  // has time to go.
  Step();
  EXPECT_EQ(engine->Scenes().ActiveScene().RootObjects().size(), before);
}

// The location of a reference is only put into words when it fails: among
// many good references in two files, the message still names the one that
// failed, in the file, object and field it was written in.
TEST_F(PrefabTest, AFailingReferenceAmongManyIsNamedWhereItWasWritten) {
  // The one bad reference is the marker of Bad: Child exists but has no components. The references
  // around it fit, including those of Outer, whose "Slot" can serve as a marker because the root
  // of Inner carries a Marker.
  WritePrefab("Inner", R"({"name": "Inner", "children": [
      {"name": "Good", "components": [{"type": "Marker"}, {"type": "Spinner", "fields": {"marker": ".", "pivot": "Good"}}]},
      {"name": "Child"},
      {"name": "Bad", "components": [{"type": "Spinner", "fields": {"pivot": "Good", "marker": "Child"}}]}],
      "components": [{"type": "Marker"}]})");
  WritePrefab("Outer", R"({"name": "Outer", "components": [{"type": "Spinner", "fields": {"target": "Slot/Good"}}],
      "children": [{"name": "Slot", "prefab": "Inner"},
                   {"name": "Last", "components": [{"type": "Spinner", "fields": {"pivot": "Slot", "marker": "Slot"}}]}]})");
  static std::string logged;
  logged.clear();
  platform::Log::SetSink([](platform::Log::Level, std::string_view message) { logged = std::string(message); });
  EXPECT_EQ(platform::Instantiate(Prefab::Load("Outer")), nullptr);
  const std::string inner = content / "prefabs/Inner.json";
  // Compared whole, not searched: the text starts with Inner.json although Outer was instantiated,
  // and the object is "Bad", counted from the root of Inner, not "Slot/Bad".
  EXPECT_EQ(logged, inner + ": object 'Bad': field 'Spinner.marker': object 'Child' has no component Marker");

  // The same references, all fitting, build: each lands on its own object,
  // an override's relative to the file that writes it.
  WritePrefab("InnerFine", R"({"name": "Inner", "children": [
      {"name": "Good", "components": [{"type": "Marker"}, {"type": "Spinner", "fields": {"marker": ".", "pivot": "Good"}}]},
      {"name": "Child"},
      {"name": "Bad", "components": [{"type": "Spinner", "fields": {"pivot": "Good", "marker": "Good"}}]}],
      "components": [{"type": "Marker"}]})");
  // "Last" exists in Fixed but not in InnerFine, so this override can only resolve from the root
  // of the file that writes it, while its key "Bad" is a path inside the instance.
  WritePrefab("Fixed", R"({"name": "Fixed", "components": [{"type": "Spinner", "fields": {"target": "Slot/Good"}}],
      "children": [{"name": "Slot", "prefab": "InnerFine", "overrides": {"Bad": {"components": {"Spinner": {"target": "Last"}}}}},
                   {"name": "Last", "components": [{"type": "Spinner", "fields": {"pivot": "Slot", "marker": "Slot"}}]}]})");
  GameObject* fixed = platform::Instantiate(Prefab::Load("Fixed"));
  ASSERT_NE(fixed, nullptr) << logged;
  EXPECT_EQ(fixed->GetComponent<Spinner>()->target.Get(), fixed->Find("Slot/Good"));
  const Spinner* bad = fixed->Find("Slot/Bad")->GetComponent<Spinner>();
  // The override sets target alone, so marker must still be what InnerFine gave it.
  EXPECT_EQ(bad->marker.Get(), fixed->Find("Slot/Good")->GetComponent<Marker>());
  EXPECT_EQ(bad->target.Get(), fixed->Find("Last"));
  EXPECT_EQ(fixed->Find("Last")->GetComponent<Spinner>()->marker.Get(), fixed->Find("Slot")->GetComponent<Marker>());
}

TEST_F(PrefabTest, LoadErrorsNameTheFileObjectAndField) {
  // Serves the override cases: it has no children, so the path "Stem" fails, and it has a Marker
  // but no Spinner, so overriding a Spinner fails too. "Gone" is never written, which makes it the
  // missing file.
  WritePrefab("Leaf", R"({"name": "Leaf", "components": [{"type": "Marker"}]})");
  // An error may hold a second path that changes with the temporary folder. Such a case splits its
  // text around that path: message is the part before it, detail the part after, as with
  // "prefabs/Gone.json: cannot open".
  struct Case {
    const char* what;
    const char* json;
    const char* message;  // after the prefab's path
    const char* detail = "";
  };
  // The root is reported as '(root)' even when the file names it, and an instance without a name
  // of its own goes by Leaf. A component is named by its type once that is known, as in
  // 'Spinner.sped', and by its index before that, as in 'components[0]'. In the malformed file,
  // column 28 is the closing brace: the opening bracket of the list is character 27, and a brace
  // cannot follow it.
  const Case cases[] = {
      {"malformed file", R"({"name": "P", "children": [})", ": malformed JSON at line 1, column 28"},
      {"unknown component", R"({"name": "P", "children": [{"name": "C", "components": [{"type": "Wobble"}]}]})",
       ": object 'C': field 'components[0]': unknown component 'Wobble'"},
      {"unknown field", R"({"name": "P", "components": [{"type": "Spinner", "fields": {"sped": 1}}]})",
       ": object '(root)': field 'Spinner.sped': no such field"},
      {"wrong type",
       R"({"children": [{"name": "C", "components": [{"type": "Spinner", "fields": {"speed": "fast"}}]}]})",
       ": object 'C': field 'Spinner.speed': expected a number, got a string"},
      {"dangling reference", R"({"components": [{"type": "Spinner", "fields": {"pivot": "Nowhere/Else"}}]})",
       ": object '(root)': field 'Spinner.pivot': no object at path 'Nowhere/Else'"},
      {"missing prefab", R"({"children": [{"name": "Slot", "prefab": "Gone"}]})",
       ": object 'Slot': field 'prefab': ", "prefabs/Gone.json: cannot open"},
      {"missing referenced prefab", R"({"components": [{"type": "Spinner", "fields": {"spawn": "Gone"}}]})",
       ": object '(root)': field 'Spinner.spawn': ", "prefabs/Gone.json: cannot open"},
      {"unknown override path", R"({"children": [{"prefab": "Leaf", "overrides": {"Stem": {"active": false}}}]})",
       ": object 'Leaf': field 'overrides[\"Stem\"]': the prefab 'Leaf' has no object at this path"},
      {"override of a missing component",
       R"({"children": [{"prefab": "Leaf", "overrides": {"": {"components": {"Spinner": {}}}}}]})",
       ": object 'Leaf': field 'overrides[\"\"].components.Spinner': the prefab's object has no such component"},
      {"unknown object member", R"({"name": "P", "colour": "red"})",
       ": object '(root)': field 'colour': not a member of an object"},
      {"prefab naming itself", R"({"children": [{"prefab": "Case"}]})", "the prefab contains an instance of itself"},
  };
  for (const Case& c : cases) {
    // Every round writes another Case.json under the same name, so a prefab remembered from an
    // earlier round has to be dropped or it could be returned in place of the new text.
    platform::ContentLibrary::ForgetPrefabs();
    WritePrefab("Case", c.json);
    std::string error;
    EXPECT_EQ(platform::ContentLibrary::LoadPrefab("Case", error), nullptr) << c.what;
    const std::string file = content / "prefabs/Case.json";
    EXPECT_NE(error.find(file), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.detail), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // This is refused for its name, before any file matters. "Nothing" below is a fitting name
  // without a file, so its error gives the full path that could not be opened.
  EXPECT_EQ(platform::ContentLibrary::LoadPrefab("../outside", error), nullptr);
  EXPECT_NE(error.find("not a prefab name"), std::string::npos) << error;
  EXPECT_EQ(platform::ContentLibrary::LoadPrefab("Nothing", error), nullptr);
  EXPECT_NE(error.find(content / "prefabs/Nothing.json" + ": cannot open"), std::string::npos) << error;
}
