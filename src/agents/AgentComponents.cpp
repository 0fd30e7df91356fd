/*
 * Fills a component registry with the character classes, pairing each type with the string that
 * stands for it in data. The type is a template argument and the string is plain text, so the
 * compiler can't tell when the two no longer match.
 */
#include "agents/AgentComponents.h"

#include "agents/CharacterAccessoriesController.h"
#include "agents/CharacterAnimationController.h"
#include "agents/CharacterModel.h"
#include "agents/RandomSkin.h"
#include "agents/ThoughtBubbleController.h"
#include "agents/visitor/VisitorController.h"
#include "agents/animal/AnimalController.h"
#include "agents/staff/security/SecurityStaffController.h"
#include "agents/thief/AnimalThiefController.h"
#include "agents/thief/MoneyThiefController.h"
#include "agents/staff/cleanpoo/CleanPooStaffController.h"
#include "agents/staff/feed/FeedStaffController.h"
#include "agents/staff/cashier/CashierStaffController.h"
#include "agents/staff/fisher/FisherStaffController.h"

// Has to run before data naming these components is read. The strings leave out the namespaces, so
// a class can move between namespaces without touching any file, but two classes with the same
// short name would need different strings. Changing a string breaks the files that still hold the
// old one.
void RegisterAgentComponents(platform::ComponentRegistry& registry) {
  registry.Register<Tamberlin::CharacterModel>("CharacterModel");
  registry.Register<Tamberlin::CharacterAnimationController>("CharacterAnimationController");
  registry.Register<Tamberlin::ThoughtBubbleController>("ThoughtBubbleController");
  registry.Register<Tamberlin::Visitor::VisitorController>("VisitorController");
  registry.Register<Tamberlin::RandomSkin>("RandomSkin");
  registry.Register<Tamberlin::CharacterAccessoriesController>("CharacterAccessoriesController");
  registry.Register<Tamberlin::Animal::AnimalController>("AnimalController");
  registry.Register<Tamberlin::MoneyThiefController>("MoneyThiefController");
  registry.Register<Tamberlin::AnimalThiefController>("AnimalThiefController");
  registry.Register<Tamberlin::Staff::Security::SecurityStaffController>("SecurityStaffController");
  registry.Register<Tamberlin::Staff::Feed::FeedStaffController>("FeedStaffController");
  registry.Register<Tamberlin::Staff::CleanPoo::CleanPooStaffController>("CleanPooStaffController");
  registry.Register<Tamberlin::Staff::Cashier::CashierStaffController>("CashierStaffController");
  registry.Register<Tamberlin::Staff::Fisher::FisherStaffController>("FisherStaffController");
}
