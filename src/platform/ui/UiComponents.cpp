/*
 * Ties the names used in scene and prefab data to the UI components and their fields. The enum
 * tables give each value its text, the Describe methods list the fields of a class under their
 * file names, and RegisterUiComponents enters each class under its own name. Sprites take two
 * steps: the codec for SpriteName checks the name while reading, then the setter in
 * Image::Describe resolves it to a sprite.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

constexpr EnumEntry<Canvas::RenderMode> RenderModeNames[] = {
    {Canvas::RenderMode::ScreenSpace, "ScreenSpace"},
    {Canvas::RenderMode::WorldSpace, "WorldSpace"},
};
// The parameter has no name because its type alone selects the overload, so each enum needs its
// own. Standing in the namespace of the enum lets templates elsewhere find it by
// argument-dependent lookup.
constexpr std::span<const EnumEntry<Canvas::RenderMode>> EnumEntries(Canvas::RenderMode) { return RenderModeNames; }

constexpr EnumEntry<ScrollRect::MovementType> ScrollMovementNames[] = {
    {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
    {ScrollRect::MovementType::Elastic, "Elastic"},
    {ScrollRect::MovementType::Clamped, "Clamped"},
};
constexpr std::span<const EnumEntry<ScrollRect::MovementType>> EnumEntries(ScrollRect::MovementType) {
  return ScrollMovementNames;
}

constexpr EnumEntry<Image::Type> ImageTypeNames[] = {
    {Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"}, {Image::Type::Filled, "Filled"}};
constexpr std::span<const EnumEntry<Image::Type>> EnumEntries(Image::Type) { return ImageTypeNames; }

constexpr EnumEntry<Image::FillMethod> FillMethodNames[] = {{Image::FillMethod::Horizontal, "Horizontal"},
                                                            {Image::FillMethod::Vertical, "Vertical"},
                                                            {Image::FillMethod::Radial360, "Radial360"}};
constexpr std::span<const EnumEntry<Image::FillMethod>> EnumEntries(Image::FillMethod) { return FillMethodNames; }

constexpr EnumEntry<Image::FillOrigin> FillOriginNames[] = {{Image::FillOrigin::Left, "Left"},
                                                            {Image::FillOrigin::Right, "Right"},
                                                            {Image::FillOrigin::Bottom, "Bottom"},
                                                            {Image::FillOrigin::Top, "Top"}};
constexpr std::span<const EnumEntry<Image::FillOrigin>> EnumEntries(Image::FillOrigin) { return FillOriginNames; }

constexpr EnumEntry<FontStyle> FontStyleNames[] = {{FontStyle::Regular, "Regular"}, {FontStyle::Bold, "Bold"}};
constexpr std::span<const EnumEntry<FontStyle>> EnumEntries(FontStyle) { return FontStyleNames; }

// Each entry pairs a value with its name, so nothing here rests on position. The numbering of the
// enum itself does matter: Text::BuildMesh splits it into row and column by dividing by three.
constexpr EnumEntry<TextAnchor> TextAnchorNames[] = {
    {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"},
};
constexpr std::span<const EnumEntry<TextAnchor>> EnumEntries(TextAnchor) { return TextAnchorNames; }

namespace {

// "shape:Circle", "emoji:🦁" or "" (no sprite).
SpritePtr ResolveSprite(const std::string& name) {
  if (name.empty()) return nullptr;
  Engine* engine = Engine::Current();
  // Without a current engine there is no UiSystem to ask, so even a valid name gives no sprite.
  if (engine == nullptr) return nullptr;
  UiSystem& ui = engine->GetModule<UiSystem>();
  constexpr std::string_view ShapePrefix = "shape:";
  constexpr std::string_view EmojiPrefix = "emoji:";
  // The prefix is cut off before the lookup: "emoji:🦁" asks for "🦁".
  if (name.starts_with(EmojiPrefix)) {
    if (SpritePtr emoji = ui.icons().Emoji(std::string_view(name).substr(EmojiPrefix.size()))) return emoji;
    return ui.shapes().Circle();  // no emoji font: a plain disc keeps the layout
  }
  if (name.starts_with(ShapePrefix)) {
    const std::string_view shape = std::string_view(name).substr(ShapePrefix.size());
    // These calls share sprites owned by the UiSystem's Shapes, so images naming the same shape do
    // not each get their own picture.
    Shapes& shapes = ui.shapes();
    if (shape == "Circle") return shapes.Circle();
    if (shape == "RoundedRect") return shapes.RoundedRect();
    // The name carries no thickness, so data files get the default ring of 0.2 of the radius.
    if (shape == "Ring") return shapes.Ring();
    if (shape == "Arrow") return shapes.Arrow();
    if (shape == "Glow") return shapes.Glow();
    if (shape == "White") return shapes.White();
  }
  // Reached by an unknown shape or a missing prefix. SpriteName's codec rejects such names while
  // reading, so this matters for callers that skip it.
  return nullptr;
}

bool IsKnownSprite(const std::string& name) {
  // Every emoji name passes, even one the font lacks, because ResolveSprite falls back to the
  // disc.
  if (name.empty() || name.starts_with("emoji:")) return true;
  // Keep this list equal to the shapes in ResolveSprite. A shape missing here is refused while
  // reading although it could be drawn; one missing there passes the check and yields no sprite.
  // The whole name is compared, so "shape:Circle" passes while "Circle" and "shape:Square" fail.
  for (const char* shape : {"Circle", "RoundedRect", "Ring", "Arrow", "Glow", "White"}) {
    if (name == std::string("shape:") + shape) return true;
  }
  return false;
}

// The colour and hit flag every graphic has.
template <class G>
void DescribeGraphic(Fields<G>& f) {
  // Goes through the getters and setters of the graphic instead of member pointers, so a colour
  // read from data takes the same path as one set by code. The template keyword is needed because
  // the type of f depends on G.
  f.template AddProperty<Color>(
       "color", [](const G& g) { return g.color(); }, [](G& g, Color c) { g.SetColor(c); })
      .template AddProperty<bool>(
          "raycastTarget", [](const G& g) { return g.raycastTarget(); }, [](G& g, bool v) { g.SetRaycastTarget(v); });
}

}  // namespace

// A sprite field names a generated shape or an emoji.
struct SpriteName {
  // Wrapped in a type of its own so that the codec below is chosen for it; a plain string field
  // would skip the sprite check.
  std::string name;
};

}  // namespace platform::ui

namespace platform {

// Specialised in the namespace of the primary template, and ahead of Image::Describe, which uses
// it: a specialisation must be declared before its first use.
template <>
struct FieldCodec<ui::SpriteName> {
  static bool Read(ui::SpriteName& out, const Json& j, ReadContext& ctx) {
    // A JSON null fails here too; an image without a sprite is written as an empty string.
    if (!j.is_string()) return ctx.FailType("a sprite name (\"shape:Circle\", \"emoji:…\")", j);
    out.name = j.get<std::string>();
    // The name is already stored when this fails, so the caller must go by the returned result and
    // not by what is in out.
    if (!ui::IsKnownSprite(out.name)) return ctx.Fail("unknown sprite '" + out.name + "'");
    return true;
  }
};

}  // namespace platform

namespace platform::ui {

void Canvas::Describe(Fields<Canvas>& f) {
  // The quoted names are what data files contain, so changing one breaks existing files, while the
  // member behind it can be renamed freely: "matchWidthOrHeight" is stored in match.
  f.Add("renderMode", &Canvas::mode)
      .Add("sortingOrder", &Canvas::order)
      .Add("referenceResolution", &Canvas::reference)
      .Add("matchWidthOrHeight", &Canvas::match)
      .Add("faceCamera", &Canvas::billboard)
      .Add("depthTest", &Canvas::depthTested);
}

void ScrollRect::Describe(Fields<ScrollRect>& f) {
  f.Add("content", &ScrollRect::contentRect)
      .Add("viewport", &ScrollRect::viewportRect)
      .Add("horizontal", &ScrollRect::scrollX)
      .Add("vertical", &ScrollRect::scrollY)
      .Add("movementType", &ScrollRect::movement)
      .Add("elasticity", &ScrollRect::elasticity)
      .Add("inertia", &ScrollRect::inertia)
      .Add("decelerationRate", &ScrollRect::deceleration)
      .Add("scrollSensitivity", &ScrollRect::sensitivity);
}

void RectTransform::Describe(Fields<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::minAnchor)
      .Add("anchorMax", &RectTransform::maxAnchor)
      .Add("pivot", &RectTransform::pivotPoint)
      .Add("anchoredPosition", &RectTransform::position)
      .Add("sizeDelta", &RectTransform::delta);
}

void Image::Describe(Fields<Image>& f) {
  DescribeGraphic(f);
  // No getter is given, so this entry only leads from a name to a sprite. The name itself is
  // dropped once ResolveSprite has run.
  f.AddProperty<SpriteName>("sprite", nullptr,
                            [](Image& image, SpriteName sprite) { image.SetSprite(ResolveSprite(sprite.name)); })
      .Add("type", &Image::imageType)
      .Add("fillMethod", &Image::method)
      .Add("fillOrigin", &Image::origin)
      .Add("fillClockwise", &Image::clockwise)
      .Add("fillAmount", &Image::amount)
      .Add("preserveAspect", &Image::keepAspect)
      .Add("cornerRadius", &Image::radius)
      .Add("borderScale", &Image::borders);
}

void Text::Describe(Fields<Text>& f) {
  DescribeGraphic(f);
  // Member pointers bypass the setters, and with them their lower limits. BuildMesh therefore
  // applies its own: a fontSize of 0 is laid out at one pixel, and a negative outlineWidth draws
  // no outline.
  f.Add("text", &Text::value)
      .Add("fontSize", &Text::size)
      .Add("fontStyle", &Text::style)
      .Add("alignment", &Text::anchor)
      .Add("wrap", &Text::wrapLines)
      .Add("truncate", &Text::truncateLines)
      .Add("lineSpacing", &Text::spacing)
      .Add("outlineWidth", &Text::outline)
      .Add("outlineColor", &Text::outlineTint)
      .Add("bestFit", &Text::fitToRect)
      .Add("minFitSize", &Text::minFitSize);
}

void Button::Describe(Fields<Button>& f) {
  f.Add("interactable", &Button::canInteract)
      .Add("targetGraphic", &Button::target)
      .Add("pressedScale", &Button::pressedScale)
      .Add("normalColor", &Button::normalColor)
      .Add("pressedColor", &Button::pressedColor)
      .Add("disabledColor", &Button::disabledColor);
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
  f.Add("alpha", &CanvasGroup::groupAlpha)
      .Add("interactable", &CanvasGroup::isInteractable)
      .Add("blocksRaycasts", &CanvasGroup::blocks)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParents);
}

void JoystickView::Describe(Fields<JoystickView>& f) {
  f.Add("joystick", &JoystickView::stick)
      .Add("ring", &JoystickView::ringRect)
      .Add("knob", &JoystickView::knobRect)
      .Add("group", &JoystickView::visibility)
      .Add("radius", &JoystickView::radius);
}

void RegisterUiComponents(ComponentRegistry& registry) {
  // These strings are the component names in data files, so they follow the same rule as field
  // names: changing one breaks the files that use it.
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<Joystick>("Joystick");
  registry.Register<JoystickView>("JoystickView");
}

}  // namespace platform::ui

namespace platform {

void Joystick::Describe(Fields<Joystick>& f) {
  // Joystick belongs to platform rather than platform::ui, and a member can only be defined in a
  // namespace enclosing its class, hence the separate block. This radius is a different field from
  // the one JoystickView describes under the same name.
  f.Add("radius", &Joystick::radius).Add("deadZone", &Joystick::deadZone);
}

}  // namespace platform
