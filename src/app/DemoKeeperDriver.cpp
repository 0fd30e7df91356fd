/*
 * Turns the input axes into movement over the ground, clamped to a rectangle, and keeps the walk
 * animation in step with it. Start finds the animation controller and raises the carried stack;
 * each Update then handles the toggle key, builds a direction relative to the camera, and moves
 * and turns the object.
 */
#include "app/DemoKeeperDriver.h"

#include <algorithm>
#include <cmath>

#include "agents/CharacterAnimationController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void DemoKeeperDriver::Start() {
  animation =
      platform::Ref<Tamberlin::CharacterAnimationController>(GetComponent<Tamberlin::CharacterAnimationController>());
  // Comes after the lookup above because SetCarrying passes the state on to animation.
  SetCarrying(true);
}

void DemoKeeperDriver::SetCarrying(bool value) {
  carrying = value;
  if (auto* a = animation.Get()) a->SetCarryState(value);
  if (platform::GameObject* stack = carriedStack.Get()) stack->SetActive(value);
}

void DemoKeeperDriver::Update() {
  const platform::Input* input = platform::Input::Current();
  if (input == nullptr) return;
  if (input->GetKeyDown(platform::Key::Space)) SetCarrying(!carrying);
  const platform::Vector2 axes{input->GetAxis("Horizontal"), input->GetAxis("Vertical")};

  // Screen-relative: "up" walks away from the camera across the ground.
  platform::Vector3 forward(0.0f, 0.0f, 1.0f);
  platform::Vector3 right(1.0f, 0.0f, 0.0f);
  if (const platform::Camera* camera = platform::Camera::main()) {
    forward = camera->transform().forward();
    forward.y = 0.0f;
    // A camera looking straight down has almost no forward left once y is dropped, and normalising
    // that would give invalid numbers.
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    // A quarter turn on the ground: forward (0, 0, 1) gives right (1, 0, 0), matching the defaults
    // used without a camera.
    right = platform::Vector3(forward.z, 0.0f, -forward.x);
  }
  platform::Vector3 direction = forward * axes.y + right * axes.x;
  // Two full axes would give a length of 1.41 and a faster diagonal. Shorter directions are kept,
  // so a half-pushed stick walks slowly.
  if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);

  auto* a = animation.Get();
  const float amount = glm::length(direction);
  // Besides ignoring slight stick drift, this keeps a zero direction from reaching LookRotation.
  if (amount < 0.05f) {
    if (a != nullptr) a->SetWalking(false);
    return;
  }
  platform::Vector3 p = transform().position() + direction * speed * platform::Time::deltaTime();
  p.x = std::clamp(p.x, areaMin.x, areaMax.x);
  // The y of the area vectors holds a world z.
  p.z = std::clamp(p.z, areaMin.y, areaMax.y);
  transform().SetPosition(p);
  const platform::Quaternion facing = platform::math::LookRotation(direction);
  transform().SetRotation(
      platform::math::RotateTowards(transform().rotation(), facing, 720.0f * platform::Time::deltaTime()));
  if (a != nullptr) {
    a->SetWalking(true);
    // A full push plays the walk at 1.2, a half push at 0.9.
    a->SetWalkSpeed(0.6f + 0.6f * amount);
  }
}
