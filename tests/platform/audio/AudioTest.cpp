/*
 * Checks the audio module without a sound card, using SDL's dummy driver or no device at all.
 * Requests are accepted in any state: a closed device only records them, an opening one holds them
 * until it is ready, and an open one plays them. Clips may carry a recipe in place of samples, and
 * several tests count its runs to show when and on which thread the sound is made. Music fades
 * advance with the engine's frames, so Step controls them, while FinishBackgroundWork brings
 * loading and clip making to an end.
 */
#include "platform/audio/Audio.h"

#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/audio/ClipBuilder.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

using platform::Audio;
using platform::AudioClipPtr;
using platform::ClipBuilder;

namespace {

// The tone lasts as long as the clip, so the sound fills it from start to end.
AudioClipPtr Blip(const char* name, float seconds = 0.2f) {
  return ClipBuilder(seconds).Add(ClipBuilder::Tone{.duration = seconds, .frequency = 660}).Build(name);
}

class AudioTest : public testing_support::HeadlessEngine {
 protected:
  Audio& audio = engine->GetModule<Audio>();
};

}  // namespace

TEST_F(AudioTest, OpensOnTheDummyDriverAndPlaysEffects) {
  // Open is called without a driver name here, so SDL takes the choice from the environment. The
  // final 1 replaces a value that is already set, and the setting stays for the rest of the
  // process.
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
  // Open still returns true on the fallback; only DriverName tells which driver is in use.
  ASSERT_TRUE(audio.Open("no-such-driver"));
  EXPECT_EQ(audio.DriverName(), "dummy");
}

TEST_F(AudioTest, ManyEffectsAtOnceMakeTheOldestGiveWay) {
  ASSERT_TRUE(audio.Open("dummy"));
  const AudioClipPtr clip = Blip("long", 2.0f);
  // The clips last two seconds, so none ends by itself during the loop. Of 40 requests the last 29
  // keep a voice, and the first 11 have been cut off to make room.
  for (int i = 0; i < 40; ++i) audio.PlayOneShot(clip);
  EXPECT_EQ(audio.stats().oneShots, 40);
  EXPECT_EQ(audio.PlayingEffectCount(), 29) << "every effect voice busy, none refused";
}

TEST_F(AudioTest, ClosedDeviceAcceptsAndCountsButStaysSilent) {
  audio.PlayOneShot(Blip("quiet"));
  EXPECT_EQ(audio.stats().oneShots, 1);
  EXPECT_EQ(audio.PlayingEffectCount(), 0);
  // A null clip is ignored and not even counted.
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
  // The new track becomes current at once, and the gain reported from here on is its own, rising
  // from 0.
  audio.PlayMusic(second, 1.0f);
  EXPECT_EQ(audio.CurrentMusic(), second);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.0f);
  // Thirty frames are 0.5 s of a 1 s fade, hence a gain of one half. The 31 that follow end one
  // frame past the full second.
  Step(30);
  EXPECT_NEAR(audio.MusicGain(), 0.5f, 0.02f);
  Step(31);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 1.0f);
  audio.PlayMusic(second, 1.0f);
  EXPECT_EQ(audio.stats().musicStarts, 2) << "the playing track is not restarted";
  // The time scale is static and would stay at zero for later tests.
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, FadeOutAndInAndPauseHoldsTheFade) {
  audio.PlayMusic(Blip("song", 1.0f));
  audio.FadeOutMusic(0.5f);
  // Fifteen frames are 0.25 s, half of the fade.
  Step(15);
  EXPECT_NEAR(audio.MusicGain(), 0.5f, 0.04f);
  audio.PauseMusic();
  // Without the pause these thirty frames would be enough to finish the fade.
  Step(30);
  EXPECT_NEAR(audio.MusicGain(), 0.5f, 0.04f) << "paused music does not fade";
  audio.ResumeMusic();
  Step(30);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.0f);
  EXPECT_NE(audio.CurrentMusic(), nullptr) << "faded out, not forgotten";
  audio.FadeInMusic(0.25f);
  // Sixteen frames are about 0.267 s, just over the 0.25 s asked for.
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
  // Counts how often the recipe runs; the lambda holds a reference to it.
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
  // The effect asked for while the device was closed is not played later, and the music does not
  // count as an effect, so only the two new requests have voices.
  EXPECT_EQ(audio.PlayingEffectCount(), 2);
}

