#pragma once

#include <functional>
#include <map>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiAtlas.h"

namespace platform::ui {

// Generated white shapes for Images to tint: drawn once into the atlas from
// signed distances, with soft one-pixel edges, when first drawn or measured
// (a headless run that draws nothing never pays for them).
class Shapes {
 public:
  explicit Shapes(UiAtlas& atlas) : atlas(atlas) {}
  ~Shapes();
  Shapes(const Shapes&) = delete;
  Shapes& operator=(const Shapes&) = delete;

  // A plain white square (the sprite of an Image without one).
  const SpritePtr& White();
  const SpritePtr& Circle();
  // Nine-sliced: its corners keep their roundness at any size.
  const SpritePtr& RoundedRect();
  // A circle outline; `thickness` is a fraction of the radius (0, 1].
  const SpritePtr& Ring(float thickness = 0.2f);
  // Points up; rotate its RectTransform to aim it.
  const SpritePtr& Arrow();
  // A soft round glow fading out to the edge.
  const SpritePtr& Glow();

  // Corner radius of RoundedRect in its own pixels.
  static constexpr float RoundedRectRadius = 32.0f;

 private:
  // Coverage (alpha) at a pixel centre, given in pixels of a size × size picture.
  using Coverage = std::function<float(float x, float y)>;
  SpritePtr Make(const char* name, int width, int height, Coverage coverage, Vector4 border = Vector4{0.0f});
  void Draw(Sprite& sprite, int width, int height, const Coverage& coverage);

  UiAtlas& atlas;
  SpritePtr white, circle, roundedRect, arrow, glow;
  std::map<int, SpritePtr> rings;
};

}  // namespace platform::ui
