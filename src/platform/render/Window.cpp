/*
 * Opens an SDL window with an OpenGL 3.3 core context, keeps a view of fixed aspect inside it and
 * hands SDL events to listeners. TryCreate starts the video driver, then makes the window and the
 * context in that order; on failure it returns null with the reason in `error`, and the destructor
 * clears up the half-built Window. ViewRect and WindowToLogical both rely on Letterbox, so the
 * view's rectangle and the pointer mapping agree. PumpEvents drains the queue, and the quit flag
 * it may raise stays raised.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {

// SDL video and the GL driver start once and stay for the life of the
// process: windows come and go (a headless run opens one for its last
// frame), and unloading the driver would orphan its own allocations.
bool TryStartVideo(bool offscreen, std::string& error) {
  // Set only once both steps have succeeded, so a failed start can be tried again. After a success
  // the driver is fixed and later values of `offscreen` have no effect.
  static bool started = false;
  if (started) return true;
  // SDL picks its driver during initialisation, so the hint has to come first.
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = std::string("cannot load OpenGL: ") + SDL_GetError();
    // SDL counts the starts of a subsystem; without this, a failed attempt would leave a reference
    // behind.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  started = true;
  return true;
}

}  // namespace

std::unique_ptr<Window> Window::TryCreate(const WindowOptions& options, std::string& error) {
  if (!TryStartVideo(options.offscreen, error)) return nullptr;
  std::unique_ptr<Window> w(new Window());
  w->options = options;
  const char* name = SDL_GetCurrentVideoDriver();
  // SDL gives null when no driver is active, and a std::string must not be built from null. The
  // name is stored before the size is chosen because IsOffscreen compares it.
  w->driver = name != nullptr ? name : "";

  // The attributes must precede SDL_CreateWindow and SDL_GL_CreateContext, which read them;
  // setting them later would not change an existing window or context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  // Start at the logical size, shrunk to fit a smaller display.
  int width = options.logicalWidth;
  int height = options.logicalHeight;
  SDL_Rect usable;
  if (options.fitDisplay && !w->IsOffscreen() && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    // One factor for both sides keeps the aspect, and the cap of 1 means the window is never
    // enlarged. For 540x960 on a usable area of 1366x728 the height decides: 0.92 * 728 / 960 is
    // about 0.698, which gives 377x670.
    const float fit = std::min(1.0f, std::min(0.92f * usable.w / width, 0.92f * usable.h / height));
    width = std::max(1, static_cast<int>(std::lround(width * fit)));
    height = std::max(1, static_cast<int>(std::lround(height * fit)));
  }
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (w->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // Never smaller than the first size, which already fits the display.
  SDL_SetWindowMinimumSize(w->window, std::min(options.minimumWidth, width), std::min(options.minimumHeight, height));
  w->context = SDL_GL_CreateContext(w->window);
  if (w->context == nullptr) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window, w->context);
  // Epoxy asks the current context, so this has to follow SDL_GL_MakeCurrent. It reports major *
  // 10 + minor, hence 33 for 3.3.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version());
    return nullptr;
  }
  // The interval applies to the current context: with 1, Swap is synchronised to the display's
  // refresh, with 0 it is not.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  Log::Info(std::string("window on '") + w->driver + "', " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
            ", GL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

namespace {
// The window an event is addressed to; 0 for events of no window.
Uint32 WindowIdOf(const SDL_Event& event) {
  // SDL_Event is a union whose members keep the window id in different places, so the type decides
  // which member may be read.
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTEDITING:
      return event.edit.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
      return event.drop.windowID;
    // SDL numbers windows from 1, so 0 matches no window and such events survive the filter below.
    default:
      return 0;
  }
}

// Filter for SDL_FilterEvents, which drops an event on 0 and keeps it otherwise. `windowId` points
// to the id of the window being destroyed.
int KeepUnlessAddressedTo(void* windowId, SDL_Event* event) {
  return WindowIdOf(*event) == *static_cast<const Uint32*>(windowId) ? 0 : 1;
}
}  // namespace

// Also runs for a Window that TryCreate gave up on, so either pointer may be null. The context
// goes before its window, and the id is read while the window still exists because the filter
// needs it afterwards.
Window::~Window() {
  if (context != nullptr) SDL_GL_DeleteContext(context);
  if (window == nullptr) return;
  Uint32 id = SDL_GetWindowID(window);
  SDL_DestroyWindow(window);
  // The event queue belongs to the process: what was still queued for this
  // window would otherwise reach the next window's listeners.
  if (id != 0) SDL_FilterEvents(KeepUnlessAddressedTo, &id);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window, &width, &height); }

// Compares the aspects to find the side that limits the view, fills that side and derives the
// other. A 1920x1080 drawable with a 540x960 view is too wide: the height stays 1080, the width is
// 607.5 rounded to 608, and x is (1920 - 608) / 2 = 656. Any size of zero or less gives an empty
// rectangle; otherwise both sides are at least 1.
PixelRect Window::Letterbox(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return {};
  const double target = double(logicalWidth) / double(logicalHeight);
  PixelRect r;
  if (double(drawableWidth) / double(drawableHeight) > target) {
    r.height = drawableHeight;
    r.width = std::max(1, static_cast<int>(std::lround(drawableHeight * target)));
  } else {
    r.width = drawableWidth;
    r.height = std::max(1, static_cast<int>(std::lround(drawableWidth / target)));
  }
  // Integer division: when the spare space is odd, the extra pixel falls to the right or the top.
  r.x = (drawableWidth - r.width) / 2;
  r.y = (drawableHeight - r.height) / 2;
  return r;
}

PixelRect Window::ViewRect() const {
  int w = 0;
  int h = 0;
  DrawableSize(w, h);
  return Letterbox(w, h, options.logicalWidth, options.logicalHeight);
}

// Scales window units to drawable pixels, flips y, then subtracts the view's corner and scales to
// logical units. With a 960x540 window, a 1920x1080 drawable and a 540x960 view, the point (480,
// 270) becomes pixel (960, 540) and then (270, 480), the view's centre. Points on the bars are not
// clamped: they come out negative or beyond the logical size.
Vector2 Window::WindowToLogical(const Vector2& point) const {
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  int dw = 0;
  int dh = 0;
  DrawableSize(dw, dh);
  // A window or view without area would mean dividing by zero below.
  if (ww <= 0 || wh <= 0) return {};
  const PixelRect view = ViewRect();
  if (view.width <= 0 || view.height <= 0) return {};
  const float px = point.x * float(dw) / float(ww);
  const float py = float(dh) - point.y * float(dh) / float(wh);  // to bottom-left origin
  return {(px - float(view.x)) * float(options.logicalWidth) / float(view.width),
          (py - float(view.y)) * float(options.logicalHeight) / float(view.height)};
}

bool Window::IsHidden() const { return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0; }

// The null event pointer is what makes SDL leave the event in the queue for PumpEvents.
void Window::WaitForEvents(int maxMilliseconds) const { SDL_WaitEventTimeout(nullptr, maxMilliseconds); }

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) quitRequested = true;
    // SDL_QUIT follows the closing of the last window only, so a close request is checked for on
    // its own.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested = true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0) {
      quitRequested = true;
    }
    // The count is fixed before the calls, so a listener added by a callback gets its first event
    // on the next round.
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i) {
      if (listeners[i].call) listeners[i].call(event);
    }
    // Removed entries go only after the loop, so the indexes above do not shift while listeners
    // are being called.
    std::erase_if(listeners, [](const Listener& l) { return !l.call; });
  }
}

uint32_t Window::AddEventListener(EventListener listener) {
  const uint32_t id = nextListenerId++;
  listeners.push_back({id, std::move(listener)});
  return id;
}

// Empties the callback and leaves the entry for PumpEvents to erase after its next event. A
// listener removed by an earlier one during dispatch already misses the current event. An unknown
// id changes nothing.
void Window::RemoveEventListener(uint32_t id) {
  for (Listener& l : listeners) {
    if (l.id == id) l.call = nullptr;
  }
}

void Window::Swap() { SDL_GL_SwapWindow(window); }

}  // namespace platform
