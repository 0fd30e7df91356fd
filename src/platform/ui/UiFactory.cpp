/*
 * Builds ready-made UI objects out of components. CreateRect is the base for anything placed under
 * a parent: CreateImage and CreateText add a graphic to its object, and the panel, icon, button,
 * scroll view and joystick are put together from those. The two canvas builders start from
 * CreateRoot instead and make objects with no UI parent. The references returned are to components
 * living on the new objects, so a caller can go on adjusting them or pass them back in as the next
 * parent.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

// A null scene falls back to GameObject::Create without a parent, which is how the canvas builders
// treat an omitted scene.
GameObject& CreateRoot(std::string name, Scene* scene) {
  return scene != nullptr ? scene->CreateGameObject(std::move(name)) : GameObject::Create(std::move(name));
}

}  // namespace

Canvas& UiFactory::CreateCanvas(std::string name, int sortingOrder, Scene* scene) {
  GameObject& object = CreateRoot(std::move(name), scene);
  // Called for its effect alone: the object has its rectangle before the Canvas joins it, and
  // layout starts from that rectangle.
  RectTransform::Of(object);
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  return canvas;
}

Canvas& UiFactory::CreateWorldCanvas(std::string name, const Vector2& size, float unitsPerWorld, Scene* scene) {
  GameObject& object = CreateRoot(std::move(name), scene);
  RectTransform& rt = RectTransform::Of(object);
  rt.SetSizeDelta(size);
  // Shrinks canvas units to world units: with 100 units per world unit the scale is 0.01, so a
  // canvas 200 units wide spans 2 world units. The divisor must not be zero.
  object.transform().SetLocalScale(Vector3{1.0f / unitsPerWorld});
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
  return canvas;
}

RectTransform& UiFactory::CreateRect(Component& parent, std::string name) {
  GameObject& object = GameObject::Create(std::move(name), &parent.transform());
  return RectTransform::Of(object);
}

Image& UiFactory::CreateImage(Component& parent, std::string name, const Color& color, SpritePtr sprite) {
  RectTransform& rt = CreateRect(parent, std::move(name));
  Image& image = rt.gameObject().AddComponent<Image>();
  image.SetColor(color);
  image.SetSprite(std::move(sprite));
  return image;
}

Image& UiFactory::CreatePanel(Component& parent, std::string name, const Color& color, float cornerRadius) {
  // No sprite is passed; the rounded look comes from the corner radius set on the plain image.
  Image& image = CreateImage(parent, std::move(name), color);
  image.SetCornerRadius(cornerRadius);
  return image;
}

Text& UiFactory::CreateText(Component& parent, std::string name, std::string_view text, int fontSize,
                            const Color& color) {
  RectTransform& rt = CreateRect(parent, std::move(name));
  Text& label = rt.gameObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetRaycastTarget(false);  // labels do not swallow presses meant for what is under them
  return label;
}

Image& UiFactory::CreateIcon(Component& parent, std::string name, std::string_view emoji, float size) {
  UiSystem* ui = UiSystem::Current();
  SpritePtr sprite = ui != nullptr ? ui->icons().Emoji(emoji) : nullptr;
  const bool found = sprite != nullptr;
  if (!found && ui != nullptr) sprite = ui->shapes().Circle();
  Image& image = CreateImage(parent, std::move(name), found ? Color{} : Color{0.6f, 0.6f, 0.6f, 1.0f}, sprite);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  image.rectTransform().SetSizeDelta({size, size});
  return image;
}

Button& UiFactory::CreateButton(Component& parent, std::string name, std::string_view label, const Color& color,
                                int fontSize) {
  Image& background = CreatePanel(parent, std::move(name), color, 18.0f);
  background.rectTransform().SetSizeDelta({220.0f, 72.0f});
  // The Button sits on the same object as its background, so a press that lands on the background
  // finds it at the first step of the walk up the parents. The label ignores raycasts and cannot
  // get in between.
  Button& button = background.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(&background);
  Text& text = CreateText(background, "Label", label, fontSize);
  text.rectTransform().Stretch(8.0f, 4.0f, 8.0f, 4.0f);
  text.SetFontStyle(FontStyle::Bold);
  // The second argument is half the font size in integer division: 28 gives 14, 15 gives 7.
  text.SetBestFit(true, fontSize / 2);
  return button;
}

ScrollRect& UiFactory::CreateScrollView(Component& parent, std::string name) {
  Image& frame = CreateImage(parent, std::move(name), {0.0f, 0.0f, 0.0f, 0.15f});
  ScrollRect& scroll = frame.gameObject().AddComponent<ScrollRect>();
  RectTransform& viewport = CreateRect(frame, "Viewport");
  viewport.Stretch();
  // The mask clips what lies below the viewport, so Content has to be its child. The frame is the
  // viewport's parent and stays unclipped.
  viewport.gameObject().AddComponent<RectMask>();
  RectTransform& content = CreateRect(viewport, "Content");
  // Both anchors lie on the top edge and span its width, so a size delta of (0, 400) means as wide
  // as the viewport and 400 high. With the pivot on the top edge, a larger height grows downwards:
  // in a 300×500 viewport, Content covers y from 100 to 500.
  content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  content.SetPivot({0.5f, 1.0f});
  content.SetAnchoredPosition({0.0f, 0.0f});
  content.SetSizeDelta({0.0f, 400.0f});
  scroll.SetViewport(&viewport);
  scroll.SetContent(&content);
  return scroll;
}

JoystickView& UiFactory::CreateJoystick(Canvas& canvas, std::string name) {
  RectTransform& area = CreateRect(canvas, std::move(name));
  area.Stretch();
  GameObject& object = area.gameObject();
  Joystick& joystick = object.AddComponent<Joystick>();
  CanvasGroup& group = object.AddComponent<CanvasGroup>();
  group.SetBlocksRaycasts(false);  // the stick never hides the UI below it from presses
  // At alpha 0 layout collects no draws from this object or its children, so the stick starts out
  // hidden.
  group.SetAlpha(0.0f);
  JoystickView& view = object.AddComponent<JoystickView>();
  UiSystem* ui = UiSystem::Current();
  Image& ring =
      CreateImage(area, "Ring", {1.0f, 1.0f, 1.0f, 0.55f}, ui != nullptr ? ui->shapes().Ring(0.12f) : nullptr);
  Image& knob = CreateImage(area, "Knob", {1.0f, 1.0f, 1.0f, 0.85f}, ui != nullptr ? ui->shapes().Circle() : nullptr);
  // A centred pivot makes a part's position its middle, so ring and knob can share a centre
  // although their sizes differ.
  for (Image* part : {&ring, &knob}) {
    part->SetRaycastTarget(false);
    part->rectTransform().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    part->rectTransform().SetPivot({0.5f, 0.5f});
  }
  // The ring reaches 20 units past the stick's radius on each side: a radius of 90 gives 2 × 90 +
  // 40 = 220 across.
  ring.rectTransform().SetSizeDelta({2.0f * view.Radius() + 40.0f, 2.0f * view.Radius() + 40.0f});
  knob.rectTransform().SetSizeDelta({72.0f, 72.0f});
  view.SetParts(joystick, ring.rectTransform(), knob.rectTransform(), group);
  return view;
}

}  // namespace platform::ui
