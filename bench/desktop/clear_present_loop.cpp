// A window that only clears and presents, paced by the game's own frame
// pacer at the game's 30 frames a second: the reference for what a frame of
// the game should cost beyond presenting. On exit (window closed, SIGTERM) it prints
// how well the pacer kept time once the window had settled (the first
// second is left out: the first presents of a new window are slow):
//   frames N p99_error_ms X max_error_ms Y drift_ms Z
// where the error of a frame is how late it started against its ideal time
// (the first measured frame's start + n·interval) and drift is the last
// frame's error.
//
// The pacer waits with one absolute sleep per frame (no spin): the loop's CPU
// is the frame's own work.
//
//   clear_present_loop --picture   every frame also draws one opaque picture
//                                  over the whole window, one texel to one
//                                  pixel, without blending (SDL's GL renderer
//                                  on this driver; a round of the game has a
//                                  full-screen background)
//   clear_present_loop --idle      the same window and pacing, reading its
//                                  events every frame, but neither drawing
//                                  nor presenting: the reference of a screen
//                                  at rest, which presents nothing either

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/frame_pacer.h"

namespace {

constexpr int kWidth = 800, kHeight = 480;

// An opaque picture of the window's size, drawn the cheapest way there is.
SDL_Texture* makePicture(SDL_Renderer* renderer) {
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!picture) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
                0xff000000u | static_cast<std::uint32_t>((x * 255 / kWidth) << 8 | (y * 255 / kHeight));
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withPicture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
    const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "clear_present_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("clear_present_loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "clear_present_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = withPicture ? makePicture(renderer) : nullptr;
    if (withPicture && !picture) {
        std::fprintf(stderr, "clear_present_loop: %s\n", SDL_GetError());
        return 1;
    }
    constexpr double kInterval = 1.0 / 30.0;
    zen::FramePacer pacer(kInterval);
    using Clock = zen::FramePacer::Clock;
    constexpr int kSettleFrames = 30;
    std::vector<double> errors;
    Clock::time_point first{};
    bool quit = false;
    for (int frame = 0; !quit; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        const Clock::time_point now = Clock::now();
        if (frame == kSettleFrames) first = now;
        if (frame >= kSettleFrames) {
            const double ideal = static_cast<double>(errors.size()) * kInterval;
            errors.push_back(std::chrono::duration<double>(now - first).count() - ideal);
        }
        pacer.frameStarted(now);
        // At rest the window keeps what it showed first.
        if (!idle || frame == 0) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
        zen::FramePacer::waitUntil(pacer.deadline());
    }
    const double drift = errors.empty() ? 0 : errors.back();
    std::vector<double> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    const double worst = sorted.empty() ? 0 : sorted.back();
    std::printf("frames %zu p99_error_ms %.4f max_error_ms %.4f drift_ms %.4f\n", errors.size(), p99 * 1e3,
                worst * 1e3, drift * 1e3);
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
