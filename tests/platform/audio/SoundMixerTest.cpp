/*
 * Drives a mixer by hand and compares the exact samples it puts out with sums worked out
 * beforehand. Each test starts sounds on numbered channels, renders a few stereo frames and then
 * asks the mixer which channels are busy, free or oldest. Rendering is what moves playback on, so
 * the order and length of the render calls decide every later expectation.
 */
#include "platform/audio/SoundMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/ClipBuilder.h"
#include "platform/audio/PitchedVoice.h"

using platform::SoundMixer;

namespace {

// Stereo frames of one value each.
std::vector<int16_t> SoundMixerTestFrames(int frames, int16_t value) {
  return std::vector<int16_t>(static_cast<size_t>(frames) * 2, value);
}

std::vector<int16_t> SoundMixerTestRender(SoundMixer& mixer, int frames) {
  // Starts out as ones, so silence has to be written by the mixer and cannot be left over from the
  // buffer.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 1);
  mixer.Render(out.data(), frames);
  return out;
}

TEST(SoundMixerTest, AnEffectPlaysOnceAtItsVolumeThenFreesItsChannel) {
  SoundMixer mixer;
  const std::vector<int16_t> blip = SoundMixerTestFrames(3, 1000);
  // The volume is set before the sound starts and still holds once it plays: 1000 * 0.5 gives 500.
  mixer.SetVolume(5, 0.5f);
  mixer.Play(5, blip.data(), 3, false);
  EXPECT_TRUE(mixer.IsPlaying(5));
  // Five frames are asked of a three-frame clip, so the last two must come out as zeros.
  const std::vector<int16_t> out = SoundMixerTestRender(mixer, 5);
  EXPECT_EQ(out, (std::vector<int16_t>{500, 500, 500, 500, 500, 500, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(5)) << "done: the channel is free";
  EXPECT_EQ(mixer.FreeChannel(5, 5), 5);
}

TEST(SoundMixerTest, ALoopWrapsAndChannelsAddUpClampedToSixteenBits) {
  SoundMixer mixer;
  std::vector<int16_t> ramp = {100, 100, 200, 200};  // two frames
  const std::vector<int16_t> loud = SoundMixerTestFrames(8, 30000);
  mixer.Play(0, ramp.data(), 2, true);
  EXPECT_EQ(SoundMixerTestRender(mixer, 5), (std::vector<int16_t>{100, 100, 200, 200, 100, 100, 200, 200, 100, 100}));
  mixer.Play(1, loud.data(), 8, false);
  // Five frames of a two-frame loop leave it on its second frame (5 mod 2 = 1), hence 200 + 30000.
  const std::vector<int16_t> out = SoundMixerTestRender(mixer, 1);
  EXPECT_EQ(out[0], 30200) << "the loop goes on from where it was";
  mixer.Play(2, loud.data(), 8, false);
  // The loop is back at its first frame: 100 + 30000 + 30000 = 60100, which is cut to the 16-bit
  // maximum instead of wrapping to a negative value.
  EXPECT_EQ(SoundMixerTestRender(mixer, 1)[0], 32767);
}

TEST(SoundMixerTest, APausedOrHaltedChannelIsSilentAndAPausedOneGoesOnWhereItWas) {
  SoundMixer mixer;
  std::vector<int16_t> steps = {1, 1, 2, 2, 3, 3, 4, 4};
  mixer.Play(0, steps.data(), 4, false);
  EXPECT_EQ(SoundMixerTestRender(mixer, 1)[0], 1);
  mixer.SetPaused(0, true);
  // Two frames pass while paused. If they moved the position, the next sample would be 4 and not
  // 2.
  EXPECT_EQ(SoundMixerTestRender(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0}));
  EXPECT_TRUE(mixer.IsPlaying(0)) << "paused, not stopped";
  mixer.SetPaused(0, false);
  EXPECT_EQ(SoundMixerTestRender(mixer, 1)[0], 2);
  mixer.Halt(0);
  EXPECT_FALSE(mixer.IsPlaying(0));
  EXPECT_EQ(SoundMixerTestRender(mixer, 1)[0], 0);
}

TEST(SoundMixerTest, AFullRangeOffersItsOldestChannel) {
  SoundMixer mixer;
  const std::vector<int16_t> clip = SoundMixerTestFrames(100, 1);
  // Channels are started out of numeric order, so the oldest (4) differs from the lowest (3) and
  // the two cannot be confused.
  mixer.Play(4, clip.data(), 100, false);
  mixer.Play(3, clip.data(), 100, false);
  mixer.Play(5, clip.data(), 100, false);
  EXPECT_EQ(mixer.FreeChannel(3, 5), -1);
  EXPECT_EQ(mixer.OldestChannel(3, 5), 4);
  mixer.Play(4, clip.data(), 100, false);  // replaced: now the newest
  EXPECT_EQ(mixer.OldestChannel(3, 5), 3);
  EXPECT_EQ(mixer.FreeChannel(0, 5), 0);
  // Nothing was ever started on 6 to 9, so there is no oldest channel to offer.
  EXPECT_EQ(mixer.OldestChannel(6, 9), -1);
  mixer.Play(99, clip.data(), 100, false);  // no such channel: ignored
  EXPECT_FALSE(mixer.IsPlaying(99));
}

TEST(SoundMixerTest, AVoiceChannelPlaysWhatTheVoiceRendersUntilHalted) {
  SoundMixer mixer;
  const platform::AudioClipPtr tone =
      platform::ClipBuilder(0.1f).Add(platform::ClipBuilder::Tone{.duration = 0.1f, .frequency = 440}).Build("tone");
  platform::PitchedVoice voice;
  voice.Start(tone, tone->sampleRate(), 1.0f, 0.0f, 1.0f);
  std::vector<int16_t> expected(200 * 2);
  // Rendering advances a voice, so the expected samples come from a second voice started the same
  // way and the one under test stays at its beginning.
  platform::PitchedVoice reference;
  reference.Start(tone, tone->sampleRate(), 1.0f, 0.0f, 1.0f);
  reference.Render(expected.data(), 200, 2);
  mixer.PlayVoice(2, &voice);
  EXPECT_EQ(SoundMixerTestRender(mixer, 200), expected);
  mixer.Halt(2);
  EXPECT_FALSE(mixer.IsPlaying(2));
  const std::vector<int16_t> after = SoundMixerTestRender(mixer, 10);
  EXPECT_EQ(after, std::vector<int16_t>(20, 0));
}

}  // namespace
