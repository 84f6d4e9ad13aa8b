#include "engine/backend/posix/posix_system.h"

#include "engine/backend/posix/font_files.h"

namespace zen {

HostServices PosixSystem::services() {
    HostServices services;
    services.endOfFrame = nullptr;
    services.files = &files_;
    services.dataFolder = &dataFolder_;
    services.defaultFont = findInstalledFontFile;
    services.work = &work_;
    return services;
}

}  // namespace zen
