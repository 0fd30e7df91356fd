/*
 * Feeds scripted input into the same Input and UiSystem that real presses use. Update counts
 * frames, clicks the HUD button at two of them, then presses a simulated pointer and moves it
 * round a circle. A real press or direction key sets retired, after which Update does nothing
 * more.
 */
#include "app/DemoFinger.h"

#include <cmath>

#include "app/DemoHud.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr int TapFrames[] = {4, 12};
constexpr int PressFrame = 18;
}  // namespace

// The two simulated pointer ids are skipped, or the script's own presses would count as the user's
// and end it.
bool DemoFinger::UserTookOver() const {
  const platform::Input* input = platform::Input::Current();
  if (input == nullptr) return false;
  for (const auto& p : input->Pointers()) {
    if (p.id != PointerId && p.id != platform::ui::UiSystem::AutomationPointerId && p.pressedThisFrame) return true;
  }
  return glm::length(input->KeyboardDirection()) > 0.0f;
}

// Lifts the simulated pointer so it is not left pressed. Update calls this too on a takeover;
// clearing holding makes a second call harmless.
void DemoFinger::OnDisable() {
  if (!holding) return;
  holding = false;
  if (platform::Input* input = platform::Input::Current()) input->SimulatePointerUp(PointerId, {0.0f, 0.0f});
}

void DemoFinger::Update() {
  if (retired) return;
  platform::Input* input = platform::Input::Current();
  platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
  if (input == nullptr || ui == nullptr) return;
  if (UserTookOver()) {
    retired = true;
    OnDisable();
    return;
  }
  ++frame;
  for (int tap : TapFrames) {
    if (frame == tap) ui->TryClick(DemoHud::ClickButtonName);
  }
  const platform::Vector2 screen = ui->ScreenSize();
  const platform::Vector2 centre{screen.x * 0.5f, screen.y * 0.32f};
  // The press lands on the centre of the circle, and the moves from this same frame on sit 6% of
  // the screen height away from it, which gives a steady deflection.
  if (frame == PressFrame) {
    input->SimulatePointerDown(PointerId, centre);
    holding = true;
  }
  if (!holding) return;
  // A slow turn: the keeper walks a wide circle.
  angle += 0.8f * platform::Time::deltaTime();
  const float reach = screen.y * 0.06f;
  input->SimulatePointerMove(PointerId, centre + reach * platform::Vector2{std::cos(angle), std::sin(angle)});
}
