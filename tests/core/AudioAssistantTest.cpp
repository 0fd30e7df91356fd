/*
 * Exercises the sound player against the engine's audio device, whose counters, last clip name,
 * volumes and music state show what was really played. One-shots pass through a short window per
 * sound type, a pitched sound is controlled by a disposable handle, and music is picked by name
 * from the player's bank. The window follows frame time, so the tests move it with Step and
 * Advance. The last two tests need no engine: they inspect the samples of the generated bank
 * directly.
 */
#include "core/AudioAssistant.h"

#include <set>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

using platform::Audio;

namespace {

class AudioAssistantTest : public testing_support::HeadlessEngine {
 protected:
  // The base class has built the engine by the time the members are initialised, which Create and
  // GetModule both need. The audio reference is declared first and is therefore bound before the
  // player is added.
  AudioAssistantTest() : assistant(Create("audio").AddComponent<AudioAssistant>()) {}
  int Plays() const { return audio.stats().oneShots; }

  Audio& audio = engine->GetModule<Audio>();
  AudioAssistant& assistant;
};

}  // namespace

TEST_F(AudioAssistantTest, IsTheSessionSingleton) {
  EXPECT_EQ(AudioAssistant::Instance(), &assistant);
  Create("second").AddComponent<AudioAssistant>();
  EXPECT_EQ(AudioAssistant::Instance(), &assistant) << "the first one stays";
  EXPECT_EQ(assistant.gameObject().scene(), &engine->Scenes().PersistentScene()) << "survives scene loads";
}

TEST_F(AudioAssistantTest, SameShotTwiceInAFramePlaysOnce) {
  assistant.Shot(SoundType::Pop);
  assistant.Shot(SoundType::Pop);
  EXPECT_EQ(Plays(), 1);
  assistant.Shot(SoundType::Drip);
  EXPECT_EQ(Plays(), 2) << "other kinds are not held back";
}

TEST_F(AudioAssistantTest, ShotIsHeldBackUntilTheMixWindowClears) {
  assistant.Shot(SoundType::Pop);
  // With frames of 1/60 s the three shots fall at 0, 0.017 and 0.033 s, all inside the window. Two
  // more frames reach 0.067 s. A refused shot must not restart the window: counted from 0.033 s,
  // the last one would also come too early.
  Step();  // 1/60 s
  assistant.Shot(SoundType::Pop);
  Step();  // 2/60 s
  assistant.Shot(SoundType::Pop);
  EXPECT_EQ(Plays(), 1) << "still inside the 0.05 s window";
  Step(2);  // past 0.05 s
  assistant.Shot(SoundType::Pop);
  EXPECT_EQ(Plays(), 2);
}

TEST_F(AudioAssistantTest, WindowRunsOnUnscaledTime) {
  // Scaled time now stands still, so only a window measured in unscaled time can pass. The scale
  // is a static setting and is put back at the end.
  platform::Time::SetTimeScale(0.0f);
  assistant.Shot(SoundType::Success);
  Step(4);
  assistant.Shot(SoundType::Success);
  EXPECT_EQ(Plays(), 2) << "a paused game still clears the window";
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(AudioAssistantTest, NoneAndUnknownTypesPlayNothing) {
  assistant.Shot(SoundType::None);
  // The cast makes a value outside the known types, which must be dropped without reaching the
  // device.
  assistant.Shot(static_cast<SoundType>(99));
  EXPECT_EQ(Plays(), 0);
}

TEST_F(AudioAssistantTest, ShotPlaysTheClipOfItsType) {
  assistant.Shot(SoundType::CashRegister);
  EXPECT_EQ(audio.stats().lastOneShot, "CashRegister");
}

TEST_F(AudioAssistantTest, AnimalSoundsByName) {
  assistant.ShotAnimalSound("Penguin");
  EXPECT_EQ(audio.stats().lastOneShot, "Penguin");
  assistant.ShotAnimalSound("KissyMissy");
  // The clip name differs from the name passed in, so the lookup goes through a table of animals
  // and does not use the text as a clip name.
  EXPECT_EQ(audio.stats().lastOneShot, "Kissy_Missy");
  assistant.ShotAnimalSound("Unicorn");
  EXPECT_EQ(Plays(), 2) << "an unknown animal is silent";
  // The bank can be extended at run time: the name that was silent a moment ago now leads to
  // Bonnie's clip.
  assistant.Bank().SetAnimalSound("Unicorn", SoundType::Bonnie);
  assistant.ShotAnimalSound("Unicorn");
  EXPECT_EQ(audio.stats().lastOneShot, "Bonnie");
}

TEST_F(AudioAssistantTest, SettingsSetTheDeviceVolumes) {
  assistant.UpdateSoundSetting(0.3f, 0.8f);
  EXPECT_FLOAT_EQ(audio.EffectsVolume(), 0.3f);
  // The given music level is halved on its way to the device: 0.8 becomes 0.4. The effects' level
  // of 0.3 passes unchanged.
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f) << "music sits at half the effects' level";
  // Levels above the range are clamped, so 2.0 is stored as 1.0.
  assistant.SetSoundVolume(2.0f);
  EXPECT_FLOAT_EQ(assistant.SoundVolume(), 1.0f);
}

