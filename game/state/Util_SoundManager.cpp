#include "game/state/Util_SoundManager.h"

#include "engine/audio/audio_player.h"
#include "engine/storage/settings_store.h"
#include "game/kit/QEL_Function.h"

namespace {

constexpr const char* kSoundKey = "sound";
constexpr const char* kMusicKey = "music";

constexpr const char* kEffects[] = {"gamestart", "gameover", "click", "slide", "zap"};

}  // namespace

Util_SoundManager* Util_SoundManager::getInstance() {
    static Util_SoundManager* instance = new Util_SoundManager();
    return instance;
}

Util_SoundManager::Util_SoundManager() {
    musicOn = zen::settings().getBool(kMusicKey, true);
    soundOn = zen::settings().getBool(kSoundKey, true);
    extension = "mp3";
    // Whatever the switch says: turning sound on later must not wait for a load.
    for (const char* name : kEffects) zen::audio().preloadEffect(soundPath(name));
    currentMusic = -1;
}

std::string Util_SoundManager::soundPath(std::string_view name) const {
    std::string path = "sfx/" + extension + "/";
    path += name;
    path += "." + extension;
    return path;
}

void Util_SoundManager::save() {
    zen::settings().setBool(kMusicKey, musicOn);
    zen::settings().setBool(kSoundKey, soundOn);
    zen::settings().flush();
}

void Util_SoundManager::playBackgroundMain() {
    if (currentMusic == 0) return;
    zen::audio().stopMusic(true);
    if (!soundOn) return;
    currentMusic = 0;
    // The menus' music: their clicks may start a little later.
    zen::audio().setEffectsMayWait(true);
    const std::string path = soundPath("main");
    zen::audio().preloadMusic(path);
    zen::audio().playMusic(path, true);
}

void Util_SoundManager::playSpeedMusic(int speed) {
    if (!soundOn) return;
    zen::audio().stopMusic(false);
    zen::audio().setEffectsMayWait(false);  // taps must be heard at once
    const std::string path = soundPath("loop_" + QEL_Function::to_string(speed + 1));
    zen::audio().preloadMusic(path);
    zen::audio().playMusic(path, true);
}

void Util_SoundManager::stopAllMusic() {
    zen::audio().stopMusic(true);
    zen::audio().setEffectsMayWait(false);
    currentMusic = -1;
}

void Util_SoundManager::stopAllSoundAndMusic() {
    zen::audio().stopAllEffects();
    stopAllMusic();
}

void Util_SoundManager::playEffect(std::string_view name) {
    if (!soundOn) return;
    zen::audio().playEffect(soundPath(name), false);
}

void Util_SoundManager::playGameStartSound() {
    playEffect("gamestart");
}
void Util_SoundManager::playGameOverSound() {
    playEffect("gameover");
}
void Util_SoundManager::playClickSound() {
    playEffect("click");
}
void Util_SoundManager::playSlideSound() {
    playEffect("slide");
}
void Util_SoundManager::playZapSound() {
    playEffect("zap");
}
