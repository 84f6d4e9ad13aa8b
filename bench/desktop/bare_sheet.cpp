// bare_start plus what any program pays to show one picture the size of the
// game's sprite sheet: a 2048 × 2048 texture drawn once and presented. The
// driver keeps the texture (16 MiB in llvmpipe) and compiles its first
// shaders; the difference to bare_start is the least a window showing the
// sheet can cost, which puts the game's peak RSS into proportion.
//
//   bare_sheet            (run by scripts/bench-table.sh under its own X server)

#include <SDL2/SDL.h>

#include <cstdio>
#include <vector>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare_sheet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                          480, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sheet: %s\n", SDL_GetError());
        return 1;
    }
    constexpr int kSide = 2048;
    SDL_Texture* sheet =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (!sheet) {
        std::fprintf(stderr, "bare_sheet: %s\n", SDL_GetError());
        return 1;
    }
    {
        // Filled in strips, as the game fills its sheet.
        std::vector<unsigned char> strip(static_cast<std::size_t>(kSide) * 4u * 32u, 0x80);
        for (int y = 0; y < kSide; y += 32) {
            const SDL_Rect rect{0, y, kSide, 32};
            SDL_UpdateTexture(sheet, &rect, strip.data(), kSide * 4);
        }
    }
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, sheet, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    while (SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    SDL_DestroyTexture(sheet);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
