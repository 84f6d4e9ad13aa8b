#pragma once
// The audio player: one background music track at a time and short effects.
// Backends install an implementation; the default one records what was asked
// of it and plays nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    virtual void preloadMusic(std::string_view path) = 0;
    virtual void playMusic(std::string_view path, bool loop) = 0;
    // With releaseData the loaded track is dropped, otherwise kept for a replay.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0 … 1
    virtual float musicVolume() const = 0;

    virtual void preloadEffect(std::string_view path) = 0;
    virtual void playEffect(std::string_view path, bool loop = false) = 0;
    virtual void stopAllEffects() = 0;

    // What the screens to come ask of effects: `mayWait` where a sound may
    // start a little later in return for fewer device wake-ups (a menu's
    // clicks), false where taps must be heard at once (a round). A player
    // may act on it at the next track played, where the music changes
    // anyway; the default ignores it.
    virtual void setEffectsMayWait(bool mayWait) { (void)mayWait; }
};

// The music's state, the same for every player, so the game behaves the same
// whichever one it has: playMusic loads the track and plays it; stopMusic
// stops it and, with releaseData, forgets it; pauseMusic pauses only a
// playing track and resumeMusic resumes only a paused one (a stopped track
// stays stopped); preloadMusic loads data but does not change the current
// track. The volume is held within 0 … 1 (NaN is 0).
//
// What changed in the music, as a player's device part hears it.
struct MusicChange {
    enum class Kind { Played, Stopped, Paused, Resumed, VolumeSet };
    Kind kind;
    bool loop = false;         // Played
    bool releaseData = false;  // Stopped
    // Paused: the track was playing; Resumed: it was paused. A call that
    // changed nothing is heard as well.
    bool changed = false;
    float asked = 0;  // VolumeSet: as the game gave it; musicVolume() holds what is applied
};

// A player derives from this and does only its device's part, in
// musicChanged, which runs after the state has changed.
class StatefulAudioPlayer : public AudioPlayer {
public:
    void playMusic(std::string_view path, bool loop) final;
    void stopMusic(bool releaseData) final;
    void pauseMusic() final;
    void resumeMusic() final;
    bool isMusicPlaying() const override { return playing_; }
    void setMusicVolume(float volume) final;
    float musicVolume() const final { return volume_; }

    // The track last played, as the game named it; empty after a stop that
    // released it.
    const std::string& currentMusic() const { return track_; }

    // 0 … 1, NaN as 0.
    static float clampedVolume(float volume);

protected:
    // currentMusic() names the track played, or the one being stopped.
    virtual void musicChanged(const MusicChange& change) = 0;

private:
    std::string track_;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
};

// One request made of a recording player.
struct AudioEvent {
    enum class Op {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PreloadMusic,
        PlayEffect,
        StopAllEffects,
        PreloadEffect,
        SetMusicVolume
    };
    Op op;
    std::string path{};    // empty where it does not apply
    bool loop = false;     // PlayMusic, PlayEffect
    bool release = false;  // StopMusic
    float volume = 0;      // SetMusicVolume
};

const char* audioOpName(AudioEvent::Op op);

// Plays nothing, keeps the music state, and records every request in order
// (a volume as asked, even when held in range). The headless backend's
// player and the default.
class RecordingAudioPlayer : public StatefulAudioPlayer {
public:
    void preloadMusic(std::string_view path) override;
    void preloadEffect(std::string_view path) override;
    void playEffect(std::string_view path, bool loop) override;
    void stopAllEffects() override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

    // Called for every request as it is recorded (the trace listens here).
    std::function<void(const AudioEvent&)> onEvent;

private:
    void musicChanged(const MusicChange& change) override;
    void record(AudioEvent e);

    std::vector<AudioEvent> events_;
};

// The player the game uses. Never null: a recording player until a backend
// installs another. The installer keeps ownership.
AudioPlayer& audio();
// Returns the player installed before (null for the default).
AudioPlayer* installAudio(AudioPlayer* player);

}  // namespace zen
