/*
 * Audits a loaded zone for content that would leave agents stuck or levels impossible to open. For
 * the walking checks, OpenEverySite runs first, because CollectPoints takes points only from
 * registered sites; its list then goes to CheckPoints, which tests each one against the navigation
 * mesh. The identifier checks need no opening, as they also look at inactive sites. PlacedOpeners
 * supplies identifiers for CheckChain, which compares them with the configured progress levels.
 * Nothing is asserted here: problems come back as data for the test to report.
 */
#include "support/ZoneContentCheck.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "core/GameplayManager.h"
#include "core/IItemSource.h"
#include "data/GameplayConfig.h"
#include "data/SiteConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Json.h"
#include "platform/nav/NavMesh.h"
#include "player/InteractRegion.h"
#include "sites/CheckoutSite.h"
#include "sites/FishingSite.h"
#include "sites/Site.h"
#include "sites/TrashBinSite.h"
#include "sites/ZooSite.h"

namespace testing_support {

namespace {

using platform::Vector3;

// Distance on the ground plane only, so a marker's height does not count: (1, 5, 2) and (4, 0, 6)
// are 5 apart.
float ZoneContentFlat(const Vector3& a, const Vector3& b) {
  return glm::length(platform::Vector2(a.x - b.x, a.z - b.z));
}

std::vector<Site*> ZoneContentSites(bool includeInactive) { return platform::FindObjectsOfType<Site>(includeInactive); }

}  // namespace

std::string ZoneContentCheck::PathOf(const platform::Transform& transform) {
  std::string path = transform.gameObject().Name();
  // Walks up to the root, putting each parent's name in front. The path tells apart objects that
  // share a name under different parents.
  for (const platform::Transform* t = transform.parent(); t != nullptr; t = t->parent())
    path = t->gameObject().Name() + "/" + path;
  return path;
}

void ZoneContentCheck::OpenEverySite(const std::function<void(float)>& advance) {
  // A wrapper's sites wake only once its ground is open: a few rounds.
  for (int round = 0; round < 4; ++round) {
    bool opened = false;
    // The list is fetched anew each round, since opening ground can wake sites that an active-only
    // search missed before. Round 0 tries wrappers alone; later rounds try every active site.
    for (Site* site : ZoneContentSites(false)) {
      if (site->SiteType() == SiteType::UnlockableWrapper || round > 0) {
        const bool wasOpen = site->IsRegistered();
        site->TryUnlockAutomatically();
        // Counts a closed, purchasable site as progress even if the attempt leaves it closed. Such
        // a site keeps the loop going, and the limit of four rounds ends it.
        opened = opened || (!wasOpen && site->IsUnlockable());
      }
    }
    // The first round never ends the loop, even with no wrapper to open, because the other sites
    // have not been tried yet.
    if (round == 0) {
      advance(3.0f);
      continue;
    }
    advance(3.0f);
    if (!opened) break;
  }
  // The openings change what can be walked on, so the mesh is updated once more after the last of
  // them, with a short advance before anyone measures.
  if (GameplayManager* hub = GameplayManager::Instance()) hub->UpdateNavMesh();
  advance(0.1f);
}

std::vector<ZoneContentCheck::Point> ZoneContentCheck::CollectPoints(GameplayManager& hub, const Vector3& keeperStart) {
  std::vector<Point> points;
  const std::string keeper = "the keeper's start";
  // Points added through this helper must be reachable from the keeper's start. A reference that
  // is not set is skipped, so a missing point gives no finding.
  auto add = [&](const char* kind, const platform::Transform* t) {
    if (t == nullptr) return;
    points.push_back({kind, PathOf(*t), t->position(), keeper, keeperStart});
  };
  if (hub.gatePoint) add("gate", hub.gatePoint.Get());
  for (size_t i = 0; i < hub.agentIdlePoints.size(); ++i)
    points.push_back(
        {"idle", fmt::format("GameplayManager.agentIdlePoints[{}]", i), hub.agentIdlePoints[i], keeper, keeperStart});
  for (size_t k = 0; k < hub.thiefEscapePointsByType.size(); ++k) {
    const auto& escapes = hub.thiefEscapePointsByType[k].EscapePoints;
    for (size_t i = 0; i < escapes.size(); ++i)
      points.push_back({"escape", fmt::format("GameplayManager.thiefEscapePointsByType[{}][{}]", k, i), escapes[i],
                        keeper, keeperStart});
  }
  for (Site* site : ZoneContentSites(false)) {
    // A site that is still closed is left out, so its points go unchecked unless it was opened
    // beforehand.
    if (!site->IsRegistered()) continue;
    if (auto* zoo = dynamic_cast<ZooSite*>(site)) {
      for (const auto& visit : zoo->visitPoints) add("visit", visit.Get());
      add("load", zoo->foodLoadPoint.Get());
      add("collect", zoo->pooCollectPoint.Get());
      // Animals walk inside their pen: from where they appear.
      const platform::Transform* spawn = zoo->animalSpawnPoint.Get();
      // These points start from the spawn point instead of the keeper's start, because the pen
      // need not be connected to the keeper's ground. Without a spawn point there is nowhere to
      // start from, and they are skipped.
      for (const auto& entry : zoo->animalSiteConfigs) {
        if (entry.EatPoint && spawn != nullptr)
          points.push_back(
              {"eat", PathOf(*entry.EatPoint), entry.EatPoint->position(), PathOf(*spawn), spawn->position()});
      }
    }
    if (auto* checkout = dynamic_cast<CheckoutSite*>(site)) add("checkout", checkout->CheckoutPoint());
    if (auto* bin = dynamic_cast<TrashBinSite*>(site)) add("stop", &bin->AgentStopPoint());
    if (auto* fishing = dynamic_cast<FishingSite*>(site)) add("stand", fishing->fisherStandPoint.Get());
    // The casts are separate tests, not alternatives: a site that gave a point above can also be
    // an item source and add a second one.
    if (auto* source = dynamic_cast<IItemSource*>(site)) add("fetch", source->FetchItemPoint());
  }
  // Every floor region the keeper can use now.
  for (InteractRegion* region : platform::FindObjectsOfType<InteractRegion>()) add("stand", &region->transform());
  return points;
}

std::vector<std::string> ZoneContentCheck::CheckPoints(const std::vector<Point>& points) {
  std::vector<std::string> findings;
  const platform::NavMesh* mesh = platform::NavMesh::Find();
  // Without a mesh every point would fail, so a single finding replaces the whole list.
  if (mesh == nullptr || !mesh->hasMesh()) return {"the zone has no walkable area"};
  std::vector<Vector3> corners;
  for (const Point& p : points) {
    const auto nearest = mesh->SamplePosition(p.position, 3.0f);
    // No mesh within 3 counts as a huge distance, which fails the test below. A nearest spot 0.8
    // away fails too, while one 0.5 away passes on to the path check.
    const float off = nearest ? ZoneContentFlat(*nearest, p.position) : 1e9f;
    if (off > WalkableTolerance) {
      findings.push_back(fmt::format("{} point {} at ({:.2f}, {:.2f}) is off the walkable area ({})", p.kind, p.name,
                                     p.position.x, p.position.z,
                                     nearest ? fmt::format("{:.2f} from it", off) : std::string("none within 3")));
      // One finding per point is enough: a point off the mesh is not also reported as unreachable.
      continue;
    }
    const auto status = mesh->CalculatePath(p.from, p.position, corners);
    // A complete status alone is not enough: the last corner must also end within the tolerance of
    // the authored point, measured flat.
    const bool arrives = status == platform::NavMesh::PathStatus::Complete && !corners.empty() &&
                         ZoneContentFlat(corners.back(), p.position) <= WalkableTolerance;
    if (!arrives)
      findings.push_back(fmt::format("{} point {} at ({:.2f}, {:.2f}) cannot be reached from {}", p.kind, p.name,
                                     p.position.x, p.position.z, p.fromName));
  }
  return findings;
}

std::vector<std::string> ZoneContentCheck::CheckIdentifiers(const GameplayConfig& config) {
  std::vector<std::string> findings;
  std::set<int> progress;
  for (const auto& entry : config.ProgressUnlockConfig.ProgressUnlockEntries) progress.insert(entry.ID.Value.Value());
  // Inactive sites are included, so sites waiting on unopened ground are checked as well. One site
  // can yield several lines, as the tests are independent.
  for (Site* site : ZoneContentSites(true)) {
    const std::string name = PathOf(site->transform());
    const int id = site->ID().Value.Value();
    // The trash bin has no settings of its own.
    if (site->Config() == nullptr && site->SiteType() != SiteType::TrashBin)
      findings.push_back(fmt::format("site {} ({}) has no configuration record", name, id));
    if (site->IsUnlockable() && !progress.contains(id))
      findings.push_back(fmt::format("site {} ({}) has no progress entry", name, id));
    // Animal offers are bought under identifiers of their own, so each needs a progress entry
    // besides the one of its enclosure.
    if (auto* zoo = dynamic_cast<ZooSite*>(site); zoo != nullptr && zoo->ZooConfig() != nullptr) {
      for (const auto& animal : zoo->ZooConfig()->AnimalProgressUnlockIDs) {
        if (!progress.contains(animal.Value.Value()))
          findings.push_back(fmt::format("animal offer {} of {} has no progress entry", animal.Value.Value(), name));
      }
    }
  }
  return findings;
}

std::set<int> ZoneContentCheck::PlacedOpeners() {
  std::set<int> placed;
  for (Site* site : ZoneContentSites(true)) {
    placed.insert(site->ID().Value.Value());
    // A zoo site without a configuration still counts with its own identifier; only its offers are
    // unknown.
    if (auto* zoo = dynamic_cast<ZooSite*>(site); zoo != nullptr && zoo->ZooConfig() != nullptr) {
      for (const auto& animal : zoo->ZooConfig()->AnimalProgressUnlockIDs) placed.insert(animal.Value.Value());
    }
  }
  return placed;
}

std::set<int> ZoneContentCheck::IntroWrappers() {
  // The intro is gone once it has played, so the scene file is read.
  std::set<int> wrappers;
  GameplayManager* hub = GameplayManager::Instance();
  const platform::Scene* scene = hub != nullptr ? hub->gameObject().scene() : nullptr;
  if (scene == nullptr) return wrappers;
  platform::Json json;
  std::string error;
  // A scene file that fails to load gives an empty set, the same answer as a zone without an
  // intro; the error text is dropped.
  if (!platform::ContentLibrary::TryLoadJson(platform::ContentLibrary::ScenePath(scene->name()), json, error))
    return wrappers;
  for (const platform::Json& object : json.value("objects", platform::Json::array())) {
    for (const platform::Json& component : object.value("components", platform::Json::array())) {
      const std::string type = component.value("type", std::string());
      if (type != "HerbivoreTutorial" && type != "MarineTutorial") continue;
      const platform::Json fields = component.value("fields", platform::Json::object());
      const platform::Json id = fields.value("unlockableWrapperID", platform::Json::object());
      // A component whose identifier is absent or not a whole number is passed over.
      if (id.contains("Value") && id["Value"].is_number_integer()) wrappers.insert(id["Value"].get<int>());
    }
  }
  return wrappers;
}

ZoneContentCheck::Chain ZoneContentCheck::CheckChain(const GameplayConfig& config, const std::set<int>& placed,
                                                     int first, int last) {
  Chain chain;
  std::map<int, std::vector<std::string>> openers;
  for (const auto& entry : config.ProgressUnlockConfig.ProgressUnlockEntries) {
    const auto& info = entry.ProgressUnlockInfo;
    // Entries that do not raise the level cannot open one, so they count neither as openers nor as
    // duplicates.
    if (!info.CanUpdateProgress) continue;
    const std::string name = fmt::format("{} {}", entry.ID.Value.Value(), entry.ID.FriendlyName);
    // An unplaced entry is listed whatever its level, even outside the range checked below. It
    // does not count as an opener, so its level may be reported as lacking one too.
    if (!placed.contains(entry.ID.Value.Value())) {
      chain.notPlaced.push_back(fmt::format("level {}: {}", info.RequiredProgressLevel, name));
      continue;
    }
    openers[info.RequiredProgressLevel].push_back(name);
  }
  // Both ends are included. For levels 1 to 3 with one opener at 1 and two at 3, level 2 is listed
  // as lacking an opener and level 3 gets a duplicate line naming both.
  for (int level = first; level <= last; ++level) {
    const auto it = openers.find(level);
    if (it == openers.end()) {
      chain.levelsWithoutOpener.push_back(level);
    } else if (it->second.size() > 1) {
      std::string line = fmt::format("level {}:", level);
      for (size_t i = 0; i < it->second.size(); ++i) line += (i == 0 ? " " : ", ") + it->second[i];
      chain.duplicates.push_back(line);
    }
  }
  return chain;
}

}  // namespace testing_support
