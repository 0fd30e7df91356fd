/*
 * Hands out shared waits from a map keyed in whole hundredths of a second, which keeps its entries
 * for the whole run.
 */
#include "util/Yielders.h"

#include <cmath>
#include <unordered_map>

namespace {
std::unordered_map<long, platform::Wait>& Cache() {
  static std::unordered_map<long, platform::Wait> cache;
  return cache;
}
}  // namespace

const platform::Wait& Yielders::Get(float seconds) {
  // An integer key lets near-equal floats share an entry: 0.5 and 0.504 both become 50.
  const long hundredths = std::lround(static_cast<double>(seconds) * 100.0);
  auto& cache = Cache();
  auto it = cache.find(hundredths);
  if (it == cache.end()) it = cache.emplace(hundredths, platform::Wait(static_cast<float>(hundredths) / 100.0f)).first;
  // Adding entries to an unordered_map does not move existing ones, so references handed out
  // earlier stay valid.
  return it->second;
}

size_t Yielders::CachedCount() { return Cache().size(); }
