#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

// SDL_mixer, loaded when the sound is first opened rather than when the game
// starts: the library links a dozen codec libraries (and theirs in turn), and
// the dynamic loader would spend a fifth of the start-up mapping and binding
// them before the first frame. Loading is thread-safe and happens once.
struct MixerLibrary {
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_GroupChannels) GroupChannels = nullptr;
  decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&::Mix_HaltGroup) HaltGroup = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_RegisterEffect) RegisterEffect = nullptr;
  decltype(&::Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;

  // Loads the library on the first call (from any thread) and returns it;
  // null, with the reason in `error`, when it or one of its functions is missing.
  static const MixerLibrary* Load(std::string& error);
  // The library once a Load succeeded, else null; never loads.
  static const MixerLibrary* IfLoaded();
};

}  // namespace platform
