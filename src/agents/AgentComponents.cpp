#include "agents/AgentComponents.h"

#include "agents/CharacterAnimationController.h"
#include "agents/CharacterModel.h"

void RegisterAgentComponents(platform::ComponentRegistry& registry) {
  registry.Register<Tamberlin::CharacterModel>("CharacterModel");
  registry.Register<Tamberlin::CharacterAnimationController>("CharacterAnimationController");
}
