#include "engine/backend/sdl/sdl_audio_player.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/assets/file_utils.h"
#include "engine/backend/sdl/mixer_library.h"
#include "engine/base/log.h"

namespace zen {

int SdlAudioPlayer::mixVolume(float level) {
    return static_cast<int>(std::lround(clampedVolume(level) * MIX_MAX_VOLUME));
}

SdlAudioPlayer::SdlAudioPlayer(SdlAudioOptions options) : options_(std::move(options)) {
    if (!options_.openOnFirstUse) ensureOpen();
}

bool SdlAudioPlayer::ensureOpen() {
    if (tried_) return open_;
    tried_ = true;
    if (options_.mute) return false;
    mix_ = mixerLibrary();
    if (!mix_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no audio device, playing without sound: %s", SDL_GetError());
        return false;
    }
    mix_->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix_->OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no audio device, playing without sound: %s", Mix_GetError());
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix_->AllocateChannels(options_.channels);
    mix_->Volume(-1, mixVolume(options_.effectLevel));
    open_ = true;
    applyMusicVolume();
    return true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!open_) return;
    mix_->HaltMusic();
    mix_->HaltChannel(-1);
    for (auto& [path, m] : musics_)
        if (m) mix_->FreeMusic(m);
    for (auto& [path, c] : effects_)
        if (c) mix_->FreeChunk(c);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioPlayer::resolve(std::string_view path) const {
    return options_.resolvePath ? options_.resolvePath(path) : fullPathFor(path);
}

void SdlAudioPlayer::logMissing(const std::string& path, const char* what) {
    if (reported_.insert(path).second) log("cannot load %s \"%s\": %s", what, path.c_str(), Mix_GetError());
}

Mix_Music* SdlAudioPlayer::music(const std::string& path) {
    if (auto it = musics_.find(path); it != musics_.end()) return it->second;
    Mix_Music* m = mix_->LoadMUS(resolve(path).c_str());
    if (!m) logMissing(path, "music");
    musics_.emplace(path, m);
    return m;
}

Mix_Chunk* SdlAudioPlayer::effect(const std::string& path) {
    if (auto it = effects_.find(path); it != effects_.end()) return it->second;
    Mix_Chunk* c = mix_->LoadWAV(resolve(path).c_str());
    if (!c) logMissing(path, "sound effect");
    effects_.emplace(path, c);
    return c;
}

void SdlAudioPlayer::preloadMusic(std::string_view path) {
    if (ensureOpen()) music(std::string(path));
}

void SdlAudioPlayer::applyMusicVolume() {
    mix_->VolumeMusic(mixVolume(musicVolume() * options_.musicLevel));
}

void SdlAudioPlayer::playTrack(bool loop) {
    if (!ensureOpen()) return;
    const std::string& path = currentMusic();
    Mix_Music* m = music(path);
    if (!m) {
        mix_->HaltMusic();
        return;
    }
    if (mix_->PlayMusic(m, loop ? -1 : 1) != 0)
        log("cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
}

void SdlAudioPlayer::stopTrack(bool releaseData) {
    if (!open_) return;
    mix_->HaltMusic();
    if (!releaseData) return;
    if (auto it = musics_.find(currentMusic()); it != musics_.end()) {
        if (it->second) mix_->FreeMusic(it->second);
        musics_.erase(it);
    }
}

// Every pause and resume goes to the mixer as asked; it keeps its own state
// of the track.
void SdlAudioPlayer::musicChanged(const MusicChange& change) {
    switch (change.kind) {
        case MusicChange::Kind::Played:
            playTrack(change.loop);
            break;
        case MusicChange::Kind::Stopped:
            stopTrack(change.releaseData);
            break;
        case MusicChange::Kind::Paused:
            if (open_) mix_->PauseMusic();
            break;
        case MusicChange::Kind::Resumed:
            if (open_) mix_->ResumeMusic();
            break;
        case MusicChange::Kind::VolumeSet:
            if (open_) applyMusicVolume();
            break;
    }
}

bool SdlAudioPlayer::isMusicPlaying() const {
    // With a device, the mixer knows best: a track played once ends by itself.
    if (open_) return mix_->PlayingMusic() != 0 && mix_->PausedMusic() == 0;
    return StatefulAudioPlayer::isMusicPlaying();
}

void SdlAudioPlayer::preloadEffect(std::string_view path) {
    if (ensureOpen()) effect(std::string(path));
}

void SdlAudioPlayer::playEffect(std::string_view path, bool loop) {
    if (!ensureOpen()) return;
    Mix_Chunk* c = effect(std::string(path));
    if (!c) return;
    if (mix_->PlayChannel(-1, c, loop ? -1 : 0) >= 0) return;
    // Every channel busy: the newest sound is the one that answers the
    // player, so it takes the oldest one's place.
    const int oldest = mix_->GroupOldest(-1);
    if (oldest < 0) return;
    mix_->HaltChannel(oldest);
    mix_->PlayChannel(oldest, c, loop ? -1 : 0);
}

void SdlAudioPlayer::stopAllEffects() {
    if (open_) mix_->HaltChannel(-1);
}

}  // namespace zen
