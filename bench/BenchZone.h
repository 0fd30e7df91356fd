#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>

#include "platform/core/Math.h"

class FishingSite;
class GameplayConfig;
class GameplayManager;
class StaffSite;
class StorageSite;
class ZooSite;
enum class StaffType : int32_t;

namespace platform {
class Engine;
class GameObject;
class NavMeshSurface;
}  // namespace platform

namespace bench {

// A zone put together for a frame benchmark from the shipped templates: an
// engine of its own, stored preferences in a fresh temporary folder, the
// shipped configuration, a hub, flat walkable ground and the sites the
// benchmark places. Build it in this order: adjust `config`, CreateHub,
// Ground, the sites between BeginSites and EndSites, BuildNavMesh, then the
// visitors.
class BenchZone {
 public:
  // `folderName` under the temporary folder; `error` says why `config` is null.
  explicit BenchZone(const char* folderName);
  ~BenchZone();
  BenchZone(const BenchZone&) = delete;
  BenchZone& operator=(const BenchZone&) = delete;

  // Visitors who stay at their first pen for good and no schedule that spawns
  // anyone (visitors, delivery trucks, thieves unless `thieves`).
  void KeepVisitorsSteady(bool thieves = false);
  void StopSchedules(bool thieves = false);
  // Hungry animals and poo often, so feeders and cleaners have work.
  void BusyAnimals();

  // The hub on `config`; `prepare` sets its fields before it wakes.
  GameplayManager& CreateHub(const std::function<void(GameplayManager&)>& prepare = {});
  void SetGate(const platform::Vector3& at);
  void Ground(const platform::Vector3& centre, const platform::Vector3& size);

  void BeginSites();
  // An open enclosure with `animals` (and `foodSlots` trough slots when above zero).
  ZooSite* PlaceEnclosure(int id, const platform::Vector3& at, int animals, int foodSlots = 0,
                          const char* prefab = "sites/EnclosureSavanna");
  // Open enclosures of `animals` each and `foodSlots` trough slots, in rows of
  // four, 12 apart across and 9 along, from (-18, -5); the count placed.
  int PlaceEnclosureRows(std::span<const int> ids, int animals, int foodSlots);
  // The open meat shelf.
  StorageSite* PlaceMeatStorage(int id, const platform::Vector3& at);
  platform::GameObject* Place(const char* prefab, const platform::Vector3& at);
  // An open staff room of `count` staff.
  StaffSite* PlaceStaffRoom(const char* prefab, StaffType type, int id, int count, const platform::Vector3& at);
  // An open fishing pier.
  FishingSite* PlaceFishingPier(int id, const platform::Vector3& at);
  void EndSites();

  // The walkable mesh over the ground, then one frame.
  void BuildNavMesh();
  // `count` visitors of the configured mix at random spots of the rectangle.
  int ScatterVisitors(int count, std::mt19937& rng, float minX, float maxX, float minZ, float maxZ);

  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<GameplayConfig> config;
  std::string error;
  GameplayManager* hub = nullptr;
  platform::NavMeshSurface* surface = nullptr;

 private:
  platform::GameObject* holder = nullptr;
};

}  // namespace bench
