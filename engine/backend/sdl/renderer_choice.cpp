#include "engine/backend/sdl/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace zen {

bool isCpuRasteriser(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 7> kCpu = {
        "llvmpipe",    "softpipe",    "swrast",           "software rasterizer",
        "gdi generic", "swiftshader", "software renderer"};
    return std::any_of(kCpu.begin(), kCpu.end(),
                       [&](std::string_view cpu) { return name.find(cpu) != std::string::npos; });
}

std::string currentGlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool systemHasNoGpu() {
#ifdef __linux__
    // DRM devices (every open driver, and NVIDIA's with its DRM module) and
    // NVIDIA's own device nodes.
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error) || std::filesystem::exists("/dev/nvidiactl", error))
        return false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return false;
    }
    return !error || error == std::errc::no_such_file_or_directory;
#else
    return false;
#endif
}

}  // namespace zen
