/*
 * Lays out the canvases, finds what lies under a pointer and turns the result into a draw list.
 * UpdateLayout walks down from the root canvases, fills `layers` with graphics to draw and to hit,
 * and sorts them into `order`. Drawing reads that order forwards and hit testing reads it
 * backwards, so what is painted last catches a press first. A pointer going down becomes a Press
 * record, which steers later events to its receivers until the pointer goes up or is cancelled.
 * World canvases also need SetWorldCamera before layout, or they stay invisible.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

// Presses that travel further than this (canvas units) become drags.
constexpr float DragThreshold = 8.0f;

// Multiplies channels as fractions of 255, with 127 added to round to the nearest value. 255
// leaves the other channel unchanged, and 128 × 128 gives (16384 + 127) / 255 = 64.
PackedColor MultiplyPacked(PackedColor a, PackedColor b) {
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((unsigned(x) * unsigned(y) + 127u) / 255u); };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

// Scales first, then rotates, then translates. glm matrices are stored by column, so m[0] and m[1]
// are the turned and scaled axes and m[2] is the offset.
glm::mat3 Affine(const Vector2& translation, float radians, const Vector2& scale) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
  m[2] = glm::vec3(translation, 1.0f);
  return m;
}

// A receiver is an interface beside Component, so it takes a dynamic cast to find out whether a
// component has it. Null passes through, which lets callers hand in a target that may have been
// destroyed.
PointerReceiver* ReceiverOf(Component* component) {
  return component != nullptr ? dynamic_cast<PointerReceiver*>(component) : nullptr;
}

bool IsSelfOrDescendant(const GameObject* object, const GameObject& ancestor) {
  for (const GameObject* o = object; o != nullptr; o = o->Parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

// Depth first, a parent before its children, so the first match in hierarchy order wins when names
// repeat. An inactive object hides its whole subtree from the search.
GameObject* FindByName(GameObject& object, std::string_view name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.Name() == name) return &object;
  for (const auto& child : object.Children()) {
    if (GameObject* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& owner)
    : engine(owner), fontLibrary(uiAtlas), shapeLibrary(uiAtlas), iconLibrary(fontLibrary, uiAtlas) {
  engine.GetModule<Input>().AddPointerHandler(*this, Input::UiPriority);
  // The hook and the pointer handler both refer to this object, so the destructor has to remove
  // them.
  renderHook = engine.AddHook(Engine::Phase::Render, [this] { RunPaint(); });
}

UiSystem::~UiSystem() {
  engine.RemoveHook(renderHook);
  // FindModule rather than GetModule, since Input may already be gone when the engine shuts down.
  if (Input* input = engine.FindModule<Input>()) input->RemovePointerHandler(*this);
}

UiSystem* UiSystem::Current() {
  Engine* engine = Engine::Current();
  return engine == nullptr ? nullptr : &engine->GetModule<UiSystem>();
}

void UiSystem::SetWorldCamera(const Matrix4& vp, const Quaternion& rotation) {
  viewProjection = vp;
  cameraRotation = rotation;
  hasCamera = true;
}

std::optional<Vector2> UiSystem::WorldToScreen(const Vector3& world) const {
  if (!hasCamera) return std::nullopt;
  const Vector4 clip = viewProjection * Vector4(world, 1.0f);
  // A point at or behind the camera plane has no usable projection; dividing by such a w would
  // blow up or mirror it. Points in front but off the screen still get a position.
  if (clip.w <= 1e-6f) return std::nullopt;
  const Vector2 ndc{clip.x / clip.w, clip.y / clip.w};
  // Maps -1..1 to pixels: the middle of the view, (0, 0), becomes (960, 540) on a 1920×1080
  // screen.
  return (ndc * 0.5f + 0.5f) * screenSize;
}

void UiSystem::Register(Canvas& canvas) {
  // Registering twice has no effect; a duplicate would be laid out and drawn twice.
  if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(canvases, &canvas); }

// The anchors pick a box inside the parent and sizeDelta is added to that box's size. With both
// anchors and the pivot at 0.5 in a 200×100 parent, the box is the point (100, 50), and a delta of
// 100×100 gives the rectangle (50, 0, 100, 100). With anchors 0 and 1 the child follows the
// parent's size, and a delta of -20 makes it 20 smaller.
Rect UiSystem::ChildRect(const Rect& parent, const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                         const Vector2& anchoredPosition, const Vector2& sizeDelta) {
  const Vector2 lo = parent.min() + anchorMin * parent.size();
  const Vector2 hi = parent.min() + anchorMax * parent.size();
  const Vector2 size = hi - lo + sizeDelta;
  const Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

float UiSystem::ScaleFactor(const Vector2& screen, const Vector2& reference, float match) {
  // A missing size gives 1, which keeps the logarithms finite and the later divisions by the scale
  // valid.
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // Blend in log space, so halving one side and doubling the other meets at 1.
  const float w = std::log2(screen.x / reference.x);
  // A 1920×540 screen against a 960×1080 reference gives w = 1 and h = -1; a match of 0.5 blends
  // them to 0, so the scale is 1.
  const float h = std::log2(screen.y / reference.y);
  return std::exp2(math::Lerp(w, h, match));
}

// --- layout ---

bool UiSystem::IsRootCanvas(const Canvas& canvas) const {
  // Only an enabled canvas above counts, so a canvas nested under a disabled one is laid out as a
  // root of its own.
  for (const GameObject* p = canvas.gameObject().Parent(); p != nullptr; p = p->Parent()) {
    if (const Canvas* c = p->GetComponent<Canvas>(); c != nullptr && c->IsActiveAndEnabled()) return false;
  }
  return true;
}

size_t UiSystem::AddLayer(Canvas& canvas, Canvas& root) {
  // Entries past layerCount are kept from earlier layouts and reused, so their lists are cleared
  // here instead of being allocated again. Callers hold the returned index, which stays valid as
  // more layers are added.
  if (layerCount == layers.size()) layers.emplace_back();
  Layer& layer = layers[layerCount];
  layer.canvas = &canvas;
  layer.root = &root;
  layer.draws.clear();
  layer.hits.clear();
  return layerCount++;
}

void UiSystem::UpdateLayout() {
  layerCount = 0;
  for (Canvas* canvas : canvases) {
    if (IsRootCanvas(*canvas)) LayOutCanvas(*canvas);
  }
  order.resize(layerCount);
  for (size_t i = 0; i < layerCount; ++i) order[i] = i;
  // Enable serials are unique, so a plain sort is stable enough (and allocates nothing).
  std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    const Canvas& ca = *layers[a].canvas;
    const Canvas& cb = *layers[b].canvas;
    // Nested canvases compete with all others by their own sorting order: one with order 5 is
    // drawn over a root canvas with order 3, even if its own root has order 0.
    if (ca.sortingOrder() != cb.sortingOrder()) return ca.sortingOrder() < cb.sortingOrder();
    return ca.EnableSerial() < cb.EnableSerial();
  });
  counters.canvases = static_cast<int>(layerCount);
}

// Writes a plane such that plane.x × screen x + plane.y × screen y + plane.z is the floor's depth
// at that pixel, `nudge` included. Returns false, with the plane untouched, if a sample is behind
// the camera or the three points fall on one line.
bool UiSystem::FloorDepthPlane(const Vector3& origin, float nudge, Vector3& plane) const {
  // On a plane, normalised depth is an affine function of the screen position:
  // three floor points give it.
  Vector2 screen[3];
  float depth[3];
  const Vector3 points[3] = {origin, origin + Vector3{1.0f, 0.0f, 0.0f}, origin + Vector3{0.0f, 0.0f, 1.0f}};
  for (int i = 0; i < 3; ++i) {
    const Vector4 clip = viewProjection * Vector4(points[i], 1.0f);
    if (clip.w <= 1e-6f) return false;
    screen[i] = (Vector2{clip.x / clip.w, clip.y / clip.w} * 0.5f + 0.5f) * screenSize;
    depth[i] = clip.z / clip.w + nudge;
  }
  const Vector2 du = screen[1] - screen[0];
  const Vector2 dv = screen[2] - screen[0];
  const float det = du.x * dv.y - du.y * dv.x;
  if (std::abs(det) < 1e-6f) return false;  // the floor seen edge-on
  const float zu = depth[1] - depth[0];
  const float zv = depth[2] - depth[0];
  // Cramer's rule for the two slopes; plane.z then makes the first point come out at its own
  // depth. Screen points (0, 0), (10, 0) and (0, 10) with depths 0.5, 0.6 and 0.5 give slopes 0.01
  // and 0 and an offset of 0.5.
  plane.x = (zu * dv.y - zv * du.y) / det;
  plane.y = (du.x * zv - dv.x * zu) / det;
  plane.z = depth[0] - plane.x * screen[0].x - plane.y * screen[0].y;
  return true;
}

void UiSystem::PlaceWorldCanvas(Canvas& canvas) {
  // Starts out invisible with a harmless scale, so any early return below leaves a canvas that is
  // skipped in drawing but can still be divided by its scale.
  canvas.worldVisible = false;
  canvas.scale = 1.0f;
  if (!hasCamera) return;
  Transform& t = canvas.transform();
  const Vector3 position = t.position();
  const Vector3 scale = t.lossyScale();
  const std::optional<Vector2> anchor = WorldToScreen(position);
  if (!anchor) return;
  if (canvas.faceCamera()) {
    // Measures how many pixels one canvas unit covers at this distance: a canvas unit is scale.y
    // world units, so a point that far along the camera's up direction is projected and compared
    // with the anchor.
    const std::optional<Vector2> above = WorldToScreen(position + cameraRotation * Vector3{0.0f, scale.y, 0.0f});
    if (!above) return;
    const float ppu = glm::length(*above - *anchor);
    if (ppu <= 1e-4f) return;
    canvas.scale = ppu;
  } else {
    canvas.worldToClip = viewProjection * t.LocalToWorldMatrix();
    // The lower limit keeps the scale above zero when the canvas is seen along its x axis.
    canvas.scale = std::max(1e-3f, glm::length(Vector2(canvas.worldToClip[0]) * screenSize * 0.5f));
  }
  canvas.worldAnchor = *anchor;
  canvas.worldDepth = -1.0f;
  canvas.worldDepthNudge = 0.0f;
  if (canvas.depthTest()) {
    // Nudged along the view axis, whichever way is nearer the camera.
    constexpr float Nudge = 0.12f;  // world units: clear of the floor patch, under the knees
    const Vector3 axis = cameraRotation * Vector3{0.0f, 0.0f, 1.0f};
    const Vector4 plain = viewProjection * Vector4(position, 1.0f);
    // Both directions are tried and the smaller depth, the one nearer the camera, is kept. A
    // sample behind the camera is ignored.
    float nearest = 1.0f;
    for (float side : {1.0f, -1.0f}) {
      const Vector4 clip = viewProjection * Vector4(position + axis * (side * Nudge), 1.0f);
      if (clip.w > 1e-6f) nearest = std::min(nearest, clip.z / clip.w);
    }
    const float unnudged = plain.w > 1e-6f ? plain.z / plain.w : nearest;
    canvas.worldDepth = std::clamp(nearest, -1.0f, 1.0f);
    // Kept as an offset too, for depths worked out per vertex or from the floor. A plain depth of
    // 0.52 against a nearest of 0.50 gives -0.02; the offset is never positive, so it cannot push
    // anything away.
    canvas.worldDepthNudge = std::min(0.0f, nearest - unnudged);
    canvas.worldDepthHasFloor = canvas.faceCamera() && FloorDepthPlane(position, canvas.worldDepthNudge, canvas.worldFloorDepth);
  }
  // Far outside the screen: not drawn (labels are small; a margin of half a screen).
  const Vector2 margin = screenSize * 0.5f;
  // On a 1920-pixel-wide screen the anchor may lie anywhere between -960 and 2880.
  canvas.worldVisible = anchor->x > -margin.x && anchor->y > -margin.y && anchor->x < screenSize.x + margin.x &&
                        anchor->y < screenSize.y + margin.y;
}

void UiSystem::LayOutCanvas(Canvas& canvas) {
  RectTransform& rt = canvas.rectTransform();
  if (canvas.renderMode() == Canvas::RenderMode::ScreenSpace) {
    canvas.scale = ScaleFactor(screenSize, canvas.referenceResolution(), canvas.matchWidthOrHeight());
    canvas.canvasSize = screenSize / canvas.scale;
    // The local origin is the middle of the canvas, while canvas space starts at the bottom-left
    // corner. At scale 2 a 1920×1080 screen is 960×540 units, and local (0, 0) maps to (480, 270).
    rt.localRect = {-canvas.canvasSize.x * 0.5f, -canvas.canvasSize.y * 0.5f, canvas.canvasSize.x, canvas.canvasSize.y};
    rt.toCanvas = Affine(canvas.canvasSize * 0.5f, 0.0f, {1.0f, 1.0f});
  } else {
    canvas.canvasSize = rt.sizeDelta();
    rt.localRect = {-rt.pivot().x * canvas.canvasSize.x, -rt.pivot().y * canvas.canvasSize.y, canvas.canvasSize.x,
                    canvas.canvasSize.y};
    rt.toCanvas = glm::mat3(1.0f);
    PlaceWorldCanvas(canvas);
  }
  rt.rootCanvas = &canvas;
  if (LayoutGroup* group = rt.layoutGroup(); group != nullptr && group->IsActiveAndEnabled()) {
    // Comes before the walk into the children, which reads the positions and sizes they have by
    // then.
    group->Arrange(rt.localRect);
  }
  const size_t layer = AddLayer(canvas, canvas);
  State state;
  Collect(rt, layer, state);
  LayOutChildren(canvas.gameObject(), rt, canvas, layer, state);
}

void UiSystem::LayOutChildren(GameObject& object, const RectTransform& parent, Canvas& root, size_t layer,
                              const State& parentState) {
  for (const auto& childPtr : object.Children()) {
    GameObject& child = *childPtr;
    if (!child.activeSelf()) continue;
    RectTransform* rt = child.GetComponent<RectTransform>();
    // A child without a RectTransform ends the walk on that branch, so UI below it is not laid
    // out, drawn or hit.
    if (rt == nullptr) continue;
    LayoutGroup* group = rt->layoutGroup();
    if (group != nullptr && !group->IsActiveAndEnabled()) group = nullptr;
    if (group != nullptr && group->fitContent()) {
      // Grow to hold the children before this rectangle is placed.
      const int axis = group->direction() == LayoutGroup::Direction::Horizontal ? 0 : 1;
      Vector2 size = rt->delta;
      // Solves ChildRect backwards for the delta that makes the final size equal the content
      // length. With content 500 long, anchors 0 to 1 and a parent of 400, the delta is 100.
      size[axis] = group->ContentLength() - (rt->maxAnchor[axis] - rt->minAnchor[axis]) * parent.localRect.size()[axis];
      rt->delta = size;
    }
    rt->localRect = ChildRect(parent.localRect, rt->minAnchor, rt->maxAnchor, rt->pivotPoint, rt->position, rt->delta);
    const Vector2 pivotAt{rt->localRect.x + rt->pivotPoint.x * rt->localRect.width,
                          rt->localRect.y + rt->pivotPoint.y * rt->localRect.height};
    // Moves the rectangle so that its pivot is at (0, 0), because rotation and scale turn about
    // the origin. The pivot's place in the parent goes into the matrix instead: (50, 0, 100, 100)
    // with a centred pivot becomes (-50, -50, 100, 100) moved by (100, 50).
    rt->localRect.x -= pivotAt.x;
    rt->localRect.y -= pivotAt.y;
    const Transform& t = child.transform();
    const Quaternion& q = t.localRotation();
    // Only the turn about z is used, and an unrotated child skips the Euler conversion and gets an
    // exact 0. Pixel snapping later tests the matrix for exact zeros.
    const float angle = q.w >= 0.999999f ? 0.0f : glm::radians(math::ToEuler(q).z);
    rt->toCanvas = parent.toCanvas * Affine(pivotAt, angle, {t.localScale().x, t.localScale().y});
    rt->rootCanvas = &root;
    if (group != nullptr) group->Arrange(rt->localRect);

    size_t childLayer = layer;
    if (Canvas* own = rt->ownCanvas(); own != nullptr && own->IsActiveAndEnabled()) {
      childLayer = AddLayer(*own, root);
      // A nested canvas shares its root's pixel scale and takes its size from its own rectangle,
      // not from the screen.
      own->scale = root.scale;
      own->canvasSize = rt->localRect.size();
    }
    // A copy for each child, so a group or mask on one child does not leak to its siblings.
    State state = parentState;
    Collect(*rt, childLayer, state);
    LayOutChildren(child, *rt, root, childLayer, state);
  }
}

// The order matters: the group applies to the object's own graphic, while the mask is added after
// it, so a mask clips the children but not the graphic beside it. The caller passes the changed
// state on to the children.
void UiSystem::Collect(RectTransform& rt, size_t layer, State& state) {
  if (CanvasGroup* g = rt.group(); g != nullptr && g->IsActiveAndEnabled()) {
    // Replaces what the parents set for alpha and input, but the clip rectangle still holds.
    // Otherwise alphas multiply, two groups at 0.5 giving 0.25, and one parent that is off
    // switches off the whole branch.
    if (g->ignoreParentGroups()) {
      state.alpha = g->alpha();
      state.interactable = g->interactable();
      state.blocks = g->blocksRaycasts();
    } else {
      state.alpha *= g->alpha();
      state.interactable = state.interactable && g->interactable();
      state.blocks = state.blocks && g->blocksRaycasts();
    }
  }
  if (Graphic* graphic = rt.graphic(); graphic != nullptr && graphic->IsActiveAndEnabled()) {
    Layer& l = layers[layer];
    // Full transparency drops the draw but not the hit, so an invisible graphic can still catch
    // presses. One that is not interactable is recorded too and shields what lies under it.
    if (state.alpha > 0.0f) l.draws.push_back({graphic, &rt, state.alpha, state.clipped, state.clip});
    if (graphic->raycastTarget() && state.blocks) {
      l.hits.push_back({graphic, &rt, state.interactable, state.clipped, state.clip});
    }
  }
  if (RectMask* mask = rt.mask(); mask != nullptr && mask->IsActiveAndEnabled()) {
    const Rect r = rt.CanvasRect();
    // Nested masks narrow each other, so a child shows only where all of them overlap.
    state.clip = state.clipped ? Rect::Intersect(state.clip, r) : r;
    state.clipped = true;
  }
}

// --- hit testing ---

UiSystem::Hit UiSystem::Raycast(const Vector2& screen) {
  UpdateLayout();
  return RaycastLaidOut(screen);
}

UiSystem::Hit UiSystem::RaycastLaidOut(const Vector2& screen) const {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Layer& layer = layers[*it];
    // World-space canvases take no presses.
    if (layer.root->renderMode() != Canvas::RenderMode::ScreenSpace) continue;
    const Vector2 p = screen / layer.root->scaleFactor();
    for (auto h = layer.hits.rbegin(); h != layer.hits.rend(); ++h) {
      if (h->clipped && !h->clip.Contains(p)) continue;
      const glm::mat3& m = h->rect->LocalToCanvas();
      // An object scaled to zero has a matrix with no inverse and cannot be hit.
      if (std::abs(glm::determinant(m)) < 1e-12f) continue;
      // The point is taken back into the graphic's own space, so rotated and scaled graphics are
      // tested against their plain rectangle.
      const glm::vec3 local = glm::inverse(m) * glm::vec3(p, 1.0f);
      if (h->rect->rect().Contains({local.x, local.y})) return {h->graphic, layer.canvas, h->interactable};
    }
  }
  return {};
}

// True only if the topmost graphic at that point belongs to the receiver or something inside it; a
// graphic covering the receiver makes it false. Lays out again, so movement since the press is
// taken into account.
bool UiSystem::IsOver(const Component& receiver, const Vector2& screen) {
  const Hit hit = Raycast(screen);
  return hit && IsSelfOrDescendant(&hit.graphic->gameObject(), receiver.gameObject());
}

UiSystem::Press* UiSystem::FindPress(int pointerId) {
  for (Press& p : presses) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

bool UiSystem::OnPointerDown(const PointerEvent& event) {
  const Hit hit = Raycast(event.position);
  if (!hit) return false;  // not on the UI: the joystick may take it
  Press press{event.pointerId, {}, {}, event.position, hit.canvas->scaleFactor(), false, true};
  const GameObject& top = hit.canvas->gameObject();
  // Walks from the hit graphic up to its canvas and takes the nearest enabled receiver for the
  // press and the nearest one that handles drags. They can differ: a button in a draggable list
  // takes the press while the list waits for a drag. A graphic that is not interactable gets no
  // press target but can still be dragged.
  for (GameObject* o = &hit.graphic->gameObject(); o != nullptr; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      PointerReceiver* r = ReceiverOf(c.get());
      if (r == nullptr || !c->IsActiveAndEnabled()) continue;
      if (!press.press && hit.interactable) press.press = c.get();
      if (!press.drag && r->HandlesDrag()) press.drag = c.get();
    }
    if (o == &top || (press.press && press.drag)) break;
  }
  const UiPointerEvent e{event.pointerId, event.position, {0.0f, 0.0f}};
  // Stored before the receivers are told, so the press can already be found if they cause further
  // pointer events.
  presses.push_back(press);
  if (PointerReceiver* r = ReceiverOf(press.press.Get())) r->OnUiPointerDown(e);
  // One component may be both targets and must hear of the press once.
  if (press.drag != press.press) {
    if (PointerReceiver* r = ReceiverOf(press.drag.Get())) r->OnUiPointerDown(e);
  }
  return true;  // a press on any UI graphic stays with the UI
}

void UiSystem::OnPointerDrag(const PointerEvent& event) {
  Press* press = FindPress(event.pointerId);
  if (press == nullptr) return;
  const UiPointerEvent e{event.pointerId, event.position, event.delta / press->scale};
  if (!press->dragging && press->drag &&
      glm::length(event.position - press->pressScreen) >= DragThreshold * press->scale) {
    press->dragging = true;
    if (press->press != press->drag) {
      // The drag takes the pointer over, so a separate press target is cancelled and forgotten and
      // will not be clicked on release.
      if (PointerReceiver* r = ReceiverOf(press->press.Get())) r->OnUiPointerCancel();
      press->press.Reset();
    }
    // The drag starts with the whole way travelled so far.
    const UiPointerEvent begin{event.pointerId, event.position, (event.position - press->pressScreen) / press->scale};
    if (PointerReceiver* r = ReceiverOf(press->drag.Get())) r->OnUiBeginDrag(begin);
    return;
  }
  if (press->dragging) {
    if (PointerReceiver* r = ReceiverOf(press->drag.Get())) r->OnUiDrag(e);
    return;
  }
  if (Component* c = press->press.Get()) {
    const bool inside = IsOver(*c, event.position);
    press = FindPress(event.pointerId);  // the raycast may not move presses, but stay safe
    // Tells the target only when the pointer crosses its edge, not on each move.
    if (press != nullptr && inside != press->inside) {
      press->inside = inside;
      if (PointerReceiver* r = ReceiverOf(c)) r->OnUiPointerInside(inside);
    }
  }
}

void UiSystem::OnPointerUp(const PointerEvent& event) {
  Press* found = FindPress(event.pointerId);
  if (found == nullptr) return;
  // Copied and removed before any receiver runs, so a receiver that triggers more pointer events
  // does not find a finished press.
  const Press press = *found;
  std::erase_if(presses, [&](const Press& p) { return p.pointerId == event.pointerId; });
  const UiPointerEvent e{event.pointerId, event.position, event.delta / press.scale};
  // A drag ends without a click, even if the pointer is still over the object it started on.
  if (press.dragging) {
    if (PointerReceiver* r = ReceiverOf(press.drag.Get())) r->OnUiEndDrag(e);
    return;
  }
  Component* c = press.press.Get();
  PointerReceiver* r = ReceiverOf(c);
  if (r == nullptr) return;
  r->OnUiPointerUp(e);
  c = press.press.Get();  // the release may have destroyed it
  // A click needs the target to be alive and the pointer still over it after the release.
  if (c != nullptr && IsOver(*c, event.position)) {
    if (PointerReceiver* again = ReceiverOf(press.press.Get())) again->OnUiClick(e);
  }
}

void UiSystem::OnPointerCancel(int pointerId) {
  Press* found = FindPress(pointerId);
  if (found == nullptr) return;
  const Press press = *found;
  std::erase_if(presses, [&](const Press& p) { return p.pointerId == pointerId; });
  if (PointerReceiver* r = ReceiverOf(press.press.Get())) r->OnUiPointerCancel();
  if (press.dragging) {
    // A cancelled pointer has no position of its own, so the drag ends at the place of the press
    // with no movement.
    if (PointerReceiver* r = ReceiverOf(press.drag.Get())) r->OnUiEndDrag({pointerId, press.pressScreen, {}});
  }
}

bool UiSystem::OnScroll(const Vector2& position, const Vector2& notches) {
  const Hit hit = Raycast(position);
  if (!hit) return false;
  for (GameObject* o = &hit.graphic->gameObject(); o != nullptr; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      PointerReceiver* r = ReceiverOf(c.get());
      // Offered upwards from the hit graphic until a receiver accepts. The scroll counts as used
      // even if none does, so it does not reach whatever lies behind the UI.
      if (r != nullptr && c->IsActiveAndEnabled() && r->OnUiScroll(notches)) return true;
    }
  }
  return true;
}

// --- automation ---

GameObject* UiSystem::FindObject(std::string_view nameOrPath) {
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (Canvas* canvas : canvases) {
    if (!IsRootCanvas(*canvas)) continue;
    GameObject& root = canvas->gameObject();
    if (isPath) {
      if (GameObject* found = root.Find(nameOrPath); found != nullptr && found->activeInHierarchy()) return found;
      // A path may also begin with the canvas's own name: "Hud/Menu/Play" is first looked up whole
      // below the canvas, then as "Menu/Play" if the canvas is called "Hud".
      const size_t slash = nameOrPath.find('/');
      if (nameOrPath.substr(0, slash) == root.Name()) {
        if (GameObject* found = root.Find(nameOrPath.substr(slash + 1));
            found != nullptr && found->activeInHierarchy()) {
          return found;
        }
      }
    } else if (GameObject* found = FindByName(root, nameOrPath)) {
      return found;
    }
  }
  return nullptr;
}

// Clicks the centre of the object through Input, along the same route as a real pointer. Returns
// false if the object is absent, not on a screen canvas, not interactable or covered by something
// else; true means the press was sent, not that a receiver acted on it.
bool UiSystem::TryClick(std::string_view nameOrPath) {
  UpdateLayout();
  GameObject* object = FindObject(nameOrPath);
  if (object == nullptr) return false;
  const RectTransform* rt = object->GetComponent<RectTransform>();
  if (rt == nullptr || rt->canvas() == nullptr || rt->canvas()->renderMode() != Canvas::RenderMode::ScreenSpace) {
    return false;
  }
  if (const Button* button = object->GetComponent<Button>(); button != nullptr && !button->interactable()) {
    return false;
  }
  const Vector2 centre = rt->ScreenCenter();
  const Hit hit = RaycastLaidOut(centre);
  if (!hit || !hit.interactable) return false;
  // The press must land on the object or inside it; for an object that takes
  // no presses itself (a label), on what holds it.
  const GameObject& landed = hit.graphic->gameObject();
  const bool takesPresses =
      object->GetComponent<Graphic>() != nullptr && object->GetComponent<Graphic>()->raycastTarget();
  // Naming the "Label" of a button works this way: the label takes no presses, the hit lands on
  // the background, and the background contains the label. A dialog lying over the button is
  // neither inside nor around it, so the click is refused.
  if (!IsSelfOrDescendant(&landed, *object) && (takesPresses || !IsSelfOrDescendant(object, landed))) return false;
  Input& input = engine.GetModule<Input>();
  input.SimulatePointerDown(AutomationPointerId, centre);
  input.SimulatePointerUp(AutomationPointerId, centre);
  return true;
}

// --- drawing ---

Vector2 UiSystem::CanvasToScreen(Canvas& root, const Vector2& p) const {
  if (root.renderMode() == Canvas::RenderMode::ScreenSpace) return p * root.scale;
  if (root.faceCamera()) return root.worldAnchor + p * root.scale;
  const Vector4 clip = root.worldToClip * Vector4(p, 0.0f, 1.0f);
  // Keeps the division finite for points on the camera plane.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return (Vector2{clip.x / w, clip.y / w} * 0.5f + 0.5f) * screenSize;
}

void UiSystem::AppendGraphic(const DrawItem& item, Canvas& root, DrawList& out) {
  Graphic& g = *item.graphic;
  const RectTransform& rt = *item.rect;
  const float ppu = root.scale;
  // The mesh depends on the rectangle and the pixel scale, so a change in either rebuilds it, as
  // does the dirty flag. Colour, alpha and position are applied below to the cached mesh and need
  // no rebuild.
  if (g.dirty || g.builtRect != rt.rect() || g.builtScale != ppu) {
    g.mesh.Clear();
    const MeshContext context{rt.rect(), ppu, *this};
    g.BuildMesh(g.mesh, context);
    g.dirty = false;
    g.builtRect = rt.rect();
    g.builtScale = ppu;
    ++counters.meshesBuilt;
  }
  if (g.mesh.Empty()) return;
  Color color = Multiply(g.color(), g.tint());
  color.a *= item.alpha;
  if (color.a <= 0.001f) return;
  const PackedColor tinted = Premultiply(color);
  // For vertices that keep their own colour: white with the final alpha fades them without tinting
  // them.
  const PackedColor alphaOnly = Premultiply({1.0f, 1.0f, 1.0f, color.a});

  const glm::mat3& m = rt.LocalToCanvas();
  const bool flat = root.renderMode() == Canvas::RenderMode::WorldSpace && !root.faceCamera();
  // Mesh indices start at 0 for each graphic, while the list holds many graphics; adding this
  // offset makes index 2 point to vertex 42 when 40 are already there.
  const auto base = static_cast<uint32_t>(out.vertices.size());
  const bool depthTested = root.renderMode() == Canvas::RenderMode::WorldSpace && root.depthTest();
  for (const MeshVertex& v : g.mesh.Vertices()) {
    const glm::vec3 c = m * glm::vec3(v.position, 1.0f);
    const Vector2 onScreen = CanvasToScreen(root, {c.x, c.y});
    float depth = -1.0f;
    if (depthTested) {
      depth = root.worldDepth;
      if (flat) {
        // A canvas lying in the scene: each corner at its own depth.
        const Vector4 clip = root.worldToClip * Vector4(c.x, c.y, 0.0f, 1.0f);
        if (clip.w > 1e-6f) depth = std::clamp(clip.z / clip.w + root.worldDepthNudge, -1.0f, 1.0f);
      } else if (root.worldDepthHasFloor) {
        // Standing on the floor: never behind the floor in front of its foot.
        const Vector3& f = root.worldFloorDepth;
        depth = std::clamp(std::min(depth, f.x * onScreen.x + f.y * onScreen.y + f.z), -1.0f, 1.0f);
      }
    }
    out.vertices.push_back({onScreen, v.uv, MultiplyPacked(v.tint, v.ownColor ? alphaOnly : tinted), depth});
  }
  // Shifts a whole quad by what rounds its first corner, so its size is kept: a corner at (10.3,
  // 5.6) moves all four by (-0.3, 0.4). This relies on the mesh being made of four-vertex quads,
  // and turned graphics are left alone.
  if (g.snapQuadsToPixels && !flat && m[0][1] == 0.0f && m[1][0] == 0.0f) {
    for (size_t q = base; q + 3 < out.vertices.size(); q += 4) {
      const Vector2 shift = glm::round(out.vertices[q].position) - out.vertices[q].position;
      for (size_t k = 0; k < 4; ++k) out.vertices[q + k].position += shift;
    }
  }

  Rect clip;
  if (item.clipped) {
    const Vector2 a = CanvasToScreen(root, item.clip.min());
    const Vector2 b = CanvasToScreen(root, item.clip.max());
    // Sorted again after the projection, which may swap the two corners.
    clip = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
  }
  const std::vector<uint32_t>& indices = g.mesh.Indices();
  for (const MeshPart& part : g.mesh.Parts()) {
    DrawCommand* last = out.commands.empty() ? nullptr : &out.commands.back();
    // Joins the previous command when page and clipping match and its indices end exactly where
    // the new ones begin. Neighbouring graphics on one page then cost a single draw call, and the
    // drawing order is kept.
    if (last == nullptr || last->page != part.page || last->clipped != item.clipped ||
        (item.clipped && last->clip != clip) || last->firstIndex + last->indexCount != out.indices.size()) {
      out.commands.push_back({part.page, static_cast<uint32_t>(out.indices.size()), 0, item.clipped, clip});
      last = &out.commands.back();
    }
    for (uint32_t i = 0; i < part.indexCount; ++i) out.indices.push_back(base + indices[part.firstIndex + i]);
    last->indexCount += part.indexCount;
  }
}

// Adds to the list without clearing it, so the caller clears it first. With layOut false it reuses
// the last layout, which must still match the live objects.
void UiSystem::BuildDrawList(Stage stage, DrawList& out, bool layOut) {
  if (layOut) UpdateLayout();
  out.depthTested = stage == Stage::World;
  int graphics = 0;
  for (size_t index : order) {
    Layer& layer = layers[index];
    const bool worldCanvas = layer.root->renderMode() == Canvas::RenderMode::WorldSpace;
    if ((stage == Stage::World) != worldCanvas) continue;
    if (worldCanvas && !layer.root->worldVisible) continue;
    for (const DrawItem& item : layer.draws) {
      AppendGraphic(item, *layer.root, out);
      ++graphics;
    }
  }
  // Counts this stage alone, while the figures below cover whatever the list holds by now.
  counters.graphics = graphics;
  counters.drawCalls = static_cast<int>(out.commands.size());
  counters.vertices = static_cast<int>(out.vertices.size());
  counters.triangles = static_cast<int>(out.TriangleCount());
}

void UiSystem::Paint() {
  paintList.Clear();
  // One layout serves both stages. World canvases go in first so that screen canvases cover them,
  // and the second build leaves depthTested false for the combined list.
  UpdateLayout();
  BuildDrawList(Stage::World, paintList, false);
  const int worldGraphics = counters.graphics;
  BuildDrawList(Stage::Screen, paintList, false);
  // The screen build overwrote the count, so the world stage is added back.
  counters.graphics += worldGraphics;
  if (painter != nullptr) painter->Paint(paintList, uiAtlas, screenSize);
}

void UiSystem::RunPaint() {
  // Without a painter the frame hook does no layout or mesh work, whereas calling Paint directly
  // still builds the list and counters.
  if (painter != nullptr) Paint();
}

}  // namespace platform::ui
