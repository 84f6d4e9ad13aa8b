#include "engine/backend/web/web_system.h"

namespace zen {

HostServices WebSystem::services() {
    HostServices services;
    services.endOfFrame = nullptr;
    services.files = &files_;
    services.dataFolder = &dataFolder_;
    // The page packages no font of the system's: the default font is the
    // placeholder, as it always was here.
    services.defaultFont = [] { return std::string(); };
    services.work = &work_;
    return services;
}

}  // namespace zen