TEST_F(AudioAssistantTest, PitchedSoundHandleStopsOnlyItsOwnSound) {
  platform::rx::Disposable first = assistant.StartPitchedSound(SoundType::Money);
  EXPECT_TRUE(audio.IsPitchedPlaying());
  EXPECT_FALSE(first.IsDisposed());
  // There is one pitched sound at a time. Starting another disposes the earlier handle, and
  // disposing that handle again must not reach the new sound.
  platform::rx::Disposable second = assistant.StartPitchedSound(SoundType::Money);
  EXPECT_TRUE(first.IsDisposed()) << "replaced";
  first.Dispose();
  EXPECT_TRUE(audio.IsPitchedPlaying()) << "a stale handle leaves the newer sound alone";
  second.Dispose();
  EXPECT_FALSE(audio.IsPitchedPlaying());
}

TEST_F(AudioAssistantTest, DroppedHandleKeepsPlayingUntilStopped) {
  // The returned handle is thrown away at once. Its destructor does not stop the sound; that takes
  // Dispose, an owner or StopPitchedSound.
  assistant.StartPitchedSound(SoundType::Money);
  EXPECT_TRUE(audio.IsPitchedPlaying());
  assistant.StopPitchedSound();
  EXPECT_FALSE(audio.IsPitchedPlaying());
}

TEST_F(AudioAssistantTest, LeavingTheOwnerOfTheHandleSilencesIt) {
  platform::GameObject& region = Create("region");
  // AddTo hands the handle to the component, so destroying the region disposes it. The Step lets a
  // frame pass before the result is read.
  assistant.StartPitchedSound(SoundType::Money).AddTo(region.AddComponent<platform::Component>());
  EXPECT_TRUE(audio.IsPitchedPlaying());
  platform::Destroy(region);
  Step();
  EXPECT_FALSE(audio.IsPitchedPlaying());
}

TEST_F(AudioAssistantTest, PitchedSoundStartsAtTheSetPitchAndEndsWithThePlayer) {
  assistant.SetPitch(1.3f);
  platform::rx::Disposable handle = assistant.StartPitchedSound(SoundType::Money);
  EXPECT_FLOAT_EQ(audio.Pitch(), 1.3f);
  platform::Destroy(assistant.gameObject());
  Step();
  EXPECT_FALSE(audio.IsPitchedPlaying());
  // The handle outlives the player that issued it, so disposing it must not depend on the player
  // still being there.
  handle.Dispose();  // the player is gone: nothing to do
}

TEST_F(AudioAssistantTest, MusicByNameCrossFadeAndRandomPick) {
  const auto& list = assistant.Bank().ListBgm();
  // An assertion instead of an expectation, because the lines below index the first two entries.
  ASSERT_GE(list.size(), 2u);
  assistant.PlayMusic(list[0].name);
  EXPECT_EQ(audio.CurrentMusic(), list[0].track);
  assistant.CrossFade(list[1].name, 0.5f);
  // The new track is current as soon as the fade begins; only the gain needs time, and 0.6 s is
  // enough for a fade of 0.5 s.
  EXPECT_EQ(audio.CurrentMusic(), list[1].track);
  Advance(0.6f);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 1.0f);
  assistant.Pause();
  EXPECT_TRUE(audio.IsMusicPaused());
  assistant.PlayAgain();
  EXPECT_FALSE(audio.IsMusicPaused());
  // An unknown name leaves the running track in place instead of stopping it.
  assistant.PlayMusic("No Such Song");
  EXPECT_EQ(audio.CurrentMusic(), list[1].track);
  assistant.PlayRandomMusic();
  EXPECT_TRUE(audio.CurrentMusic() == list[0].track || audio.CurrentMusic() == list[1].track);
}

TEST(SoundBankTest, EveryTypeHasItsOwnShortClip) {
  const SoundBank& bank = SoundBank::Generated();
  // Collects clip addresses, so two types sharing one clip would make the set smaller than the
  // number of types.
  std::set<const platform::AudioClip*> distinct;
  for (int i = 0; i < SoundTypeCount; ++i) {
    const auto type = static_cast<SoundType>(i);
    const platform::AudioClipPtr& clip = bank.GetAudio(type);
    ASSERT_NE(clip, nullptr) << i;
    EXPECT_EQ(clip->name(), EnumToName(type));
    EXPECT_GT(clip->length(), 0.04f) << clip->name();
    EXPECT_LE(clip->length(), 1.0f) << clip->name();
    float peak = 0.0f;
    for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f) << clip->name() << " is audible";
    EXPECT_LE(peak, 1.0f) << clip->name() << " does not clip";
    distinct.insert(clip.get());
  }
  EXPECT_EQ(distinct.size(), size_t(SoundTypeCount));
  EXPECT_EQ(bank.GetAudio(SoundType::None), bank.GetAudio(SoundType::Button)) << "the fallback is Button";
}

TEST(SoundBankTest, MusicLoopsAreLongGentleAndSeamless) {
  for (const SoundBank::Bgm& bgm : SoundBank::Generated().ListBgm()) {
    const auto& s = bgm.track->Samples();
    EXPECT_GT(bgm.track->length(), 15.0f) << bgm.name;
    // The loop joins without a click: the wrap-around step is as small as any step.
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << bgm.name;
  }
}
