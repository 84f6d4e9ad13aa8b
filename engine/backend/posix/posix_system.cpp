#include "engine/backend/posix/posix_system.h"

#include "engine/backend/posix/font_files.h"

namespace zen {

HostServices PosixSystem::services() {
    return systemServices(files_, dataFolder_, findInstalledFontFile, work_);
}

}  // namespace zen
