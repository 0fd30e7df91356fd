/*
 * Watches a long run for broken rules about money, enclosures, items, agents and the heap. A
 * render hook calls OnFrame, which decides on the game's clock when a check is due; CheckNow then
 * runs the checks, and each failure goes through Report. State kept between checks lets a lost
 * item or a stuck agent be reported once per episode. Finish ends the checking, judges the growth
 * of the heap over the whole run and logs a summary.
 */
#include "app/SoakChecker.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "core/AgentStateClock.h"
#include "core/GameplayManager.h"
#include "items/Item.h"
#include "items/ItemLedger.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeapUsage.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "sites/ZooSite.h"

namespace {
// Limits the lines kept and logged; `violations` goes on counting beyond it.
constexpr size_t SoakCheckerMaxLines = 100;

// Cuts off the fraction and does not wrap the hours: 3725.9 seconds give "1:02:05".
std::string SoakCheckerClock(double seconds) {
  const auto total = static_cast<int64_t>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64 ":%02d:%02d", total / 3600, static_cast<int>(total / 60 % 60),
                static_cast<int>(total % 60));
  return text;
}

// "an agent 'StaffFisher' at (0.7, -25.9)": enough to find it on the map.
std::string SoakCheckerAgentName(const AgentStateClock& clock) {
  const platform::Component* owner = clock.Owner();
  if (owner == nullptr) return "an agent";
  const platform::Vector3 at = owner->transform().position();
  char where[64];
  std::snprintf(where, sizeof where, " at (%.1f, %.1f)", static_cast<double>(at.x), static_cast<double>(at.z));
  return "an agent '" + owner->gameObject().Name() + "'" + where;
}

std::string SoakCheckerMegabytes(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}
}  // namespace

SoakChecker::SoakChecker(platform::Engine& engine) : SoakChecker(engine, Limits{}) {}

SoakChecker::SoakChecker(platform::Engine& engine, Limits limits) : engine(engine), limits(limits) {
  // The hook holds `this`, so the checker must stay at the same address until its destructor
  // removes the hook, and the engine must still be there then.
  hook = engine.AddHook(platform::Engine::Phase::Render, [this] { OnFrame(); });
}

SoakChecker::~SoakChecker() { engine.RemoveHook(hook); }

void SoakChecker::OnFrame() {
  if (finished) return;
  // The clock starts with the first zone: the logo and the loading screen hold nothing to check.
  if (GameplayManager::Instance() == nullptr && checks == 0) return;
  // Once one check has run, later ones go on even while there is no GameplayManager; CheckMoney
  // tests for that itself.
  const double now = platform::Time::timeAsDouble();
  if (nextCheck < 0.0) nextCheck = now;
  // Checks missed in a long step are skipped, not made up. With an interval of 10, a check due at
  // 20 and the clock at 47, one check runs and the next is due at 50. The interval must be above
  // zero for the loop to end.
  if (now < nextCheck) return;
  while (nextCheck <= now) nextCheck += limits.checkEverySeconds;
  CheckNow();
}

void SoakChecker::CheckNow() {
  const double now = platform::Time::timeAsDouble();
  if (checks == 0) firstCheckTime = now;
  lastCheckTime = now;
  // Counted before the checks run, because CheckHeap takes a count of 1 as the sign to record the
  // starting size.
  ++checks;
  CheckMoney();
  CheckEnclosures();
  CheckItems();
  CheckAgents();
  CheckHeap();
}

void SoakChecker::Report(const std::string& what) {
  ++violations;
  const std::string line =
      "soak: violation at " + SoakCheckerClock(platform::Time::timeAsDouble() - firstCheckTime) + ": " + what;
  if (lines.size() < SoakCheckerMaxLines) {
    lines.push_back(line);
    platform::Log::Error(line);
  }
}

// An episode is an object together with the time it began, so the same object with a new start
// time counts as new. A pair not seen yet is stored by the call itself.
bool SoakChecker::SeenBefore(std::vector<Sighting>& seen, const void* who, double since) {
  for (const Sighting& s : seen) {
    if (s.who == who && s.since == since) return true;
  }
  seen.push_back({who, since});
  return false;
}

