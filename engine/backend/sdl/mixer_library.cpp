#include "engine/backend/sdl/mixer_library.h"

#include <SDL2/SDL.h>

#include <future>
#include <mutex>

#include "engine/base/log.h"

namespace zen {
namespace {

// The run-time name of the SDL_mixer 2 library (its soname).
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <class Fn>
bool resolve(void* handle, Fn& fn, const char* name) {
    // The pointer type comes from the table member, so nothing checks that `name` belongs to it;
    // the two must be kept in step by hand.
    fn = reinterpret_cast<Fn>(SDL_LoadFunction(handle, name));
    return fn != nullptr;
}

const MixerLibrary* load() {
    static MixerLibrary library;
    void* handle = SDL_LoadObject(kLibraryName);
    if (!handle) {
        log("no sound: cannot load %s: %s", kLibraryName, SDL_GetError());
        return nullptr;
    }
    MixerLibrary& m = library;
    const bool all =
        resolve(handle, m.Init, "Mix_Init") && resolve(handle, m.Quit, "Mix_Quit") &&
        resolve(handle, m.OpenAudio, "Mix_OpenAudio") && resolve(handle, m.CloseAudio, "Mix_CloseAudio") &&
        resolve(handle, m.AllocateChannels, "Mix_AllocateChannels") &&
        resolve(handle, m.ReserveChannels, "Mix_ReserveChannels") &&
        resolve(handle, m.GroupChannels, "Mix_GroupChannels") && resolve(handle, m.Volume, "Mix_Volume") &&
        resolve(handle, m.LoadWAV, "Mix_LoadWAV") && resolve(handle, m.FreeChunk, "Mix_FreeChunk") &&
        resolve(handle, m.PlayChannel, "Mix_PlayChannel") &&
        resolve(handle, m.HaltChannel, "Mix_HaltChannel") && resolve(handle, m.HaltGroup, "Mix_HaltGroup") &&
        resolve(handle, m.Pause, "Mix_Pause") && resolve(handle, m.Resume, "Mix_Resume") &&
        resolve(handle, m.Playing, "Mix_Playing") && resolve(handle, m.Paused, "Mix_Paused") &&
        resolve(handle, m.GroupOldest, "Mix_GroupOldest");
    if (!all) {
        log("no sound: %s lacks a function the game uses: %s", kLibraryName, SDL_GetError());
        SDL_UnloadObject(handle);
        return nullptr;
    }
    // Kept loaded for the rest of the run.
    return &library;
}

struct Loading {
    std::once_flag started;
    std::shared_future<const MixerLibrary*> result;
};

Loading& loading() {
    // If the loading thread is still running at exit, destroying this state waits for it, as the
    // last future of a std::async thread does.
    static Loading state;
    return state;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    Loading& state = loading();
    // Deferred means load() runs in the get() below, on the calling thread. If the background load
    // was started first, this lambda is skipped and get() waits for that thread.
    std::call_once(state.started, [&] { state.result = std::async(std::launch::deferred, load).share(); });
    return state.result.get();
}

void loadMixerInBackground() {
    Loading& state = loading();
    std::call_once(state.started, [&] { state.result = std::async(std::launch::async, load).share(); });
}

}  // namespace zen
