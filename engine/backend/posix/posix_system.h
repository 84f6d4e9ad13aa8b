#pragma once
// The operating system's part of the host services on a POSIX desktop, for
// the window and the headless runner alike: asset files from the file
// system, the XDG data folder with durable writes, DejaVu Sans as the
// default font, and background work on a thread of its own.
//
//   PosixSystem system("zintrel");
//   HostInstallation os(system.services());
//
// It outlives the installation; its worker thread finishes the work still
// queued when it goes.

#include <string>

#include "engine/backend/posix/posix_data_folder.h"
#include "engine/backend/posix/posix_files.h"
#include "engine/backend/posix/worker_thread.h"
#include "engine/scene/host_services.h"

namespace zen {

class PosixSystem {
public:
    // `app`: the data folder's name under the XDG data home.
    explicit PosixSystem(std::string app) : dataFolder_(std::move(app)) {}
    PosixSystem(const PosixSystem&) = delete;
    PosixSystem& operator=(const PosixSystem&) = delete;

    // The system's fields alone (systemServices).
    HostServices services();

private:
    PosixFiles files_;
    PosixDataFolder dataFolder_;
    WorkerThread work_;
};

}  // namespace zen
