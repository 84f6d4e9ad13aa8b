/*
 * Keeps the music state and a log of requests in place of real playback, and holds the
 * process-wide choice of player. Requests update the state first and then go through record(), so
 * a listener already sees the result. audio() looks up the installed player on each call and falls
 * back to a recording one.
 */
#include "engine/audio/audio_player.h"

#include <utility>

namespace zen {

const char* audioOpName(AudioEvent::Op op) {
    using Op = AudioEvent::Op;
    // There is no default case, so a compiler that checks enum switches can point out a missing
    // op.
    switch (op) {
        case Op::PlayMusic:
            return "playMusic";
        case Op::StopMusic:
            return "stopMusic";
        case Op::PauseMusic:
            return "pauseMusic";
        case Op::ResumeMusic:
            return "resumeMusic";
        case Op::PreloadMusic:
            return "preloadMusic";
        case Op::PlayEffect:
            return "playEffect";
        case Op::StopAllEffects:
            return "stopAllEffects";
        case Op::PreloadEffect:
            return "preloadEffect";
        case Op::SetMusicVolume:
            return "setMusicVolume";
    }
    return "?";
}

void RecordingAudioPlayer::record(AudioEvent e) {
    events_.push_back(std::move(e));
    // The event was moved from, so the listener gets the stored copy. That reference holds only
    // until events_ grows or is cleared.
    if (onEvent) onEvent(events_.back());
}

void RecordingAudioPlayer::preloadMusic(std::string_view path) {
    record({.op = AudioEvent::Op::PreloadMusic, .path = std::string(path)});
}

void RecordingAudioPlayer::playMusic(std::string_view path, bool loop) {
    music_ = path;
    playing_ = true;
    paused_ = false;
    record({.op = AudioEvent::Op::PlayMusic, .path = std::string(path), .loop = loop});
}

void RecordingAudioPlayer::stopMusic(bool releaseData) {
    playing_ = false;
    paused_ = false;
    // Without releaseData the name stays, so currentMusic() still reports the stopped track.
    if (releaseData) music_.clear();
    record({.op = AudioEvent::Op::StopMusic, .release = releaseData});
}

void RecordingAudioPlayer::pauseMusic() {
    // Pausing a stopped track must not make a later resume start it.
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
    // Recorded even when nothing was playing: the log holds requests, not state changes.
    record({.op = AudioEvent::Op::PauseMusic});
}

void RecordingAudioPlayer::resumeMusic() {
    if (paused_) {
        playing_ = true;
        paused_ = false;
    }
    record({.op = AudioEvent::Op::ResumeMusic});
}

void RecordingAudioPlayer::setMusicVolume(float volume) {
    // The request is recorded as made; the state holds what a mixer would.
    // `!(v >= 0)` also maps NaN to silence.
    volume_ = !(volume >= 0.0f) ? 0.0f : volume > 1.0f ? 1.0f : volume;
    // A request for 1.5 leaves volume_ at 1 but is logged as 1.5.
    record({.op = AudioEvent::Op::SetMusicVolume, .volume = volume});
}

void RecordingAudioPlayer::preloadEffect(std::string_view path) {
    record({.op = AudioEvent::Op::PreloadEffect, .path = std::string(path)});
}

void RecordingAudioPlayer::playEffect(std::string_view path, bool loop) {
    // Effects have no state here, so a looping one leaves only its event.
    record({.op = AudioEvent::Op::PlayEffect, .path = std::string(path), .loop = loop});
}

void RecordingAudioPlayer::stopAllEffects() {
    record({.op = AudioEvent::Op::StopAllEffects});
}

namespace {

RecordingAudioPlayer& fallbackPlayer() {
    // Never destroyed: code running during static destruction may still ask
    // for audio().
    static auto* player = new RecordingAudioPlayer;
    return *player;
}

// Returns a reference to the pointer itself, so that installAudio() can replace it through the
// same function.
AudioPlayer*& installed() {
    static AudioPlayer* player = nullptr;
    return player;
}

}  // namespace

AudioPlayer& audio() {
    AudioPlayer* p = installed();
    return p ? *p : fallbackPlayer();
}

AudioPlayer* installAudio(AudioPlayer* player) {
    // Passing null brings the recording player back, with the events it had. Handing the returned
    // pointer back later restores the earlier player.
    return std::exchange(installed(), player);
}

}  // namespace zen
