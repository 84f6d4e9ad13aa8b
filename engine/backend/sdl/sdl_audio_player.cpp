#include "engine/backend/sdl/sdl_audio_player.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/assets/file_utils.h"
#include "engine/backend/sdl/mixer_library.h"
#include "engine/base/log.h"

namespace zen {
namespace {

// The mixer group of the effects' channels (all but the music's).
constexpr int kEffectGroup = 1;

}  // namespace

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
    if (!openDevice(effectsMayWait_ ? options_.relaxedBufferFrames : options_.bufferFrames)) {
        log("no audio device, playing without sound: %s", Mix_GetError());
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SdlAudioPlayer::openDevice(int frames) {
    if (mix_->OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, frames) != 0) return false;
    // The music's channel first, out of reach of effects played on any free
    // channel (-1), then the effects' own.
    mix_->AllocateChannels(options_.channels + 1);
    mix_->ReserveChannels(1);
    mix_->GroupChannels(kMusicChannel + 1, options_.channels, kEffectGroup);
    mix_->Volume(-1, mixVolume(options_.effectLevel));
    open_ = true;
    openFrames_ = frames;
    applyMusicVolume();
    return true;
}

void SdlAudioPlayer::setEffectsMayWait(bool mayWait) {
    effectsMayWait_ = mayWait;
    if (open_ && mix_->Playing(-1) == 0) fitBufferToHint();
}

void SdlAudioPlayer::fitBufferToHint() {
    const int wanted = effectsMayWait_ ? options_.relaxedBufferFrames : options_.bufferFrames;
    if (!open_ || wanted == openFrames_) return;
    // An effect still sounding (the click that changed the screen) would be
    // cut: the next track tries again.
    if (mix_->Playing(-1) - mix_->Playing(kMusicChannel) > 0) return;
    // Decoded sounds are the device's format, which stays: they outlive it.
    const int before = openFrames_;
    mix_->HaltChannel(-1);
    mix_->CloseAudio();
    open_ = false;
    if (openDevice(wanted)) return;
    log("cannot open the audio device with %d frames, keeping %d: %s", wanted, before, Mix_GetError());
    if (!openDevice(before)) log("audio device lost, playing without sound: %s", Mix_GetError());
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    for (const Sounds* cache : {&musics_, &effects_})
        for (const auto& [path, c] : *cache)
            if (c) mix_->FreeChunk(c);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioPlayer::resolve(std::string_view path) const {
    return options_.resolvePath ? options_.resolvePath(path) : fullPathFor(path);
}

Mix_Chunk* SdlAudioPlayer::sound(Sounds& cache, const std::string& path, const char* what) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    Mix_Chunk* c = mix_->LoadWAV(resolve(path).c_str());
    if (!c && reported_.insert(path).second)
        log("cannot load %s \"%s\": %s", what, path.c_str(), Mix_GetError());
    cache.emplace(path, c);
    return c;
}

void SdlAudioPlayer::preloadMusic(std::string_view path) {
    if (ensureOpen()) sound(musics_, std::string(path), "music");
}

void SdlAudioPlayer::applyMusicVolume() {
    mix_->Volume(kMusicChannel, mixVolume(musicVolume() * options_.musicLevel));
}

void SdlAudioPlayer::playTrack(bool loop) {
    if (!ensureOpen()) return;
    fitBufferToHint();
    if (!open_) return;
    const std::string& path = currentMusic();
    Mix_Chunk* track = sound(musics_, path, "music");
    if (!track) {
        mix_->HaltChannel(kMusicChannel);
        return;
    }
    // A new start also ends a pause the channel was in.
    if (mix_->PlayChannel(kMusicChannel, track, loop ? -1 : 0) < 0)
        log("cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
}

void SdlAudioPlayer::stopTrack(bool releaseData) {
    if (!open_) return;
    mix_->HaltChannel(kMusicChannel);
    if (!releaseData) return;
    if (auto it = musics_.find(currentMusic()); it != musics_.end()) {
        if (it->second) mix_->FreeChunk(it->second);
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
            if (open_) mix_->Pause(kMusicChannel);
            break;
        case MusicChange::Kind::Resumed:
            if (open_) mix_->Resume(kMusicChannel);
            break;
        case MusicChange::Kind::VolumeSet:
            if (open_) applyMusicVolume();
            break;
    }
}

bool SdlAudioPlayer::isMusicPlaying() const {
    // With a device, the mixer knows best: a track played once ends by itself.
    if (open_) return mix_->Playing(kMusicChannel) != 0 && mix_->Paused(kMusicChannel) == 0;
    return StatefulAudioPlayer::isMusicPlaying();
}

void SdlAudioPlayer::preloadEffect(std::string_view path) {
    if (ensureOpen()) sound(effects_, std::string(path), "sound effect");
}

void SdlAudioPlayer::playEffect(std::string_view path, bool loop) {
    if (!ensureOpen()) return;
    Mix_Chunk* c = sound(effects_, std::string(path), "sound effect");
    if (!c) return;
    if (mix_->PlayChannel(-1, c, loop ? -1 : 0) >= 0) return;
    // Every channel busy: the newest sound is the one that answers the
    // player, so it takes the oldest one's place.
    const int oldest = mix_->GroupOldest(kEffectGroup);
    if (oldest < 0) return;
    mix_->HaltChannel(oldest);
    mix_->PlayChannel(oldest, c, loop ? -1 : 0);
}

void SdlAudioPlayer::stopAllEffects() {
    if (open_) mix_->HaltGroup(kEffectGroup);
}

}  // namespace zen
