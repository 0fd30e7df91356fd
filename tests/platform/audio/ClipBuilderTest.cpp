/*
 * Checks synthesised clips by measuring their samples: zero crossings give the frequency, and
 * peaks show where there is sound and how loud it is. Most clips use a rate of 8000, so a time in
 * seconds times 8000 gives the sample index.
 */
#include "platform/audio/ClipBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using platform::ClipBuilder;
using Tone = ClipBuilder::Tone;
using Noise = ClipBuilder::Noise;

namespace {

// Counts the steps from below zero to zero or above, one per cycle, so the count divided by the
// window's seconds is the frequency. The loop starts at from + 1 because it looks back one sample.
int UpwardZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
  return n;
}

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0.0f;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

}  // namespace

TEST(ClipBuilderTest, ToneHasItsFrequencyAndPlace) {
  const auto clip = ClipBuilder(1.0f, 8000)
                        .Add(Tone{.start = 0.25f, .duration = 0.5f, .frequency = 200, .attack = 0, .release = 0})
                        .Build("tone", 0.5f);
  const auto& s = clip->Samples();
  ASSERT_EQ(s.size(), 8000u);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  // The tone covers samples 2000 to 6000; the windows stop ten samples short of it on either side.
  EXPECT_EQ(Peak(s, 0, 1990), 0.0f) << "silent before the start";
  EXPECT_EQ(Peak(s, 6010, 8000), 0.0f) << "silent after the end";
  // 200 Hz for 0.5 s makes 100 cycles.
  EXPECT_NEAR(UpwardZeroCrossings(s, 2000, 6000), 100, 1);
  EXPECT_NEAR(Peak(s, 0, 8000), 0.5f, 1e-5f) << "normalised to the peak asked for";
}

TEST(ClipBuilderTest, GlideEndsAtItsEndFrequency) {
  const auto clip = ClipBuilder(1.0f, 8000)
                        .Add(Tone{.duration = 1.0f, .frequency = 100, .endFrequency = 400, .attack = 0, .release = 0})
                        .Build("glide");
  const auto& s = clip->Samples();
  // The expected counts follow a glide by equal ratios: 100 * 4^0.05 is about 107 Hz in the middle
  // of the first tenth.
  EXPECT_NEAR(UpwardZeroCrossings(s, 0, 800), 10.7, 2.0);      // about 107 Hz over the first tenth
  EXPECT_NEAR(UpwardZeroCrossings(s, 7200, 8000), 37.4, 2.0);  // about 374 Hz over the last
}

TEST(ClipBuilderTest, WrapAroundCarriesTailsToTheStart) {
  auto make = [](bool wrap) {
    return ClipBuilder(1.0f, 8000)
        .WrapAround(wrap)
        .Add(Tone{.start = 0.9f, .duration = 0.3f, .frequency = 300, .attack = 0, .release = 0})
        .Build("loop");
  };
  // The tone runs from 0.9 s to 1.2 s, so 0.2 s or 1600 samples stick out past the end. Wrapped,
  // they cover the whole window of 1500.
  EXPECT_EQ(Peak(make(false)->Samples(), 0, 1500), 0.0f);
  EXPECT_GT(Peak(make(true)->Samples(), 0, 1500), 0.5f);
}

TEST(ClipBuilderTest, NoiseIsTheSameEveryRun) {
  auto make = [] { return ClipBuilder(0.1f).Add(Noise{.duration = 0.1f, .lowpass = 2000}).Build("hiss"); };
  EXPECT_EQ(make()->Samples(), make()->Samples());
  // Reading 4410 samples of a 0.1 s clip relies on a default rate of at least 44100.
  EXPECT_GT(Peak(make()->Samples(), 0, 4410), 0.5f);
}

TEST(ClipBuilderTest, NoteFrequencies) {
  EXPECT_FLOAT_EQ(ClipBuilder::NoteFrequency(69), 440.0f);
  // Twelve notes make an octave, so 60 lies nine below 69: 440 * 2^(-9/12) = 261.63.
  EXPECT_NEAR(ClipBuilder::NoteFrequency(60), 261.63f, 0.01f);
  EXPECT_FLOAT_EQ(ClipBuilder::NoteFrequency(81), 880.0f);
}
