#pragma once
// Every sound of the game: one looping background track at a time (the menu
// music or a speed loop) and short effects, all silenced by the persisted
// sound switch. Screens call these operations and never name sound files.

#include <string>
#include <string_view>

class Util_SoundManager {
public:
    static Util_SoundManager* getInstance();

    // The game uses the one instance; tests build their own.
    Util_SoundManager();
    Util_SoundManager(const Util_SoundManager&) = delete;
    Util_SoundManager& operator=(const Util_SoundManager&) = delete;

    // sfx/<extension>/<name>.<extension>
    std::string soundPath(std::string_view name) const;

    // Writes "music" and "sound" and flushes.
    void save();
    // Keeps the menu music running when it already is (currentMusic 0).
    void playBackgroundMain();
    // speed 0 … 4 plays loop_1 … loop_5; leaves currentMusic alone.
    void playSpeedMusic(int speed);
    // Releases the track; currentMusic = -1.
    void stopAllMusic();
    void stopAllSoundAndMusic();

    void playGameStartSound();
    void playGameOverSound();
    void playClickSound();
    void playSlideSound();
    void playZapSound();

    // Read and written back; no decision depends on it.
    bool musicOn = true;
    // When false nothing is played.
    bool soundOn = true;
    // 0 while the menu music started by playBackgroundMain plays, -1 otherwise.
    int currentMusic = -1;
    std::string extension;

private:
    void playEffect(std::string_view name);
};
