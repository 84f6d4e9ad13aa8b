// The smallest SDL2 desktop program: a window, a renderer, one cleared and
// presented frame, then waiting for the window to be closed. The reference
// for the game's start (time to the first presented frame) and its memory.
//
//   bare_start            (run by scripts/bench-table.sh under its own X server)
//   bare_start --sheet    the same frame also shows one picture the size of
//                         the game's sprite sheet, 2048 × 2048: the driver
//                         keeps that texture (16 MiB in llvmpipe) and compiles
//                         its first shaders, the least a window showing the
//                         sheet can cost, which puts the game's peak RSS into
//                         proportion

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kSheetSide = 2048;

// A sheet-sized texture, filled in strips as the game fills its sheet.
SDL_Texture* makeSheet(SDL_Renderer* renderer) {
    SDL_Texture* sheet =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSheetSide, kSheetSide);
    if (!sheet) return nullptr;
    std::vector<unsigned char> strip(static_cast<std::size_t>(kSheetSide) * 4u * 32u, 0x80);
    for (int y = 0; y < kSheetSide; y += 32) {
        const SDL_Rect rect{0, y, kSheetSide, 32};
        SDL_UpdateTexture(sheet, &rect, strip.data(), kSheetSide * 4);
    }
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withSheet = argc > 1 && std::strcmp(argv[1], "--sheet") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare_start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                          480, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Texture* sheet = renderer && withSheet ? makeSheet(renderer) : nullptr;
    if (!renderer || (withSheet && !sheet)) {
        std::fprintf(stderr, "bare_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (sheet) SDL_RenderCopy(renderer, sheet, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    while (SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    if (sheet) SDL_DestroyTexture(sheet);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
