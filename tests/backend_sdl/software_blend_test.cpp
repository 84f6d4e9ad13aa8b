// Modulated copies blended as SDL's own blitter blends them, pixel for pixel.

#include "engine/backend/sdl/software_blend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace zen {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr surface(int w, int h, Uint32 format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
}

void randomise(SDL_Surface* s, std::mt19937& random) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint32*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch / 4;
        for (int x = 0; x < s->w; ++x) row[x] = static_cast<Uint32>(random());
    }
}

struct Case {
    const char* name;
    Uint32 source, window;  // the texture's layout and the window's
    SDL_BlendMode sdl;
    CopyBlend ours;
};

class SoftwareBlend : public ::testing::TestWithParam<Case> {};

// Random sources (with every alpha, runs of 0 and 255 among them), destinations,
// colours and alphas, copied by SDL and by us: every pixel the same, with
// both ways of ours, and widths that leave pixels after the last full step.
TEST_P(SoftwareBlend, GivesSdlsPixels) {
    const Case& c = GetParam();
    std::mt19937 random(7);
    constexpr int kW = 37, kH = 11;
    for (int round = 0; round < 40; ++round) {
        SurfacePtr source = surface(kW, kH, c.source);
        SurfacePtr sdl = surface(kW, kH, c.window);
        ASSERT_TRUE(source && sdl) << SDL_GetError();
        randomise(source.get(), random);
        randomise(sdl.get(), random);
        // Runs of clear and of opaque pixels too, as sprites have them.
        for (int y = 0; y < kH; ++y)
            for (int x = (round + y) % 3; x < kW; x += 9)
                for (int k = x; k < std::min(kW, x + 5); ++k) {
                    Uint32& p = static_cast<Uint32*>(source->pixels)[y * kW + k];
                    p = (y + round) % 2 ? p & 0x00FFFFFF : p | 0xFF000000;
                }
        // The unused byte of the window's pixels: 0 as SDL's generic blitter
        // leaves it, anything after other copies.
        for (int i = 0; i < kW * kH && c.ours != CopyBlend::Untinted; ++i)
            static_cast<Uint32*>(sdl->pixels)[i] &= 0x00FFFFFF;
        const std::vector<std::uint8_t> before(static_cast<std::uint8_t*>(sdl->pixels),
                                               static_cast<std::uint8_t*>(sdl->pixels) + sdl->pitch * kH);
        // Whole-range colours, with the edge values often.
        const auto pick = [&] {
            const auto r = random() % 6;
            return static_cast<Uint8>(r == 0 ? 0 : r == 1 ? 255 : random() % 256);
        };
        const bool untinted = c.ours == CopyBlend::Untinted;
        const Uint8 r = untinted ? 255 : pick(), g = untinted ? 255 : pick(), b = untinted ? 255 : pick(),
                    a = untinted ? 255 : pick();
        SDL_SetSurfaceBlendMode(source.get(), c.sdl);
        SDL_SetSurfaceColorMod(source.get(), r, g, b);
        SDL_SetSurfaceAlphaMod(source.get(), a);
        ASSERT_EQ(SDL_BlitSurface(source.get(), nullptr, sdl.get(), nullptr), 0) << SDL_GetError();

        BlendCopy copy;
        copy.source = static_cast<const std::uint8_t*>(source->pixels);
        copy.sourcePitch = source->pitch;
        copy.width = kW;
        copy.height = kH;
        copy.blend = c.ours;
        // The modulation in the order of the pixel's bytes.
        const SDL_PixelFormat* f = source->format;
        const Uint8 channel[3] = {r, g, b};
        const Uint32 masks[3] = {f->Rmask, f->Gmask, f->Bmask};
        for (int k = 0; k < 3; ++k) {
            int byte = 0;
            while ((masks[k] >> (8 * byte)) != 0xFF) ++byte;
            copy.modulation[byte] = channel[k];
        }
        copy.modulation[3] = a;
        for (const auto way : {&blendCopy, &blendCopyPlain}) {
            std::vector<std::uint8_t> ours = before;
            copy.destination = ours.data();
            copy.destinationPitch = sdl->pitch;
            way(copy);
            ASSERT_EQ(std::memcmp(ours.data(), sdl->pixels, ours.size()), 0)
                << "colour " << int(r) << " " << int(g) << " " << int(b) << " alpha " << int(a)
                << (way == &blendCopy ? " (fastest)" : " (plain)");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, SoftwareBlend,
    ::testing::Values(Case{"NormalOntoXrgb", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                           SDL_BLENDMODE_BLEND, CopyBlend::Normal},
                      Case{"AdditiveOntoXrgb", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                           SDL_BLENDMODE_ADD, CopyBlend::Additive},
                      Case{"NormalOntoXbgr", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888,
                           SDL_BLENDMODE_BLEND, CopyBlend::Normal},
                      Case{"UntintedOntoXrgb", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                           SDL_BLENDMODE_BLEND, CopyBlend::Untinted},
                      Case{"UntintedOntoXbgr", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888,
                           SDL_BLENDMODE_BLEND, CopyBlend::Untinted},
                      Case{"AdditiveOntoXbgr", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888,
                           SDL_BLENDMODE_ADD, CopyBlend::Additive}),
    [](const ::testing::TestParamInfo<Case>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace zen
