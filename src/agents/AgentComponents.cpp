#include "agents/AgentComponents.h"

#include "agents/CharacterAnimationController.h"
#include "agents/CharacterModel.h"
#include "agents/ThoughtBubbleController.h"
#include "agents/animal/AnimalController.h"

void RegisterAgentComponents(platform::ComponentRegistry& registry) {
  registry.Register<Tamberlin::CharacterModel>("CharacterModel");
  registry.Register<Tamberlin::CharacterAnimationController>("CharacterAnimationController");
  registry.Register<Tamberlin::ThoughtBubbleController>("ThoughtBubbleController");
  registry.Register<Tamberlin::Animal::AnimalController>("AnimalController");
}
