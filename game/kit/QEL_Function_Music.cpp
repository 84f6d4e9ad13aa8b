// Thin wrappers over the engine's music player.

#include "engine/audio/audio_player.h"
#include "engine/base/log.h"
#include "game/kit/QEL_Function.h"

void QEL_Function::setMediaVolume(int percent) {
    zen::audio().setMusicVolume(static_cast<float>(percent) / 100.0f);
}

void QEL_Function::preloadBackgroundMusic(std::string path) {
    zen::audio().preloadMusic(path);
}

void QEL_Function::playBackgroundMusic(std::string path) {
    zen::log("playBackgroundMusic:%s", path.c_str());
    zen::audio().playMusic(path, false);
}

void QEL_Function::stopBackgroundMusic() {
    zen::audio().stopMusic(false);
}

bool QEL_Function::isBackgroundMusicPlaying() {
    return zen::audio().isMusicPlaying();
}

void QEL_Function::pauseBackgroundMusic() {
    zen::audio().pauseMusic();
}

void QEL_Function::resumeBackgroundMusic() {
    zen::audio().resumeMusic();
}
