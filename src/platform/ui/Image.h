#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

namespace platform::ui {

// A tinted picture filling its rectangle: a sprite (plain white when none),
// nine-sliced when the sprite has borders, or partly filled for bars, timers
// and radial countdowns. With a corner radius and no sprite it is a rounded
// rectangle.
class Image final : public Graphic {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<Image>& f);

  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // The side the fill grows from (for Radial360: where the sweep starts).
  enum class FillOrigin { Left, Right, Bottom, Top };

  const SpritePtr& sprite() const { return picture; }
  void SetSprite(SpritePtr value);
  Type type() const { return imageType; }
  void SetType(Type value);
  FillMethod fillMethod() const { return method; }
  void SetFillMethod(FillMethod value);
  FillOrigin fillOrigin() const { return origin; }
  void SetFillOrigin(FillOrigin value);
  bool fillClockwise() const { return clockwise; }
  void SetFillClockwise(bool value);
  float fillAmount() const { return amount; }
  void SetFillAmount(float value);
  bool preserveAspect() const { return keepAspect; }
  void SetPreserveAspect(bool value);
  // Corner radius in canvas units, for images without a sprite.
  float cornerRadius() const { return radius; }
  void SetCornerRadius(float value);
  // Canvas units per pixel of a sliced sprite's borders.
  float borderScale() const { return borders; }
  void SetBorderScale(float value);

 protected:
  void BuildMesh(UiMesh& mesh, const MeshContext& context) override;

 private:
  void AddSliced(UiMesh& mesh, const Sprite& sprite, const SpriteLevel& level, const Rect& rect, float scale) const;
  void AddRadial(UiMesh& mesh, const SpriteLevel& level, const Rect& rect) const;

  SpritePtr picture;
  Type imageType = Type::Simple;
  FillMethod method = FillMethod::Horizontal;
  FillOrigin origin = FillOrigin::Left;
  bool clockwise = true;
  float amount = 1.0f;
  bool keepAspect = false;
  float radius = 0.0f;
  float borders = 1.0f;
};

}  // namespace platform::ui
