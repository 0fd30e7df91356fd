/*
 * Turns clicks on several platform buttons into one ButtonClicked event and switches visuals to
 * match the current type. Awake wires the buttons and applies the stored type; later SetButtonType
 * calls replace it. The type doesn't filter clicks, so a subscriber has to check ButtonType
 * itself.
 */
#include "ui/ShopButton.h"

#include <span>

#include "platform/core/GameObject.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
constexpr platform::EnumEntry<ShopButton::ShopButtonType> ShopButtonTypeNames[] = {
    {ShopButton::ShopButtonType::BuyWithGold, "BuyWithGold"},
    {ShopButton::ShopButtonType::BuyWithGem, "BuyWithGem"},
    {ShopButton::ShopButtonType::BuyWithMoney, "BuyWithMoney"},
    {ShopButton::ShopButtonType::BuyByWatchingAds, "BuyByWatchingAds"},
    {ShopButton::ShopButtonType::Acquired, "Acquired"},
    {ShopButton::ShopButtonType::InUse, "InUse"},
    {ShopButton::ShopButtonType::Use, "Use"},
    {ShopButton::ShopButtonType::Free, "Free"},
    {ShopButton::ShopButtonType::InsufficientMoney, "InsufficientMoney"},
};
}  // namespace

// The argument just picks the overload for this enum; its value is not read.
constexpr std::span<const platform::EnumEntry<ShopButton::ShopButtonType>> EnumEntries(ShopButton::ShopButtonType) {
  return ShopButtonTypeNames;
}

void ShopButton::ButtonVisualEntry::Describe(platform::Fields<ButtonVisualEntry>& f) {
  f.Add("ButtonType", &ButtonVisualEntry::ButtonType).Add("VisualObject", &ButtonVisualEntry::VisualObject);
}

void ShopButton::Describe(platform::Fields<ShopButton>& f) {
  f.Add("buttonVisualEntries", &ShopButton::buttonVisualEntries)
      .Add("buttons", &ShopButton::buttons)
      .Add("priceInMoneyText", &ShopButton::priceInMoneyText)
      .Add("buttonType", &ShopButton::buttonType);
}

void ShopButton::Awake() {
  for (const auto& ref : buttons) {
    platform::ui::Button* button = ref.Get();
    if (button == nullptr) continue;
    // Listeners added to these buttons earlier are dropped here, so code that wants the click
    // should subscribe to ButtonClicked instead.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(*this, [this] { Click(); });
  }
  // Brings the visuals in line with the stored type, including one set before Awake ran.
  SetButtonType(buttonType);
}

void ShopButton::SetButtonType(ShopButtonType type) {
  buttonType = type;
  // With entries (Use, A) and (Free, A) and type Use, this pass turns A on and then off again; the
  // second pass turns it back on. A type without an entry leaves every listed visual hidden.
  for (const ButtonVisualEntry& entry : buttonVisualEntries) {
    if (platform::GameObject* visual = entry.VisualObject.Get()) visual->SetActive(entry.ButtonType == type);
  }
  // Several entries may share one object: show the matching ones last.
  for (const ButtonVisualEntry& entry : buttonVisualEntries) {
    if (platform::GameObject* visual = entry.VisualObject.Get(); visual != nullptr && entry.ButtonType == type) {
      visual->SetActive(true);
    }
  }
}

void ShopButton::SetPriceInMoney(int value) {
  // Kept even when there is no label, so PriceInMoney still answers.
  priceInMoney = value;
  if (platform::ui::Text* text = priceInMoneyText.Get()) text->SetText(MoneyUtils::FormatMoneyInto(priceBuffer, value, 2));
}
