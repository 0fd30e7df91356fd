/*
 * Swaps a recording backend into the engine's haptics module and checks what each vibration
 * request plays. The fixture switches the static haptic setting on before each of its tests and
 * again afterwards, so a test may turn it off freely. A separate test, which needs no engine, pins
 * the enum's numbers.
 */
#include "util/VLVibrate.h"

#include <gtest/gtest.h>

#include "platform/services/Haptics.h"
#include "support/HeadlessEngine.h"

namespace {

using platform::HapticPattern;

class VLVibrateTest : public testing_support::HeadlessEngine {
 protected:
  VLVibrateTest() {
    auto backend = std::make_unique<platform::NullHaptics>();
    // The raw pointer is taken before the move empties backend. The module owns the object from
    // then on, so haptics is valid only while that backend stays installed.
    haptics = backend.get();
    engine->GetModule<platform::Haptics>().SetBackend(std::move(backend));
    VLVibrate::SetHapticEnabled(true);
  }
  ~VLVibrateTest() override { VLVibrate::SetHapticEnabled(true); }

  platform::NullHaptics* haptics = nullptr;
};

TEST_F(VLVibrateTest, PlaysTheMatchingPattern) {
  struct Case {
    VlHapticTypes type;
    HapticPattern pattern;
  };
  const Case cases[] = {
      {VlHapticTypes::Selection, HapticPattern::Selection},
      {VlHapticTypes::Success, HapticPattern::Success},
      {VlHapticTypes::Warning, HapticPattern::Warning},
      {VlHapticTypes::Failure, HapticPattern::Failure},
      {VlHapticTypes::LightImpact, HapticPattern::LightImpact},
      {VlHapticTypes::MediumImpact, HapticPattern::MediumImpact},
      {VlHapticTypes::HeavyImpact, HapticPattern::HeavyImpact},
      {VlHapticTypes::RigidImpact, HapticPattern::RigidImpact},
      {VlHapticTypes::SoftImpact, HapticPattern::SoftImpact},
  };
  for (const Case& c : cases) {
    haptics->Clear();
    VLVibrate::Haptic(c.type);
    // Clearing before each case makes this count cover a single request, and the ASSERT keeps the
    // index below from reading an empty list.
    ASSERT_EQ(haptics->Played().size(), 1u) << static_cast<int>(c.type);
    EXPECT_EQ(haptics->Played()[0], c.pattern) << static_cast<int>(c.type);
  }
}

TEST_F(VLVibrateTest, NoneAndTheSettingOffPlayNothing) {
  VLVibrate::Haptic(VlHapticTypes::None);
  EXPECT_TRUE(haptics->Played().empty());

  VLVibrate::SetHapticEnabled(false);
  VLVibrate::Haptic(VlHapticTypes::HeavyImpact);
  EXPECT_TRUE(haptics->Played().empty());

  VLVibrate::SetHapticEnabled(true);
  VLVibrate::Haptic(VlHapticTypes::HeavyImpact);
  // Exactly one, so the request made while the setting was off was dropped, not held back and
  // played later.
  EXPECT_EQ(haptics->Played().size(), 1u);
}

TEST(VlHapticTypes, NumberedAsAuthored) {
  EXPECT_EQ(static_cast<int>(VlHapticTypes::Selection), 0);
  EXPECT_EQ(static_cast<int>(VlHapticTypes::SoftImpact), 8);
  // None is the last value, not zero, so a zero-initialised VlHapticTypes means Selection.
  EXPECT_EQ(static_cast<int>(VlHapticTypes::None), 9);
  EXPECT_EQ(EnumToName(VlHapticTypes::RigidImpact), "RigidImpact");
}

}  // namespace
