// The three machines on one table: timings, a full tray, the restart, the
// sushi bar held back by an empty input, and a machine without its record.
#include "sites/TransformationSite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameplayManager.h"
#include "items/GridItemContainer.h"
#include "items/Item.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/data/ReadContext.h"
#include "sites/ChickenTransformationSite.h"
#include "sites/GrassTransformationSite.h"
#include "sites/ModelAnimator.h"
#include "sites/SushiTransformationSite.h"
#include "support/ItemScene.h"
#include "support/SiteScene.h"

using platform::Vector3;

namespace {

// Four rows but three site classes: Chicken and Grill run on the same class and differ only in
// items, identifier and duration.
enum class Machine { Grass, Chicken, Grill, Sushi };

// One row of the table drives a whole run: which site class is built, which record is adjusted,
// what is fed in and when the product should land.
struct MachineCase {
  Machine machine;
  int id;
  std::vector<ItemType> inputs;
  ItemType output;
  float duration;
  float landingAfterMade;  // the product's flight onto the tray, its delay included
};

// GoogleTest finds this by argument lookup and prints it in failure messages, in place of the raw
// bytes of the struct.
void PrintTo(const MachineCase& c, std::ostream* out) { *out << "machine " << c.id; }

// The order matters: the sushi and pipe suites below pick their rows by index, 0 for grass and 3
// for sushi. A new row belongs at the end.
const MachineCase Machines[] = {
    {Machine::Grass, 2400, {ItemType::Grass}, ItemType::GrassTuft, 2.0f, 0.4f},
    {Machine::Chicken, 1400, {ItemType::ChickenMeat}, ItemType::CookedChicken, 1.5f, 0.4f},
    {Machine::Grill, 1401, {ItemType::RedMeat}, ItemType::CookedMeat, 2.5f, 0.4f},
    {Machine::Sushi, 3400, {ItemType::Fish, ItemType::SeaWeed}, ItemType::Sushi, 3.0f, 0.6f},
};

// Becomes the suffix of the test name, which must be unique and free of spaces and punctuation.
// The identifier gives that, as in Site2400.
std::string MachineName(const testing::TestParamInfo<MachineCase>& info) {
  return "Site" + std::to_string(info.param.id);
}

// Waits end on frame boundaries, so the timing checks state their tolerance in frames.
constexpr float OneFrame = 1.0f / 60.0f;

class TransformationSiteTableTest : public testing_support::SiteScene, public testing::WithParamInterface<MachineCase> {
 protected:
  // The machine's record with the case's duration and the given capacities.
  void Configure(int inputCapacity, int outputCapacity) {
    // The tests call this before MakeMachine, so the machine comes up with these values. An
    // identifier without a record changes nothing and raises no failure.
    for (TransformationSiteConfig& record : config->Site.transformationSiteConfigs) {
      // Records of other machines keep their own settings.
      if (record.ID.Value.Value() != GetParam().id) continue;
      record.TransformationDuration = GetParam().duration;
      record.InputCapacity = inputCapacity;
      record.OutputCapacity = outputCapacity;
    }
  }

  TransformationSite& MakeMachine(int id) {
    const MachineCase& c = GetParam();
    // Holds the setup shared by the three classes. It captures the row by reference, which is fine
    // because it runs inside MakeSite, before this function returns.
    const auto author = [this, &c, id](TransformationSite& site) {
      site.identifier = UniqueGuidRef{SmallGuid(id), {}};
      // Opens the machine while it loads, which keeps levels, prices and unlock regions out of
      // these tests.
      site.unlockable = false;
      site.inputItemTypes = c.inputs;
      site.outputItemType = c.output;
      site.inputItemContainers.clear();
      // Makes one container per input type in the same order, so that container i receives item
      // type i. Feed and the checks index both lists with the same number.
      for (size_t i = 0; i < c.inputs.size(); ++i) {
        auto& input =
            Child(site, "Input" + std::to_string(i), Vector3(-1.0f, 1.0f, float(i))).AddComponent<GridItemContainer>();
        site.inputItemContainers.emplace_back(input);
      }
      site.outputItemContainer = &Child(site, "Output", Vector3(1.0f, 0.5f, 0.0f)).AddComponent<GridItemContainer>();
      site.inputTransformationPoint = &Child(site, "Mouth", Vector3(0.0f, 1.5f, 0.0f)).transform();
      site.outputTransformationPoint = &Child(site, "Outlet", Vector3(0.5f, 1.0f, 0.0f)).transform();
    };
    switch (c.machine) {
      case Machine::Grass:
        return MakeSite<GrassTransformationSite>("Machine", [&](GrassTransformationSite& site) {
          author(site);
          site.inputPipeAnimator = &Child(site, "Pipe").AddComponent<ModelAnimator>();
          site.inputPipeAnimator->graph = ModelAnimator::Graph::Pipe;
        });
      case Machine::Chicken:
      case Machine::Grill:
        return MakeSite<ChickenTransformationSite>("Machine", [&](ChickenTransformationSite& site) { author(site); });
      case Machine::Sushi:
        return MakeSite<SushiTransformationSite>("Machine", [&](SushiTransformationSite& site) {
          author(site);
          site.inputPipeAnimator = &Child(site, "InputPipe").AddComponent<ModelAnimator>();
          site.inputPipeAnimator->graph = ModelAnimator::Graph::Pipe;
          site.outputPipeAnimator = &Child(site, "OutputPipe").AddComponent<ModelAnimator>();
          site.outputPipeAnimator->graph = ModelAnimator::Graph::Pipe;
        });
    }
    // Reached only for a value outside the four enumerators, where the function still owes its
    // caller a reference.
    return MakeSite<ChickenTransformationSite>("Machine");
  }

