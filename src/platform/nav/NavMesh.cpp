#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"

namespace platform {
namespace {

// Tile grid anchored at the world origin. 32-bit polygon references hold
// 12 bits of tile slot, 10 of polygon and 10 of salt (rebuild count).
constexpr int MaxTiles = 4096;
constexpr int MaxPolysPerTile = 1024;
constexpr float DefaultTileSize = 12.8f;
constexpr int QueryNodes = 4096;
constexpr int MaxPath = 256;
constexpr int InitialCapacity = 64;
constexpr float InitialMaxRadius = 1.0f;
// Where to look for the mesh under an agent, and around a destination (widening).
const Vector3 PlacementExtents(2.0f, 4.0f, 2.0f);
constexpr float DestinationSearch[] = {2.0f, 8.0f, 32.0f, 128.0f};

// The obstacle avoidance settings of agents nobody sees, and of those with
// nobody near (within this many of their radii) to give way to.
constexpr unsigned char NavMeshCoarseAvoidance = 1;
constexpr float NavMeshNearRadii = 5.0f;
// How far around an agent it counts as in view: a walker at the edge of the
// picture, and the ones about to walk in, get the full avoidance.
constexpr float NavMeshSeenMargin = 3.0f;

const float* Ptr(const Vector3& v) { return &v.x; }
float* Ptr(Vector3& v) { return &v.x; }

}  // namespace

void NavMesh::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }
void NavMesh::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh(Engine& owner) : engine(owner), filter(std::make_unique<dtQueryFilter>()) {
  CreateMesh(DefaultTileSize);
  CreateCrowd(InitialCapacity, InitialMaxRadius);
  hook = engine.AddHook(Engine::Phase::Timers, [this] { UpdateCrowd(Time::deltaTime()); });
}

NavMesh::~NavMesh() {
  engine.RemoveHook(hook);
  for (NavMeshAgent* a : agents) {
    a->crowdIndex = -1;
    a->registryIndex = -1;
  }
  crowdSim.reset();
  query.reset();
  mesh.reset();  // before the tile bytes it points into
}

void NavMesh::CreateMesh(float newTileSize) {
  tileSize = newTileSize;
  mesh.reset(dtAllocNavMesh());
  dtNavMeshParams params{};
  params.tileWidth = tileSize;
  params.tileHeight = tileSize;
  params.maxTiles = MaxTiles;
  params.maxPolys = MaxPolysPerTile;
  if (dtStatusFailed(mesh->init(&params))) Log::Error("navigation mesh could not be initialised");
  query.reset(dtAllocNavMeshQuery());
  if (dtStatusFailed(query->init(mesh.get(), QueryNodes))) Log::Error("navigation query could not be initialised");
}

NavMesh& NavMesh::Get() { return Engine::Current()->GetModule<NavMesh>(); }

NavMesh* NavMesh::Find() {
  Engine* engine = Engine::Current();
  return engine == nullptr ? nullptr : engine->FindModule<NavMesh>();
}

void NavMesh::CreateCrowd(int newCapacity, float newMaxRadius) {
  crowdSim.reset(dtAllocCrowd());
  if (!crowdSim->init(newCapacity, newMaxRadius, mesh.get())) Log::Error("navigation crowd could not be initialised");
  dtObstacleAvoidanceParams avoidance = *crowdSim->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowdSim->setObstacleAvoidanceParams(0, &avoidance);
  // Out of the camera's view, or with nobody near, an agent still gives way,
  // with a coarser look at the velocities it could take: a fifth of the samples.
  // The count of divisions stays odd: with an even one the packaged crowd
  // leaves a sample of its pattern unset, and steering stops being repeatable.
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 1;
  avoidance.adaptiveDepth = 1;
  crowdSim->setObstacleAvoidanceParams(NavMeshCoarseAvoidance, &avoidance);
  capacity = newCapacity;
  maxRadius = newMaxRadius;
  byCrowdIndex.assign(static_cast<size_t>(capacity), nullptr);
}

int NavMesh::polygonCount() const {
  int count = 0;
  const dtNavMesh* m = mesh.get();
  for (const auto& [coord, bytes] : tiles) {
    if (const dtMeshTile* tile = m->getTileAt(coord.first, coord.second, 0); tile != nullptr && tile->header) {
      count += tile->header->polyCount;
    }
  }
  return count;
}

