#include "engine/audio/audio_player.h"

#include <utility>

#include "engine/base/service_slot.h"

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

float StatefulAudioPlayer::clampedVolume(float volume) {
    // `!(v >= 0)` also maps NaN to silence.
    return !(volume >= 0.0f) ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

void StatefulAudioPlayer::playMusic(std::string_view path, bool loop) {
    track_ = path;
    playing_ = true;
    paused_ = false;
    musicChanged({.kind = MusicChange::Kind::Played, .loop = loop});
}

void StatefulAudioPlayer::stopMusic(bool releaseData) {
    playing_ = false;
    paused_ = false;
    musicChanged({.kind = MusicChange::Kind::Stopped, .releaseData = releaseData});
    if (releaseData) track_.clear();
}

void StatefulAudioPlayer::pauseMusic() {
    // Pausing a stopped track must not make a later resume start it.
    const bool changed = playing_;
    if (changed) {
        playing_ = false;
        paused_ = true;
    }
    musicChanged({.kind = MusicChange::Kind::Paused, .changed = changed});
}

void StatefulAudioPlayer::resumeMusic() {
    const bool changed = paused_;
    if (changed) {
        playing_ = true;
        paused_ = false;
    }
    musicChanged({.kind = MusicChange::Kind::Resumed, .changed = changed});
}

void StatefulAudioPlayer::setMusicVolume(float volume) {
    volume_ = clampedVolume(volume);
    musicChanged({.kind = MusicChange::Kind::VolumeSet, .asked = volume});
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

// Every request is recorded, whether it changed the state or not.
void RecordingAudioPlayer::musicChanged(const MusicChange& change) {
    switch (change.kind) {
        case MusicChange::Kind::Played:
            record({.op = AudioEvent::Op::PlayMusic, .path = currentMusic(), .loop = change.loop});
            break;
        case MusicChange::Kind::Stopped:
            record({.op = AudioEvent::Op::StopMusic, .release = change.releaseData});
            break;
        case MusicChange::Kind::Paused:
            record({.op = AudioEvent::Op::PauseMusic});
            break;
        case MusicChange::Kind::Resumed:
            record({.op = AudioEvent::Op::ResumeMusic});
            break;
        case MusicChange::Kind::VolumeSet:
            record({.op = AudioEvent::Op::SetMusicVolume, .volume = change.asked});
            break;
    }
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
constinit ServiceSlot<AudioPlayer, RecordingAudioPlayer> installedAudio;
}  // namespace

AudioPlayer& audio() {
    return installedAudio.get();
}

AudioPlayer* installAudio(AudioPlayer* player) {
    return installedAudio.install(player);
}

}  // namespace zen
