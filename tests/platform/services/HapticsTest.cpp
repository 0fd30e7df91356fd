/*
 * Checks that Haptics forwards plays to whichever backend is installed, and that a null backend
 * pointer brings back the recording NullHaptics instead of leaving none.
 */
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include "support/HeadlessEngine.h"

namespace {

class CountingHaptics : public platform::IHaptics {
 public:
  explicit CountingHaptics(int& plays) : plays(plays) {}
  void Play(platform::HapticPattern) override { ++plays; }

 private:
  // Refers to a counter in the test, because SetBackend takes ownership of this object and later
  // replaces it; the count must stay readable after that.
  int& plays;
};

using HapticsTest = testing_support::HeadlessEngine;

TEST_F(HapticsTest, StartsWithTheRecordingNullBackend) {
  auto& haptics = engine->GetModule<platform::Haptics>();
  haptics.Play(platform::HapticPattern::Success);
  auto* null = dynamic_cast<platform::NullHaptics*>(&haptics.Backend());
  ASSERT_NE(null, nullptr);
  ASSERT_EQ(null->Played().size(), 1u);
  EXPECT_EQ(null->Played()[0], platform::HapticPattern::Success);
}

TEST_F(HapticsTest, AnInstalledBackendReceivesPlaysUntilReset) {
  int plays = 0;
  auto& haptics = engine->GetModule<platform::Haptics>();
  haptics.SetBackend(std::make_unique<CountingHaptics>(plays));
  haptics.Play(platform::HapticPattern::LightImpact);
  haptics.Play(platform::HapticPattern::LightImpact);
  EXPECT_EQ(plays, 2);

  // The count staying at 2 shows that the replaced backend gets no further plays.
  haptics.SetBackend(nullptr);
  haptics.Play(platform::HapticPattern::LightImpact);
  EXPECT_EQ(plays, 2);
  EXPECT_NE(dynamic_cast<platform::NullHaptics*>(&haptics.Backend()), nullptr);
}

}  // namespace