void NavMesh::RefreshBounds() {
  meshBounds = {};
  bool first = true;
  const dtNavMesh* m = mesh.get();
  for (const auto& [coord, bytes] : tiles) {
    const dtMeshTile* tile = m->getTileAt(coord.first, coord.second, 0);
    if (tile == nullptr || tile->header == nullptr) continue;
    const Bounds b{{tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]},
                   {tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]}};
    if (first) {
      meshBounds = b;
      first = false;
    } else {
      meshBounds.Encapsulate(b);
    }
  }
}

void NavMesh::Configure(float tileWorldSize) {
  if (tileWorldSize == tileSize) return;
  for (NavMeshAgent* a : agents) Unplace(*a);
  tiles.clear();
  crowdSim.reset();
  CreateMesh(tileWorldSize);
  CreateCrowd(capacity, maxRadius);
  ++meshVersion;
  ++meshGeneration;
  meshBounds = {};
}

void NavMesh::Clear() {
  std::vector<NavMeshTileData> removals;
  for (const auto& [coord, bytes] : tiles) removals.push_back({coord.first, coord.second, {}});
  ReplaceTiles(removals);
  ++meshGeneration;
}

bool NavMesh::ReplaceTiles(std::vector<NavMeshTileData>& changes) {
  if (changes.empty()) return true;
  bool ok = true;
  Bounds changed{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
  for (NavMeshTileData& change : changes) {
    const auto key = std::make_pair(change.x, change.y);
    if (const dtTileRef old = mesh->getTileRefAt(change.x, change.y, 0); old != 0) {
      mesh->removeTile(old, nullptr, nullptr);
    }
    tiles.erase(key);
    changed.Encapsulate(
        Vector3(static_cast<float>(change.x) * tileSize, 0.0f, static_cast<float>(change.y) * tileSize));
    changed.Encapsulate(
        Vector3(static_cast<float>(change.x + 1) * tileSize, 0.0f, static_cast<float>(change.y + 1) * tileSize));
    if (change.data.empty()) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(change.data.data());
    if (change.data.size() < sizeof(dtMeshHeader) || header->polyCount > MaxPolysPerTile) {
      Log::Error("navigation tile data was refused");
      ok = false;
      continue;
    }
    std::vector<unsigned char>& bytes = tiles[key];
    bytes = std::move(change.data);
    if (dtStatusFailed(mesh->addTile(bytes.data(), static_cast<int>(bytes.size()), 0, 0, nullptr))) {
      Log::Error("navigation tile data was refused");
      tiles.erase(key);
      ok = false;
    }
  }
  ++meshVersion;
  RefreshBounds();

  // Agents standing on replaced tiles are put back on the new ones; agents
  // whose path crossed them, or who head across the changed area, replan.
  for (NavMeshAgent* a : agents) {
    if (a->crowdIndex < 0) {
      Place(*a);
      continue;
    }
    const dtCrowdAgent* ag = crowdSim->getAgent(a->crowdIndex);
    if (!mesh->isValidPolyRef(ag->corridor.getFirstPoly())) {
      Unplace(*a);
      Place(*a);
      continue;
    }
    if (!a->hasDestination) continue;
    bool stale = false;
    const dtPolyRef* path = ag->corridor.getPath();
    for (int i = 0; i < ag->corridor.getPathCount() && !stale; ++i) stale = !mesh->isValidPolyRef(path[i]);
    Bounds way{Vector3(ag->npos[0], 0.0f, ag->npos[2]), Vector3(ag->npos[0], 0.0f, ag->npos[2])};
    way.Encapsulate(Vector3(a->requestedDestination.x, 0.0f, a->requestedDestination.z));
    const bool crosses = way.min.x <= changed.max.x && way.max.x >= changed.min.x && way.min.z <= changed.max.z &&
                         way.max.z >= changed.min.z;
    if (stale || crosses) Plan(*a);
  }
  return ok;
}

bool NavMesh::FindNearest(const Vector3& point, const Vector3& halfExtents, NavPolyRef& poly, Vector3& nearest) const {
  if (!hasMesh()) return false;
  dtPolyRef ref = 0;
  const dtStatus status = query->findNearestPoly(Ptr(point), Ptr(halfExtents), filter.get(), &ref, Ptr(nearest));
  poly = ref;
  return dtStatusSucceed(status) && ref != 0;
}

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance) const {
  NavPolyRef ref = 0;
  Vector3 nearest;
  if (!FindNearest(point, Vector3(maxDistance), ref, nearest)) return std::nullopt;
  if (glm::length(nearest - point) > maxDistance) return std::nullopt;
  return nearest;
}

