/*
 * Answers whether at least one purchase in a group is affordable, pruning the group as it goes.
 */
#include "data/PurchaseInfo.h"

#include <algorithm>

namespace Tamberlin::Data::Purchase {

bool PurchaseInfoGroup::IsPurchasable(int moneyAmount) {
  // Must come first: it also drops null members, which the test below would dereference.
  std::erase_if(purchaseInfoList, [](const auto& info) { return !info || !info->IsObservable(); });
  return std::any_of(purchaseInfoList.begin(), purchaseInfoList.end(),
                     [moneyAmount](const auto& info) { return info->IsPurchasable(moneyAmount); });
}

}  // namespace Tamberlin::Data::Purchase
