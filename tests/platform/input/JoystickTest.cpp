/*
 * Drives the on-screen stick with simulated fingers and checks its direction and the movement axes
 * of Input that it feeds. A press places the stick and captures the finger, drags steer by their
 * offset from the press point, and lifting, releasing or disabling brings the axes back to zero.
 * Press, Drag and Lift step the engine after queueing their pointer event, so its effect is there
 * when they return.
 */
#include "platform/input/Joystick.h"

#include <vector>

#include "platform/input/Input.h"
#include "support/HeadlessEngine.h"

using platform::GameObject;
using platform::Input;
using platform::Joystick;
using platform::Key;
using platform::PointerEvent;
using platform::PointerHandler;
using platform::Ref;
using platform::Vector2;

namespace {

// Stands in for the UI: takes every press it is offered.
struct TakesEverything : PointerHandler {
  bool OnPointerDown(const PointerEvent&) override { return true; }
};

class JoystickTest : public testing_support::HeadlessEngine {
 protected:
  // object must stay declared before stick: members are initialised in the order of declaration,
  // and stick is made from object. With a radius of 60, a drag of 60 is full deflection.
  JoystickTest() : object(Create("joystick")), stick(object.AddComponent<Joystick>()) { stick.SetRadius(60.0f); }

  void Press(const Vector2& p, int id = 1) {
    input.SimulatePointerDown(id, p);
    Step();
  }
  void Drag(const Vector2& p, int id = 1) {
    input.SimulatePointerMove(id, p);
    Step();
  }
  void Lift(const Vector2& p, int id = 1) {
    input.SimulatePointerUp(id, p);
    Step();
  }
  // GetAxis eases keys in, but the stick's value has to arrive in full after one step.
  Vector2 Axes() const { return {input.GetAxis("Horizontal"), input.GetAxis("Vertical")}; }