void SoakChecker::CheckMoney() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr || !hub->config) return;
  const int money = hub->Data().Money();
  if (money < 0) Report("money is " + std::to_string(money));
}

void SoakChecker::CheckEnclosures() {
  for (ZooSite* site : platform::FindObjectsOfType<ZooSite>()) {
    const int count = site->AnimalCount();
    const int most = site->EffectiveMaxAnimalCount();
    if (count > most) {
      Report("enclosure '" + site->gameObject().Name() + "' holds " + std::to_string(count) + " animals, at most " +
             std::to_string(most));
    }
  }
}

void SoakChecker::CheckItems() {
  const ItemLedger::Totals& totals = ItemLedger::Current();
  // The ledger's totals run on, so only the growth since the last check is reported: 3 before and
  // 5 now gives 2.
  if (totals.doubleHeld > lastDoubleHeld) {
    Report(std::to_string(totals.doubleHeld - lastDoubleHeld) +
           " items were put into a container while another still held them");
  }
  if (totals.takenUnheld > lastTakenUnheld) {
    Report(std::to_string(totals.takenUnheld - lastTakenUnheld) +
           " items were handed out by a container that never took them in");
  }
  lastDoubleHeld = totals.doubleHeld;
  lastTakenUnheld = totals.takenUnheld;
  const std::span<Item* const> loose = ItemLedger::LooseItems();
  // Every item taken must be placed, consumed, gone or loose at this moment. 100 taken balance
  // with 60 placed, 30 consumed, 4 gone and 6 loose. A lasting difference is reported at each
  // check.
  const int64_t accounted =
      totals.placed + totals.consumed + totals.droppedLoose + static_cast<int64_t>(loose.size());
  if (totals.taken != accounted) {
    Report("items taken " + std::to_string(totals.taken) + " != placed " + std::to_string(totals.placed) +
           " + in flight " + std::to_string(loose.size()) + " + consumed " + std::to_string(totals.consumed) +
           " + gone " + std::to_string(totals.droppedLoose));
  }
  const double now = platform::Time::timeAsDouble();
  for (Item* item : loose) {
    const double since = ItemLedger::LooseSince(*item);
    // The order matters: SeenBefore stores what it is asked about, so it may run only once the
    // item is over the limit. Asked earlier, it would mark the item as reported and the late one
    // would be passed over.
    if (now - since <= limits.maxLooseItemSeconds || SeenBefore(lostItems, item, since)) continue;
    const platform::Vector3 at = item->Transform().position();
    char where[64];
    std::snprintf(where, sizeof where, " at (%.1f, %.1f, %.1f)", at.x, at.y, at.z);
    Report("item '" + item->gameObject().Name() + "' lost: out of every container for " +
           std::to_string(std::lround(now - since)) + " s" + where +
           (item->IsMoving() ? ", still flying" : ", not moving"));
  }
  // Forget sightings that ended, so the list stays short.
  std::erase_if(lostItems, [&](const Sighting& s) {
    // The stored address is only compared, never followed, so it may belong to an item that no
    // longer exists.
    return std::none_of(loose.begin(), loose.end(), [&](Item* item) {
      return item == s.who && ItemLedger::LooseSince(*item) == s.since;
    });
  });
}

void SoakChecker::CheckAgents() {
  const double now = platform::Time::timeAsDouble();
  const std::span<AgentStateClock* const> clocks = AgentStateClock::All();
  for (AgentStateClock* clock : clocks) {
    const double stayed = now - clock->StateEnteredAt();
    // The key is the time the state was entered, so an agent that changes state and gets stuck
    // again is reported again.
    if (stayed <= clock->MaxStateSeconds() || SeenBefore(stuckAgents, clock, clock->StateEnteredAt())) continue;
    Report(SoakCheckerAgentName(*clock) + " has been in " + clock->DescribeState() + " for " +
           std::to_string(std::lround(stayed)) + " s (at most " + std::to_string(std::lround(clock->MaxStateSeconds())) +
           ")");
  }
  std::erase_if(stuckAgents, [&](const Sighting& s) {
    return std::none_of(clocks.begin(), clocks.end(), [&](AgentStateClock* clock) {
      return clock == s.who && clock->StateEnteredAt() == s.since;
    });
  });
}

