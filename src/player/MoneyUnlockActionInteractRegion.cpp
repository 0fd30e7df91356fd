/*
 * Stores a price for its owner to read and writes it, formatted, on the label; the price is kept
 * even without a label.
 */
#include "player/MoneyUnlockActionInteractRegion.h"

#include "util/MoneyUtils.h"

void MoneyUnlockActionInteractRegion::Describe(platform::Fields<MoneyUnlockActionInteractRegion>& f) {
  f.Base<ActionInteractRegion>().Add("priceLabel", &MoneyUnlockActionInteractRegion::priceLabel);
}

void MoneyUnlockActionInteractRegion::Initialize(int price) {
  priceInMoney = price;
  if (priceLabel) {
    MoneyUtils::Buffer text;
    priceLabel->SetText(MoneyUtils::FormatMoneyInto(text, price, 2));
  }
}
