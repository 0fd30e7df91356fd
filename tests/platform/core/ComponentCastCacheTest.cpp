/*
 * Checks that looking up components by type or interface gives the right address, both when the
 * answer is first worked out and when it is remembered. The first test goes through a game object
 * holding types whose interface lies at different offsets. The second fills a cache directly with
 * many types, mixing offsets and remembered misses, then reads every entry back.
 */
#include "platform/core/ComponentCastCache.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"

namespace {

class ICastProbe {
 public:
  virtual ~ICastProbe() = default;
  virtual int Probe() const = 0;
};

// The interface at a different place in each type, so a wrong offset taken
// from another type's entry shows.
class ProbeFirst : public platform::Component, public ICastProbe {
 public:
  int Probe() const override { return 1; }
};
// Has a virtual table and data of its own, so a base listed after it is pushed further into the
// object.
struct CastPadding {
  virtual ~CastPadding() = default;
  double padding[5] = {};
};
class ProbeAfterPadding : public platform::Component, public CastPadding, public ICastProbe {
 public:
  int Probe() const override { return 2; }
};
class ProbeDerived : public ProbeAfterPadding {
 public:
  int Probe() const override { return 3; }
  int extra = 0;
};
class NoProbe : public platform::Component {};

// Each N is a distinct type with its own type_info, a cheap way to get many cache keys.
template <int N>
class CastFiller : public platform::Component {};

class ComponentCastCacheTest : public testing_support::HeadlessEngine {};

TEST_F(ComponentCastCacheTest, AnInterfaceIsFoundAtItsOwnPlaceInEveryTypeAndAgainFromTheCache) {
  platform::GameObject& object = Create("Probes");
  auto& first = object.AddComponent<ProbeFirst>();
  object.AddComponent<NoProbe>();
  auto& padded = object.AddComponent<ProbeAfterPadding>();
  auto& derived = object.AddComponent<ProbeDerived>();
  const std::vector<ICastProbe*> expected{static_cast<ICastProbe*>(&first), static_cast<ICastProbe*>(&padded),
                                          static_cast<ICastProbe*>(&derived)};
  // The casts compare raw addresses. A plain comparison of the two pointer types would adjust for
  // the base offset and hide the difference.
  ASSERT_NE(reinterpret_cast<void*>(expected[1]), reinterpret_cast<void*>(&padded)) << "the case needs an offset";
  // The same lookups run twice so that answers remembered in the first pass are used in the
  // second.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<ICastProbe*> found;
    object.GetComponents(found);
    ASSERT_EQ(found, expected) << "pass " << pass;
    // Calls through the found pointers, giving 1 * 100 + 2 * 10 + 3; a pointer with the wrong
    // offset would not reach the right override.
    EXPECT_EQ(found[0]->Probe() * 100 + found[1]->Probe() * 10 + found[2]->Probe(), 123);
    EXPECT_EQ(object.GetComponent<ProbeAfterPadding>(), &padded) << "a derived type is a match too";
    EXPECT_EQ(object.GetComponent<ProbeDerived>(), &derived);
    EXPECT_EQ(object.GetComponent<CastFiller<0>>(), nullptr) << "no such component";
  }
}

template <size_t... I>
std::vector<const std::type_info*> CastFillerTypes(std::index_sequence<I...>) {
  return {&typeid(CastFiller<static_cast<int>(I)>)...};
}

TEST_F(ComponentCastCacheTest, KeepsEveryEntryWhileItGrows) {
  // Far more types than the first table holds: every one keeps its answer.
  const std::vector<const std::type_info*> types = CastFillerTypes(std::make_index_sequence<150>());
  platform::ComponentCastCache cache;
  std::ptrdiff_t offset = 0;
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_FALSE(cache.Find(types[i], offset)) << i;
    // Every third type is stored as a miss. Find must still return true for it: a known miss is
    // different from a type never asked about, for which it returns false.
    cache.Add(types[i], i % 3 == 0 ? platform::ComponentCastCache::NoMatch : static_cast<std::ptrdiff_t>(i * 8));
  }
  EXPECT_EQ(cache.size(), types.size());
  for (size_t i = 0; i < types.size(); ++i) {
    ASSERT_TRUE(cache.Find(types[i], offset)) << i;
    EXPECT_EQ(offset, i % 3 == 0 ? platform::ComponentCastCache::NoMatch : static_cast<std::ptrdiff_t>(i * 8)) << i;
  }
  // Entry 5 held 5 * 8 = 40 until now. The size must stay at 150, since replacing an answer adds
  // no entry.
  cache.Add(types[5], 16);  // a second answer for a type replaces the first
  ASSERT_TRUE(cache.Find(types[5], offset));
  EXPECT_EQ(offset, 16);
  EXPECT_EQ(cache.size(), types.size());
}

}  // namespace