NavMesh::PathStatus NavMesh::CalculatePath(const Vector3& from, const Vector3& to,
                                           std::vector<Vector3>& corners) const {
  corners.clear();
  NavPolyRef startRef = 0;
  NavPolyRef endRef = 0;
  Vector3 start;
  Vector3 end;
  if (!FindNearest(from, PlacementExtents, startRef, start)) return PathStatus::Invalid;
  bool foundEnd = false;
  for (float e : DestinationSearch) {
    if ((foundEnd = FindNearest(to, Vector3(e, std::max(e, 4.0f), e), endRef, end))) break;
  }
  if (!foundEnd) return PathStatus::Invalid;
  dtPolyRef path[MaxPath];
  int pathCount = 0;
  const dtStatus status =
      query->findPath(startRef, endRef, Ptr(start), Ptr(end), filter.get(), path, &pathCount, MaxPath);
  if (dtStatusFailed(status) || pathCount == 0) return PathStatus::Invalid;
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || path[pathCount - 1] != endRef;
  if (partial) query->closestPointOnPoly(path[pathCount - 1], Ptr(to), Ptr(end), nullptr);
  float straight[MaxPath * 3];
  int straightCount = 0;
  query->findStraightPath(Ptr(start), Ptr(end), path, pathCount, straight, nullptr, nullptr, &straightCount, MaxPath);
  for (int i = 0; i < straightCount; ++i)
    corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return partial ? PathStatus::Partial : PathStatus::Complete;
}

bool NavMesh::MoveAlongSurface(NavPolyRef& poly, const Vector3& from, const Vector3& to, Vector3& result) const {
  if (!hasMesh()) return false;
  Vector3 start = from;
  if (poly != 0 && mesh->isValidPolyRef(poly)) {
    // The caller may have been moved since: the polygon must still be under it.
    bool over = false;
    Vector3 closest;
    query->closestPointOnPoly(poly, Ptr(from), Ptr(closest), &over);
    if (!over) poly = 0;
  } else {
    poly = 0;
  }
  if (poly == 0 && !FindNearest(from, PlacementExtents, poly, start)) return false;
  dtPolyRef visited[16];
  int visitedCount = 0;
  Vector3 end = to;
  end.y = start.y;
  const dtStatus status =
      query->moveAlongSurface(poly, Ptr(start), Ptr(end), filter.get(), Ptr(result), visited, &visitedCount, 16);
  if (dtStatusFailed(status) || visitedCount == 0) return false;
  poly = visited[visitedCount - 1];
  float h = result.y;
  if (dtStatusSucceed(query->getPolyHeight(poly, Ptr(result), &h))) {
    result.y = h;
  } else {
    Vector3 closest;
    query->closestPointOnPoly(poly, Ptr(result), Ptr(closest), nullptr);
    result = closest;
  }
  return true;
}

void NavMesh::Register(NavMeshAgent& agent) {
  if (agent.registryIndex >= 0) return;
  agent.registryIndex = static_cast<int>(agents.size());
  agents.push_back(&agent);
  Place(agent);
}

void NavMesh::Unregister(NavMeshAgent& agent) {
  if (agent.registryIndex < 0) return;
  Unplace(agent);
  const size_t index = static_cast<size_t>(agent.registryIndex);
  agents[index] = agents.back();
  agents[index]->registryIndex = static_cast<int>(index);
  agents.pop_back();
  agent.registryIndex = -1;
}

namespace {

// Looking past the next corner for a shortcut costs a ray cast; walkers take
// turns at it, one frame in this many, and those standing still skip it.
constexpr int NavMeshShortcutStride = 4;

// A walker in a crowd works out its way round the others one step in this
// many, in turns; between, it keeps the velocity it chose (the crowd then
// neither samples nor accelerates it). At 60 steps a second a choice held for
// one step cannot be seen; it halves the costliest part of the crowd step.
constexpr uint32_t NavMeshAvoidanceStride = 2;

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float speedLimit, bool givesWay, bool looksForShortcut,
                            bool fine, bool seen = true) {
  dtCrowdAgentParams p{};
  p.radius = a.radius();
  p.height = a.height();
  p.maxAcceleration = a.acceleration();
  p.maxSpeed = speedLimit;
  // Out of view, only those close by (as close as count for the fine avoidance) are looked for.
  p.collisionQueryRange = a.radius() * (seen ? 8.0f : NavMeshNearRadii);
  p.pathOptimizationRange = a.radius() * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
  if (looksForShortcut) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
  if (givesWay) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = fine ? 0 : NavMeshCoarseAvoidance;
  p.queryFilterType = 0;
  return p;
}

}  // namespace

