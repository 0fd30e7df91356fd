#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AppIdentity.h"
#include "platform/core/Math.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

struct WindowOptions {
  std::string title = AppIdentity::Current().name;
  int logicalWidth = 540;  // the portrait screen the game is laid out for
  int logicalHeight = 960;
  bool resizable = true;
  // The smallest size a user can drag the window to: below it the portrait
  // layout's texts and buttons no longer read.
  int minimumWidth = 320;
  int minimumHeight = 568;
  bool highDpi = true;
  bool vsync = true;
  bool hidden = false;
  // Shrink the first size to fit a smaller display (off for screenshots,
  // which keep the logical size).
  bool fitDisplay = true;
  // Force SDL's offscreen video driver (no display needed).
  bool offscreen = false;
};

// Pixel rectangle, origin bottom-left as GL counts.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The SDL window with its OpenGL 3.3 core context. The game view keeps the
// portrait aspect inside it, with bars on the sides or above and below.
class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  static std::unique_ptr<Window> TryCreate(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Native() const { return window; }
  const WindowOptions& Options() const { return options; }
  const std::string& VideoDriver() const { return driver; }
  bool IsOffscreen() const { return driver == "offscreen"; }

  // Size in GL pixels (larger than the window size on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  // Where the portrait view sits in the drawable.
  PixelRect ViewRect() const;
  // The largest rectangle of the logical aspect centred in a drawable.
  static PixelRect Letterbox(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight);
  // Window coordinates (top-left origin, as SDL reports the pointer) to
  // logical screen coordinates of the portrait view (bottom-left origin).
  Vector2 WindowToLogical(const Vector2& windowPoint) const;

  // Handles pending events: close and Ctrl+Q ask to quit, everything is
  // passed on to the listeners.
  void PumpEvents();
  bool QuitRequested() const { return quitRequested; }
  // Hidden or minimised: nothing drawn is seen.
  bool IsHidden() const;
  // Blocks until an event is pending or `maxMilliseconds` have passed; leaves the event queued.
  void WaitForEvents(int maxMilliseconds) const;
  void RequestQuit() { quitRequested = true; }
  uint32_t AddEventListener(EventListener listener);
  void RemoveEventListener(uint32_t id);

  void Swap();

 private:
  Window() = default;
  WindowOptions options;
  SDL_Window* window = nullptr;
  void* context = nullptr;
  std::string driver;
  bool quitRequested = false;
  struct Listener {
    uint32_t id;
    EventListener call;
  };
  std::vector<Listener> listeners;
  uint32_t nextListenerId = 1;
};

}  // namespace platform
