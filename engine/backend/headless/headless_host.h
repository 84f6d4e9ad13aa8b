#pragma once
// The headless backend: no window, no sound device, a fixed step of 1/30 s.
// It installs a recording audio player and captures message boxes, and it
// steps the director frame by frame. Tests and the scripted runner drive the
// game through it.

#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/base/geometry.h"

namespace zen {

class Application;

class HeadlessHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 30.0f;

    // Resets the director and installs the recording player and message-box
    // recorder; the destructor restores the defaults.
    HeadlessHost();
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Launches the application (its launch handler).
    bool launch(Application& app);

    // Runs n frames of 1/30 s; stops early when the game ends or the frame
    // loop is stopped. Returns the number of frames run.
    int frames(int n);
    // Runs round(seconds × 30) frames, at least one.
    int wait(float seconds);

    // Touches delivered with the next frame.
    void down(int id, Vec2 at);
    void move(int id, Vec2 at);
    void up(int id, Vec2 at);
    // A down with the next frame and its up with the one after; runs both.
    void tap(Vec2 at);
    void back();

    RecordingAudioPlayer& audio() { return audio_; }
    struct MessageBox {
        std::string title, text;
    };
    const std::vector<MessageBox>& messageBoxes() const { return boxes_; }
    bool ended() const;

private:
    RecordingAudioPlayer audio_;
    std::vector<MessageBox> boxes_;
    int nextTapId_ = 1000;
};

}  // namespace zen
