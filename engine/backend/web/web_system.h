#pragma once
// The operating system's part of the host services in a browser: files as
// emscripten's file system offers them (the packaged assets under
// /resources, the page's persistent folder for the data), through the same
// calls as on POSIX systems; no system font; and background work on the
// frame thread, as a page without cross-origin isolation has no threads.
//
//   WebSystem system("zintrel");
//   HostInstallation os(system.services());

#include <string>

#include "engine/backend/posix/posix_data_folder.h"
#include "engine/backend/posix/posix_files.h"
#include "engine/base/background_work.h"
#include "engine/scene/host_services.h"

namespace zen {

class WebSystem {
public:
    // `app`: the data folder's name where the page names none.
    explicit WebSystem(std::string app) : dataFolder_(std::move(app)) {}
    WebSystem(const WebSystem&) = delete;
    WebSystem& operator=(const WebSystem&) = delete;

    // The system's fields alone (systemServices).
    HostServices services();

private:
    PosixFiles files_;
    PosixDataFolder dataFolder_;
    InlineWork work_;
};

}  // namespace zen