void SoakChecker::CheckHeap() {
  if (!platform::HeapUsage::IsCounting()) return;
  const int64_t bytes = platform::HeapUsage::LiveBytes();
  if (checks == 1) heapStart = bytes;
  heapEnd = bytes;
  heapPeak = std::max(heapPeak, bytes);
  heapSamples.push_back({platform::Time::timeAsDouble(), bytes});
  // The flag is never cleared here, so going over the ceiling is reported once, even if the heap
  // shrinks and grows again.
  if (bytes > limits.heapCeilingBytes && !heapOverCeiling) {
    heapOverCeiling = true;
    Report("the game's heap holds " + SoakCheckerMegabytes(bytes) + ", over " +
           SoakCheckerMegabytes(limits.heapCeilingBytes));
  }
}

// Both ends of the range count. A range without samples gives 0.
double SoakChecker::AverageHeap(double from, double to) const {
  double sum = 0.0;
  int count = 0;
  for (const HeapSample& sample : heapSamples) {
    if (sample.time < from || sample.time > to) continue;
    sum += static_cast<double>(sample.bytes);
    ++count;
  }
  return count > 0 ? sum / count : 0.0;
}

// Takes the sample nearest to half time, the earlier one on a tie, and gives 0 when the heap was
// not counted.
int64_t SoakChecker::HeapAtMiddle() const {
  const double middle = firstCheckTime + CheckedSeconds() / 2.0;
  const HeapSample* nearest = nullptr;
  for (const HeapSample& sample : heapSamples) {
    if (nearest == nullptr || std::abs(sample.time - middle) < std::abs(nearest->time - middle)) nearest = &sample;
  }
  return nearest != nullptr ? nearest->bytes : 0;
}

void SoakChecker::Finish() {
  if (finished) return;
  finished = true;
  const double length = CheckedSeconds();
  if (platform::HeapUsage::IsCounting() && length >= limits.minTrendSeconds) {
    // An hour around the middle against the last hour: a zoo that has stopped
    // growing holds what it held.
    const double middle = firstCheckTime + length / 2.0;
    // These two windows are separate only in a run of three hours or more: at 10800 seconds the
    // first ends at 7200, where the second begins.
    const double before = AverageHeap(middle - 1800.0, middle + 1800.0);
    const double after = AverageHeap(lastCheckTime - 3600.0, lastCheckTime);
    // Growth is allowed as a share plus a fixed slack. With 200 MB before, a share of 0.05 and a
    // slack of 10 MB, up to 220 MB passes.
    const double allowed = before * (1.0 + limits.heapGrowthShare) + static_cast<double>(limits.heapGrowthSlackBytes);
    if (after > allowed) {
      Report("the game's heap grew from " + SoakCheckerMegabytes(static_cast<int64_t>(before)) +
             " in the middle of the run to " + SoakCheckerMegabytes(static_cast<int64_t>(after)) + " at its end");
    }
  }
  // The summary comes after the heap comparison, so its count of violations includes that one.
  const ItemLedger::Totals& items = ItemLedger::Current();
  char text[512];
  std::snprintf(text, sizeof text,
                "soak: %.2f game hours, %d checks, %d violations; heap start %s, middle %s, end %s, peak %s; items "
                "produced %" PRId64 ", taken %" PRId64 " = placed %" PRId64 " + consumed %" PRId64 " + gone %" PRId64
                " + in flight %zu",
                length / 3600.0, checks, violations,
                platform::HeapUsage::IsCounting() ? SoakCheckerMegabytes(heapStart).c_str() : "not counted",
                SoakCheckerMegabytes(HeapAtMiddle()).c_str(), SoakCheckerMegabytes(heapEnd).c_str(),
                SoakCheckerMegabytes(heapPeak).c_str(), items.produced, items.taken, items.placed, items.consumed,
                items.droppedLoose, ItemLedger::LooseItems().size());
  platform::Log::Info(text);
}
