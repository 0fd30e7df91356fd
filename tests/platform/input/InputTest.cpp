/*
 * Feeds simulated calls or raw SDL events to the engine's Input module and reads back keys, axes
 * and pointers. What is fed in waits in a queue until the next step's input phase, so the tests
 * step between feeding and checking, and a further step shows which states last a single frame.
 * RecordingHandlers write to the fixture's one log, which lets a test compare the order of calls
 * across handlers.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "support/HeadlessEngine.h"

using platform::Input;
using platform::Key;
using platform::PointerEvent;
using platform::PointerHandler;
using platform::Vector2;

namespace {

// Records what reaches it as "down 1", "drag 1", "up 1", "cancel 1", "scroll".
class RecordingHandler : public PointerHandler {
 public:
  // Keeps a reference to the log, so the log must outlive the handler. accepts is the answer given
  // to presses and scrolls: true takes them, false passes them on to the next handler.
  RecordingHandler(std::vector<std::string>& log, std::string name, bool accepts)
      : log(log), name(std::move(name)), accepts(accepts) {}
  bool OnPointerDown(const PointerEvent& e) override {
    Add("down", e.pointerId);
    last = e;
    return accepts;
  }
  void OnPointerDrag(const PointerEvent& e) override {
    Add("drag", e.pointerId);
    last = e;
  }
  void OnPointerUp(const PointerEvent& e) override {
    Add("up", e.pointerId);
    last = e;
  }
  void OnPointerCancel(int id) override { Add("cancel", id); }
  bool OnScroll(const Vector2&, const Vector2& notches) override {
    log.push_back(name + ":scroll " + std::to_string(int(notches.y)));
    return accepts;
  }
  PointerEvent last;

 private:
  void Add(const char* what, int id) { log.push_back(name + ":" + what + " " + std::to_string(id)); }
  std::vector<std::string>& log;
  std::string name;
  bool accepts;
};

class InputTest : public testing_support::HeadlessEngine {
 protected:
  Input& input = engine->GetModule<Input>();
  std::vector<std::string> log;
};

using InputLog = std::vector<std::string>;

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

// x and y are window pixels counted from the top left. which tells a real mouse from
// SDL_TOUCH_MOUSEID, the mark on mouse events that SDL makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Unlike the mouse, SDL gives finger positions as fractions of the window, from 0 to 1.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace

TEST_F(InputTest, KeyStatesChangeAtTheNextInputPhaseAndLastOneFrame) {
  input.SimulateKeyDown(Key::W);
  EXPECT_FALSE(input.GetKey(Key::W)) << "queued until the input phase";
  Step();
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  Step();
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  input.SimulateKeyUp(Key::W);
  Step();
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  Step();
  EXPECT_FALSE(input.GetKeyUp(Key::W));
}

TEST_F(InputTest, MovementKeysGiveRawAxes) {
  struct Case {
    std::vector<Key> keys;
    Vector2 expected;
  };
  // One over the square root of two: W and D add up to (1, 1), which is scaled back to length 1 so
  // that diagonals are no faster.
  const float d = 0.70710678f;
  // Opposite keys cancel, two keys for the same direction count once, and keys without a direction
  // leave the axes at rest.
  const std::vector<Case> cases = {
      {{Key::W}, {0, 1}},         {{Key::S}, {0, -1}},         {{Key::A}, {-1, 0}},
      {{Key::D}, {1, 0}},         {{Key::Up}, {0, 1}},         {{Key::Down}, {0, -1}},
      {{Key::Left}, {-1, 0}},     {{Key::Right}, {1, 0}},      {{Key::W, Key::D}, {d, d}},
      {{Key::A, Key::D}, {0, 0}}, {{Key::W, Key::Up}, {0, 1}}, {{Key::S, Key::Left}, {-d, -d}},
      {{Key::Q, Key::E}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) input.SimulateKeyDown(k);
    Step();
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), c.expected.x, 1e-5f) << "case " << c.keys.size();
    EXPECT_NEAR(input.GetAxisRaw("Vertical"), c.expected.y, 1e-5f);
    for (Key k : c.keys) input.SimulateKeyUp(k);
    Step();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
  }
  EXPECT_EQ(input.GetAxisRaw("Jump"), 0.0f);
}

TEST_F(InputTest, GetAxisEasesKeysInAndSnapsWhenTurningRound) {
  input.SimulateKeyDown(Key::D);
  Step();
  const float first = input.GetAxis("Horizontal");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.5f);
  Step(20);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
  // Both events land in the same step. Easing on from 1 towards -1 would still read positive after
  // it; the mirror image of the first frame shows a restart from 0.
  input.SimulateKeyUp(Key::D);
  input.SimulateKeyDown(Key::A);
  Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -first) << "turning round starts from rest, not from full right";
  input.SimulateKeyUp(Key::A);
  Step(20);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, SdlKeyEventsMapByScancodeAndRepeatsAreIgnored) {
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
  Step();
  EXPECT_TRUE(input.GetKeyDown(Key::A));
  input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
  // Follows the key-up in the same queue, so if a repeat counted as a press, A would be held again
  // at the end of the step.
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, 1));
  Step();
  EXPECT_FALSE(input.GetKey(Key::A)) << "a repeat is not a new press";
}

TEST_F(InputTest, EscapeAndBackArePressedForOneFrame) {
  for (Key k : {Key::Escape, Key::Back}) {
    input.SimulateKeyDown(k);
    Step();
    EXPECT_TRUE(input.BackPressed());
    Step();
    EXPECT_FALSE(input.BackPressed()) << "still held, but pressed only once";
    input.SimulateKeyUp(k);
    Step();
  }
}

TEST_F(InputTest, MouseAndTouchEventsBecomeScreenPointers) {
  // This size scales the fingers and flips y: the mouse gets 960 - 60 = 900, finger 55 gets 0.5 *
  // 540 = 270 and (1 - 0.25) * 960 = 720.
  input.SetFallbackWindowSize({540, 960});
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 55, 0.5f, 0.25f));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 56, 0.25f, 0.5f));
  Step();
  ASSERT_NE(input.FindPointer(Input::MousePointerId), nullptr);
  EXPECT_EQ(input.FindPointer(Input::MousePointerId)->position, Vector2(100, 900)) << "y counts up from the bottom";
  ASSERT_NE(input.FindPointer(1), nullptr);
  EXPECT_EQ(input.FindPointer(1)->position, Vector2(270, 720));
  ASSERT_NE(input.FindPointer(2), nullptr);
  EXPECT_EQ(input.FindPointer(2)->position, Vector2(135, 480));
  EXPECT_TRUE(input.AnyPointerPressed());

  // The pointer stays readable in the frame of its release and is dropped by the next step before
  // the new press is handled, which frees id 1 for finger 57.
  input.HandleEvent(Finger(SDL_FINGERUP, 55, 0.5f, 0.25f));
  Step();
  EXPECT_TRUE(input.FindPointer(1)->releasedThisFrame);
  input.HandleEvent(Finger(SDL_FINGERDOWN, 57, 0.1f, 0.1f));
  Step();
  ASSERT_NE(input.FindPointer(1), nullptr) << "a new finger takes the lowest free id";
  EXPECT_EQ(input.FindPointer(1)->position, Vector2(54, 864));
  EXPECT_FALSE(input.FindPointer(2)->pressedThisFrame) << "only the new finger was pressed this frame";
}

TEST_F(InputTest, MouseCopiesOfTouchesAreIgnored) {
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  Step();
  EXPECT_TRUE(input.Pointers().empty());
}

TEST_F(InputTest, WindowMappingPlacesPointers) {
  // A window twice the screen size with the view centred in it.
  input.SetWindowToScreen([](const Vector2& p) { return Vector2{p.x / 2.0f, (1920.0f - p.y) / 2.0f}; });
  // The mapping does the flip itself: x is 200 / 2 = 100 and y is (1920 - 1920) / 2 = 0, the
  // bottom edge.
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 200, 1920));
  Step();
  EXPECT_EQ(input.FindPointer(Input::MousePointerId)->position, Vector2(100, 0));
}

TEST_F(InputTest, PressesGoToTheFirstHandlerThatTakesThemAndStayThere) {
  RecordingHandler ui(log, "ui", false);
  RecordingHandler stick(log, "stick", true);
  // Added first but asked second: the priority decides, not the order of adding.
  input.AddPointerHandler(stick, Input::JoystickPriority);
  input.AddPointerHandler(ui, Input::UiPriority);
  // All three wait in one frame's queue and are replayed in order. last then holds the up event,
  // whose delta is (30, 15) - (20, 15) = (10, 0).
  input.SimulatePointerDown(1, {10, 10});
  input.SimulatePointerMove(1, {20, 15});
  input.SimulatePointerUp(1, {30, 15});
  Step();
  EXPECT_EQ(log, (InputLog{"ui:down 1", "stick:down 1", "stick:drag 1", "stick:up 1"}));
  EXPECT_EQ(stick.last.pressPosition, Vector2(10, 10));
  EXPECT_EQ(stick.last.delta, Vector2(10, 0));
  EXPECT_TRUE(input.FindPointer(1)->releasedThisFrame) << "a tap inside one frame is still seen";
  Step();
  EXPECT_EQ(input.FindPointer(1), nullptr);
}

TEST_F(InputTest, RemovedHandlerLosesItsCaptureWithoutFurtherCalls) {
  RecordingHandler stick(log, "stick", true);
  input.AddPointerHandler(stick, 0);
  input.SimulatePointerDown(1, {10, 10});
  Step();
  // From here on the handler gets no drag, no up and not even a cancel, although its pointer is
  // still down.
  input.RemovePointerHandler(stick);
  input.SimulatePointerMove(1, {20, 10});
  input.SimulatePointerUp(1, {20, 10});
  Step();
  EXPECT_EQ(log, InputLog{"stick:down 1"});
}

TEST_F(InputTest, FocusLossReleasesKeysAndCancelsCaptures) {
  RecordingHandler stick(log, "stick", true);
  input.AddPointerHandler(stick, 0);
  input.SimulateKeyDown(Key::W);
  input.SimulatePointerDown(1, {10, 10});
  Step();
  // Keys end with a normal key-up, but a captured pointer gets a cancel in place of an up, so a
  // handler can tell a lost press from a finished one.
  input.SimulateFocusLost();
  Step();
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.AnyPointerHeld());
  EXPECT_EQ(log, (InputLog{"stick:down 1", "stick:cancel 1"}));
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, ScrollGoesToTheFirstHandlerThatUsesIt) {
  RecordingHandler list(log, "list", true);
  RecordingHandler other(log, "other", true);
  // Lower numbers are asked first. Both handlers would take the scroll, so the log shows that the
  // first taker ends the search.
  input.AddPointerHandler(list, 0);
  input.AddPointerHandler(other, 1);
  input.SimulateScroll({5, 5}, {0, 2});
  Step();
  EXPECT_EQ(log, InputLog{"list:scroll 2"});
}
