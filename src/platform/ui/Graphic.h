#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTypes.h"

namespace platform::ui {

class RectTransform;
class UiSystem;

// What a graphic needs to build its triangles.
struct MeshContext {
  Rect rect;                   // the graphic's rectangle in its own space
  float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit
  UiSystem& ui;
};

// Base of everything the UI draws. Keeps its triangles until something that
// shapes them changes (its properties, its size, the screen scale); colour,
// tint and alpha changes need no rebuild.
class Graphic : public Component {
 public:
  const Color& color() const { return baseColor; }
  void SetColor(const Color& value) { baseColor = value; }
  // Multiplies the colour; buttons use it to show presses.
  const Color& tint() const { return tintColor; }
  void SetTint(const Color& value) { tintColor = value; }
  // Whether presses hit it (and stop at it).
  bool raycastTarget() const { return hitTarget; }
  void SetRaycastTarget(bool value) { hitTarget = value; }

  void SetDirty() { dirty = true; }
  RectTransform& rectTransform();

 protected:
  Graphic() { receivesUpdates = false; }
  virtual void BuildMesh(UiMesh& mesh, const MeshContext& context) = 0;
  void Awake() override;
  void OnDestroy() override;
  // Text moves each glyph onto whole pixels when drawn.
  bool snapQuadsToPixels = false;

 private:
  friend class UiSystem;
  Color baseColor;
  Color tintColor;
  bool hitTarget = true;
  bool dirty = true;
  UiMesh mesh;
  Rect builtRect;
  float builtScale = 0.0f;
};

}  // namespace platform::ui
