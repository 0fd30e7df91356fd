/*
 * Turns SDL events and simulated input into key, pointer and axis state, and routes pointers to
 * handlers. HandleEvent and the Simulate methods only queue; the engine's input phase applies the
 * queue in order, so key and pointer state changes at one point of the frame. A press is offered
 * to handlers by priority, and the one that accepts captures the pointer and receives its drags
 * and its release or cancel. Keyboard axes are eased at the end of the phase, while axis sources
 * are added when an axis is read.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace platform {

namespace {

Vector2 ClampLength(const Vector2& v) {
  const float length = glm::length(v);
  // Only longer vectors are scaled, so (1, 1) becomes about (0.71, 0.71) while (0.3, 0) keeps its
  // partial strength. Zero is never divided.
  return length > 1.0f ? v / length : v;
}

float AxisComponent(const Vector2& v, std::string_view name) {
  if (name == "Horizontal") return v.x;
  if (name == "Vertical") return v.y;
  return 0.0f;
}

// Moves an eased key axis towards its target; turning round starts from 0.
float EaseKeyAxis(float current, float target, float step) {
  // From 0.6 towards -1 with step 0.1 the result is -0.1, not 0.5. With target 0 there is no jump:
  // 0.6 glides to 0.5.
  if (target != 0.0f && current * target < 0.0f) current = 0.0f;
  return math::MoveTowards(current, target, step);
}

}  // namespace

Input::Input(Engine& owner) : engine(owner) {
  // The callback holds `this`, so the destructor has to remove the hook.
  hook = engine.AddHook(Engine::Phase::Input, [this] { OnInputPhase(); });
}

Input::~Input() { engine.RemoveHook(hook); }

Input* Input::Current() {
  Engine* engine = Engine::Current();
  return engine == nullptr ? nullptr : &engine->GetModule<Input>();
}

// --- feeding ---

void Input::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is not a new press; SetKey would ignore it anyway, so it need not fill the
      // queue.
      if (event.key.repeat != 0) return;
      const Key key = KeyFromScancode(event.key.keysym.scancode);
      if (key == Key::None) return;
      queue.push_back({event.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, 0, key, {}});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      const Vector2 p = WindowToScreen(event.button.windowID, {float(event.button.x), float(event.button.y)});
      queue.push_back({event.type == SDL_MOUSEBUTTONDOWN ? EventType::PointerDown : EventType::PointerUp,
                       MousePointerId, Key::None, p});
      return;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      const Vector2 p = WindowToScreen(event.motion.windowID, {float(event.motion.x), float(event.motion.y)});
      queue.push_back({EventType::PointerMove, MousePointerId, Key::None, p});
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped device reports the opposite sign; this makes both kinds scroll the same way.
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      const Vector2 p = WindowToScreen(event.wheel.windowID, {float(event.wheel.mouseX), float(event.wheel.mouseY)});
      queue.push_back({EventType::Scroll,
                       MousePointerId,
                       Key::None,
                       p,
                       {sign * event.wheel.preciseX, sign * event.wheel.preciseY}});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL can also make touches out of mouse events, and those presses already arrive as mouse
      // events.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // Only a finger going down may create an id. A move or release of an unknown finger gives -1
      // and is dropped.
      const int id = TouchPointerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return;
      const Vector2 p = NormalizedToScreen(event.tfinger.windowID, {event.tfinger.x, event.tfinger.y});
      const EventType type = event.type == SDL_FINGERDOWN ? EventType::PointerDown
                             : event.type == SDL_FINGERUP ? EventType::PointerUp
                                                          : EventType::PointerMove;
      queue.push_back({type, id, Key::None, p});
      if (event.type == SDL_FINGERUP) {
        // Forgotten when queued rather than when applied: the queued event already carries the id,
        // so the next finger may reuse it.
        std::erase_if(fingers, [&](const auto& f) { return f.first == event.tfinger.fingerId; });
      }
      return;
    }
    case SDL_WINDOWEVENT:
      // Releases made while another window has the focus may not arrive here, so what is held must
      // be let go.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue.push_back({EventType::FocusLost});
      return;
    default:
      return;
  }
}

void Input::SimulatePointerDown(int pointerId, const Vector2& p) {
  // Simulated positions are already in screen coordinates and skip the window conversion.
  queue.push_back({EventType::PointerDown, pointerId, Key::None, p});
}
void Input::SimulatePointerMove(int pointerId, const Vector2& p) {
  queue.push_back({EventType::PointerMove, pointerId, Key::None, p});
}
void Input::SimulatePointerUp(int pointerId, const Vector2& p) {
  queue.push_back({EventType::PointerUp, pointerId, Key::None, p});
}
void Input::SimulateKeyDown(Key key) { queue.push_back({EventType::KeyDown, 0, key, {}}); }
void Input::SimulateKeyUp(Key key) { queue.push_back({EventType::KeyUp, 0, key, {}}); }
void Input::SimulateScroll(const Vector2& p, const Vector2& notches) {
  queue.push_back({EventType::Scroll, MousePointerId, Key::None, p, notches});
}
void Input::SimulateFocusLost() { queue.push_back({EventType::FocusLost}); }

Vector2 Input::WindowToScreen(uint32_t windowId, const Vector2& p) const {
  // An installed mapping replaces the default flip entirely.
  if (windowToScreen) return windowToScreen(p);
  Vector2 size = fallbackWindowSize;
  // Without SDL video or a matching window the fallback size is used, so positions can be
  // converted with no window open.
  if (SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    size = {float(w), float(h)};
  }
  // SDL counts y from the top, the screen from the bottom: in a window 600 high, y 50 becomes 550.
  return {p.x, size.y - p.y};
}

Vector2 Input::NormalizedToScreen(uint32_t windowId, const Vector2& normalized) const {
  Vector2 size = fallbackWindowSize;
  if (SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    size = {float(w), float(h)};
  }
  // Finger positions run from 0 to 1. In an 800 by 600 window (0.5, 0.25) becomes (400, 150),
  // which the default flip turns into (400, 450).
  return WindowToScreen(windowId, normalized * size);
}

int Input::TouchPointerId(int64_t fingerId, bool create) {
  for (const auto& [finger, id] : fingers) {
    if (finger == fingerId) return id;
  }
  if (!create) return -1;
  // Picks the smallest free id from 1 up: with 1 and 3 in use, the new finger gets 2.
  int id = 1;
  while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers.emplace_back(fingerId, id);
  return id;
}

// --- the frame ---

void Input::OnInputPhase() {
  // Cleared before the queue is applied, so a down or up flag lasts from this phase to the next.
  for (KeyState& k : keys) k.down = k.up = false;
  // A released pointer stays listed for the frame of its release so that it can be seen; it goes
  // now.
  std::erase_if(pointers, [](const Pointer& p) { return !p.held; });
  for (Pointer& p : pointers) p.pressedThisFrame = false;

  // Handlers may queue new input while being called. It lands in the other vector and waits for
  // the next frame, leaving this loop's vector untouched.
  applying.swap(queue);
  for (const QueuedEvent& e : applying) Apply(e);
  applying.clear();
  // Safe only here, after the loops that walk `handlers` by index have ended.
  CompactHandlers();

  // Read after the events, so keys pressed this frame already count. Unscaled time keeps the
  // easing independent of the time scale; a sensitivity of 3 over 0.02 s gives a step of 0.06.
  const Vector2 target = KeyboardDirection();
  const float step = keySensitivity * Time::unscaledDeltaTime();
  easedKeys = {EaseKeyAxis(easedKeys.x, target.x, step), EaseKeyAxis(easedKeys.y, target.y, step)};
}

void Input::Apply(const QueuedEvent& e) {
  switch (e.type) {
    case EventType::PointerDown:
      PointerDown(e.pointerId, e.position);
      break;
    case EventType::PointerMove:
      PointerMove(e.pointerId, e.position);
      break;
    case EventType::PointerUp:
      PointerUp(e.pointerId, e.position);
      break;
    case EventType::KeyDown:
      SetKey(e.key, true);
      break;
    case EventType::KeyUp:
      SetKey(e.key, false);
      break;
    case EventType::FocusLost:
      // SetKey ignores keys that are not held, so just the held ones get an up flag.
      for (size_t k = 1; k < keys.size(); ++k) SetKey(static_cast<Key>(k), false);
      CancelAllPointers();
      break;
    case EventType::Scroll:
      // Walked by index because a handler may register another during its call and make the vector
      // reallocate. The first handler to return true ends the search.
      for (size_t h = 0; h < handlers.size(); ++h) {
        if (handlers[h].handler != nullptr && handlers[h].handler->OnScroll(e.position, e.notches)) break;
      }
      break;
  }
}

void Input::SetKey(Key key, bool held) {
  if (key == Key::None || key >= Key::Count) return;
  KeyState& k = keys[Index(key)];
  if (k.held == held) return;
  k.held = held;
  if (held) {
    // `down` is not cleared by a release, so a tap within one frame shows both down and up
    // although `held` ends false.
    k.down = true;
  } else {
    k.up = true;
  }
}

void Input::PointerDown(int pointerId, const Vector2& position) {
  if (pointerId == MousePointerId) mousePosition = position;
  Pointer* pointer = MutablePointer(pointerId);
  if (pointer != nullptr && pointer->held) {
    PointerMove(pointerId, position);  // a second press without a release: keep the first
    return;
  }
  if (pointer == nullptr) {
    pointers.push_back({});
    pointer = &pointers.back();
  }
  *pointer = Pointer{pointerId, position, position, true, true, false};
  const PointerEvent event{pointerId, position, position, {0.0f, 0.0f}};
  for (size_t i = 0; i < handlers.size(); ++i) {
    PointerHandler* handler = handlers[i].handler;
    if (handler != nullptr && handler->OnPointerDown(event)) {
      // From here on this handler alone gets the pointer's drags and release. If none accepts, the
      // pointer is still tracked but has no capture.
      captures.push_back({pointerId, handler});
      break;
    }
  }
}

void Input::PointerMove(int pointerId, const Vector2& position) {
  if (pointerId == MousePointerId) mousePosition = position;
  Pointer* pointer = MutablePointer(pointerId);
  // A mouse moving without a press only updates mousePosition.
  if (pointer == nullptr || !pointer->held) return;
  const Vector2 previous = pointer->position;
  pointer->position = position;
  // The handler is null once it was removed or released its captures; the pointer then goes on
  // without drags and is not offered to others.
  if (Capture* capture = FindCapture(pointerId); capture != nullptr && capture->handler != nullptr) {
    capture->handler->OnPointerDrag(MakeEvent(*pointer, previous));
  }
}

void Input::PointerUp(int pointerId, const Vector2& position) {
  if (pointerId == MousePointerId) mousePosition = position;
  Pointer* pointer = MutablePointer(pointerId);
  if (pointer == nullptr || !pointer->held) return;
  const Vector2 previous = pointer->position;
  pointer->position = position;
  pointer->held = false;
  pointer->releasedThisFrame = true;
  const PointerEvent event = MakeEvent(*pointer, previous);
  Capture* capture = FindCapture(pointerId);
  PointerHandler* handler = capture != nullptr ? capture->handler : nullptr;
  // Done before the callback, so IsCapturing no longer counts this pointer there. The handler was
  // copied out first because erasing invalidates `capture`.
  std::erase_if(captures, [pointerId](const Capture& c) { return c.pointerId == pointerId; });
  if (handler != nullptr) handler->OnPointerUp(event);
}

void Input::CancelAllPointers() {
  std::vector<Capture> ended;
  ended.swap(captures);
  for (Pointer& p : pointers) {
    if (p.held) {
      p.held = false;
      // Marked like a normal release, so code that polls pointers sees it end this frame.
      p.releasedThisFrame = true;
    }
  }
  for (const Capture& c : ended) {
    if (c.handler != nullptr) c.handler->OnPointerCancel(c.pointerId);
  }
  // A finger still on the screen has no id any more, so its moves are ignored until it goes down
  // again.
  fingers.clear();
}

PointerEvent Input::MakeEvent(const Pointer& pointer, const Vector2& previous) const {
  return {pointer.id, pointer.position, pointer.pressPosition, pointer.position - previous};
}

Input::Pointer* Input::MutablePointer(int pointerId) {
  for (Pointer& p : pointers) {
    if (p.id == pointerId) return &p;
  }
  return nullptr;
}

const Input::Pointer* Input::FindPointer(int pointerId) const {
  for (const Pointer& p : pointers) {
    if (p.id == pointerId) return &p;
  }
  return nullptr;
}

Input::Capture* Input::FindCapture(int pointerId) {
  for (Capture& c : captures) {
    if (c.pointerId == pointerId) return &c;
  }
  return nullptr;
}

bool Input::AnyPointerPressed() const {
  return std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.pressedThisFrame; });
}

bool Input::AnyPointerHeld() const {
  return std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.held; });
}

// --- axes ---

Vector2 Input::KeyboardDirection() const {
  Vector2 d{0.0f};
  // D and Right together count once, and opposite keys cancel to 0. A diagonal gives (1, 1), which
  // Axes and AxesRaw shorten.
  if (GetKey(Key::D) || GetKey(Key::Right)) d.x += 1.0f;
  if (GetKey(Key::A) || GetKey(Key::Left)) d.x -= 1.0f;
  if (GetKey(Key::W) || GetKey(Key::Up)) d.y += 1.0f;
  if (GetKey(Key::S) || GetKey(Key::Down)) d.y -= 1.0f;
  return d;
}

Vector2 Input::Axes() const {
  Vector2 sum = easedKeys;
  // Only the keys are eased; sources add their value as it is. Eased keys at 0.8 plus a source at
  // 0.5 make 1.3, clamped to 1.
  for (const AxisSource* s : axisSources) sum += s->AxisValue();
  return ClampLength(sum);
}

Vector2 Input::AxesRaw() const {
  Vector2 sum = KeyboardDirection();
  for (const AxisSource* s : axisSources) sum += s->AxisValue();
  return ClampLength(sum);
}

float Input::GetAxis(std::string_view name) const { return AxisComponent(Axes(), name); }
float Input::GetAxisRaw(std::string_view name) const { return AxisComponent(AxesRaw(), name); }

void Input::AddAxisSource(AxisSource& source) {
  // Adding a source twice has no effect. Only its address is kept, so it must be removed before it
  // is destroyed.
  if (std::find(axisSources.begin(), axisSources.end(), &source) == axisSources.end()) axisSources.push_back(&source);
}

void Input::RemoveAxisSource(AxisSource& source) { std::erase(axisSources, &source); }

// --- routing ---

void Input::AddPointerHandler(PointerHandler& handler, int priority) {
  for (const HandlerEntry& e : handlers) {
    // A handler already listed keeps its first priority; to change it, remove the handler and add
    // it again.
    if (e.handler == &handler) return;
  }
  // Stable: among equal priorities the earlier registration asks first.
  auto at = std::upper_bound(handlers.begin(), handlers.end(), priority,
                             [](int p, const HandlerEntry& e) { return p < e.priority; });
  // Lower numbers are asked first: with 0 and 10 present, 5 goes between them.
  handlers.insert(at, {&handler, priority});
}

void Input::RemovePointerHandler(PointerHandler& handler) {
  for (HandlerEntry& e : handlers) {
    if (e.handler == &handler) {
      // Blanked rather than erased, since a handler may remove itself while a loop is walking the
      // list. The loops skip null, and CompactHandlers erases the entry at the end of the phase.
      e.handler = nullptr;
      handlersDirty = true;
    }
  }
  for (Capture& c : captures) {
    // No cancel is sent here, unlike in ReleaseCaptures.
    if (c.handler == &handler) c.handler = nullptr;
  }
}

void Input::ReleaseCaptures(PointerHandler& handler) {
  for (Capture& c : captures) {
    if (c.handler == &handler) {
      // Cleared before the callback, so IsCapturing already leaves this pointer out. The pointer
      // itself stays held, and no handler gets its events until it is pressed anew.
      c.handler = nullptr;
      handler.OnPointerCancel(c.pointerId);
    }
  }
}

bool Input::IsCapturing(const PointerHandler& handler) const {
  return std::any_of(captures.begin(), captures.end(), [&](const Capture& c) { return c.handler == &handler; });
}

void Input::CompactHandlers() {
  if (!handlersDirty) return;
  std::erase_if(handlers, [](const HandlerEntry& e) { return e.handler == nullptr; });
  handlersDirty = false;
}

}  // namespace platform