// Opening in the background: the library loads and the clips are made on the
// audio's own thread; music, the pitched sound and an effect asked for while
// it opened all sound once it has.
TEST_F(AudioTest, OpeningInTheBackgroundLosesNothingAskedForMeanwhile) {
  const std::thread::id mainThread = std::this_thread::get_id();
  // Starts as the main thread's id, so the check at the end also fails if the recipe never runs.
  // It is read only after FinishBackgroundWork has returned.
  std::thread::id madeOn = mainThread;
  const auto song = std::make_shared<const platform::AudioClip>("song", [&madeOn] {
    madeOn = std::this_thread::get_id();
    return Blip("song", 1.0f);
  });
  audio.OpenInBackground("dummy");
  EXPECT_TRUE(audio.IsOpening());
  EXPECT_FALSE(audio.IsOpen()) << "the device opens on a frame, never inside the call";
  audio.PlayMusic(song);
  audio.PlayOneShot(Blip("early"));
  audio.StartPitched(Blip("coin", 0.1f), 1.1f);
  EXPECT_FALSE(audio.IsMusicSounding());

  // No Step is needed after this: on return the device is open and the three requests made
  // meanwhile are sounding.
  audio.FinishBackgroundWork();
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_FALSE(audio.IsOpening());
  EXPECT_EQ(audio.DriverName(), "dummy");
  EXPECT_TRUE(audio.IsMusicSounding());
  EXPECT_EQ(audio.CurrentMusic(), song);
  EXPECT_EQ(audio.PlayingEffectCount(), 1) << "the effect asked for while opening plays";
  EXPECT_TRUE(audio.IsPitchedPlaying());
  EXPECT_NE(madeOn, mainThread) << "the music was synthesised off the main thread";
  // The request was counted when it was made and is not counted again when it starts to sound.
  EXPECT_EQ(audio.stats().oneShots, 1);
}

// Once open, a clip not made yet plays on the frame it is ready; a preloaded
// one plays at once.
TEST_F(AudioTest, ClipsAreMadeOnTheAudioThreadAndPreloadedOnesPlayAtOnce) {
  int made = 0;
  const auto chime = std::make_shared<const platform::AudioClip>("chime", [&made] {
    ++made;
    return Blip("chime", 0.5f);
  });
  const AudioClipPtr tick = Blip("tick", 0.5f);
  audio.OpenInBackground("dummy");
  // Asked for while the device is still opening, so the clip is ready by the time the background
  // work has finished.
  audio.Preload(tick);
  audio.FinishBackgroundWork();
  ASSERT_TRUE(audio.IsOpen());

  audio.PlayOneShot(tick);
  EXPECT_EQ(audio.PlayingEffectCount(), 1) << "preloaded: no wait";
  audio.PlayOneShot(chime);
  audio.PlayOneShot(chime);
  EXPECT_EQ(audio.PlayingEffectCount(), 1) << "the chime is still being made";
  audio.FinishBackgroundWork();
  EXPECT_EQ(made, 1);
  // One run of the recipe serves both requests, yet each gets its own voice: 1 tick + 2 chimes =
  // 3.
  EXPECT_EQ(audio.PlayingEffectCount(), 3) << "both chimes asked for play once it is made";
  audio.PlayOneShot(chime);
  EXPECT_EQ(audio.PlayingEffectCount(), 4);
}

// Headless runs never open a device: nothing is loaded or synthesised, and
// closing while the library still loads leaves the audio closed.
TEST_F(AudioTest, WithoutADeviceNothingIsMadeAndClosingWhileOpeningStops) {
  int made = 0;
  const auto clip = std::make_shared<const platform::AudioClip>("never", [&made] {
    ++made;
    return Blip("never", 0.3f);
  });
  audio.Preload(clip);
  audio.PlayOneShot(clip);
  audio.StartPitched(clip, 1.2f);
  // This reports what was asked for and not what can be heard, so it is true even with the device
  // closed.
  EXPECT_TRUE(audio.IsPitchedPlaying());
  audio.PlayMusic(clip);
  Step(5);
  EXPECT_EQ(made, 0);
  audio.StopPitched();
  audio.StopMusic();
  EXPECT_FALSE(audio.IsOpening());

  audio.OpenInBackground("dummy");
  audio.PlayOneShot(clip);
  // Closes while the opening is still under way. The frames stepped below would give a leftover
  // opening the chance to complete.
  audio.Close();
  EXPECT_FALSE(audio.IsOpening());
  EXPECT_FALSE(audio.IsOpen());
  Step(5);
  EXPECT_FALSE(audio.IsOpen()) << "a closed audio does not open on a later frame";
  EXPECT_EQ(made, 0);
}
