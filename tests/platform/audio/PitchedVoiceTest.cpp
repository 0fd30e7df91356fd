/*
 * Renders short ramp clips through a voice and reads the samples back to check speed, looping and
 * silence. A ramp sample holds its own index over 100, so one output frame is enough to tell how
 * far playback has moved.
 */
#include "platform/audio/PitchedVoice.h"

#include <gtest/gtest.h>

#include <vector>

using platform::AudioClip;
using platform::PitchedVoice;

namespace {

// A clip whose sample i is i / 100: the output tells where playback is.
std::shared_ptr<const AudioClip> Ramp(int length, int rate) {
  std::vector<float> samples(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) samples[static_cast<size_t>(i)] = float(i) / 100.0f;
  return std::make_shared<const AudioClip>("ramp", rate, std::move(samples));
}

// Reads the first channel of an interleaved frame and undoes the 16-bit scaling, so 32767 comes
// back as 1.0.
float At(const std::vector<int16_t>& out, int frame, int channels = 2) {
  return float(out[static_cast<size_t>(frame * channels)]) / 32767.0f;
}

}  // namespace

TEST(PitchedVoiceTest, PitchSetsThePlaybackSpeed) {
  struct Case {
    float pitch;
    int clipRate;
    int frame;
    float expected;  // clip position / 100
  };
  const std::vector<Case> cases = {
      {1.0f, 44100, 10, 0.10f},
      {2.0f, 44100, 10, 0.20f},
      {0.5f, 44100, 10, 0.05f},
      {1.0f, 22050, 10, 0.05f},
  };
  for (const Case& c : cases) {
    PitchedVoice voice;
    // The climb is 0 and the cap equals the pitch, so the speed stays fixed. A 22050 Hz clip
    // advances half a sample per output frame at 44100 Hz: frame 10 reads sample 5, which is 0.05.
    voice.Start(Ramp(100, c.clipRate), 44100, c.pitch, 0.0f, c.pitch);
    std::vector<int16_t> out(2 * 20);
    voice.Render(out.data(), 20, 2);
    EXPECT_NEAR(At(out, c.frame), c.expected, 1e-3f) << "pitch " << c.pitch << " rate " << c.clipRate;
    EXPECT_EQ(out[static_cast<size_t>(2 * c.frame)], out[static_cast<size_t>(2 * c.frame + 1)]) << "both channels";
  }
}

TEST(PitchedVoiceTest, LoopsAndClimbsInPitchUpToTheCap) {
  PitchedVoice voice;
  voice.Start(Ramp(50, 44100), 44100, 1.0f, 0.25f, 1.5f);
  std::vector<int16_t> out(2 * 50);
  voice.Render(out.data(), 50, 2);
  EXPECT_EQ(voice.Loops(), 1);
  EXPECT_FLOAT_EQ(voice.Pitch(), 1.25f);
  // The pass at 1.25 takes 40 frames; after it the next step reaches 1.5 and stays there, so 200
  // more frames leave room for several loops.
  for (int i = 0; i < 4; ++i) voice.Render(out.data(), 50, 2);
  EXPECT_FLOAT_EQ(voice.Pitch(), 1.5f);
  EXPECT_GE(voice.Loops(), 4);
}

TEST(PitchedVoiceTest, SilentWithoutAClip) {
  PitchedVoice voice;
  // Filled with 123 so that a render which left the buffer untouched would fail.
  std::vector<int16_t> out(8, 123);
  voice.Render(out.data(), 4, 2);
  EXPECT_EQ(out, std::vector<int16_t>(8, 0));
  EXPECT_FALSE(voice.IsPlaying());
}
