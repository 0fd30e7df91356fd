#include "platform/audio/Audio.h"

#include <cstdlib>

#include "platform/audio/ClipBuilder.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

using platform::Audio;
using platform::AudioClipPtr;
using platform::ClipBuilder;

namespace {

AudioClipPtr Blip(const char* name, float seconds = 0.2f) {
  return ClipBuilder(seconds).Add(ClipBuilder::Tone{.duration = seconds, .frequency = 660}).Build(name);
}

class AudioTest : public testing_support::HeadlessEngine {
 protected:
  Audio& audio = engine->GetModule<Audio>();
};

}  // namespace

TEST_F(AudioTest, OpensOnTheDummyDriverAndPlaysEffects) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(audio.IsOpen());
  EXPECT_EQ(audio.DriverName(), "dummy");
  EXPECT_GT(audio.DeviceRate(), 0);
  audio.PlayOneShot(Blip("blip"));
  audio.PlayOneShot(Blip("blop"));
  EXPECT_EQ(audio.PlayingEffectCount(), 2);
  EXPECT_EQ(audio.stats().oneShots, 2);
  EXPECT_EQ(audio.stats().lastOneShot, "blop");
  audio.StopAllEffects();
  EXPECT_EQ(audio.PlayingEffectCount(), 0);
  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
}

TEST_F(AudioTest, FallsBackToTheDummyDriverWhenTheDeviceDoesNotOpen) {
  ASSERT_TRUE(audio.Open("no-such-driver"));
  EXPECT_EQ(audio.DriverName(), "dummy");
}

TEST_F(AudioTest, ManyEffectsAtOnceMakeTheOldestGiveWay) {
  ASSERT_TRUE(audio.Open("dummy"));
  const AudioClipPtr clip = Blip("long", 2.0f);
  for (int i = 0; i < 40; ++i) audio.PlayOneShot(clip);
  EXPECT_EQ(audio.stats().oneShots, 40);
  EXPECT_EQ(audio.PlayingEffectCount(), 29) << "every effect voice busy, none refused";
}

TEST_F(AudioTest, ClosedDeviceAcceptsAndCountsButStaysSilent) {
  audio.PlayOneShot(Blip("quiet"));
  EXPECT_EQ(audio.stats().oneShots, 1);
  EXPECT_EQ(audio.PlayingEffectCount(), 0);
  audio.PlayOneShot(nullptr);
  EXPECT_EQ(audio.stats().oneShots, 1);
}

TEST_F(AudioTest, CrossFadeMovesFromOneTrackToTheNextOnUnscaledTime) {
  const AudioClipPtr first = Blip("first", 1.0f);
  const AudioClipPtr second = Blip("second", 1.0f);
  audio.PlayMusic(first);
  EXPECT_EQ(audio.CurrentMusic(), first);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 1.0f);
  platform::Time::SetTimeScale(0.0f);  // fades ignore the game's time scale
  audio.PlayMusic(second, 1.0f);
  EXPECT_EQ(audio.CurrentMusic(), second);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.0f);
  Step(30);
  EXPECT_NEAR(audio.MusicGain(), 0.5f, 0.02f);
  Step(31);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 1.0f);
  audio.PlayMusic(second, 1.0f);
  EXPECT_EQ(audio.stats().musicStarts, 2) << "the playing track is not restarted";
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, FadeOutAndInAndPauseHoldsTheFade) {
  audio.PlayMusic(Blip("song", 1.0f));
  audio.FadeOutMusic(0.5f);
  Step(15);
  EXPECT_NEAR(audio.MusicGain(), 0.5f, 0.04f);
  audio.PauseMusic();
  Step(30);
  EXPECT_NEAR(audio.MusicGain(), 0.5f, 0.04f) << "paused music does not fade";
  audio.ResumeMusic();
  Step(30);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.0f);
  EXPECT_NE(audio.CurrentMusic(), nullptr) << "faded out, not forgotten";
  audio.FadeInMusic(0.25f);
  Step(16);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 1.0f);
}

TEST_F(AudioTest, MusicStartedBeforeTheDeviceOpensPlaysOnceItDoes) {
  audio.PlayMusic(Blip("early", 1.0f));
  ASSERT_TRUE(audio.Open("dummy"));
  EXPECT_NE(audio.CurrentMusic(), nullptr);
  audio.StartPitched(Blip("coin", 0.1f), 1.2f);
  EXPECT_TRUE(audio.IsPitchedPlaying());
  EXPECT_FLOAT_EQ(audio.Pitch(), 1.2f);
  audio.StopPitched();
  EXPECT_FALSE(audio.IsPitchedPlaying());
}

TEST_F(AudioTest, VolumesAreClamped) {
  audio.SetEffectsVolume(1.5f);
  audio.SetMusicVolume(-1.0f);
  EXPECT_FLOAT_EQ(audio.EffectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
}

// A clip made from a recipe is synthesised only when a device plays it: a
// closed device (headless runs, no sound card) never pays for it, and the
// recipe runs once however often the clip is played.
TEST_F(AudioTest, ARecipeClipIsMadeOnceAndOnlyWhenADevicePlaysIt) {
  int made = 0;
  const auto clip = std::make_shared<const platform::AudioClip>("later", [&made] {
    ++made;
    return Blip("later", 0.3f);
  });
  EXPECT_EQ(clip->name(), "later");
  audio.PlayOneShot(clip);
  audio.PlayMusic(clip, 0.0f);
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(clip->IsMade());

  ASSERT_TRUE(audio.Open("dummy"));
  audio.PlayOneShot(clip);
  audio.PlayOneShot(clip);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(clip->IsMade());
  EXPECT_NEAR(clip->length(), 0.3f, 0.01f);
  EXPECT_EQ(clip->Samples().size(), Blip("same", 0.3f)->Samples().size());
  EXPECT_EQ(audio.PlayingEffectCount(), 2);
}
