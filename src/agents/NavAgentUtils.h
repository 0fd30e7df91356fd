#pragma once

namespace platform {
class NavMeshAgent;
}

// The arrival test every walking character uses.
class NavAgentUtils {
 public:
  // No path still being planned, and no more than the stopping distance left.
  static bool IsDestinationReached(const platform::NavMeshAgent& agent);
};
