/*
 * Synthesises the game's sound effects, animal calls and music in code and finds them by type,
 * clip name or animal name. Generated builds one shared bank, whose GenerateEffects fills a slot
 * per sound type with a clip that runs MakeEffect when first needed, then points animal names at
 * those same clips. Clip resolves a text name by trying effects, then animal calls, then music,
 * and hands the first two to GetAudio. The music list lives apart from the bank's slots, as a
 * static inside ListBgm, with tracks made by MakeMusic.
 */
#include "core/SoundBank.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/audio/ClipBuilder.h"

using platform::AudioClipPtr;
using platform::ClipBuilder;
using Tone = ClipBuilder::Tone;
using Noise = ClipBuilder::Noise;
using Wave = ClipBuilder::Wave;

namespace {

// Notes are counted in semitones, so adding 12 raises the pitch by an octave; 60 is middle C in
// MIDI numbering.
float Note(float midi) { return ClipBuilder::NoteFrequency(midi); }

// A struck bell or marimba bar: a fundamental with a quieter bright partial.
void Bell(ClipBuilder& b, float start, float frequency, float volume, float length, float decay) {
  // The decay is passed in while the attack stays at 2 ms, so every bell starts with the same
  // sharp strike and callers only shape how it rings out.
  b.Add(Tone{.start = start,
             .duration = length,
             .frequency = frequency,
             .volume = volume,
             .attack = 0.002f,
             .release = 0.05f,
             .decay = decay});
  // The 2.76 ratio is not a whole number, which keeps the partial out of the harmonic series and
  // makes the tone metallic. It has a quarter of the volume, 60% of the length and twice the decay
  // value: a 1000 Hz bell of 0.5 s gets a 2760 Hz partial of 0.3 s.
  b.Add(Tone{.start = start,
             .duration = length * 0.6f,
             .frequency = frequency * 2.76f,
             .volume = volume * 0.25f,
             .attack = 0.001f,
             .release = 0.03f,
             .decay = decay * 2.0f});
}

// A clip synthesised on its first use.
AudioClipPtr LazyClip(std::string name, std::function<AudioClipPtr()> make) {
  // Only the name and the recipe are stored here. The recipe may run long after the caller has
  // returned, so it must own what it uses: capture by value, never by reference to a local.
  return std::make_shared<const platform::AudioClip>(std::move(name), std::move(make));
}

// Builds one effect from scratch on each call; LazyClip in GenerateEffects is what defers it. Each
// case gives the builder a clip length in seconds, layers tones and noises on it and builds under
// the type's own name. In every case the start plus duration of each layer stays within the clip
// length, so keep that when changing timings, because WrapAround is not used here.
AudioClipPtr MakeEffect(SoundType type) {
  const std::string name(EnumToName(type));
  switch (type) {
    case SoundType::Button:  // a soft tick
      return ClipBuilder(0.07f)
          .Add(Tone{.duration = 0.06f, .frequency = 1250, .endFrequency = 900, .volume = 0.6f, .decay = 45})
          .Add(Noise{.duration = 0.01f, .volume = 0.2f, .highpass = 2000})
          .Build(name, 0.6f);
    // The blip starts at 0.09 s, while the swish is still sounding until 0.14 s, so the two join
    // without a gap. It ends at 0.19 s, just inside the 0.2 s clip.
    case SoundType::OpenPopup:  // rising swish and blip
      return ClipBuilder(0.2f)
          .Add(Tone{.duration = 0.14f,
                    .frequency = 420,
                    .endFrequency = 880,
                    .volume = 0.5f,
                    .wave = Wave::Triangle,
                    .attack = 0.02f,
                    .release = 0.05f})
          .Add(Tone{.start = 0.09f, .duration = 0.1f, .frequency = 1320, .volume = 0.3f, .decay = 25})
          .Build(name, 0.6f);
    case SoundType::ClosePopup:  // the same, falling
      return ClipBuilder(0.2f)
          .Add(Tone{.duration = 0.15f,
                    .frequency = 880,
                    .endFrequency = 380,
                    .volume = 0.5f,
                    .wave = Wave::Triangle,
                    .attack = 0.01f,
                    .release = 0.06f})
          .Build(name, 0.55f);
    case SoundType::Pop:  // a bubble popping
      return ClipBuilder(0.09f)
          .Add(Tone{
              .duration = 0.08f, .frequency = 380, .endFrequency = 1500, .volume = 0.8f, .attack = 0.001f, .decay = 40})
          .Build(name, 0.7f);
    case SoundType::Drip:  // a water drop: a fast upward plink
      return ClipBuilder(0.16f)
          .Add(Tone{
              .duration = 0.12f, .frequency = 620, .endFrequency = 1900, .volume = 0.7f, .attack = 0.001f, .decay = 28})
          .Add(Tone{.start = 0.05f, .duration = 0.1f, .frequency = 1400, .volume = 0.2f, .decay = 35})
          .Build(name, 0.6f);
    // The second noise starts at 0.05 s, exactly where the first stops. The bells are four
    // semitones apart, and the later one ends at 0.15 + 0.55 = 0.7 s, the full clip length, so
    // lengthening it means lengthening the clip.
    case SoundType::CashRegister: {  // drawer clack, then two bright bells
      ClipBuilder b(0.7f);
      b.Add(Noise{.duration = 0.05f, .volume = 0.6f, .decay = 40, .lowpass = 5000, .highpass = 600});
      b.Add(Noise{.start = 0.05f, .duration = 0.04f, .volume = 0.4f, .decay = 50, .lowpass = 4000, .highpass = 400});
      Bell(b, 0.08f, Note(96), 0.5f, 0.6f, 6);
      Bell(b, 0.15f, Note(100), 0.5f, 0.55f, 6);
      return b.Build(name, 0.75f);
    }
    case SoundType::Whack:  // a thump with a slap on top
      return ClipBuilder(0.22f)
          .Add(Tone{
              .duration = 0.2f, .frequency = 170, .endFrequency = 55, .volume = 0.9f, .attack = 0.001f, .decay = 14})
          .Add(Noise{.duration = 0.06f, .volume = 0.7f, .decay = 50, .lowpass = 2500})
          .Build(name, 0.85f);
    // The second layer runs at twice the first one's frequency at both ends (180 to 360, 620 to
    // 1240), so it stays an octave above during the whole sweep.
    case SoundType::ElectricCar:  // a whirring motor spinning up
      return ClipBuilder(0.9f)
          .Add(Tone{.duration = 0.85f,
                    .frequency = 180,
                    .endFrequency = 620,
                    .volume = 0.4f,
                    .wave = Wave::Saw,
                    .attack = 0.08f,
                    .release = 0.25f,
                    .vibratoRate = 30,
                    .vibratoDepth = 0.3f})
          .Add(Tone{.duration = 0.85f,
                    .frequency = 360,
                    .endFrequency = 1240,
                    .volume = 0.15f,
                    .attack = 0.1f,
                    .release = 0.25f})
          .Build(name, 0.5f);
    case SoundType::Success: {  // a bright major arpeggio
      ClipBuilder b(0.6f);
      const float notes[] = {72, 76, 79, 84};
      // Bells start at 0, 0.07, 0.14 and 0.21 s and each lasts 0.35 s, so they ring over one
      // another; the last ends at 0.56 s of the 0.6 s clip.
      for (int i = 0; i < 4; ++i) Bell(b, 0.07f * float(i), Note(notes[i]), 0.5f, 0.35f, 9);
      return b.Build(name, 0.7f);
    }
    case SoundType::Upgrade: {  // a swoop up, then a sparkle
      ClipBuilder b(0.6f);
      b.Add(Tone{.duration = 0.25f,
                 .frequency = 330,
                 .endFrequency = 1320,
                 .volume = 0.45f,
                 .wave = Wave::Triangle,
                 .attack = 0.02f,
                 .release = 0.05f});
      // Starts 0.03 s before the swoop ends at 0.25 s, which hides the join.
      Bell(b, 0.22f, Note(88), 0.4f, 0.35f, 10);
      Bell(b, 0.28f, Note(95), 0.3f, 0.3f, 12);
      return b.Build(name, 0.7f);
    }
    case SoundType::Chicken: {  // three quick clucks
      ClipBuilder b(0.5f);
      for (int i = 0; i < 3; ++i) {
        // Each cluck lasts 0.09 s of a 0.13 s step, and the 0.04 s of silence left over is what
        // separates them.
        b.Add(Tone{.start = 0.13f * float(i),
                   .duration = 0.09f,
                   .frequency = 620,
                   .endFrequency = 880,
                   .volume = 0.5f,
                   .wave = Wave::Square,
                   .attack = 0.005f,
                   .release = 0.04f,
                   .vibratoRate = 60,
                   .vibratoDepth = 1.0f});
      }
      return b.Build(name, 0.5f);
    }
    case SoundType::Money: {  // a short two-step coin, made to repeat quickly
      // The two steps fill the clip exactly, 0.05 + 0.09 = 0.14 s. With no silent tail, repeats
      // can follow closely.
      ClipBuilder b(0.14f);
      b.Add(Tone{.duration = 0.05f, .frequency = Note(83), .volume = 0.5f, .wave = Wave::Triangle, .release = 0.01f});
      b.Add(Tone{.start = 0.05f,
                 .duration = 0.09f,
                 .frequency = Note(88),
                 .volume = 0.5f,
                 .wave = Wave::Triangle,
                 .decay = 18});
      return b.Build(name, 0.55f);
    }
    case SoundType::Unlock: {  // a rising chime with a shimmer
      ClipBuilder b(0.9f);
      const float notes[] = {79, 83, 86, 91};
      // The bells start 0.09 s apart but last 0.5 s, so all four sound together for a while. The
      // last ends at 0.77 s, after the shimmer, which runs from 0.1 to 0.7 s.
      for (int i = 0; i < 4; ++i) Bell(b, 0.09f * float(i), Note(notes[i]), 0.45f, 0.5f, 6);
      b.Add(Noise{.start = 0.1f, .duration = 0.6f, .volume = 0.08f, .attack = 0.1f, .release = 0.4f, .highpass = 6000});
      return b.Build(name, 0.75f);
    }
    // The animals' calls: each its own shape so they tell apart.
    case SoundType::Huggy:  // a goofy low "hoo-hoo"
      return ClipBuilder(0.6f)
          .Add(Tone{.duration = 0.22f,
                    .frequency = 190,
                    .endFrequency = 240,
                    .volume = 0.6f,
                    .wave = Wave::Triangle,
                    .attack = 0.03f,
                    .release = 0.08f,
                    .vibratoRate = 6,
                    .vibratoDepth = 0.4f})
          .Add(Tone{.start = 0.28f,
                    .duration = 0.28f,
                    .frequency = 240,
                    .endFrequency = 170,
                    .volume = 0.6f,
                    .wave = Wave::Triangle,
                    .attack = 0.03f,
                    .release = 0.1f})
          .Build(name);
    // The tone comes in at 0.02 s, before the 0.03 s noise burst is over, so the smack runs into
    // the vowel.
    case SoundType::Kissy_Missy:  // a soft "mwah"
      return ClipBuilder(0.35f)
          .Add(Noise{.duration = 0.03f, .volume = 0.5f, .decay = 60, .lowpass = 3000, .highpass = 800})
          .Add(Tone{.start = 0.02f,
                    .duration = 0.28f,
                    .frequency = 520,
                    .endFrequency = 760,
                    .volume = 0.5f,
                    .attack = 0.02f,
                    .release = 0.15f,
                    .vibratoRate = 5,
                    .vibratoDepth = 0.3f})
          .Build(name);
    // The upper layer keeps to double the lower one's frequency, 300 to 240 over 150 to 120, but
    // has no vibrato, so the wavering part moves against a steady one.
    case SoundType::Mommy:  // a long, low, wavering hum
      return ClipBuilder(0.9f)
          .Add(Tone{.duration = 0.85f,
                    .frequency = 150,
                    .endFrequency = 120,
                    .volume = 0.6f,
                    .wave = Wave::Saw,
                    .attack = 0.1f,
                    .release = 0.3f,
                    .vibratoRate = 4,
                    .vibratoDepth = 0.6f})
          .Add(Tone{.duration = 0.85f,
                    .frequency = 300,
                    .endFrequency = 240,
                    .volume = 0.2f,
                    .attack = 0.1f,
                    .release = 0.3f})
          .Build(name, 0.6f);
    case SoundType::Cheetah:  // a rolling purr-growl
      return ClipBuilder(0.6f)
          .Add(Tone{.duration = 0.55f,
                    .frequency = 95,
                    .endFrequency = 80,
                    .volume = 0.6f,
                    .wave = Wave::Saw,
                    .attack = 0.03f,
                    .release = 0.15f,
                    .vibratoRate = 22,
                    .vibratoDepth = 1.5f})
          .Add(Noise{.duration = 0.5f, .volume = 0.35f, .attack = 0.03f, .release = 0.2f, .lowpass = 700})
          .Build(name, 0.7f);
    case SoundType::Bunzo_Bunny:  // a springy boing
      return ClipBuilder(0.45f)
          .Add(Tone{.duration = 0.4f,
                    .frequency = 220,
                    .endFrequency = 660,
                    .volume = 0.6f,
                    .attack = 0.003f,
                    .release = 0.1f,
                    .decay = 5,
                    .vibratoRate = 18,
                    .vibratoDepth = 2.0f})
          .Build(name);
    case SoundType::Freddy:  // a low chuckle "ho-ho-ho"
    {
      ClipBuilder b(0.6f);
      for (int i = 0; i < 3; ++i) {
        // Each syllable is 12 Hz lower than the one before: 160, 148, then 136 Hz. They start 0.16
        // s apart and last 0.12 s, leaving short gaps.
        b.Add(Tone{.start = 0.16f * float(i),
                   .duration = 0.12f,
                   .frequency = 160 - 12.0f * float(i),
                   .volume = 0.6f,
                   .wave = Wave::Triangle,
                   .attack = 0.01f,
                   .release = 0.05f});
      }
      return b.Build(name);
    }
    case SoundType::Chica: {  // a high chirp pair
      ClipBuilder b(0.3f);
      b.Add(Tone{.duration = 0.08f, .frequency = 1800, .endFrequency = 2600, .volume = 0.5f, .decay = 10});
      b.Add(
          Tone{.start = 0.12f, .duration = 0.1f, .frequency = 2000, .endFrequency = 2900, .volume = 0.5f, .decay = 10});
      return b.Build(name, 0.55f);
    }
    case SoundType::Bonnie:  // a squeak
      return ClipBuilder(0.2f)
          .Add(Tone{.duration = 0.16f,
                    .frequency = 1100,
                    .endFrequency = 1700,
                    .volume = 0.6f,
                    .attack = 0.01f,
                    .release = 0.06f,
                    .vibratoRate = 25,
                    .vibratoDepth = 0.8f})
          .Build(name, 0.55f);
    case SoundType::Foxy:  // a sharp yip, twice
      return ClipBuilder(0.35f)
          .Add(Tone{.duration = 0.09f,
                    .frequency = 900,
                    .endFrequency = 600,
                    .volume = 0.6f,
                    .wave = Wave::Square,
                    .attack = 0.002f,
                    .release = 0.03f})
          .Add(Tone{.start = 0.15f,
                    .duration = 0.1f,
                    .frequency = 950,
                    .endFrequency = 580,
                    .volume = 0.6f,
                    .wave = Wave::Square,
                    .attack = 0.002f,
                    .release = 0.03f})
          .Build(name, 0.5f);
    // The square layer doubles the saw's frequency at both ends, 420 to 840 and 520 to 1040, and
    // shares its timing, so the two are heard as one voice.
    case SoundType::Penguin:  // a honking squawk
      return ClipBuilder(0.45f)
          .Add(Tone{.duration = 0.4f,
                    .frequency = 420,
                    .endFrequency = 520,
                    .volume = 0.5f,
                    .wave = Wave::Saw,
                    .attack = 0.02f,
                    .release = 0.12f,
                    .vibratoRate = 35,
                    .vibratoDepth = 1.0f})
          .Add(Tone{.duration = 0.4f,
                    .frequency = 840,
                    .endFrequency = 1040,
                    .volume = 0.2f,
                    .wave = Wave::Square,
                    .attack = 0.02f,
                    .release = 0.12f})
          .Build(name, 0.55f);
    case SoundType::PolarBear:  // a deep roar
      return ClipBuilder(0.8f)
          .Add(Tone{.duration = 0.75f,
                    .frequency = 110,
                    .endFrequency = 70,
                    .volume = 0.6f,
                    .wave = Wave::Saw,
                    .attack = 0.08f,
                    .release = 0.3f,
                    .vibratoRate = 9,
                    .vibratoDepth = 1.2f})
          .Add(Noise{.duration = 0.7f, .volume = 0.4f, .attack = 0.08f, .release = 0.3f, .lowpass = 900})
          .Build(name, 0.75f);
    case SoundType::Beaver: {  // fast chitter
      ClipBuilder b(0.4f);
      for (int i = 0; i < 6; ++i) {
        // The remainder of i by 2 alternates the pitch between 1500 and 1620 Hz. The 0.055 s step
        // leaves 0.02 s of silence after each 0.035 s chirp; the last ends at 0.31 s.
        b.Add(Tone{.start = 0.055f * float(i),
                   .duration = 0.035f,
                   .frequency = 1500 + 120.0f * float(i % 2),
                   .volume = 0.5f,
                   .wave = Wave::Triangle,
                   .attack = 0.002f,
                   .release = 0.015f});
      }
      return b.Build(name, 0.5f);
    }
    case SoundType::SeaLion: {  // barks: "ork, ork"
      ClipBuilder b(0.6f);
      for (int i = 0; i < 2; ++i) {
        b.Add(Tone{.start = 0.25f * float(i),
                   .duration = 0.16f,
                   .frequency = 300,
                   .endFrequency = 210,
                   .volume = 0.6f,
                   .wave = Wave::Saw,
                   .attack = 0.01f,
                   .release = 0.06f,
                   .vibratoRate = 40,
                   .vibratoDepth = 0.8f});
        // Uses the same start as the tone above so the breath belongs to its bark; change the 0.25
        // s step in both places.
        b.Add(Noise{.start = 0.25f * float(i), .duration = 0.12f, .volume = 0.2f, .release = 0.06f, .lowpass = 1500});
      }
      return b.Build(name, 0.65f);
    }
    // The second tone begins at 0.5 s and 800 Hz, the very time and pitch at which the first ends,
    // so the wail turns round without a jump.
    case SoundType::Siren_Head:  // a two-tone wail
      return ClipBuilder(1.0f)
          .Add(Tone{.duration = 0.5f,
                    .frequency = 500,
                    .endFrequency = 800,
                    .volume = 0.5f,
                    .wave = Wave::Triangle,
                    .attack = 0.05f,
                    .release = 0.05f})
          .Add(Tone{.start = 0.5f,
                    .duration = 0.5f,
                    .frequency = 800,
                    .endFrequency = 480,
                    .volume = 0.5f,
                    .wave = Wave::Triangle,
                    .attack = 0.05f,
                    .release = 0.2f})
          .Build(name, 0.55f);
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a newly added type.
    case SoundType::None:
      break;
  }
  // Reached for None and for a value that has no case above.
  return nullptr;
}

// One bar of a chord progression: root and the two notes above it.
struct Chord {
  // The three fields are semitone offsets from the base note given to MakeMusic and may be
  // negative: {-7, -3, 0} on base note 60 gives notes 53, 57 and 60.
  float root;
  float third;
  float fifth;
};

// A gentle loop: soft pad chords, a walking bass and a marimba melody on the
// pentatonic scale. Notes spilling past the end wrap round, so it loops cleanly.
AudioClipPtr MakeMusic(std::string name, float bpm, const std::vector<Chord>& chords, const std::vector<int>& melody,
                       float baseNote) {
  // This rate can carry frequencies up to 11025 Hz. The highest melody note in the two tunes is
  // 88, about 1319 Hz, and its bell partial lies near 3640 Hz, well below that limit.
  constexpr int Rate = 22050;
  // At 100 beats a minute a beat is 0.6 s and a bar of four is 2.4 s, so eight chords make a loop
  // of 19.2 s. The number of chords alone sets the length; the melody has to fit it.
  const float beat = 60.0f / bpm;
  const float bar = beat * 4.0f;
  ClipBuilder b(bar * static_cast<float>(chords.size()), Rate);
  // Needed because the pads outlast their bar: at 100 beats a minute the last one runs 0.24 s past
  // the end, and that tail has to sound at the start of the loop.
  b.WrapAround();
  for (size_t c = 0; c < chords.size(); ++c) {
    const float start = bar * static_cast<float>(c);
    for (float n : {chords[c].root, chords[c].third, chords[c].fifth}) {
      // A pad lasts 1.1 bars and fades in and out slowly, so neighbouring chords overlap by a
      // tenth of a bar and blend. Three notes sound at once, which is why each is kept at a low
      // volume.
      b.Add(Tone{.start = start,
                 .duration = bar * 1.1f,
                 .frequency = Note(baseNote + n),
                 .volume = 0.1f,
                 .wave = Wave::Triangle,
                 .attack = bar * 0.3f,
                 .release = bar * 0.4f});
    }
    for (int k = 0; k < 2; ++k) {
      // Two bass notes per bar, on the first and third beats, an octave below the chord. The first
      // is the root; for the second, adding fifth minus root leaves the fifth. With base note 60
      // and chord {0, 4, 7} they are 48 and 55.
      b.Add(Tone{.start = start + beat * 2.0f * float(k),
                 .duration = beat * 1.5f,
                 .frequency = Note(baseNote - 12.0f + chords[c].root + (k == 1 ? chords[c].fifth - chords[c].root : 0)),
                 .volume = 0.22f,
                 .attack = 0.01f,
                 .release = 0.2f,
                 .decay = 2.5f});
    }
  }
  // Melody: one entry per half beat, scale degrees of the major pentatonic, -1 a rest.
  const float scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  for (size_t i = 0; i < melody.size(); ++i) {
    // Must come before the lookup below, since a negative entry would give a negative index into
    // the scale.
    if (melody[i] < 0) continue;
    // The melody plays an octave above the chords. Entry 4 picks scale value 9, so base note 60
    // gives 60 + 12 + 9 = 81. The remainder by 10 matches the ten scale entries and keeps larger
    // numbers in range; change both together. Each note lasts 1.2 beats and so rings over the
    // following half-beat steps.
    Bell(b, beat * 0.5f * float(i), Note(baseNote + 12.0f + scale[melody[i] % 10]), 0.16f, beat * 1.2f, 4.5f);
  }
  return b.Build(std::move(name), 0.5f);
}

// The order of the list matters: Clip pairs its entries by position with MusicClipNames, so a new
// track needs its name at the same place there.
std::vector<SoundBank::Bgm> MakeMusicList() {
  std::vector<SoundBank::Bgm> list;
  // Eight bars each: I vi IV V, twice.
  const std::vector<Chord> sunny = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2},
                                    {0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  // Eight bars of eight half beats need 64 entries, and both tunes have exactly that many. Keep
  // the count in step with the chords when editing.
  const std::vector<int> sunnyTune = {4, -1, 2, 3,  4, -1, 5, -1, 3,  -1, 2, 1,  0, -1, -1, -1, 2, -1, 3,  4,  5, -1,
                                      4, 3,  1, -1, 2, -1, 1, -1, -1, -1, 4, -1, 5, 6,  7,  -1, 6, 5,  4,  -1, 2, -1,
                                      3, 4,  5, -1, 4, -1, 3, -1, 2,  1,  0, -1, 1, -1, 2,  -1, 0, -1, -1, -1};
  // The chords and tune are captured by value because they are locals of this function, while the
  // synthesis runs later.
  list.push_back({"Sunny Paths", LazyClip("Sunny Paths", [sunny, sunnyTune] {
                    return MakeMusic("Sunny Paths", 100.0f, sunny, sunnyTune, 60.0f);
                  })});
  // vi IV I V, in a lower, slower register.
  const std::vector<Chord> tide = {{-3, 0, 4}, {-7, -3, 0}, {0, 4, 7}, {-5, -1, 2},
                                   {-3, 0, 4}, {-7, -3, 0}, {0, 4, 7}, {-5, -1, 2}};
  const std::vector<int> tideTune = {2, -1, -1, 4, 3, -1, 2,  -1, 0,  -1, -1, -1, 1,  -1, 2,  -1,
                                     3, -1, -1, 2, 1, -1, 0,  -1, 1,  -1, -1, -1, -1, -1, -1, -1,
                                     5, -1, -1, 4, 3, -1, 4,  -1, 2,  -1, -1, -1, 3,  -1, 2,  -1,
                                     1, -1, -1, 2, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // At 84 beats a minute the eight bars last about 22.9 s, and base note 57 puts the piece three
  // semitones below the first one.
  list.push_back({"Tide Pools", LazyClip("Tide Pools", [tide, tideTune] {
                    return MakeMusic("Tide Pools", 84.0f, tide, tideTune, 57.0f);
                  })});
  return list;
}

// The calls of the zoo's animals, made from the generated call clips.
struct AnimalCall {
  std::string_view clipName;
  SoundType call;
};
// Several names may share a call, as the lion and the polar bear do. Clip and HasClip compare
// these names exactly, case included.
constexpr AnimalCall AnimalCalls[] = {
    {"animal_lion", SoundType::PolarBear},      {"animal_cheetah", SoundType::Cheetah},
    {"animal_fennec", SoundType::Foxy},         {"animal_brownbear", SoundType::Freddy},
    {"animal_hyena", SoundType::Huggy},         {"animal_tortoise", SoundType::Mommy},
    {"animal_giraffe", SoundType::Kissy_Missy}, {"animal_hare", SoundType::Bunzo_Bunny},
    {"animal_flamingo", SoundType::Chica},      {"animal_ostrich", SoundType::Siren_Head},
    {"animal_sealion", SoundType::SeaLion},     {"animal_penguin", SoundType::Penguin},
    {"animal_beaver", SoundType::Beaver},       {"animal_otter", SoundType::Bonnie},
    {"animal_polarbear", SoundType::PolarBear},
};
// Music clip names, in the order of ListBgm.
constexpr std::string_view MusicClipNames[] = {"bgm_gameplay", "bgm_map"};
constexpr std::string_view EffectPrefix = "sfx_";

// The effect of an "sfx_<type>" name, compared without case; None when there is none.
SoundType EffectOfClipName(std::string_view name) {
  if (!name.starts_with(EffectPrefix)) return SoundType::None;
  name.remove_prefix(EffectPrefix.size());
  // Tries every sound type in turn, so a new type gets its clip name from the enum without a table
  // entry here.
  for (int i = 0; i < SoundTypeCount; ++i) {
    const std::string_view typeName = EnumToName(static_cast<SoundType>(i));
    // Equal lengths are required first, which also keeps the index within both strings in the loop
    // below.
    if (typeName.size() != name.size()) continue;
    bool same = true;
    for (size_t c = 0; c < name.size() && same; ++c) {
      // Only the enum's name is lowered, so the clip name must already be in lower case:
      // "sfx_kissy_missy" finds Kissy_Missy. The cast is needed because tolower is undefined for
      // negative char values.
      same = std::tolower(static_cast<unsigned char>(typeName[c])) == name[c];
    }
    if (same) return static_cast<SoundType>(i);
  }
  return SoundType::None;
}

}  // namespace

// Answers from the name tables alone, without creating a bank or a clip. It checks the same three
// sources as Clip, so a new kind of name has to be added to both.
bool SoundBank::HasClip(std::string_view name) {
  if (EffectOfClipName(name) != SoundType::None) return true;
  for (const AnimalCall& animal : AnimalCalls) {
    if (animal.clipName == name) return true;
  }
  for (std::string_view music : MusicClipNames) {
    if (music == name) return true;
  }
  return false;
}

// Returns null for an unknown name. A known effect or animal name goes through GetAudio, and so
// gets the Button clip if its own slot is empty.
AudioClipPtr SoundBank::Clip(std::string_view name) const {
  if (const SoundType effect = EffectOfClipName(name); effect != SoundType::None) return GetAudio(effect);
  for (const AnimalCall& animal : AnimalCalls) {
    if (animal.clipName == name) return GetAudio(animal.call);
  }
  const std::vector<Bgm>& music = ListBgm();
  // Bounded by both lists, so a name without a track yields null instead of reading past the end.
  for (size_t i = 0; i < std::size(MusicClipNames) && i < music.size(); ++i) {
    if (MusicClipNames[i] == name) return music[i].track;
  }
  return nullptr;
}

const SoundBank& SoundBank::Generated() {
  // Built once, on the first call, and shared from then on; the language makes this initialisation
  // thread-safe. It is cheap, since GenerateEffects only stores recipes and synthesises nothing.
  static const SoundBank bank = [] {
    SoundBank b;
    b.GenerateEffects();
    return b;
  }();
  return bank;
}

// The slots have to be filled before the animal names are set, because SetAnimalSound copies
// whatever pointer the slot holds at that moment.
void SoundBank::GenerateEffects() {
  for (int i = 0; i < SoundTypeCount; ++i) {
    const auto type = static_cast<SoundType>(i);
    if (type == SoundType::None) continue;  // silent: falls back to the Button clip
    // The type is captured by value, as the loop variable is gone by the time the clip is made.
    clips[static_cast<size_t>(i)] = LazyClip(std::string(EnumToName(type)), [type] { return MakeEffect(type); });
  }
  // Animals answer to the names of their call, and to the spellings of their kinds.
  for (int i = static_cast<int>(SoundType::Huggy); i <= static_cast<int>(SoundType::Siren_Head); ++i) {
    // Relies on the animal types standing together in the enum from Huggy to Siren_Head; one
    // placed outside that range would get no name here.
    SetAnimalSound(std::string(EnumToName(static_cast<SoundType>(i))), static_cast<SoundType>(i));
  }
  // These aliases share the clip of the underscored name instead of making a second one.
  SetAnimalSound("KissyMissy", SoundType::Kissy_Missy);
  SetAnimalSound("Bunzo", SoundType::Bunzo_Bunny);
  SetAnimalSound("SirenHead", SoundType::Siren_Head);
}

// The result is a reference into the bank's own slots, so copy the pointer if it must outlive the
// bank.
const AudioClipPtr& SoundBank::GetAudio(SoundType type) const {
  const auto i = static_cast<int32_t>(type);
  // The range test comes first, so a value outside the enum never indexes the slots. It falls
  // through to the Button clip, as an empty slot does.
  if (i >= 0 && i < SoundTypeCount && clips[static_cast<size_t>(i)] != nullptr) return clips[static_cast<size_t>(i)];
  return clips[static_cast<size_t>(SoundType::Button)];
}

// Unlike GetAudio there is no fallback: an unknown animal gives null, which the caller has to
// handle.
AudioClipPtr SoundBank::GetAnimalSoundClip(std::string_view animalName) const {
  const auto it = animalSounds.find(animalName);
  return it != animalSounds.end() ? it->second : nullptr;
}

void SoundBank::SetAnimalSound(std::string animalName, SoundType call) {
  const auto i = static_cast<int32_t>(call);
  // A call outside the valid range removes the animal's entry, so a later lookup returns null.
  if (i < 0 || i >= SoundTypeCount) {
    animalSounds.erase(animalName);
    return;
  }
  // Replaces an existing entry of the same name. The pointer is copied from the slot, so a later
  // change to that slot would not reach the animal.
  animalSounds[std::move(animalName)] = clips[static_cast<size_t>(i)];
}

// The list is a static local, so all banks share one set of tracks, and the returned reference
// stays valid until the program shuts down.
const std::vector<SoundBank::Bgm>& SoundBank::ListBgm() const {
  static const std::vector<Bgm> music = MakeMusicList();
  return music;
}
