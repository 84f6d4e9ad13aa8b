/*
 * Forwards each request to the script functions after resolving its path, and keeps the music
 * state on this side so that queries need no call into the script. playing_ and paused_ are never
 * both true: pausing and resuming swap them, and stopping clears both.
 */
#include "engine/backend/web/web_audio_player.h"

#include <algorithm>
#include <cmath>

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

void WebAudioPlayer::playMusic(std::string_view path, bool loop) {
    music_ = fullPathFor(path);
    playing_ = true;
    paused_ = false;
    zen_audio_play_music(music_.c_str(), loop ? 1 : 0, volume_);
}

void WebAudioPlayer::stopMusic(bool releaseData) {
    playing_ = false;
    // Cleared so that a later resumeMusic() does nothing after a stop.
    paused_ = false;
    zen_audio_stop_music(releaseData ? 1 : 0);
}

void WebAudioPlayer::pauseMusic() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    zen_audio_pause_music();
}

void WebAudioPlayer::resumeMusic() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
    zen_audio_resume_music();
}

void WebAudioPlayer::setMusicVolume(float volume) {
    // NaN is handled apart because std::clamp would let it through; 1.5 becomes 1 and -0.2 becomes
    // 0.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    zen_audio_music_volume(volume_);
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
