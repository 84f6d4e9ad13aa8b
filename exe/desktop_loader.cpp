#include "exe/desktop_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace {

struct Loaded {
    const DesktopModule* module = nullptr;
    std::string error;
};

Loaded open() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return {nullptr, "cannot find the executable's folder: " + ec.message()};
    const std::filesystem::path dir = exe.parent_path();
    const std::vector<std::filesystem::path> places{
        dir / kDesktopModuleFile,
        (dir / ZINTREL_MODULE_DIR_FROM_BIN / kDesktopModuleFile).lexically_normal()};
    std::string tried;
    for (const auto& place : places) {
        if (!std::filesystem::exists(place, ec)) {
            tried += (tried.empty() ? "" : ", ") + place.string();
            continue;
        }
        void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return {nullptr, std::string("cannot open the desktop module: ") + dlerror()};
        auto* entry = reinterpret_cast<const DesktopModule* (*)()>(dlsym(handle, kDesktopModuleEntry));
        if (!entry) return {nullptr, place.string() + " is not this game's desktop module"};
        return {entry(), {}};
    }
    return {nullptr, "the desktop module is missing (looked for " + tried + ")"};
}

}  // namespace

const DesktopModule* loadDesktopModule(std::string& error) {
    static const Loaded loaded = open();
    error = loaded.error;
    return loaded.module;
}
