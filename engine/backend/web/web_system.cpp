#include "engine/backend/web/web_system.h"

namespace zen {

HostServices WebSystem::services() {
    // The page packages no font of the system's: the default font is the
    // placeholder.
    return systemServices(
        files_, dataFolder_, [] { return std::string(); }, work_);
}

}  // namespace zen
