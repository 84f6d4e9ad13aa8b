#include "engine/backend/web/web_audio_player.h"

#include "engine/assets/file_utils.h"

// web_audio.js
extern "C" {
void zen_audio_init();
void zen_audio_preload(const char* path);
void zen_audio_play_music(const char* path, int loop, float volume);
void zen_audio_stop_music(int release);
void zen_audio_pause_music();
void zen_audio_resume_music();
void zen_audio_music_volume(float volume);
void zen_audio_play_effect(const char* path, int loop);
void zen_audio_stop_effects();
void zen_audio_suspend(int suspended);
}

namespace zen {

WebAudioPlayer::WebAudioPlayer() {
    zen_audio_init();
}

WebAudioPlayer::~WebAudioPlayer() {
    zen_audio_stop_music(1);
    zen_audio_stop_effects();
}

void WebAudioPlayer::preloadMusic(std::string_view path) {
    // The resolved path is a temporary, so the pointer is valid only during this call.
    zen_audio_preload(fullPathFor(path).c_str());
}

// The page's player only hears the pauses and resumes that change the
// music's state.
void WebAudioPlayer::musicChanged(const MusicChange& change) {
    switch (change.kind) {
        case MusicChange::Kind::Played:
            zen_audio_play_music(fullPathFor(currentMusic()).c_str(), change.loop ? 1 : 0, musicVolume());
            break;
        case MusicChange::Kind::Stopped:
            zen_audio_stop_music(change.releaseData ? 1 : 0);
            break;
        case MusicChange::Kind::Paused:
            if (change.changed) zen_audio_pause_music();
            break;
        case MusicChange::Kind::Resumed:
            if (change.changed) zen_audio_resume_music();
            break;
        case MusicChange::Kind::VolumeSet:
            zen_audio_music_volume(musicVolume());
            break;
    }
}

void WebAudioPlayer::preloadEffect(std::string_view path) {
    zen_audio_preload(fullPathFor(path).c_str());
}

void WebAudioPlayer::playEffect(std::string_view path, bool loop) {
    zen_audio_play_effect(fullPathFor(path).c_str(), loop ? 1 : 0);
}

void WebAudioPlayer::stopAllEffects() {
    zen_audio_stop_effects();
}

// Leaves playing_ and paused_ alone, so isMusicPlaying() gives the same answer while suspended.
void WebAudioPlayer::suspend() {
    zen_audio_suspend(1);
}
void WebAudioPlayer::resume() {
    zen_audio_suspend(0);
}

}  // namespace zen
