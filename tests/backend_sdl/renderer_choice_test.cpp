// Which GL drivers count as running on the CPU.

#include "engine/backend/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(RendererChoice, CpuRasterisersAreKnownByTheirGlRendererName) {
    struct Case {
        const char* name;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"GDI Generic", true},
        {"Google SwiftShader", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isCpuRasteriser(c.name), c.cpu);
    }
}

}  // namespace
}  // namespace zen
