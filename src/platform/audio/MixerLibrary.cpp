/*
 * Loads SDL_mixer at run time and publishes it as a table of function pointers. Load looks for a
 * published table, takes the mutex, opens the library, resolves each function and only then stores
 * the table's address in an atomic, which IfLoaded reads without locking. A failure is remembered
 * as text, so later calls to Load return the same reason instead of trying again.
 */
#include "platform/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

// The names Debian and most distributions give the run-time library.
constexpr const char* MixerLibraryFileNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

std::mutex mixerLibraryMutex;
// Stays null until the table is complete. The release store in Load pairs with the acquire in
// IfLoaded, so a thread that sees the pointer also sees the filled table.
std::atomic<const MixerLibrary*> mixerLibraryLoaded{nullptr};
std::string mixerLibraryError;  // set once under the mutex when loading failed

// Function is deduced from the table's field, which takes its type from the SDL_mixer header. Only
// the first missing name is kept in error.
template <class Function>
bool MixerLibraryResolve(void* handle, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  if (out == nullptr && error.empty()) error = std::string("SDL_mixer has no function ") + name;
  return out != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::IfLoaded() { return mixerLibraryLoaded.load(std::memory_order_acquire); }

const MixerLibrary* MixerLibrary::Load(std::string& error) {
  if (const MixerLibrary* loaded = IfLoaded()) return loaded;
  std::lock_guard lock(mixerLibraryMutex);
  // Another thread may have finished loading while this one waited for the mutex.
  if (const MixerLibrary* loaded = IfLoaded()) return loaded;
  if (!mixerLibraryError.empty()) {
    error = mixerLibraryError;
    return nullptr;
  }
  void* handle = nullptr;
  for (const char* name : MixerLibraryFileNames) {
    // Local: its symbols and those of its codecs stay out of the game's scope.
    handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    // The first name that opens wins; the second is tried only when the first fails.
    if (handle != nullptr) break;
  }
  if (handle == nullptr) {
    // dlerror describes the latest failure, hence the last name tried, and may return null.
    const char* why = dlerror();
    mixerLibraryError = std::string("cannot load SDL_mixer (") + (why != nullptr ? why : "not found") + ")";
    error = mixerLibraryError;
    return nullptr;
  }
  // Kept for the rest of the run: SDL's audio thread may call into it until exit.
  static MixerLibrary library;
  std::string missing;
  bool ok = MixerLibraryResolve(handle, "Mix_OpenAudioDevice", library.OpenAudioDevice, missing);
  // Unlike &&, &= does not short-circuit, so every lookup runs even after one has failed.
  ok &= MixerLibraryResolve(handle, "Mix_QuerySpec", library.QuerySpec, missing);
  ok &= MixerLibraryResolve(handle, "Mix_CloseAudio", library.CloseAudio, missing);
  ok &= MixerLibraryResolve(handle, "Mix_AllocateChannels", library.AllocateChannels, missing);
  ok &= MixerLibraryResolve(handle, "Mix_ReserveChannels", library.ReserveChannels, missing);
  ok &= MixerLibraryResolve(handle, "Mix_GroupChannels", library.GroupChannels, missing);
  ok &= MixerLibraryResolve(handle, "Mix_GroupAvailable", library.GroupAvailable, missing);
  ok &= MixerLibraryResolve(handle, "Mix_GroupOldest", library.GroupOldest, missing);
  ok &= MixerLibraryResolve(handle, "Mix_HaltGroup", library.HaltGroup, missing);
  ok &= MixerLibraryResolve(handle, "Mix_QuickLoad_RAW", library.QuickLoadRaw, missing);
  ok &= MixerLibraryResolve(handle, "Mix_FreeChunk", library.FreeChunk, missing);
  ok &= MixerLibraryResolve(handle, "Mix_PlayChannel", library.PlayChannel, missing);
  ok &= MixerLibraryResolve(handle, "Mix_HaltChannel", library.HaltChannel, missing);
  ok &= MixerLibraryResolve(handle, "Mix_Playing", library.Playing, missing);
  ok &= MixerLibraryResolve(handle, "Mix_Pause", library.Pause, missing);
  ok &= MixerLibraryResolve(handle, "Mix_Resume", library.Resume, missing);
  ok &= MixerLibraryResolve(handle, "Mix_Volume", library.Volume, missing);
  ok &= MixerLibraryResolve(handle, "Mix_RegisterEffect", library.RegisterEffect, missing);
  ok &= MixerLibraryResolve(handle, "Mix_UnregisterAllEffects", library.UnregisterAllEffects, missing);
  if (!ok) {
    // The table now holds pointers into a closed library, but its address was never published, and
    // the stored error keeps later calls from getting this far.
    dlclose(handle);
    mixerLibraryError = missing;
    error = missing;
    return nullptr;
  }
  // Must come after the last lookup, because from here on other threads can use the table without
  // the mutex.
  mixerLibraryLoaded.store(&library, std::memory_order_release);
  return &library;
}

}  // namespace platform
