#pragma once
// The AudioPlayer over Web Audio (web_audio.js). Files are read from the
// packaged file system and decoded by the browser. Music loops gaplessly on
// its exact sample count; effects overlap freely.
//
// Browsers start sound only after a user gesture: until the first touch,
// click or key the player keeps its state (what music plays, its volume) and
// drops effects; the music that is playing then starts.

#include "engine/audio/audio_player.h"

namespace zen {

class WebAudioPlayer : public StatefulAudioPlayer {
public:
    WebAudioPlayer();
    ~WebAudioPlayer() override;
    WebAudioPlayer(const WebAudioPlayer&) = delete;
    WebAudioPlayer& operator=(const WebAudioPlayer&) = delete;

    void preloadMusic(std::string_view path) override;
    void preloadEffect(std::string_view path) override;
    void playEffect(std::string_view path, bool loop) override;
    void stopAllEffects() override;

    // Background: everything that sounds is suspended, and resumed on return.
    void suspend();
    void resume();

private:
    void musicChanged(const MusicChange& change) override;
};

}  // namespace zen
