#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace platform {
namespace {

// One tile covers the whole world, so a rebuilt zone of any size fits the same
// dtNavMesh and the crowd keeps working on it.
constexpr float kWorldHalfSize = 8192.0f;
constexpr int kMaxPolys = 1 << 16;  // leaves 16 salt bits in a 32-bit poly ref
constexpr int kQueryNodes = 4096;
constexpr int kMaxPath = 256;
constexpr int kInitialCapacity = 64;
constexpr float kInitialMaxRadius = 1.0f;
// Where to look for the mesh under an agent, and around a destination (widening).
const Vector3 kPlacementExtents(2.0f, 4.0f, 2.0f);
constexpr float kDestinationSearch[] = {2.0f, 8.0f, 32.0f, 128.0f};

const float* Ptr(const Vector3& v) { return &v.x; }
float* Ptr(Vector3& v) { return &v.x; }

}  // namespace

void NavMesh::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }
void NavMesh::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh(Engine& owner) : engine(owner), filter(std::make_unique<dtQueryFilter>()) {
  mesh.reset(dtAllocNavMesh());
  dtNavMeshParams params{};
  params.orig[0] = -kWorldHalfSize;
  params.orig[1] = 0.0f;
  params.orig[2] = -kWorldHalfSize;
  params.tileWidth = 2.0f * kWorldHalfSize;
  params.tileHeight = 2.0f * kWorldHalfSize;
  params.maxTiles = 1;
  params.maxPolys = kMaxPolys;
  if (dtStatusFailed(mesh->init(&params))) Log::Error("navigation mesh could not be initialised");
  query.reset(dtAllocNavMeshQuery());
  if (dtStatusFailed(query->init(mesh.get(), kQueryNodes))) Log::Error("navigation query could not be initialised");
  CreateCrowd(kInitialCapacity, kInitialMaxRadius);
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
  avoidance.adaptiveDepth = 3;
  crowdSim->setObstacleAvoidanceParams(0, &avoidance);
  capacity = newCapacity;
  maxRadius = newMaxRadius;
  byCrowdIndex.assign(static_cast<size_t>(capacity), nullptr);
}

int NavMesh::polygonCount() const {
  if (!hasMesh()) return 0;
  const dtNavMesh* m = mesh.get();
  const dtMeshTile* tile = m->getTile(0);
  return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
}

bool NavMesh::ReplaceMesh(std::vector<unsigned char> data) {
  for (NavMeshAgent* a : agents) Unplace(*a);
  if (const dtTileRef old = mesh->getTileRefAt(0, 0, 0); old != 0) mesh->removeTile(old, nullptr, nullptr);
  tileData = std::move(data);
  ++meshVersion;
  meshBounds = {};
  bool ok = true;
  if (!tileData.empty()) {
    dtTileRef added = 0;
    const dtStatus status = mesh->addTile(tileData.data(), static_cast<int>(tileData.size()), 0, 0, &added);
    if (dtStatusFailed(status)) {
      Log::Error("navigation mesh data was refused");
      tileData.clear();
      ok = false;
    } else {
      const dtMeshHeader* header = mesh->getTileByRef(added)->header;
      meshBounds = {{header->bmin[0], header->bmin[1], header->bmin[2]},
                    {header->bmax[0], header->bmax[1], header->bmax[2]}};
    }
  }
  for (NavMeshAgent* a : agents) Place(*a);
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
  if (!FindNearest(from, kPlacementExtents, startRef, start)) return PathStatus::Invalid;
  bool foundEnd = false;
  for (float e : kDestinationSearch) {
    if ((foundEnd = FindNearest(to, Vector3(e, std::max(e, 4.0f), e), endRef, end))) break;
  }
  if (!foundEnd) return PathStatus::Invalid;
  dtPolyRef path[kMaxPath];
  int pathCount = 0;
  const dtStatus status =
      query->findPath(startRef, endRef, Ptr(start), Ptr(end), filter.get(), path, &pathCount, kMaxPath);
  if (dtStatusFailed(status) || pathCount == 0) return PathStatus::Invalid;
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || path[pathCount - 1] != endRef;
  if (partial) query->closestPointOnPoly(path[pathCount - 1], Ptr(to), Ptr(end), nullptr);
  float straight[kMaxPath * 3];
  int straightCount = 0;
  query->findStraightPath(Ptr(start), Ptr(end), path, pathCount, straight, nullptr, nullptr, &straightCount, kMaxPath);
  for (int i = 0; i < straightCount; ++i)
    corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return partial ? PathStatus::Partial : PathStatus::Complete;
}

bool NavMesh::MoveAlongSurface(NavPolyRef& poly, const Vector3& from, const Vector3& to, Vector3& result) const {
  if (!hasMesh()) return false;
  Vector3 start = from;
  if (poly == 0 || !mesh->isValidPolyRef(poly)) {
    if (!FindNearest(from, kPlacementExtents, poly, start)) return false;
  }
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

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float speedLimit, bool givesWay) {
  dtCrowdAgentParams p{};
  p.radius = a.radius();
  p.height = a.height();
  p.maxAcceleration = a.acceleration();
  p.maxSpeed = speedLimit;
  p.collisionQueryRange = a.radius() * 12.0f;
  p.pathOptimizationRange = a.radius() * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (givesWay) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

}  // namespace

void NavMesh::Place(NavMeshAgent& agent) {
  if (agent.crowdIndex >= 0 || !hasMesh()) return;
  Transform& t = agent.transform();
  NavPolyRef ref = 0;
  Vector3 nearest;
  const Vector3 extents = glm::max(kPlacementExtents, Vector3(agent.radius() * 2.0f));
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
  const dtCrowdAgentParams params = ParamsOf(agent, agent.speed(), true);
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
  for (float e : kDestinationSearch) {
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

void NavMesh::PrepareAgent(NavMeshAgent& agent) {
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
  if (speedLimit > 0.0f && agent.hasPath() && ag->ncorners > 0 &&
      (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
    const float slack = agent.PathDistance() - agent.stoppingDistance();
    const bool holding = agent.remainingDistance() <= agent.stoppingDistance();
    const float target =
        holding || slack <= 0.0f ? 0.0f : std::min(speedLimit, std::sqrt(2.0f * agent.acceleration() * slack));
    const float slowDown = 2.0f * agent.radius();
    const float toEnd = dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
    finalApproach = toEnd < slowDown || holding;
    speedLimit = toEnd < slowDown ? target * slowDown / std::max(toEnd, slowDown / 16.0f) : target;
  }

  // An agent that outranks every neighbour stops giving way to them.
  bool givesWay = !finalApproach;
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
  const dtCrowdAgentParams params = ParamsOf(agent, speedLimit, givesWay);
  crowdSim->updateAgentParameters(agent.crowdIndex, &params);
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
  for (size_t i = 0; i < agents.size(); ++i) PrepareAgent(*agents[i]);
  if (placedCount == 0) return;
  crowdSim->update(dt, nullptr);
  for (NavMeshAgent* a : agents) {
    if (a->crowdIndex >= 0) FinishAgent(*a, dt);
  }
}

}  // namespace platform