  ItemContainer& Input(TransformationSite& site, size_t i) const { return *site.inputItemContainers[i].Get(); }
  // Goes through the site's own accessor, the same tray that others would take products from.
  ItemContainer& Output(TransformationSite& site) const { return *site.ItemContainer(); }

  // Puts `count` raw items into every input (into input `only` when it is not -1).
  void Feed(TransformationSite& site, int count, int only = -1) {
    for (size_t i = 0; i < GetParam().inputs.size(); ++i) {
      // The sign is tested before the cast. Otherwise -1 would turn into a huge index that matches
      // no input, and nothing would be fed.
      if (only >= 0 && static_cast<size_t>(only) != i) continue;
      for (int n = 0; n < count; ++n) {
        // Snap puts the item in place without a flight, so no travel time enters the timings. A
        // refused item ends Feed but not the calling test, so counts have to fit the capacity set
        // in Configure.
        ASSERT_TRUE(Input(site, i).AddItem(&testing_support::MakeKind(GetParam().inputs[i]), ItemMoveOption::Snap));
      }
    }
  }

  // The time at which `container` first publishes a state other than Empty.
  std::shared_ptr<double> WatchPublished(ItemContainer& container) {
    // Shared because the callback outlives this call. The value -1 means that nothing has been
    // published yet, and callers check for a time above 0.
    auto at = std::make_shared<double>(-1.0);
    subscriptions.push_back(container.ObservableState().Observe().Subscribe([at](ItemContainer::ContainerState state) {
      // Only the first filled state counts; later changes leave the noted time alone.
      if (state != ItemContainer::ContainerState::Empty && *at < 0.0) *at = platform::Time::timeAsDouble();
    }));
    return at;
  }

  // The time each product lands on the tray (its flight over).
  std::vector<double> WatchLandings(TransformationSite& site, int products, float maxSeconds) {
    std::vector<double> landings;
    std::vector<platform::Ref<Item>> seen;
    // Frames at 60 a second: 30 s gives at most 1800. The loop ends early once enough products
    // have landed. On a timeout the list is shorter, so callers check its size before they index
    // it.
    const int frames = static_cast<int>(maxSeconds * 60.0f);
    for (int f = 0; f < frames && static_cast<int>(landings.size()) < products; ++f) {
      Step();
      // A product joins the tray's object when its flight lands it there.
      platform::Transform& tray = Output(site).Transform();
      for (int i = 0; i < tray.childCount(); ++i) {
        Item* item = tray.GetChild(i).gameObject().GetComponent<Item>();
        const bool known = std::any_of(seen.begin(), seen.end(), [item](const auto& ref) { return ref.Get() == item; });
        // Null is ruled out before the item is asked whether it moves. An item still in motion is
        // not marked as seen, so a later frame picks it up once it rests.
        if (item == nullptr || known || item->IsMoving()) continue;
        // Remembered by identity, so a product that stays on the tray is counted a single time.
        seen.emplace_back(item);
        landings.push_back(platform::Time::timeAsDouble());
      }
    }
    return landings;
  }

