/*
 * Checks trigger events by moving, disabling and destroying colliders and comparing the lines
 * their handlers write to a shared log. The fixture builds objects that carry a TriggerLog, a test
 * changes the scene, and Step runs the frames in which physics finds overlaps and reports them.
 * Tables vary which pairs may report and how an overlap ends. Two larger scenes compare the
 * physics pass with a test of every pair and count heap allocations once things have settled. The
 * log pointer must be set before the first event, since the handlers write through it.
 */
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessEngine.h"

using platform::BoxCollider;
using platform::Collider;
using platform::GameObject;
using platform::Physics;
using platform::SphereCollider;
using platform::Vector3;

namespace {

// Writes "<receiver>: enter <other object>" lines into a log that outlives it.
class TriggerLog : public platform::Component {
 public:
  std::vector<std::string>* log = nullptr;
  // Runs after the line is logged, so a handler that changes the scene still leaves its own enter
  // in the log first.
  std::function<void(Collider&)> onEnter;

  void OnTriggerEnter(Collider& other) override {
    log->push_back(gameObject().Name() + ": enter " + other.gameObject().Name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(gameObject().Name() + ": exit " + other.gameObject().Name());
  }
};

// The engine belongs to the base class, whose members are destroyed after log. Resetting it in the
// destructor body reverses that order, so exits sent during unload still find a live vector.
class Triggers : public testing_support::HeadlessEngine {
 protected:
  // The scene unloads (and sends its last exits) while the log still exists.
  ~Triggers() override { engine.reset(); }

