#pragma once
// What a host (the headless backend, the desktop window, a browser page)
// provides to the engine. Every host fills in one HostServices and keeps a
// HostInstallation alive while the game runs:
//
//   SdlAudioPlayer player(...);
//   HostServices services;
//   services.audio = &player;
//   services.messageBox = [](std::string_view title, std::string_view text) { ... };
//   HostInstallation installed(std::move(services));
//   ... launch the application, then step the director once per frame ...
//
// The host owns the loop: it calls Director::stepFrame(dt) when a frame is
// due, delivers input through the director's TouchDispatcher and lifecycle
// calls to the Application. Everything else the engine needs from it is here,
// the operating system included: the engine core opens no file and starts no
// thread of its own.
//
// The system's part (asset files, the data folder, the default font,
// background work) is wanted before any window exists: the settings are
// opened, and assets may be read, first. A program installs it once at its
// start, on its own (an installation with only those fields), and the
// window's or the page's installation later names the rest:
//
//   PosixSystem system("zintrel");              // engine/backend/posix
//   HostInstallation os(system.services());
//   ... open the settings in dataFolder(), then run the desktop ...
//
// A field left empty keeps what is installed already (the engine's default,
// or what a test put in place), so a host names only what it provides. The
// installation puts the previous services back when it ends.

#include <functional>

#include "engine/assets/asset_files.h"
#include "engine/assets/system_font.h"
#include "engine/audio/audio_player.h"
#include "engine/base/background_work.h"
#include "engine/base/log.h"
#include "engine/base/message_box.h"
#include "engine/storage/data_folder.h"

namespace zen {

using HostFrameHook = std::function<void()>;

// Writes what the game stored during the frame to the settings file: the
// end of frame that every host has unless it says otherwise.
void saveSettingsAtFrameEnd();

struct HostServices {
    // The player the game's sound goes to; the host keeps ownership. (With
    // nothing installed the engine's recording player plays nothing.)
    AudioPlayer* audio = nullptr;
    // Shows a modal message. (By default message boxes go to the log.)
    MessageBoxHandler messageBox;
    // Receives every log line. (By default lines go to stderr.)
    LogSink log;
    // The host's last step of every frame, after the game's end-of-frame
    // hooks (Director::addEndOfFrameHook). A host with work of its own there
    // calls saveSettingsAtFrameEnd() from its hook as well.
    HostFrameHook endOfFrame = saveSettingsAtFrameEnd;

    // Where asset files are read from (by default no file is found). The
    // host keeps ownership.
    AssetFiles* files = nullptr;
    // The player's data folder and its durable writes (by default there is
    // none, and the settings stay in memory).
    DataFolder* dataFolder = nullptr;
    // Names the system's default font file (by default there is none).
    DefaultFontFinder defaultFont;
    // Runs background work (by default on the frame thread: InlineWork).
    BackgroundWork* work = nullptr;

    // A host that draws or keeps the settings file somewhere of its own adds
    // the field for it here (a renderer, the settings file's location), so
    // the hosts keep one description.
};

// The system's part alone (no end of frame): what a program installs at its
// start, before any window.
HostServices systemServices(AssetFiles& files, DataFolder& dataFolder, DefaultFontFinder defaultFont,
                            BackgroundWork& work);

// Installs the services for its lifetime; restores the previous ones after.
class HostInstallation {
public:
    explicit HostInstallation(HostServices services);
    ~HostInstallation();
    HostInstallation(const HostInstallation&) = delete;
    HostInstallation& operator=(const HostInstallation&) = delete;

private:
    HostServices installed_;
    AudioPlayer* previousAudio_ = nullptr;
    MessageBoxHandler previousBox_;
    LogSink previousLog_;
    HostFrameHook previousFrameEnd_;
    AssetFiles* previousFiles_ = nullptr;
    DataFolder* previousFolder_ = nullptr;
    DefaultFontFinder previousFont_;
    BackgroundWork* previousWork_ = nullptr;
};

}  // namespace zen
