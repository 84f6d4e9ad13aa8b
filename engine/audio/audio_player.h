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

// Plays nothing, keeps the music state a real player would have, and records
// every request in order. The headless backend's player and the default.
//
// Music state: playMusic loads the track and plays it; stopMusic stops it and,
// with releaseData, forgets it; pauseMusic pauses only a playing track and
// resumeMusic resumes only a paused one (a stopped track stays stopped).
// preloadMusic loads data but does not change the current track. The volume
// is held within 0 … 1 (NaN is 0) and recorded as asked.
class RecordingAudioPlayer : public AudioPlayer {
public:
    void preloadMusic(std::string_view path) override;
    void playMusic(std::string_view path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return playing_; }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return volume_; }
    void preloadEffect(std::string_view path) override;
    void playEffect(std::string_view path, bool loop) override;
    void stopAllEffects() override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    const std::string& currentMusic() const { return music_; }

    // Called for every request as it is recorded (the trace listens here).
    std::function<void(const AudioEvent&)> onEvent;

private:
    void record(AudioEvent e);

    std::vector<AudioEvent> events_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
};

// The player the game uses. Never null: a recording player until a backend
// installs another. The installer keeps ownership.
AudioPlayer& audio();
// Returns the player installed before (null for the default).
AudioPlayer* installAudio(AudioPlayer* player);

}  // namespace zen
