/*
 * Checks a dictionary that can be read but not changed, partly at compile time and partly by
 * reading one back. The kind of map underneath is a template parameter, and it decides the order
 * of iteration.
 */
#include "util/ReadOnlyDictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Prices = ReadOnlyDictionary<int, std::string>;

// Read-only at compile time: none of the usual ways to write exists.
template <class D>
concept Writable = requires(D& d, const typename D::key_type& key) {
  // The clauses are joined by "or", so one way to write is enough to be Writable and the negated
  // check needs each of them to fail.
  d[key];
}
|| requires(D& d) { d.Clear(); }
|| requires(D& d) { d.Add(1, std::string()); }
|| requires(D& d) { d.Remove(1); }
|| requires(D& d) { d.begin()->second = std::string(); };
// Supplies the key_type named by the concept; without one the index clause would be false for the
// missing name, not for a missing operator.
template <class K, class V, class M>
struct WithKeyType : ReadOnlyDictionary<K, V, M> {
  using key_type = K;
};
static_assert(!Writable<WithKeyType<int, std::string, std::unordered_map<int, std::string>>>);
static_assert(Writable<std::map<int, std::string>>, "the check itself recognises a writable map");

TEST(ReadOnlyDictionary, ReadsWhatItWasBuiltWith) {
  const Prices prices(std::unordered_map<int, std::string>{{1, "one"}, {2, "two"}});
  EXPECT_EQ(prices.Count(), 2u);
  EXPECT_TRUE(prices.ContainsKey(2));
  EXPECT_FALSE(prices.ContainsKey(3));
  std::string value = "untouched";
  EXPECT_FALSE(prices.TryGetValue(3, value));
  EXPECT_EQ(value, "untouched");
  EXPECT_TRUE(prices.TryGetValue(1, value));
  EXPECT_EQ(value, "one");
  ASSERT_NE(prices.Find(2), nullptr);
  EXPECT_EQ(*prices.Find(2), "two");
  EXPECT_EQ(prices.Find(9), nullptr);

  size_t seen = 0;
  // A sum does not depend on the order, which an unordered map leaves open: 1 + 3 for "one" and 2
  // + 3 for "two".
  for (const auto& [key, text] : prices) seen += key + text.size();
  EXPECT_EQ(seen, 1u + 3u + 2u + 3u);
}

TEST(ReadOnlyDictionary, OrderedMapsKeepTheirOrder) {
  const ReadOnlyDictionary<int, int, std::map<int, int>> ordered(std::map<int, int>{{3, 30}, {1, 10}, {2, 20}});
  std::vector<int> keys;
  for (const auto& entry : ordered) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
}

}  // namespace
