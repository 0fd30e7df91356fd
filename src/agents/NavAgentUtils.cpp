/*
 * Decides arrival from the agent's planned path and its own stopping distance.
 */
#include "agents/NavAgentUtils.h"

#include "platform/nav/NavMeshAgent.h"

bool NavAgentUtils::IsDestinationReached(const platform::NavMeshAgent& agent) {
  if (agent.pathPending()) return false;
  return agent.remainingDistance() <= agent.stoppingDistance();
}
