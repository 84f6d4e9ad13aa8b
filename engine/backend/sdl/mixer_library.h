#pragma once
// SDL_mixer, opened at run time instead of linked. The library and the
// decoders and synthesizers it pulls in take longer to load than the rest of
// the game together, and the first sound comes seconds after the first
// frame: the desktop loads it on a thread of its own once the window shows
// its first picture (loadMixerInBackground), and the audio player waits for
// it only when it first needs it.

#include <SDL2/SDL_mixer.h>

namespace zen {

struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_ReserveChannels) ReserveChannels;
    decltype(&Mix_GroupChannels) GroupChannels;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltGroup) HaltGroup;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Paused) Paused;
    decltype(&Mix_GroupOldest) GroupOldest;
};

// The library's functions, loaded on first call (later callers wait for the
// first); nullptr, said once in the log, when it cannot be loaded. Thread-safe.
const MixerLibrary* mixerLibrary();
// Starts loading it on a thread, if no one has yet; mixerLibrary() then
// waits for that.
void loadMixerInBackground();

}  // namespace zen
