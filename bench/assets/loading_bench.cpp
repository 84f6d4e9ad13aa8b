// Loading the game's files against the raw decoders beside them:
//  - the 118 splash images through the texture cache (kept, as a cache
//    keeps them, and one at a time) against stb_image on the same files
//    (kept: read into memory first, as the cache reads them);
//  - the same images and the sprite sheet read row by row in strips (as a
//    window's renderer takes them) against stb_image reading them whole;
//  - the sound effects and music through SDL_mixer against libmpg123
//    decoding the same files.
//
//   build/bench/assets/bench_loading

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/file_utils.h"
#include "engine/assets/png_rows.h"
#include "engine/assets/texture_cache.h"
#include "engine/backend/posix/posix_system.h"

namespace {

// The desktop's system services (files, a worker thread) for the whole
// program, as the executable installs them.
zen::PosixSystem system("zintrel");
const zen::HostInstallation installed(system.services());

// The macro comes from the build and names the folder that holds the resource files. The raw
// decoders get this prefix on each path, while the texture cache gets it once through
// setResourceRoot.
const std::string kRoot = ZINTREL_RESOURCES_OUT;

// Names are relative to the resource root and zero-padded to three digits: 1 gives
// bumper/pict001.png and 118 gives bumper/pict118.png.
std::vector<std::string> bumperNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 118; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "bumper/pict%03d.png", i);
        names.emplace_back(name);
    }
    return names;
}

// Unlike bumperNames, this returns paths that already include the root. The directory order is
// unspecified, but both sound benchmarks load the whole set in each iteration, so it does not
// affect what is compared. A missing folder throws.
std::vector<std::string> soundPaths() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/sfx/mp3"))
        if (entry.path().extension() == ".mp3") paths.push_back(entry.path().string());
    return paths;
}

void BM_TextureCacheKeepingAll(benchmark::State& state) {
    zen::setResourceRoot(kRoot);
    zen::TextureCache& cache = zen::TextureCache::instance();
    const auto names = bumperNames();
    for (auto _ : state) {
        for (const std::string& name : names) benchmark::DoNotOptimize(cache.addImage(name));
        // Emptying the cache is kept out of the measured time, yet it has to happen: otherwise
        // every iteration after the first would find the images cached and measure lookups instead
        // of loading.
        state.PauseTiming();
        cache.clear();
        state.ResumeTiming();
    }
    state.counters["images"] = static_cast<double>(names.size());
}
BENCHMARK(BM_TextureCacheKeepingAll)->Unit(benchmark::kMillisecond);

void BM_TextureCacheOneAtATime(benchmark::State& state) {
    zen::setResourceRoot(kRoot);
    zen::TextureCache& cache = zen::TextureCache::instance();
    const auto names = bumperNames();
    for (auto _ : state) {
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(cache.addImage(name));
            // Dropping the image is part of the measured time here, matching BM_StbImage, which
            // also frees each picture inside its timed loop. It also makes the next iteration load
            // the file again.
            cache.removeTextureForKey(name);
        }
    }
}
BENCHMARK(BM_TextureCacheOneAtATime)->Unit(benchmark::kMillisecond);

