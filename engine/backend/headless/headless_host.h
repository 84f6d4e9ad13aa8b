#pragma once
// The headless backend: no window, no sound device, a fixed step of 1/30 s.
// It installs a recording audio player and captures message boxes, and it
// steps the director frame by frame. Images are decoded only when something
// draws them (a screenshot): the rest only need their sizes. Tests and the scripted runner drive the
// game through it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/base/geometry.h"
#include "engine/scene/host_services.h"

namespace zen {

class Application;

class HeadlessHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 30.0f;
    // Taps get fresh touch ids from here upwards.
    static constexpr int kFirstTapId = 1000;

    // Resets the director and installs `services`, with the host's own parts
    // in them: its recording player (unless `services.audio` names another),
    // and its message-box recorder, which passes each box on to
    // `services.messageBox` when there is one. The destructor restores the
    // previous services, then resets the director.
    explicit HeadlessHost(HostServices services = {});
    ~HeadlessHost() = default;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Launches the application (its launch handler).
    bool launch(Application& app);

    // Runs n frames of 1/30 s; stops early when the game ends or the frame
    // loop is stopped. Returns the number of frames run.
    int frames(int n);
    // Runs round(seconds × 30) frames, at least one.
    int wait(float seconds);
    // Runs one frame of `dt` seconds (a replayed round keeps its recorded
    // durations); false when the game has ended or the loop is stopped.
    bool step(float dt);
    // Called after every frame the host runs, once the frame's deferred
    // input is queued (the runner stamps its trace here).
    void setFrameCallback(std::function<void()> callback) { afterFrame_ = std::move(callback); }

    // Touches delivered with the next frame.
    void down(int id, Vec2 at);
    void move(int id, Vec2 at);
    void up(int id, Vec2 at);
    // A down on a fresh id with the next frame and its up with the frame
    // after that; runs no frame itself.
    void queueTap(Vec2 at);
    // queueTap, then the two frames that deliver it.
    void tap(Vec2 at);
    void back();

    RecordingAudioPlayer& audio() { return audio_; }
    struct MessageBox {
        std::string title, text;
    };
    const std::vector<MessageBox>& messageBoxes() const { return boxes_; }
    bool ended() const;

private:
    // Textures are decoded when first drawn while the host lives.
    struct DecodeWhenDrawn {
        DecodeWhenDrawn();
        ~DecodeWhenDrawn();
        DecodeWhenDrawn(const DecodeWhenDrawn&) = delete;
        DecodeWhenDrawn& operator=(const DecodeWhenDrawn&) = delete;
        bool before;
    } decodeWhenDrawn_;
    // Resets the director when the host starts and, as the last member to
    // go, when it ends: after the services are restored, so that nothing the
    // scenes do on their way out reaches them.
    struct DirectorReset {
        DirectorReset();
        ~DirectorReset();
        DirectorReset(const DirectorReset&) = delete;
        DirectorReset& operator=(const DirectorReset&) = delete;
    } reset_;
    RecordingAudioPlayer audio_;
    std::vector<MessageBox> boxes_;
    HostInstallation installed_;
    std::function<void()> afterFrame_;
    // Ups of queued taps, delivered after the frame of their down.
    std::vector<std::pair<int, Vec2>> deferredUps_;
    int nextTapId_ = kFirstTapId;
};

}  // namespace zen
