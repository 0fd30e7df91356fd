#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/PointerHandler.h"

union SDL_Event;

namespace platform {

// Keyboard, mouse and touch of the running engine: Engine::GetModule<Input>().
//
// The window loop hands every SDL event to HandleEvent; tests call the
// Simulate... operations instead. Both only queue: the queue is applied in the
// input phase of the next frame, so every component sees the same state for a
// whole frame. Presses are routed to the registered PointerHandlers (the UI
// first, the joystick after it).
//
// Screen positions are pixels of the game view, origin bottom-left, y up.
class Input : public EngineModule {
 public:
  static constexpr int MousePointerId = 0;
  // Handler priorities: the UI sees a press before the joystick.
  static constexpr int UiPriority = 0;
  static constexpr int JoystickPriority = 100;

  struct Pointer {
    int id = 0;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
  };

  explicit Input(Engine& engine);
  ~Input() override;

  // The input of the running engine; nullptr without one.
  static Input* Current();

  // --- feeding ---
  void HandleEvent(const SDL_Event& event);
  // Maps a window point (SDL's pixels, origin top-left) to the screen. Without
  // one the whole window is the screen.
  void SetWindowToScreen(std::function<Vector2(const Vector2&)> mapping) { windowToScreen = std::move(mapping); }
  // Window size assumed for events of a window SDL does not know (tests).
  void SetFallbackWindowSize(const Vector2& size) { fallbackWindowSize = size; }
  void SimulatePointerDown(int pointerId, const Vector2& screenPosition);
  void SimulatePointerMove(int pointerId, const Vector2& screenPosition);
  void SimulatePointerUp(int pointerId, const Vector2& screenPosition);
  void SimulateKeyDown(Key key);
  void SimulateKeyUp(Key key);
  void SimulateScroll(const Vector2& screenPosition, const Vector2& notches);
  // Lets go of every key and pointer, as when the window loses focus.
  void SimulateFocusLost();

  // --- keyboard ---
  bool GetKey(Key key) const { return keys[Index(key)].held; }
  bool GetKeyDown(Key key) const { return keys[Index(key)].down; }
  bool GetKeyUp(Key key) const { return keys[Index(key)].up; }
  // Escape or the system back key went down this frame: close the top popup.
  bool BackPressed() const { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }

  // --- axes ---
  // "Horizontal" or "Vertical" in [-1, 1]: the joysticks plus WASD and the
  // arrow keys, the direction clamped to length 1. GetAxis eases key presses
  // in and out; GetAxisRaw does not. Other names give 0.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  Vector2 Axes() const;
  Vector2 AxesRaw() const;
  // Keys-only direction before easing.
  Vector2 KeyboardDirection() const;
  void AddAxisSource(AxisSource& source);
  void RemoveAxisSource(AxisSource& source);

  // --- pointers ---
  const std::vector<Pointer>& Pointers() const { return pointers; }
  const Pointer* FindPointer(int pointerId) const;
  // Some pointer went down this frame (touch or left mouse button).
  bool AnyPointerPressed() const;
  bool AnyPointerHeld() const;
  Vector2 MousePosition() const { return mousePosition; }

  // --- routing ---
  void AddPointerHandler(PointerHandler& handler, int priority);
  // Drops the handler and its captures without calling it again.
  void RemovePointerHandler(PointerHandler& handler);
  // Ends the captures of `handler` (OnPointerCancel each); later drags of
  // those pointers go nowhere until they are released.
  void ReleaseCaptures(PointerHandler& handler);
  bool IsCapturing(const PointerHandler& handler) const;

  // Easing of key presses in GetAxis, in axis units per second.
  void SetKeySensitivity(float value) { keySensitivity = value; }

 private:
  enum class EventType : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll, FocusLost };
  struct QueuedEvent {
    EventType type;
    int pointerId = 0;
    Key key = Key::None;
    Vector2 position{0.0f};
    Vector2 notches{0.0f};  // of a scroll
  };
  struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct HandlerEntry {
    PointerHandler* handler;
    int priority;
  };
  struct Capture {
    int pointerId;
    PointerHandler* handler;  // nullptr: released, the pointer is ignored until it goes up
  };

  static size_t Index(Key key) { return static_cast<size_t>(key); }
  void OnInputPhase();
  void Apply(const QueuedEvent& event);
  void PointerDown(int pointerId, const Vector2& position);
  void PointerMove(int pointerId, const Vector2& position);
  void PointerUp(int pointerId, const Vector2& position);
  void CancelAllPointers();
  void SetKey(Key key, bool held);
  Pointer* MutablePointer(int pointerId);
  Capture* FindCapture(int pointerId);
  PointerEvent MakeEvent(const Pointer& pointer, const Vector2& previous) const;
  Vector2 WindowToScreen(uint32_t windowId, const Vector2& windowPoint) const;
  Vector2 NormalizedToScreen(uint32_t windowId, const Vector2& normalized) const;
  int TouchPointerId(int64_t fingerId, bool create);
  void CompactHandlers();

  Engine& engine;
  Engine::HookId hook = 0;
  std::function<Vector2(const Vector2&)> windowToScreen;
  std::vector<QueuedEvent> queue;
  std::vector<QueuedEvent> applying;
  std::array<KeyState, static_cast<size_t>(Key::Count)> keys{};
  std::vector<Pointer> pointers;
  std::vector<Capture> captures;
  std::vector<HandlerEntry> handlers;
  bool handlersDirty = false;
  std::vector<AxisSource*> axisSources;
  std::vector<std::pair<int64_t, int>> fingers;  // SDL finger id → pointer id
  Vector2 fallbackWindowSize{540.0f, 960.0f};
  Vector2 mousePosition{0.0f};
  Vector2 easedKeys{0.0f};
  float keySensitivity = 6.0f;
};

}  // namespace platform
