#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandler.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Shapes.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiPainter.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Canvas;
class Graphic;
class RectTransform;

// The UI of the running engine: Engine::GetModule<UiSystem>() or Current().
//
// Lays out every enabled canvas, hit-tests presses for Input (before the
// joystick sees them) and routes them to buttons and scroll views, and turns
// the canvases into draw lists for a painter. Layout and hit testing need no
// GPU, so headless runs can press buttons by name.
class UiSystem : public EngineModule, public PointerHandler {
 public:
  enum class Stage { World, Screen };

  struct Stats {
    int canvases = 0;
    int graphics = 0;   // drawn last time
    int drawCalls = 0;  // commands of the last draw lists
    int vertices = 0;
    int triangles = 0;
    int meshesBuilt = 0;  // graphics whose triangles were rebuilt, since start
  };

  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    bool interactable = true;  // no CanvasGroup above it turned interaction off
    explicit operator bool() const { return graphic != nullptr; }
  };

  // Pointer id of the presses TryClick makes.
  static constexpr int AutomationPointerId = 90;

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  static UiSystem* Current();

  // Pixel size of the screen the screen-space canvases cover.
  void SetScreenSize(const Vector2& pixels) { screenSize = pixels; }
  const Vector2& ScreenSize() const { return screenSize; }
  // The camera world-space canvases are seen through.
  void SetWorldCamera(const Matrix4& viewProjection, const Quaternion& rotation);
  void ClearWorldCamera() { hasCamera = false; }
  // Where a world point lands on the screen, in pixels; none behind the camera.
  std::optional<Vector2> WorldToScreen(const Vector3& world) const;

  // Canvases register themselves while enabled.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  uint64_t NextSerial() { return ++serial; }

  // Lays out every canvas as the objects stand now.
  void UpdateLayout();
  // The topmost raycast target of the screen-space canvases under `screen`.
  Hit Raycast(const Vector2& screen);

  // Builds the triangles of one stage (appending to `out`).
  // Lays out first unless told the layout is fresh.
  void BuildDrawList(Stage stage, DrawList& out, bool layOut = true);
  // With a painter, the render phase paints both stages each frame.
  void SetPainter(std::unique_ptr<UiPainter> value) { painter = std::move(value); }
  UiPainter* Painter() const { return painter.get(); }
  void Paint();
  const Stats& stats() const { return counters; }

  // The active UI object named `nameOrPath` ("Play/Gift" is a path below a
  // canvas, or from the canvas object's own name); depth first.
  GameObject* FindObject(std::string_view nameOrPath);
  // Presses and releases the centre of that object if a press there reaches
  // it (it is shown, not covered, not blocked, and interactable; a label that
  // takes no presses counts as reached through what holds it). The click
  // lands in the input phase of the next frame.
  bool TryClick(std::string_view nameOrPath);

  FontLibrary& fonts() { return fontLibrary; }
  UiAtlas& atlas() { return uiAtlas; }
  Shapes& shapes() { return shapeLibrary; }
  Icons& icons() { return iconLibrary; }

  // The rectangle of a child with these placement values in `parent`'s space.
  static Rect ChildRect(const Rect& parent, const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                        const Vector2& anchoredPosition, const Vector2& sizeDelta);
  // Canvas units to screen pixels for a screen of `screen` pixels.
  static float ScaleFactor(const Vector2& screen, const Vector2& reference, float matchWidthOrHeight);

  // Input routing.
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel(int pointerId) override;
  bool OnScroll(const Vector2& position, const Vector2& notches) override;

 private:
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool clipped = false;
    Rect clip;  // canvas units
  };
  struct DrawItem {
    Graphic* graphic;
    RectTransform* rect;
    float alpha;
    bool clipped;
    Rect clip;
  };
  struct HitItem {
    Graphic* graphic;
    RectTransform* rect;
    bool interactable;
    bool clipped;
    Rect clip;
  };
  struct Layer {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    std::vector<DrawItem> draws;
    std::vector<HitItem> hits;
  };
  struct Press {
    int pointerId;
    Ref<Component> press;
    Ref<Component> drag;
    Vector2 pressScreen;
    float scale;  // pixels per canvas unit of the canvas hit
    bool dragging;
    bool inside;
  };

  bool IsRootCanvas(const Canvas& canvas) const;
  void LayOutCanvas(Canvas& canvas);
  void PlaceWorldCanvas(Canvas& canvas);
  // The depth plane of the floor through `origin`, nudged by `nudge` (see Canvas).
  bool FloorDepthPlane(const Vector3& origin, float nudge, Vector3& plane) const;
  void LayOutChildren(GameObject& object, const RectTransform& parent, Canvas& root, size_t layer, const State& state);
  size_t AddLayer(Canvas& canvas, Canvas& root);
  void Collect(RectTransform& rt, size_t layer, State& state);
  void AppendGraphic(const DrawItem& item, Canvas& root, DrawList& out);
  Vector2 CanvasToScreen(Canvas& root, const Vector2& p) const;
  Press* FindPress(int pointerId);
  bool IsOver(const Component& receiver, const Vector2& screen);
  Hit RaycastLaidOut(const Vector2& screen) const;
  void RunPaint();

  Engine& engine;
  Engine::HookId renderHook = 0;
  UiAtlas uiAtlas;
  FontLibrary fontLibrary;
  Shapes shapeLibrary;
  Icons iconLibrary;
  Vector2 screenSize{540.0f, 960.0f};
  bool hasCamera = false;
  Matrix4 viewProjection{1.0f};
  Quaternion cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<Canvas*> canvases;
  std::vector<Layer> layers;
  size_t layerCount = 0;
  std::vector<size_t> order;  // layer indices in drawing order
  std::vector<Press> presses;
  std::unique_ptr<UiPainter> painter;
  DrawList paintList;
  Stats counters;
  uint64_t serial = 0;
};

}  // namespace platform::ui
