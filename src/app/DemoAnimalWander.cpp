/*
 * Runs a small state machine on the frame clock. While walking, Update moves and turns the object
 * towards goal; while eating or resting it runs down timer. Either ending calls PickNext, which
 * draws the next activity and passes it to the animator.
 */
#include "app/DemoAnimalWander.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void DemoAnimalWander::Start() {
  animator = platform::Ref<platform::Animator>(GetComponent<platform::Animator>());
  goal = transform().position();
}

float DemoAnimalWander::Roll(float min, float max) { return std::uniform_real_distribution<float>(min, max)(random); }

// A walk is never followed by another walk: coming from Walking, a roll of 0.3 falls through to
// Eating. From the other states the odds are 60% walk, 25% eat, 15% rest; from Walking, 85% eat
// and 15% rest.
void DemoAnimalWander::PickNext() {
  platform::Animator* a = animator.Get();
  const float r = Roll(0.0f, 1.0f);
  if (doing != Doing::Walking && r < 0.6f) {
    doing = Doing::Walking;
    goal = platform::Vector3(Roll(areaMin.x, areaMax.x), 0.0f, Roll(areaMin.y, areaMax.y));
  } else if (r < 0.85f) {
    doing = Doing::Eating;
    timer = Roll(2.0f, 3.5f);
  } else {
    doing = Doing::Resting;
    timer = Roll(1.0f, 2.0f);
    if (a != nullptr) a->SetTrigger("Happy");
  }
  if (a != nullptr) {
    a->SetBool("Walking", doing == Doing::Walking);
    a->SetBool("Eating", doing == Doing::Eating);
  }
}

void DemoAnimalWander::Update() {
  const float dt = platform::Time::deltaTime();
  if (doing == Doing::Walking) {
    platform::Vector3 to = goal - transform().position();
    to.y = 0.0f;
    // Leaving here also keeps a zero-length vector away from normalize below.
    if (glm::length(to) < 0.1f) {
      PickNext();
      return;
    }
    const platform::Vector3 dir = glm::normalize(to);
    // The step is capped at the distance left, so a long frame cannot overshoot the goal.
    transform().SetPosition(transform().position() + dir * std::min(speed * dt, glm::length(to)));
    transform().SetRotation(
        platform::math::RotateTowards(transform().rotation(), platform::math::LookRotation(dir), 240.0f * dt));
    return;
  }
  timer -= dt;
  if (timer <= 0.0f) PickNext();
}