  // Keeps the subscriptions alive as long as the fixture, since WatchPublished returns before
  // anything is published.
  std::vector<platform::rx::Disposable> subscriptions;
};

TEST_P(TransformationSiteTableTest,
       TheFirstProductLandsFlightDurationFlightAfterTheInputPublishesAndTheNextAtTheInterval) {
  Configure(6, 6);
  TransformationSite& site = MakeMachine(GetParam().id);
  ASSERT_TRUE(site.IsRegistered());
  EXPECT_EQ(Hub().ItemSources().size(), 1u) << "a machine is a food source for staff";
  // Feed fills the inputs in order, so the last one completes the set. For sushi that is the
  // seaweed, without which the bar could not start.
  auto published = WatchPublished(Input(site, GetParam().inputs.size() - 1));
  Feed(site, 3);
  EXPECT_FALSE(site.IsTransformationRunning()) << "nothing starts before the input publishes";
  Step();
  ASSERT_GT(*published, 0.0);
  EXPECT_TRUE(site.IsTransformationRunning()) << "it starts in the frame the input publishes";

  const std::vector<double> landings = WatchLandings(site, 3, 30.0f);
  ASSERT_EQ(landings.size(), 3u);
  const float d = GetParam().duration;
  // For grass this is the flight into the machine, then 2.0 s of work and 0.4 s to the tray; for
  // sushi the last two are 3.0 s and 0.6 s.
  const double first = *published + TransformationSite::InputFlightDuration + d + GetParam().landingAfterMade;
  // Several waits follow one another and each may run over by part of a frame. The allowance of
  // 3.5 frames is about 0.06 s.
  EXPECT_NEAR(landings[0], first, 3.5 * OneFrame);
  // The flight to the tray is absent here: it is the same for both products and cancels out of the
  // difference.
  const double interval = TransformationSite::ProductInterval + TransformationSite::InputFlightDuration + d;
  EXPECT_NEAR(landings[1] - landings[0], interval, 2.5 * OneFrame);
  EXPECT_NEAR(landings[2] - landings[1], interval, 2.5 * OneFrame);
  EXPECT_EQ(Output(site).Count(), 3);
  for (size_t i = 0; i < GetParam().inputs.size(); ++i) EXPECT_TRUE(Input(site, i).IsEmpty());
  Step(2);
  EXPECT_FALSE(site.IsTransformationRunning()) << "an empty input stops the machine";
  // Longer than another round of work, so a fourth product would show up if the machine had not
  // really stopped.
  Advance(d + 2.0f);
  EXPECT_EQ(site.ProductCount(), 3);
}

TEST_P(TransformationSiteTableTest, AFullTrayStopsTheMachineWithInputLeftAndTakingOneProductRestartsIt) {
  Configure(6, 2);
  TransformationSite& site = MakeMachine(GetParam().id);
  Feed(site, 3);
  // Time for three products, 10.8 s for grass, with input for three. Only the tray's capacity of 2
  // can hold the count at two.
  Advance(3.0f * (GetParam().duration + 1.6f));
  EXPECT_EQ(site.ProductCount(), 2);
  EXPECT_TRUE(Output(site).IsFull());
  EXPECT_FALSE(site.IsTransformationRunning());
  // Three fed less two used leaves one. The machine must not take the third item while the tray
  // has no room for its product.
  for (size_t i = 0; i < GetParam().inputs.size(); ++i) EXPECT_EQ(Input(site, i).Count(), 1) << "input " << i;

  Item* taken = nullptr;
  ASSERT_TRUE(Output(site).RemoveItem(taken));
  ASSERT_NE(taken, nullptr);
  Step();
  EXPECT_TRUE(site.IsTransformationRunning()) << "the tray publishes Normal and the machine goes on";
  Advance(GetParam().duration + 1.6f);
  // The count covers products made, not products on the tray: the one taken away still counts,
  // while the tray holds two.
  EXPECT_EQ(site.ProductCount(), 3);
  EXPECT_TRUE(Output(site).IsFull());
  for (size_t i = 0; i < GetParam().inputs.size(); ++i) EXPECT_TRUE(Input(site, i).IsEmpty());
}

TEST_P(TransformationSiteTableTest, TheMachineStartsOnAnyInputStateButEmptyAndWorksWhatIsDroppedWhileItRuns) {
  Configure(6, 6);
  TransformationSite& site = MakeMachine(GetParam().id);
  Feed(site, 1);
  Step();
  ASSERT_TRUE(site.IsTransformationRunning());
  // Shorter than the quickest machine's 1.5 s, so the second item arrives while the first is still
  // being worked.
  Advance(0.5f);
  Feed(site, 1);  // dropped while it cooks
  Advance(2.0f * (GetParam().duration + 1.6f));
  EXPECT_EQ(site.ProductCount(), 2) << "the running routine picks up the late item";
  EXPECT_FALSE(site.IsTransformationRunning());
}

TEST_P(TransformationSiteTableTest, NothingOfTheProductionIsSavedAReloadedMachineIsIdleAndEmpty) {
  Configure(6, 6);
  TransformationSite& before = MakeMachine(GetParam().id);
  Feed(before, 2);
  // Long enough for the first product but not for the second, so the reload interrupts a machine
  // that is working, with one product made.
  Advance(GetParam().duration + 1.0f);
  ASSERT_EQ(before.ProductCount(), 1);
  ASSERT_TRUE(before.IsTransformationRunning());
  Reload();
  // The same identifier as before, so production state would come back here if it were saved. The
  // configured capacities and duration are not set again.
  TransformationSite& after = MakeMachine(GetParam().id);
  EXPECT_TRUE(after.IsRegistered());
  EXPECT_FALSE(after.IsTransformationRunning());
  EXPECT_TRUE(Output(after).IsEmpty());
  for (size_t i = 0; i < GetParam().inputs.size(); ++i) EXPECT_TRUE(Input(after, i).IsEmpty());
  Feed(after, 1);
  Step();
  EXPECT_TRUE(after.IsTransformationRunning()) << "and works as new";
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, TransformationSiteTableTest, testing::ValuesIn(Machines), MachineName);

// A suite of its own, so that its test runs on the sushi row only while it keeps the helpers of
// the table fixture.
class SushiBarTest : public TransformationSiteTableTest {};

TEST_P(SushiBarTest, AnEmptyInputKeepsItWaitingAndFillingItStartsItAtOnce) {
  Configure(6, 6);
  TransformationSite& site = MakeMachine(GetParam().id);
  Feed(site, 2, 0);  // fish only
  // More than a whole round, so a machine that ignored the missing seaweed would have made
  // something by now.
  Advance(GetParam().duration + 2.0f);
  EXPECT_FALSE(site.IsTransformationRunning());
  EXPECT_EQ(site.ProductCount(), 0);
  EXPECT_EQ(Input(site, 0).Count(), 2) << "no fish is used up alone";

  auto published = WatchPublished(Input(site, 1));
  Feed(site, 1, 1);  // one seaweed
  Step();
  ASSERT_GT(*published, 0.0);
  EXPECT_TRUE(site.IsTransformationRunning()) << "in the frame the seaweed publishes";
  // Time for two products with fish for two but seaweed for one, so the scarcer input sets the
  // result: one product and one fish left.
  Advance(2.0f * (GetParam().duration + 1.6f));
  EXPECT_EQ(site.ProductCount(), 1) << "one of each per nigiri";
  EXPECT_EQ(Input(site, 0).Count(), 1);
  EXPECT_TRUE(Input(site, 1).IsEmpty());
  EXPECT_FALSE(site.IsTransformationRunning());
}

INSTANTIATE_TEST_SUITE_P(Sushi, SushiBarTest, testing::Values(Machines[3]), MachineName);

// Limited to the rows whose site class has an input pipe; the chicken class would leave the
// pointer in the test null.
class PipeMachineTest : public TransformationSiteTableTest {};

TEST_P(PipeMachineTest, ThePipeLastsOneTransformationAndRestsWhileTheMachineIsIdle) {
  Configure(6, 6);
  auto& site = MakeMachine(GetParam().id);
  ModelAnimator* pipe = nullptr;
  // The two classes share no base through which the test can reach the pipe, so both are tried and
  // exactly one cast succeeds for the rows in use.
  if (auto* grass = dynamic_cast<GrassTransformationSite*>(&site)) pipe = grass->inputPipeAnimator.Get();
  if (auto* sushi = dynamic_cast<SushiTransformationSite*>(&site)) pipe = sushi->inputPipeAnimator.Get();
  ASSERT_NE(pipe, nullptr);
  platform::Animator& animator = *pipe->Animator();
  // The pipe's clip is stretched or squeezed to fill one transformation: grass at 2.0 s gives 3 /
  // 2 = 1.5, sushi at 3.0 s gives 1.
  EXPECT_FLOAT_EQ(animator.GetFloat("SpeedMultiplier"), ModelAnimator::PipeReferenceDuration / GetParam().duration);
  EXPECT_FALSE(animator.enabled()) << "idle";
  Feed(site, 1);
  Step();
  EXPECT_TRUE(animator.enabled());
  // Just past the flight of the input, when the work itself has begun and the pipe must have
  // entered its working state.
  Advance(TransformationSite::InputFlightDuration + 0.1f);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Transform");
  Advance(GetParam().duration + 1.0f);
  EXPECT_FALSE(animator.enabled());
}

INSTANTIATE_TEST_SUITE_P(Pipes, PipeMachineTest, testing::Values(Machines[0], Machines[3]), MachineName);

TEST(PipeGraphTest, AtTheReferenceDurationThePipeRunsAtSpeedOne) {
  const auto graph = ModelAnimator::PipeGraph();
  // A negative index would mean that the state is missing. These are names looked up by text, so
  // renaming a state in the graph breaks the lookup.
  ASSERT_GE(graph->FindState(0, "Transform"), 0);
  ASSERT_GE(graph->FindState(0, "SpitOut"), 0);
  // The grass machine's shipped 3 s against the pipe's 3 s clip.
  EXPECT_FLOAT_EQ(ModelAnimator::PipeReferenceDuration / 3.0f, 1.0f);
}

class TransformationSiteRecordTest : public testing_support::SiteScene {};

TEST_F(TransformationSiteRecordTest, AMachineWithoutItsRecordStaysClosedAndSaysSoOnce) {
  // Level 0 is reached from the start, and level 5 is set further down, so the level cannot be
  // what keeps this machine closed.
  SetProgressEntry(2499, 0, true);
  auto& site = MakeSite<GrassTransformationSite>("Stray machine", [this](GrassTransformationSite& s) {
    s.identifier = UniqueGuidRef{SmallGuid(2499), {}};
    s.unlockableRoot = &Child(s, "Open");
    s.lockedViewRoot = &Child(s, "Locked");
    s.inputItemContainers = {&Child(s, "Input").AddComponent<GridItemContainer>()};
    s.outputItemContainer = &Child(s, "Output").AddComponent<GridItemContainer>();
  });
  Hub().Data().UpdateUnlockProgress(5);
  // Several frames pass so that an error logged per frame would be counted more than once.
  Step(10);
  EXPECT_FALSE(site.IsRegistered());
  EXPECT_FALSE(site.unlockableRoot->activeSelf()) << "the machine is not shown open";
  EXPECT_TRUE(site.lockedViewRoot->activeSelf());
  EXPECT_TRUE(Hub().ItemSources().empty());
  // The whole text is compared, including the object's name and the identifier, so that a stray
  // machine can be found in the scene from the log alone.
  EXPECT_EQ(
      log.Count(platform::Log::Level::Error,
                "the machine 'Stray machine' has no configuration record for its identifier 2499; it stays closed"),
      1u);
  EXPECT_FALSE(site.ItemContainer()->ContainerEnabled()) << "its tray never opens";
}

TEST(TransformationSiteConfigTest, ADurationOfZeroOrLessIsRefusedNamingFileAndField) {
  // Zero is the boundary and already refused. The strings are spliced into the JSON without
  // quotes, so they arrive as numbers and fail on their range, not on their type.
  for (const char* bad : {"0", "-1.5"}) {
    const auto text = platform::Json::parse(std::string(R"({"transformationSiteConfigs": [{"ID": {"Value": 2400},
        "InputCapacity": 6, "OutputCapacity": 6, "TransformationDuration": )") +
                                            bad + "}]}");
    // The name given here is the one the error has to repeat; no file is opened by the test.
    platform::ReadContext ctx("Sites.json");
    SiteConfigGroup group;
    EXPECT_FALSE(platform::ReadRecord(group, text, ctx)) << bad;
    EXPECT_NE(ctx.Error().find("Sites.json"), std::string::npos) << ctx.Error();
    EXPECT_NE(ctx.Error().find("transformationSiteConfigs"), std::string::npos) << ctx.Error();
    EXPECT_NE(ctx.Error().find("TransformationDuration"), std::string::npos) << ctx.Error();
    EXPECT_NE(ctx.Error().find("above 0"), std::string::npos) << ctx.Error();
  }
  // The capacities are left out and the record is still accepted, so only the duration is at
  // stake. A small value such as 0.25 passes because the rule is above 0, with no higher minimum.
  const auto good = platform::Json::parse(
      R"({"transformationSiteConfigs": [{"ID": {"Value": 2400}, "TransformationDuration": 0.25}]})");
  platform::ReadContext ctx("Sites.json");
  SiteConfigGroup group;
  ASSERT_TRUE(platform::ReadRecord(group, good, ctx)) << ctx.Error();
  EXPECT_FLOAT_EQ(group.transformationSiteConfigs[0].TransformationDuration, 0.25f);
}

}  // namespace
