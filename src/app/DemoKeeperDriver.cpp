#include "app/DemoKeeperDriver.h"

#include <SDL.h>
#include <cmath>

#include "agents/CharacterAnimationController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

void DemoKeeperDriver::Start() {
  animation =
      platform::Ref<Tamberlin::CharacterAnimationController>(GetComponent<Tamberlin::CharacterAnimationController>());
  SetCarrying(true);
}

platform::Vector2 DemoKeeperDriver::ReadKeys() {
  // Until the input module lands, the keyboard is read straight from SDL.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  platform::Vector2 axes(0.0f);
  if (keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT]) axes.x -= 1.0f;
  if (keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]) axes.x += 1.0f;
  if (keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]) axes.y -= 1.0f;
  if (keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP]) axes.y += 1.0f;
  const bool space = keys[SDL_SCANCODE_SPACE] != 0;
  if (space && !spaceWasDown) SetCarrying(!carrying);
  spaceWasDown = space;
  return axes;
}

platform::Vector3 DemoKeeperDriver::AutopilotDirection() {
  // A slow ellipse through the middle of the corner.
  autopilotAngle += platform::Time::deltaTime() * 0.35f;
  const platform::Vector3 goal(2.6f * std::cos(autopilotAngle), 0.0f, -1.2f + 2.2f * std::sin(autopilotAngle));
  platform::Vector3 to = goal - transform().position();
  to.y = 0.0f;
  return glm::length(to) > 0.05f ? glm::normalize(to) : platform::Vector3(0.0f);
}

void DemoKeeperDriver::SetCarrying(bool value) {
  carrying = value;
  if (auto* a = animation.Get()) a->SetCarryState(value);
  if (platform::GameObject* stack = carriedStack.Get()) stack->SetActive(value);
}

void DemoKeeperDriver::Update() {
  const platform::Vector2 axes = ReadKeys();
  if (glm::length(axes) > 0.0f) steeredByKeys = true;

  platform::Vector3 direction(0.0f);
  if (steeredByKeys) {
    // Screen-relative: "up" walks away from the camera across the ground.
    platform::Vector3 forward(0.0f, 0.0f, 1.0f);
    platform::Vector3 right(1.0f, 0.0f, 0.0f);
    if (const platform::Camera* camera = platform::Camera::main()) {
      forward = camera->transform().forward();
      forward.y = 0.0f;
      if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
      right = platform::Vector3(forward.z, 0.0f, -forward.x);
    }
    direction = forward * axes.y + right * axes.x;
    if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);
  } else {
    direction = AutopilotDirection() * 0.8f;
  }

  auto* a = animation.Get();
  const float amount = glm::length(direction);
  if (amount < 0.05f) {
    if (a != nullptr) a->SetWalking(false);
    return;
  }
  platform::Vector3 p = transform().position() + direction * speed * platform::Time::deltaTime();
  p.x = std::clamp(p.x, areaMin.x, areaMax.x);
  p.z = std::clamp(p.z, areaMin.y, areaMax.y);
  transform().SetPosition(p);
  const platform::Quaternion facing = platform::math::LookRotation(direction);
  transform().SetRotation(
      platform::math::RotateTowards(transform().rotation(), facing, 720.0f * platform::Time::deltaTime()));
  if (a != nullptr) {
    a->SetWalking(true);
    a->SetWalkSpeed(0.6f + 0.6f * amount);
  }
}
