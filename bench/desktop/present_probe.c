/* Preloaded into a desktop program: at its first SDL_RenderPresent it
 * writes the wall-clock time (seconds, as `date +%s.%N` gives it) to the
 * file named by PRESENT_PROBE_OUT, and with PRESENT_PROBE_EXIT=1 it ends the
 * program right after that present. The bench table uses it the same way on
 * the game and on the reference, so neither carries measuring code. */
#define _GNU_SOURCE /* RTLD_NEXT; the C library reads this name */ // NOLINT(bugprone-reserved-identifier)
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static unsigned long presents;

/* SDL's own function: next in the load order when the program links SDL; in
 * the library itself when a module the program opened at run time brought it
 * in (not in the global scope, so RTLD_NEXT does not see it). */
static void* realPresent(void) {
    void* f = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (f) return f;
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return sdl ? dlsym(sdl, "SDL_RenderPresent") : NULL;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) *(void**)(&real) = realPresent();
    if (!real) abort();
    real(renderer);
    ++presents;
    const char* path = getenv("PRESENT_PROBE_OUT");
    if (presents == 1 && path) {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        FILE* f = fopen(path, "w");
        if (f) {
            fprintf(f, "%ld.%09ld\n", (long)t.tv_sec, t.tv_nsec);
            fclose(f);
        }
        const char* quit = getenv("PRESENT_PROBE_EXIT");
        if (quit && quit[0] == '1') _exit(0);
    }
}