  GameObject& Logged(const std::string& name, const Vector3& position, platform::Transform* parent = nullptr) {
    GameObject& o = Create(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<TriggerLog>().log = &log;
    return o;
  }
  GameObject& Region(const Vector3& position = {0, 0, 0}) {
    GameObject& o = Logged("Region", position);
    auto& s = o.AddComponent<SphereCollider>();
    s.SetRadius(1.0f);
    s.SetTrigger(true);
    return o;
  }
  GameObject& Walker(const Vector3& position, bool trigger = false) {
    GameObject& o = Logged("Walker", position);
    o.AddComponent<BoxCollider>().SetTrigger(trigger);
    return o;
  }
  std::vector<std::string> log;
};

TEST_F(Triggers, AnOverlapEntersOnceAndExitsOnceOnBothSides) {
  Region();
  GameObject& walker = Walker({-5, 0, 0});
  // Forty moves of 0.25 carry the box from x = -5 to 5, through the touching range of -1.5 to 1.5.
  // It stays inside for several frames, so an enter sent per frame would add lines.
  for (int frame = 0; frame < 40; ++frame) {
    walker.transform().Translate({0.25f, 0, 0});
    Step();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"Region: enter Walker", "Walker: enter Region", "Region: exit Walker",
                                           "Walker: exit Region"}));
}

TEST_F(Triggers, TheEnterComesInThePassThatFirstSeesTheOverlap) {
  GameObject& region = Region();
  GameObject& walker = Walker({-1.6f, 0, 0});  // box half 0.5 + radius 1: touching from -1.5
  Step();
  EXPECT_TRUE(log.empty());
  // At -1.6 the box's near face was at -1.1, 0.1 short of the sphere; now it is at -0.95, which is
  // 0.05 inside, and a single Step must report it.
  walker.transform().SetPosition({-1.45f, 0, 0});
  Step();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(Physics::Get().AreOverlapping(*region.GetComponent<Collider>(), *walker.GetComponent<Collider>()));
}

struct PairingCase {
  const char* name;
  bool regionTrigger;
  bool walkerTrigger;
  bool ignoreLayers;
  bool events;
};

class TriggerPairing : public Triggers, public ::testing::WithParamInterface<PairingCase> {};

// The shapes overlap in each case, as the box spans x = 0 to 1 and the sphere reaches 1, so only
// flags and layers decide. Both are set before the first Step. Two lines after three steps mean
// one enter per side and no repeats.
TEST_P(TriggerPairing, OnlyPairsWithATriggerOnMeetingLayersReport) {
  const PairingCase& c = GetParam();
  GameObject& region = Region();
  region.GetComponent<Collider>()->SetTrigger(c.regionTrigger);
  GameObject& walker = Walker({0.5f, 0, 0}, c.walkerTrigger);
  walker.SetLayer(3);
  if (c.ignoreLayers) Physics::Get().IgnoreLayerCollision(0, 3);
  Step(3);
  EXPECT_EQ(log.size(), c.events ? 2u : 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerPairing,
                         ::testing::Values(PairingCase{"trigger_and_solid", true, false, false, true},
                                           PairingCase{"two_triggers", true, true, false, true},
                                           PairingCase{"two_solids", false, false, false, false},
                                           PairingCase{"layers_ignoring_each_other", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, CollidersOfOneObjectDoNotMeet) {
  GameObject& o = Region();
  o.AddComponent<BoxCollider>();
  Step(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, AChildSensorReportsToItsBodyAndNotToItsSiblings) {
  GameObject& thief = Logged("Thief", {0, 0, 0});
  thief.AddComponent<platform::PhysicsBody>();
  thief.AddComponent<platform::CapsuleCollider>();
  GameObject& sensor = Logged("Sensor", {0, 0, 0}, &thief.transform());
  auto& s = sensor.AddComponent<SphereCollider>();
  s.SetTrigger(true);
  s.SetRadius(1.5f);
  Step(2);
  EXPECT_TRUE(log.empty()) << "the body's own colliders never pair";

  // The box spans x = 0.7 to 1.7 and the sensor reaches 1.5, so they overlap. The capsule and the
  // walker are both solid and can't report as a pair, so the Thief line comes from the sensor's
  // contact being passed on to its body.
  Walker({1.2f, 0, 0});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Sensor: enter Walker", "Thief: enter Walker", "Walker: enter Sensor"}));
}

// No PhysicsBody is added, so the CharacterMover alone has to make Reach part of the player. An
// enter here would mean the player had met its own sensor.
TEST_F(Triggers, ACharacterMoverIsTheBodyOfItsChildren) {
  GameObject& player = Logged("Player", {0, 0, 0});
  player.AddComponent<platform::CharacterMover>();
  GameObject& reach = Logged("Reach", {0, 0, 0}, &player.transform());
  auto& s = reach.AddComponent<SphereCollider>();
  s.SetTrigger(true);
  s.SetRadius(2.0f);
  Step(2);
  EXPECT_TRUE(log.empty());
}

struct EndCase {
  const char* name;
  bool regionSurvives;  // otherwise the walker is the one left to hear the exit
  std::function<void(GameObject& region, GameObject& walker)> end;
  std::function<void(GameObject& region, GameObject& walker)> restore;  // empty when final
};

class TriggerEnd : public Triggers, public ::testing::WithParamInterface<EndCase> {};

// The pair enters first and the log is cleared, so later lines come from ending the overlap. One
// survivor line in a total of 2 leaves exactly one for the other side, and the ten extra steps
// would expose a repeated exit.
TEST_P(TriggerEnd, EndingAnOverlapMidWaySendsOneExit) {
  const EndCase& c = GetParam();
  GameObject& holder = Create("Holder");
  GameObject& region = Region();
  region.transform().SetParent(&holder.transform());
  GameObject& walker = Walker({0.3f, 0, 0});
  Step(2);
  ASSERT_EQ(log.size(), 2u);
  log.clear();

  c.end(region, walker);
  Step();  // destroys happen at the end of this frame
  const std::string survivorLine =
      c.regionSurvives ? std::string("Region: exit Walker") : std::string("Walker: exit Region");
  EXPECT_EQ(std::count(log.begin(), log.end(), survivorLine), 1) << c.name;
  EXPECT_EQ(log.size(), 2u) << c.name << ": both sides hear it while both still exist";
  log.clear();
  Step(10);
  EXPECT_TRUE(log.empty()) << c.name;

  // A nullptr in the table makes an empty std::function, which tests false, so the cases that
  // destroy something stop here.
  if (c.restore) {
    c.restore(region, walker);
    Step();
    EXPECT_EQ(log.size(), 2u) << c.name << ": entering again after coming back";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerEnd,
    ::testing::Values(
        EndCase{"walker_collider_disabled", true,
                [](GameObject&, GameObject& w) { w.GetComponent<Collider>()->SetEnabled(false); },
                [](GameObject&, GameObject& w) { w.GetComponent<Collider>()->SetEnabled(true); }},
        EndCase{"region_collider_disabled", false,
                [](GameObject& r, GameObject&) { r.GetComponent<Collider>()->SetEnabled(false); },
                [](GameObject& r, GameObject&) { r.GetComponent<Collider>()->SetEnabled(true); }},
        EndCase{"walker_deactivated", true, [](GameObject&, GameObject& w) { w.SetActive(false); },
                [](GameObject&, GameObject& w) { w.SetActive(true); }},
        EndCase{"region_parent_deactivated", false, [](GameObject& r, GameObject&) { r.Parent()->SetActive(false); },
                [](GameObject& r, GameObject&) { r.Parent()->SetActive(true); }},
        EndCase{"walker_destroyed", true, [](GameObject&, GameObject& w) { platform::Destroy(w); }, nullptr},
        EndCase{"walker_collider_destroyed", true,
                [](GameObject&, GameObject& w) { platform::Destroy(*w.GetComponent<Collider>()); }, nullptr},
        EndCase{"region_parent_destroyed", false, [](GameObject& r, GameObject&) { platform::Destroy(*r.Parent()); },
                nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Region's handler disables the walker's collider while the enter is still being handed out. Order
// is checked per receiver and not across them: each side must log one enter and then one exit.
TEST_F(Triggers, AnOverlapEndedByAHandlerStillEntersBeforeItExits) {
  GameObject& region = Region();
  GameObject& walker = Walker({0.3f, 0, 0});
  region.GetComponent<TriggerLog>()->onEnter = [&walker](Collider&) {
    walker.GetComponent<Collider>()->SetEnabled(false);
  };
  Step(3);
  for (const char* who : {"Region", "Walker"}) {
    std::vector<std::string> own;
    for (const std::string& line : log) {
      // The prefix match is needed because the other side's lines contain this name too. In
      // "Region: enter Walker" the colon is at 6, so the text from 8 on is "enter Walker".
      if (line.rfind(who, 0) == 0) own.push_back(line.substr(line.find(':') + 2));
    }
    EXPECT_EQ(own.size(), 2u) << who;
    if (own.size() == 2) {
      EXPECT_EQ(own[0].substr(0, 5), "enter") << who;
      EXPECT_EQ(own[1].substr(0, 4), "exit") << who;
    }
  }
}

// The grid must find exactly the pairs a test of every pair finds, wherever
// the colliders are (negative coordinates, cell borders, huge volumes).
TEST_F(Triggers, TheBroadPhaseMissesNoPairAndInventsNone) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-40.0f, 40.0f);
  std::uniform_real_distribution<float> size(0.2f, 3.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<Collider*> colliders;
  std::vector<Vector3> velocity;
  for (int i = 0; i < 200; ++i) {
    GameObject& o = Create("C" + std::to_string(i));
    o.transform().SetPosition({coord(rng), unit(rng), coord(rng)});
    o.transform().SetEulerAngles({0, 180.0f * unit(rng), 0});
    Collider* c = nullptr;
    // Indices 0, 50, 100 and 150 get size 40, giving two spheres of radius 20, a capsule of radius
    // 12 and a 40 by 1 by 20 box.
    const float s = i % 50 == 0 ? 40.0f : size(rng);  // a few cover many cells
    switch (i % 3) {
      case 0:
        c = &o.AddComponent<SphereCollider>();
        static_cast<SphereCollider*>(c)->SetRadius(s * 0.5f);
        break;
      case 1:
        c = &o.AddComponent<BoxCollider>();
        static_cast<BoxCollider*>(c)->SetSize({s, 1.0f, s * 0.5f});
        break;
      default:
        c = &o.AddComponent<platform::CapsuleCollider>();
        static_cast<platform::CapsuleCollider*>(c)->SetRadius(s * 0.3f);
        break;
    }
    c->SetTrigger(i % 2 == 0);
    colliders.push_back(c);
    velocity.emplace_back(unit(rng), 0.0f, unit(rng));
  }
  Physics& physics = Physics::Get();
  for (int frame = 0; frame < 8; ++frame) {
    for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->transform().Translate(velocity[i]);
    Step();
    std::vector<platform::PhysicsShape> shapes;
    for (Collider* c : colliders) shapes.push_back(c->WorldShape());
    size_t expected = 0;
    size_t wrong = 0;
    // Starting j after i visits each pair once, 200 * 199 / 2 = 19900 per frame. Each collider has
    // its own object and no layers are ignored, so a trigger flag and touching shapes are all a
    // pair needs.
    for (size_t i = 0; i < colliders.size(); ++i) {
      for (size_t j = i + 1; j < colliders.size(); ++j) {
        const bool meet =
            (colliders[i]->isTrigger() || colliders[j]->isTrigger()) && platform::Overlaps(shapes[i], shapes[j]);
        expected += meet ? 1 : 0;
        wrong += physics.AreOverlapping(*colliders[i], *colliders[j]) != meet ? 1 : 0;
      }
    }
    EXPECT_GT(expected, 20u) << "frame " << frame << ": the scene is dense enough to mean something";
    EXPECT_EQ(wrong, 0u) << "frame " << frame;
    // The total also catches an overlap counted twice, which asking pair by pair can't show.
    EXPECT_EQ(physics.OverlapCount(), expected) << "frame " << frame;
  }
}

// Swings an object 3 units either side of home along x. At 0.1 radians per frame a full swing
// takes about 63 frames, so overlaps keep starting and ending.
class SwayingBody : public platform::Component {
 public:
  float phase = 0.0f;
  void Update() override {
    phase += 0.1f;
    transform().SetPosition(home + Vector3(std::sin(phase) * 3.0f, 0, 0));
  }
  Vector3 home{0.0f};
};

TEST_F(Triggers, ASteadyFrameAllocatesNothing) {
  // Builds 15 rows of 20 objects, 2 units apart. Neighbours in a row are 1 radian out of phase, so
  // their offset along x varies by about 2.9 around 2 and they pass through each other.
  for (int i = 0; i < 300; ++i) {
    // The short name keeps lines such as "C: enter C" at 10 characters, which fits the
    // small-string storage of the common standard libraries, so logging them needs no heap.
    GameObject& o = Create("C");
    const Vector3 home(static_cast<float>(i % 20) * 2.0f, 0, static_cast<float>(i / 20) * 2.0f);
    o.transform().SetPosition(home);
    auto& m = o.AddComponent<SwayingBody>();
    m.home = home;
    m.phase = static_cast<float>(i);
    o.AddComponent<SphereCollider>().SetTrigger(i % 3 == 0);
    o.AddComponent<TriggerLog>().log = &log;
  }
  // Room for 65536 lines, so push_back doesn't have to grow the vector while allocations are
  // counted; clear keeps the capacity.
  log.reserve(1 << 16);
  Step(120);  // every working buffer has met its largest size
  log.clear();
  testing_support::AllocationCounter counter;
  Step(60);
  EXPECT_GT(log.size(), 0u) << "overlaps did come and go";
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
