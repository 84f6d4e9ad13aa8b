#pragma once
// The AudioPlayer over SDL_mixer. Every sound is decoded once, whole, and
// kept per path (Mix_LoadWAV): effects play on channels of their own, the
// music on one channel set aside for it. A track decoded in advance costs
// the audio thread only its mixing, where a streamed one (Mix_LoadMUS) would
// be decoded and converted in every callback: the game's tracks are short
// loops (3 to 10 s, 0.5 to 1.7 MB decoded) heard over and over. A file that
// cannot be loaded is named in the log once and then plays nothing.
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
    // Sample frames per mixing callback: the longest an effect waits for
    // the next mix, and how often the audio thread wakes up. 2048 at
    // 44.1 kHz is 46 ms (under two frames at 30 a second) and 21.5 wake-ups
    // a second.
    int bufferFrames = 2048;
    // The same while the game says effects may wait (setEffectsMayWait):
    // 4096 is 93 ms and 10.8 wake-ups a second, for a menu's music and
    // clicks. The device is opened again with it at the next track played
    // while no effect sounds; the music changes there anyway.
    int relaxedBufferFrames = 4096;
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

    // Acted on at once while nothing sounds, else at the next track played.
    void setEffectsMayWait(bool mayWait) override;
    // Sample frames per mixing callback of the open device (0: none open).
    int bufferFrames() const { return open_ ? openFrames_ : 0; }

    // The mixer channel the music plays on; effects have the ones after it.
    static constexpr int kMusicChannel = 0;

private:
    void musicChanged(const MusicChange& change) override;
    void playTrack(bool loop);
    void stopTrack(bool releaseData);
    void applyMusicVolume();
    static int mixVolume(float level);
    // Opens the device the first time; whether sound reaches one.
    bool ensureOpen();
    // The mixer's device opened with `frames` per callback and its channels
    // set up; whether that worked.
    bool openDevice(int frames);
    // While the music is silent or about to change: the device opened again
    // with the buffer the game's last hint asks for, unless an effect still
    // sounds.
    void fitBufferToHint();
    std::string resolve(std::string_view path) const;
    // The decoded sound of `path` from `cache`, loaded on first use.
    using Sounds = std::map<std::string, Mix_Chunk*, std::less<>>;  // null: could not load
    Mix_Chunk* sound(Sounds& cache, const std::string& path, const char* what);

    SdlAudioOptions options_;
    const MixerLibrary* mix_ = nullptr;
    bool tried_ = false;  // an opening was attempted
    bool open_ = false;
    bool effectsMayWait_ = false;
    int openFrames_ = 0;
    Sounds musics_;
    Sounds effects_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace zen