  Input& input = engine->GetModule<Input>();
  GameObject& object;
  Joystick& stick;
};

void ExpectNearStick(const Vector2& actual, const Vector2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

}  // namespace

TEST_F(JoystickTest, DragFromThePressPointSteersTheAxes) {
  struct Case {
    Vector2 to;
    Vector2 axes;
  };
  const float d = 0.70710678f;
  // Offsets are divided by the radius and limited to length 1: (130, 130) is 30 / 60 = 0.5 each
  // way, while (160, 160) would be (1, 1) and is cut to d each way.
  const std::vector<Case> cases = {
      {{160, 100}, {1, 0}}, {{100, 40}, {0, -1}}, {{130, 130}, {0.5f, 0.5f}}, {{400, 100}, {1, 0}},
      {{160, 160}, {d, d}}, {{100, 100}, {0, 0}}, {{85, 100}, {-0.25f, 0}},
  };
  for (const Case& c : cases) {
    Press({100, 100});
    EXPECT_TRUE(stick.IsHeld());
    EXPECT_EQ(stick.Origin(), Vector2(100, 100)) << "the stick floats to the press point";
    Drag(c.to);
    ExpectNearStick(stick.Direction(), c.axes);
    ExpectNearStick(Axes(), c.axes);
    Lift(c.to);
    EXPECT_FALSE(stick.IsHeld());
    ExpectNearStick(Axes(), {0, 0});
  }
}

TEST_F(JoystickTest, KnobFollowsTheFingerUpToTheRadius) {
  Press({200, 300});
  Drag({200, 330});
  ExpectNearStick(stick.HandlePosition(), {200, 330});
  Drag({200, 500});
  ExpectNearStick(stick.HandlePosition(), {200, 360});
}

TEST_F(JoystickTest, DisablingReleasesAndTheOldFingerNoLongerSteers) {
  Press({100, 100});
  Drag({160, 100});
  // Takes effect at once, with no step in between. The capture goes too, so switching the object
  // on again does not hand the old finger back.
  object.SetActive(false);
  EXPECT_FALSE(stick.IsHeld());
  ExpectNearStick(Axes(), {0, 0});
  Drag({100, 160});
  ExpectNearStick(Axes(), {0, 0});  // inactive: no steering
  object.SetActive(true);
  Drag({100, 40});
  ExpectNearStick(Axes(), {0, 0});  // the finger held before does not steer again
  Lift({100, 40});
  Press({50, 50});
  Drag({50, 110});
  ExpectNearStick(Axes(), {0, 1});  // a new press steers again
}

TEST_F(JoystickTest, DisablingTheComponentReleasesToo) {
  Press({100, 100});
  Drag({100, 160});
  stick.SetEnabled(false);
  ExpectNearStick(Axes(), {0, 0});
  Drag({160, 100});
  ExpectNearStick(stick.Direction(), {0, 0});
}

TEST_F(JoystickTest, ReleaseStopsUntilTheNextPress) {
  Press({100, 100});
  Drag({160, 100});
  stick.Release();
  ExpectNearStick(Axes(), {0, 0});
  EXPECT_FALSE(input.IsCapturing(stick));
  Drag({40, 100});
  ExpectNearStick(Axes(), {0, 0});
  Lift({40, 100});
  Press({100, 100});
  Drag({40, 100});
  ExpectNearStick(Axes(), {-1, 0});
}

TEST_F(JoystickTest, PressTakenByTheUiDoesNotPlaceTheStick) {
  TakesEverything ui;
  input.AddPointerHandler(ui, Input::UiPriority);
  Press({100, 100});
  Drag({160, 100});
  EXPECT_FALSE(stick.IsHeld());
  ExpectNearStick(Axes(), {0, 0});
  // ui is a local and is gone before the engine, so Input must not keep it.
  input.RemovePointerHandler(ui);
}

TEST_F(JoystickTest, SecondFingerDoesNotMoveTheStick) {
  Press({100, 100}, 1);
  Press({300, 300}, 2);
  Drag({400, 300}, 2);
  EXPECT_EQ(stick.Origin(), Vector2(100, 100));
  ExpectNearStick(Axes(), {0, 0});
  Drag({100, 40}, 1);
  ExpectNearStick(Axes(), {0, -1});
}

TEST_F(JoystickTest, PressesOutsideTheActiveAreaAreIgnored) {
  stick.SetActiveArea({0, 0}, {540, 800});
  Press({100, 900});
  EXPECT_FALSE(stick.IsHeld());
  Lift({100, 900});
  Press({100, 700});
  EXPECT_TRUE(stick.IsHeld());
}

TEST_F(JoystickTest, DeadZoneReadsSmallDeflectionsAsRest) {
  stick.SetDeadZone(0.2f);
  Press({100, 100});
  // 6 / 60 = 0.1 is under the dead zone. Further out, 30 / 60 reads as the full 0.5, so the range
  // beyond the zone is not rescaled.
  Drag({106, 100});
  ExpectNearStick(stick.Direction(), {0, 0});
  Drag({130, 100});
  ExpectNearStick(stick.Direction(), {0.5f, 0});
}

TEST_F(JoystickTest, KeysAndStickShareTheAxesWithinLengthOne) {
  Press({100, 100});
  Drag({160, 100});
  // Stick (1, 0) and key (0, 1) add up to (1, 1), which is cut back to length 1.
  input.SimulateKeyDown(Key::W);
  Step();
  const float d = 0.70710678f;
  ExpectNearStick({input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")}, {d, d});
}

TEST_F(JoystickTest, DestroyedWhileHeldLeavesInputSafe) {
  Press({100, 100});
  Ref<Joystick> ref(stick);
  // Once the step has carried this out, stick and object dangle and must not be used; ref can
  // still be asked because it turns empty.
  platform::Destroy(object);
  Step();
  EXPECT_FALSE(ref);
  Drag({160, 100});
  Lift({160, 100});
  ExpectNearStick(Axes(), {0, 0});
}