void NavMesh::Place(NavMeshAgent& agent) {
  if (agent.crowdIndex >= 0 || !hasMesh()) return;
  Transform& t = agent.transform();
  NavPolyRef ref = 0;
  Vector3 nearest;
  const Vector3 extents = glm::max(PlacementExtents, Vector3(agent.radius() * 2.0f));
  if (!FindNearest(t.position(), extents, ref, nearest)) return;
  if (placedCount >= capacity || agent.radius() > maxRadius) {
    // Grow the crowd: every placed agent moves over to a larger one.
    std::vector<NavMeshAgent*> placed;
    for (NavMeshAgent* a : agents) {
      if (a->crowdIndex >= 0) placed.push_back(a);
    }
    for (NavMeshAgent* a : placed) Unplace(*a);
    CreateCrowd(std::max(capacity * 2, static_cast<int>(placed.size()) + 1), std::max(maxRadius, agent.radius()));
    for (NavMeshAgent* a : placed) Place(*a);
  }
  const dtCrowdAgentParams params = ParamsOf(agent, agent.speed(), true, true, true);
  const int index = crowdSim->addAgent(Ptr(nearest), &params);
  if (index < 0) return;
  agent.crowdIndex = index;
  byCrowdIndex[static_cast<size_t>(index)] = &agent;
  ++placedCount;
  dtVcopy(crowdSim->getEditableAgent(index)->vel, Ptr(agent.keptVelocity));
  t.SetPosition(nearest);
  agent.placedPosition = t.position();
  agent.planned = false;
  if (agent.hasDestination) Plan(agent);
}

void NavMesh::Unplace(NavMeshAgent& agent) {
  if (agent.crowdIndex < 0) return;
  const dtCrowdAgent* ag = crowdSim->getAgent(agent.crowdIndex);
  agent.keptVelocity = {ag->vel[0], ag->vel[1], ag->vel[2]};
  crowdSim->removeAgent(agent.crowdIndex);
  byCrowdIndex[static_cast<size_t>(agent.crowdIndex)] = nullptr;
  agent.crowdIndex = -1;
  agent.planned = false;
  --placedCount;
}

bool NavMesh::Plan(NavMeshAgent& agent) {
  if (agent.crowdIndex < 0) return false;
  agent.planned = true;
  agent.planFailed = false;
  const Vector3& target = agent.requestedDestination;
  for (float e : DestinationSearch) {
    NavPolyRef ref = 0;
    Vector3 nearest;
    if (FindNearest(target, Vector3(e, std::max(e, 4.0f), e), ref, nearest)) {
      crowdSim->requestMoveTarget(agent.crowdIndex, ref, Ptr(nearest));
      return true;
    }
  }
  agent.planFailed = true;
  crowdSim->resetMoveTarget(agent.crowdIndex);
  return false;
}

