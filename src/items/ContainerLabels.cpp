/*
 * Builds two small world canvases under a container and attaches the reporter that drives each.
 * The builders only set up layout and style; text, icon, visibility and the badge's position come
 * later from the reporters, once the container is initialised. Each returns its reporter.
 */
#include "items/ContainerLabels.h"

#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using platform::Hex;
using platform::ui::FontStyle;
using platform::ui::TextAnchor;
using platform::ui::UiFactory;

namespace {
// Canvas units to one world unit: the 170 by 54 tag is about 1.42 by 0.45 in the world.
constexpr float UnitsPerWorld = 120.0f;
constexpr platform::Color Ink = Hex(0x2b3445);
}  // namespace

ContainerQuantityReporter& ContainerLabels::AddQuantityLabel(ItemContainer& container,
                                                             const platform::Vector3& localOffset) {
  platform::ui::Canvas& canvas = UiFactory::CreateWorldCanvas("QuantityLabel", {170.0f, 54.0f}, UnitsPerWorld);
  canvas.transform().SetParent(&container.transform(), false);
  // Set after parenting, so the offset counts from the container.
  canvas.transform().SetLocalPosition(localOffset);
  platform::ui::Image& back = UiFactory::CreatePanel(canvas, "Back", Hex(0xffffff, 0.92f), 26.0f);
  back.rectTransform().Stretch();
  // The kind's emoji arrives when the container is initialised.
  platform::ui::Image& icon = UiFactory::CreateImage(back, "Icon", platform::Color{});
  icon.SetPreserveAspect(true);
  icon.SetRaycastTarget(false);
  icon.rectTransform().Place({0.0f, 0.5f}, {8.0f, 0.0f}, {42.0f, 42.0f});
  platform::ui::Text& label = UiFactory::CreateText(back, "Quantity", "", 30, Ink);
  // The icon starts at 8 and is 42 wide, ending at 50; the text begins at 52 to stay clear of it.
  label.rectTransform().Stretch(52.0f, 0.0f, 8.0f, 0.0f);
  label.SetFontStyle(FontStyle::Bold);
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetWrap(false);
  // A long quantity shrinks, down to size 16, since wrapping is off.
  label.SetBestFit(true, 16);
  auto& reporter = canvas.gameObject().AddComponent<ContainerQuantityReporter>();
  // The reporter sits on the canvas but is given the panel to hide, so its own object stays
  // active. Before this call it has no container and does nothing.
  reporter.Observe(container, back.gameObject(), label, icon);
  return reporter;
}

// Takes no offset: the reporter moves the badge to the place the container names each time it
// becomes full.
ContainerMaxStateReporter& ContainerLabels::AddFullMarker(ItemContainer& container) {
  platform::ui::Canvas& canvas = UiFactory::CreateWorldCanvas("FullMarker", {96.0f, 44.0f}, UnitsPerWorld);
  canvas.transform().SetParent(&container.transform(), false);
  platform::ui::Image& badge = UiFactory::CreatePanel(canvas, "Badge", Hex(0xe8503f), 22.0f);
  badge.rectTransform().Stretch();
  platform::ui::Text& text = UiFactory::CreateText(badge, "Label", "MAX", 28, Hex(0xffffff));
  text.rectTransform().Stretch();
  text.SetFontStyle(FontStyle::Bold);
  text.SetAlignment(TextAnchor::MiddleCenter);
  // The reporter lives beside the marker, which it shows and hides.
  platform::GameObject& holder = platform::GameObject::Create("FullMarkerReporter", &container.transform());
  auto& reporter = holder.AddComponent<ContainerMaxStateReporter>();
  reporter.Observe(container, canvas.gameObject());
  return reporter;
}