void BM_StbImage(benchmark::State& state) {
    const auto names = bumperNames();
    for (auto _ : state) {
        for (const std::string& name : names) {
            int w = 0, h = 0, n = 0;
            // The final 4 forces four channels whatever the file holds, so each picture decodes to
            // width × height × 4 bytes.
            stbi_uc* pixels = stbi_load((kRoot + "/" + name).c_str(), &w, &h, &n, 4);
            if (!pixels) state.SkipWithError("stb_image cannot read a splash image");
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
    }
}
BENCHMARK(BM_StbImage)->Unit(benchmark::kMillisecond);

// Kept like the cache keeps them, and read the way the cache reads them
// (the file whole into memory, then decoded from there), so that both make
// the same requests of the allocator: read through stdio instead, the
// decodes alone take three times the page faults.
void BM_StbImageKeepingAll(benchmark::State& state) {
    const auto names = bumperNames();
    std::vector<stbi_uc*> kept;
    for (auto _ : state) {
        for (const std::string& name : names) {
            int w = 0, h = 0, n = 0;
            const auto bytes = zen::readFile(kRoot + "/" + name);
            if (!bytes) state.SkipWithError("cannot read a splash image");
            kept.push_back(
                bytes ? stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n, 4)
                      : nullptr);
        }
        state.PauseTiming();
        for (stbi_uc* p : kept) stbi_image_free(p);
        kept.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StbImageKeepingAll)->Unit(benchmark::kMillisecond);

// Reads each file and hands its rows over 32 at a time, as the desktop's
// renderer takes a texture it uploads in strips.
void streamRows(benchmark::State& state, const std::vector<std::string>& names) {
    // Lives outside the loops so that its memory is reused; it reallocates only when an image is
    // wider than those before it.
    std::vector<std::uint8_t> strip;
    for (auto _ : state) {
        for (const std::string& name : names) {
            const auto bytes = zen::readFile(kRoot + "/" + name);
            // An unreadable file is turned into the same kind of failure that open returns, so the
            // single check below covers both cases.
            auto rows = bytes ? zen::PngRows::open(*bytes) : zen::fail("unreadable");
            if (!rows) {
                state.SkipWithError("cannot read an image row by row");
                return;
            }
            zen::PngRows& png = **rows;
            // Room for 32 rows of four bytes per pixel: a 2048-pixel-wide sheet needs 262144
            // bytes, against 16 MiB for the whole picture at once.
            strip.resize(static_cast<std::size_t>(png.width()) * 4u * 32u);
            for (int y = 0; y < png.height(); y += 32) {
                // The last strip may be shorter: a height of 100 is read as 32, 32, 32 and 4 rows.
                // Asking for 32 each time would run past the end of the image.
                if (!png.readRows(strip.data(), std::min(32, png.height() - y)))
                    state.SkipWithError(png.error());
            }
            benchmark::DoNotOptimize(strip.data());
        }
    }
}

// The whole-image side of the comparison with streamRows: same files and the same four channels,
// but each picture is fully decoded into one block before it is released.
void stbWhole(benchmark::State& state, const std::vector<std::string>& names) {
    for (auto _ : state) {
        for (const std::string& name : names) {
            int w = 0, h = 0, n = 0;
            stbi_uc* pixels = stbi_load((kRoot + "/" + name).c_str(), &w, &h, &n, 4);
            if (!pixels) state.SkipWithError("stb_image cannot read an image");
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
    }
}

void BM_PngRows(benchmark::State& state) {
    streamRows(state, bumperNames());
}
BENCHMARK(BM_PngRows)->Unit(benchmark::kMillisecond);

void BM_SheetPngRows(benchmark::State& state) {
    streamRows(state, {"texture_zintrel.png"});
}
BENCHMARK(BM_SheetPngRows)->Unit(benchmark::kMillisecond);

void BM_SheetStbImage(benchmark::State& state) {
    stbWhole(state, {"texture_zintrel.png"});
}
BENCHMARK(BM_SheetStbImage)->Unit(benchmark::kMillisecond);

void BM_SdlMixerSounds(benchmark::State& state) {
    // Selects SDL's dummy driver so that no sound hardware is needed. It has to be set before
    // SDL_Init, which picks the driver.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        state.SkipWithError("no audio");
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    const auto paths = soundPaths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            // Mix_LoadWAV decodes the whole file and converts it to the format the device was
            // opened with, which is why audio must be open before the loop. Setup and shutdown lie
            // outside the timed part.
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) state.SkipWithError(Mix_GetError());
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}
BENCHMARK(BM_SdlMixerSounds)->Unit(benchmark::kMillisecond);

void BM_Mpg123Sounds(benchmark::State& state) {
    const auto paths = soundPaths();
    std::vector<unsigned char> pcm;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            int err = 0;
            mpg123_handle* h = mpg123_new(nullptr, &err);
            mpg123_format_none(h);
            // Limits the output to 44100 Hz stereo with signed 16-bit samples, the rate and
            // channel count given to Mix_OpenAudio, so that both sides produce comparable amounts
            // of data.
            mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
            if (!h || mpg123_open(h, path.c_str()) != MPG123_OK) {
                state.SkipWithError("mpg123 cannot open a sound");
                break;
            }
            // Clearing keeps the capacity, so once the longest sound has been decoded the later
            // ones cause no further allocation.
            pcm.clear();
            unsigned char buffer[65536];
            std::size_t done = 0;
            for (;;) {
                const int rc = mpg123_read(h, buffer, sizeof buffer, &done);
                // Appended before the result is checked, so that bytes delivered together with the
                // final status are kept.
                pcm.insert(pcm.end(), buffer, buffer + done);
                // MPG123_NEW_FORMAT only announces the stream's format, normally on the first
                // read, and decoding goes on after it. Every other result, including the normal
                // end of the file, leaves the loop.
                if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
            }
            benchmark::DoNotOptimize(pcm.data());
            mpg123_close(h);
            mpg123_delete(h);
        }
    }
}
BENCHMARK(BM_Mpg123Sounds)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to the definition of main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
