#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace testing_support {

// A headless engine stepped at a fixed 1/60 s, with the play-test helpers.
class HeadlessEngine : public ::testing::Test {
 protected:
  HeadlessEngine() : engine(std::make_unique<platform::Engine>()) {}

  platform::GameObject& Create(std::string name = "GameObject", platform::Transform* parent = nullptr) {
    return platform::GameObject::Create(std::move(name), parent);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step();
  }
  // Steps until `seconds` of game time have passed (whole frames).
  void Advance(float seconds);
  // Steps until `predicate` holds; false if it did not within `maxFrames`.
  bool StepUntil(int maxFrames, const std::function<bool()>& predicate);

  std::unique_ptr<platform::Engine> engine;
};

}  // namespace testing_support