void NavMesh::PrepareAgent(NavMeshAgent& agent, bool seen) {
  if (agent.crowdIndex < 0) {
    Place(agent);
    if (agent.crowdIndex < 0) return;
  } else if (glm::length(agent.transform().position() - agent.placedPosition) > 1e-3f) {
    // Moved from outside: carry on from the new spot towards the same destination.
    Unplace(agent);
    agent.keptVelocity = Vector3(0.0f);
    Place(agent);
    if (agent.crowdIndex < 0) return;
  }
  if (agent.radius() > maxRadius) {
    Unplace(agent);
    Place(agent);  // grows the crowd for the larger radius
    if (agent.crowdIndex < 0) return;
  }
  const dtCrowdAgent* ag = crowdSim->getAgent(agent.crowdIndex);

  // Brake so the agent halts within its stopping distance of the path's end.
  // The crowd slows agents down over the last two radii by itself, which makes
  // them crawl towards the point; that slowdown is cancelled here, and the
  // last stretch is walked straight, without giving way, so arrivals are crisp.
  float speedLimit = agent.stopped ? 0.0f : agent.speed();
  bool finalApproach = false;
  // Within twice its braking distance of the end (and a margin) an agent is
  // steered every step, so a held velocity never delays its braking.
  bool nearEnd = false;
  if (speedLimit > 0.0f && agent.hasPath() && ag->ncorners > 0 &&
      (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
    const float slack = agent.PathDistance() - agent.stoppingDistance();
    nearEnd = slack <= speedLimit * speedLimit / std::max(agent.acceleration(), 1e-3f) + 2.0f * agent.radius();
    const bool holding = agent.remainingDistance() <= agent.stoppingDistance();
    const float target =
        holding || slack <= 0.0f ? 0.0f : std::min(speedLimit, std::sqrt(2.0f * agent.acceleration() * slack));
    const float slowDown = 2.0f * agent.radius();
    const float toEnd = dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
    finalApproach = toEnd < slowDown || holding;
    speedLimit = toEnd < slowDown ? target * slowDown / std::max(toEnd, slowDown / 16.0f) : target;
  }

  // An agent that outranks every neighbour stops giving way to them. One
  // that is to stand still this step has no way to choose: the crowd's own
  // speed for it (the limit set now, or with no target the last one) is zero,
  // every velocity it would sample is zero, and so is the one it would take.
  const float crowdSpeed = ag->targetState == DT_CROWDAGENT_TARGET_NONE ? ag->desiredSpeed : speedLimit;
  bool givesWay = !finalApproach && crowdSpeed > 0.0f;
  if (givesWay && ag->nneis > 0) {
    givesWay = false;
    for (int k = 0; k < ag->nneis; ++k) {
      const NavMeshAgent* other = byCrowdIndex[static_cast<size_t>(ag->neis[k].idx)];
      if (other == nullptr || other->avoidancePriority() <= agent.avoidancePriority()) {
        givesWay = true;
        break;
      }
    }
  }
  const bool looksForShortcut =
      speedLimit > 0.0f && (crowdStepCount + static_cast<uint32_t>(agent.crowdIndex)) % NavMeshShortcutStride == 0;
  // The nearest neighbour of the last step (the crowd keeps them by squared distance).
  const float near = NavMeshNearRadii * agent.radius();
  const bool fine = seen && ag->nneis > 0 && ag->neis[0].dist < near * near;
  dtCrowdAgentParams params = ParamsOf(agent, speedLimit, givesWay, looksForShortcut, fine, seen);
  // Holding is only for a walker on its way that gives way at an unchanged
  // speed limit, short of the end of its path: one that brakes, arrives, has
  // walked past its end or stands still is steered every step.
  const bool holds = givesWay && !nearEnd && agent.hasPath() && ag->ncorners > 0 &&
                     ag->state == DT_CROWDAGENT_STATE_WALKING &&
                     ag->params.maxSpeed == speedLimit &&
                     (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0 &&
                     (crowdStepCount + static_cast<uint32_t>(agent.crowdIndex)) % NavMeshAvoidanceStride != 0;
  if (holds) {
    params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    params.maxAcceleration = 0.0f;
  }
  crowdSim->updateAgentParameters(agent.crowdIndex, &params);
  avoidingAgents += givesWay && !holds && ag->state == DT_CROWDAGENT_STATE_WALKING ? 1 : 0;
}

void NavMesh::FinishAgent(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent* ag = crowdSim->getAgent(agent.crowdIndex);
  Transform& t = agent.transform();
  t.SetPosition({ag->npos[0], ag->npos[1], ag->npos[2]});
  agent.placedPosition = t.position();
  // Turn while walking; not while braking or being jostled at rest, so a turn
  // made by others on arrival is left alone.
  const float wanted = ag->nvel[0] * ag->nvel[0] + ag->nvel[2] * ag->nvel[2];
  if (agent.updateRotation() && agent.angularSpeed() > 0.0f && wanted > 0.0025f) {
    const Vector3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    if (glm::dot(flat, flat) > 1e-4f) {
      t.SetRotation(math::RotateTowards(t.rotation(), math::LookRotation(flat), agent.angularSpeed() * dt));
    }
  }
}

void NavMesh::UpdateCrowd(float dt) {
  if (dt <= 0.0f || agents.empty()) return;
  // What the main camera shows, drawn or not, so a headless run steers as a
  // window would; without a camera every agent counts as seen.
  const Camera* camera = Camera::main();
  const Frustum view = camera != nullptr ? camera->GetFrustum() : Frustum();
  seenAgents = 0;
  avoidingAgents = 0;
  for (size_t i = 0; i < agents.size(); ++i) {
    NavMeshAgent& agent = *agents[i];
    const bool seen =
        camera == nullptr ||
        view.Intersects(BoundingSphere{agent.transform().position(), agent.radius() + NavMeshSeenMargin});
    seenAgents += seen ? 1 : 0;
    PrepareAgent(agent, seen);
  }
  if (placedCount == 0) return;
  crowdSim->update(dt, nullptr);
  ++crowdStepCount;
  for (NavMeshAgent* a : agents) {
    if (a->crowdIndex >= 0) FinishAgent(*a, dt);
  }
}

}  // namespace platform
