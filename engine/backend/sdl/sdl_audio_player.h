#pragma once
// The AudioPlayer over SDL_mixer: music is streamed (Mix_LoadMUS), effects are
// decoded once and cached per path (Mix_LoadWAV). A file that cannot be
// loaded is named in the log once and then plays nothing.
//
// Muted (`--mute`), or when no audio device can be opened, the player touches
// no device and keeps only the state the game can ask about
// (StatefulAudioPlayer), so the game behaves the same either way.

#include <SDL2/SDL_mixer.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/audio/audio_player.h"

namespace zen {

struct MixerLibrary;

struct SdlAudioOptions {
    bool mute = false;
    // Turns an asset path as the game names it ("sfx/mp3/click.mp3") into a
    // file path. Empty: under the resource root (fullPathFor).
    std::function<std::string(std::string_view)> resolvePath;
    int frequency = 44100;
    // Mix levels. SDL_mixer adds its sources in 16 bits and clips whatever
    // goes over full scale, and the game's sounds already peak at −1.3 to
    // −2.3 dBFS, so headroom has to come from the levels: the music at its
    // peak plus `channels` effects at theirs stay under full scale
    // (0.5 × 0.86 + 2 × 0.33 × 0.80 ≈ 0.96), and the mix averages about
    // −21 dBFS RMS in a round.
    float musicLevel = 0.5f;    // −6 dB
    float effectLevel = 0.33f;  // −9.6 dB
    // Effects that can sound at once (two columns scoring together); a
    // further one takes over the channel of the oldest.
    int channels = 2;
    // Open the device (and load SDL_mixer, mixer_library.h) when the game
    // first loads or plays a sound instead of at construction; until then
    // the player keeps the state alone, as without a device.
    bool openOnFirstUse = false;
};

class SdlAudioPlayer : public StatefulAudioPlayer {
public:
    explicit SdlAudioPlayer(SdlAudioOptions options = {});
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // Whether sound reaches a device (false when muted or without one, and
    // before an opening on first use).
    bool audible() const { return open_; }

    void preloadMusic(std::string_view path) override;
    bool isMusicPlaying() const override;

    void preloadEffect(std::string_view path) override;
    void playEffect(std::string_view path, bool loop) override;
    void stopAllEffects() override;

    std::size_t cachedEffectCount() const { return effects_.size(); }

private:
    void musicChanged(const MusicChange& change) override;
    void playTrack(bool loop);
    void stopTrack(bool releaseData);
    void applyMusicVolume();
    static int mixVolume(float level);
    // Opens the device the first time; whether sound reaches one.
    bool ensureOpen();
    std::string resolve(std::string_view path) const;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);
    void logMissing(const std::string& path, const char* what);

    SdlAudioOptions options_;
    const MixerLibrary* mix_ = nullptr;
    bool tried_ = false;  // an opening was attempted
    bool open_ = false;
    std::map<std::string, Mix_Music*, std::less<>> musics_;  // null: could not load
    std::map<std::string, Mix_Chunk*, std::less<>> effects_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace zen
