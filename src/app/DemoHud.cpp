/*
 * Builds the whole HUD in one static call and then keeps two of its labels up to date. Build hangs
 * the component on the canvas it creates and stores Refs to the money and click labels. After that
 * Update drives the money label from the clock, while the button's listener drives the click label
 * through OnClicked and ShowClicks.
 */
#include "app/DemoHud.h"

#include <cmath>
#include <cstdio>

#include "core/AudioAssistant.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using platform::Hex;
using platform::ui::FontStyle;
using platform::ui::TextAnchor;
using platform::ui::UiFactory;

DemoHud& DemoHud::Build(platform::Scene& scene) {
  platform::ui::Canvas& canvas = UiFactory::CreateCanvas("HUD", 0, &scene);
  DemoHud& hud = canvas.gameObject().AddComponent<DemoHud>();

  // The floating joystick sits below everything else, so the HUD takes its presses first.
  UiFactory::CreateJoystick(canvas);

  platform::ui::Image& bar = UiFactory::CreatePanel(canvas, "MoneyBar", Hex(0x2b3445, 0.82f), 26.0f);
  bar.rectTransform().Place({0.0f, 1.0f}, {16.0f, -16.0f}, {250.0f, 64.0f});
  UiFactory::CreateIcon(bar, "Coin", "💰", 52.0f).rectTransform().Place({0.0f, 0.5f}, {8.0f, 0.0f}, {52.0f, 52.0f});
  platform::ui::Text& money = UiFactory::CreateText(bar, "Money", "", 36, Hex(0xffe36e));
  // The inset of 68 clears the coin, which takes 8 + 52 = 60, and leaves a gap of 8.
  money.rectTransform().Stretch(68.0f, 0.0f, 12.0f, 0.0f);
  money.SetAlignment(TextAnchor::MiddleLeft);
  money.SetFontStyle(FontStyle::Bold);
  money.SetOutline(Hex(0x1c2230), 2.0f);
  hud.moneyLabel = &money;

  platform::ui::Image& badge = UiFactory::CreateImage(canvas, "LionBadge", Hex(0xffffff, 0.9f));
  badge.SetSprite(nullptr);
  // Half of the 72 side, so the square is rounded into a full disc.
  badge.SetCornerRadius(36.0f);
  badge.rectTransform().Place({1.0f, 1.0f}, {-16.0f, -16.0f}, {72.0f, 72.0f});
  UiFactory::CreateIcon(badge, "Lion", "🦁", 56.0f);

  // DemoFinger clicks the button by this same constant, so the name must stay shared between the
  // two.
  platform::ui::Button& button = UiFactory::CreateButton(canvas, ClickButtonName, "", Hex(0xff8a3d), 30);
  button.GetComponent<platform::ui::RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 40.0f}, {240.0f, 76.0f});
  button.SetPressedScale(0.94f);
  // Depends on the button having a child called "Label" that carries a Text.
  hud.clickLabel = button.gameObject().Find("Label")->GetComponent<platform::ui::Text>();
  // hud is itself a reference, so the capture refers to the component and not to a local of Build.
  // It stays valid after Build returns, for as long as the component lives.
  button.onClick().AddListener(hud, [&hud] { hud.OnClicked(); });

  // A price tag over the unlock pad, facing the camera.
  platform::ui::Canvas& tag = UiFactory::CreateWorldCanvas("PriceTag", {150.0f, 52.0f}, 110.0f, &scene);
  // Same x and z as the "UnlockPad" object in DemoScene::Build; move one and the other must
  // follow.
  tag.transform().SetPosition({-2.2f, 0.9f, -7.0f});
  platform::ui::Image& back = UiFactory::CreatePanel(tag, "Back", Hex(0xffffff, 0.92f), 24.0f);
  back.rectTransform().Stretch();
  UiFactory::CreateIcon(back, "Coin", "💰", 40.0f).rectTransform().Place({0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f});
  platform::ui::Text& price = UiFactory::CreateText(back, "Price", "250", 32, Hex(0x2b3445));
  price.rectTransform().Stretch(50.0f, 0.0f, 10.0f, 0.0f);
  price.SetFontStyle(FontStyle::Bold);

  // The button was created with an empty caption, so this writes the first "Clicks: 0".
  hud.ShowClicks();
  return hud;
}

void DemoHud::ShowClicks() {
  char text[32];
  // The longest result is 8 characters of text plus 11 for an int, 19 in all, so it fits the
  // buffer and n is the true length of the string.
  const int n = std::snprintf(text, sizeof text, "Clicks: %d", clicks);
  if (platform::ui::Text* label = clickLabel.Get()) label->SetText(std::string_view(text, static_cast<size_t>(n)));
}

void DemoHud::OnClicked() {
  ++clicks;
  ShowClicks();
  if (AudioAssistant* audio = AudioAssistant::Instance()) audio->Shot(SoundType::Button);
}

void DemoHud::Update() {
  money += 37.0f * platform::Time::deltaTime();
  const int whole = static_cast<int>(money);
  // Skips the label while the whole amount is unchanged: at 60 frames a second money grows by
  // about 0.62 a frame, so roughly two frames in five stop here. shownMoney starts at -1, which
  // lets the first frame through.
  if (whole == shownMoney) return;
  shownMoney = whole;
  // The label is rewritten in place: no string is made per frame.
  if (platform::ui::Text* label = moneyLabel.Get()) label->SetText(MoneyUtils::FormatMoneyInto(moneyText, whole, 2));
}
