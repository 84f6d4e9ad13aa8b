// 10,000 tinted, alpha-blended sprites, each with a running move action, drawn
// through the engine (director, actions, node tree, scene renderer, SDL
// renderer) and, frame for frame in the same run, by a hand-written loop that
// moves the same quads the same way and draws them with one
// SDL_RenderGeometry call per frame. Both on SDL's software renderer and, when
// a display is there (Xvfb), on the OpenGL renderer. The summary at the end
// gives engine ÷ raw sprites/s.
//
//   LP_NUM_THREADS=4 xvfb-run -a build/bench/render/render_bench
//
// llvmpipe's speed depends strongly on its thread count, so it is fixed
// (4 unless LP_NUM_THREADS says otherwise) before any GL context exists.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/backend/sdl/desktop_window.h"
#include "engine/backend/sdl/offscreen_renderer.h"
#include "engine/base/autorelease_pool.h"
#include "engine/nodes/sprite.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

using namespace zen;

constexpr int kSprites = 10000;
constexpr float kDt = 1.0f / 30.0f;
constexpr float kLeg = 1.0f;  // seconds out, then the same back

struct Look {
    int width, height;
    double target;  // engine ÷ raw sprites/s to reach
};
const Look kLooks[] = {{26, 37, 0.95}, {2, 2, 0.80}};

// Where each sprite starts, where it goes and how it is tinted: the same for
// both ways of drawing.
struct Plan {
    std::vector<Vec2> start, delta;
    std::vector<Color4B> tint;
};

Plan makePlan() {
    Plan p;
    std::uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < kSprites; ++i) {
        p.start.emplace_back(next(20, 780), next(20, 460));
        p.delta.emplace_back(next(-40, 40), next(-40, 40));
        p.tint.push_back(
            {static_cast<std::uint8_t>(next(128, 255)), static_cast<std::uint8_t>(next(128, 255)),
             static_cast<std::uint8_t>(next(128, 255)), static_cast<std::uint8_t>(next(128, 255))});
    }
    return p;
}

// A soft-edged ellipse, so blending has work at every edge.
std::vector<std::uint8_t> spritePixels(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
            const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f, 0.2f, 1.0f);
            std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = 255;
            p[1] = static_cast<std::uint8_t>(160 + x % 96);
            p[2] = static_cast<std::uint8_t>(100 + y % 156);
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    }
    return px;
}

// A renderer to draw on: the software one offscreen, or a real window.
struct Target {
    std::unique_ptr<OffscreenRenderer> offscreen;
    std::unique_ptr<DesktopWindow> window;
    SdlRenderer* renderer = nullptr;
    std::string error;
};

Target& target(bool gl) {
    static std::map<bool, Target> targets;
    auto it = targets.find(gl);
    if (it != targets.end()) return it->second;
    Target& t = targets[gl];
    if (!gl) {
        if (auto made = OffscreenRenderer::create(800, 480)) {
            t.offscreen = std::move(*made);
            t.renderer = &t.offscreen->sdl();
        } else {
            t.error = made.error();
        }
    } else if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        t.error = "no DISPLAY: run under Xvfb for the OpenGL figures";
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        auto opened = DesktopWindow::open({});
        auto frame = opened ? (*opened)->createFrame(800, 480) : Result<SdlRenderer*>(fail(opened.error()));
        if (!frame)
            t.error = frame.error();
        else
            t.window = std::move(*opened);
        if (t.window) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(t.window->renderer().sdlRenderer(), &info);
            if (std::string(info.name) != "opengl")
                t.error = std::string("got the ") + info.name + " renderer";
            else
                t.renderer = &t.window->renderer();
        }
        if (t.window && !t.renderer && t.error.empty()) t.error = "no window renderer";
    }
    if (t.window && !t.renderer) t.window.reset();
    return t;
}

// The engine: sprites in a scene, moved by their actions, drawn by the
// scene renderer through the SDL renderer.
class EngineSprites {
public:
    EngineSprites(SdlRenderer& target, const Plan& plan, Look look) : target_(target), renderer_(target) {
        texture_ = Texture::create("bench", look.width, look.height, spritePixels(look.width, look.height));
        Director& director = Director::instance();
        director.reset();
        Scene* scene = autoreleased<Scene>();
        for (int i = 0; i < kSprites; ++i) {
            const auto k = static_cast<std::size_t>(i);
            Sprite* s = Sprite::createWithTexture(texture_.get());
            s->setPosition(plan.start[k]);
            s->setColor({plan.tint[k].r, plan.tint[k].g, plan.tint[k].b});
            s->setOpacity(plan.tint[k].a);
            s->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(kLeg, plan.delta[k]), MoveBy::create(kLeg, -plan.delta[k]))));
            scene->addChild(s);
        }
        director.runWithScene(scene);
        renderer_.attach(director);
        frame();  // the upload and the actions' first step
    }
    ~EngineSprites() {
        renderer_.detach();
        Director::instance().reset();
        AutoreleasePool::current().drain();
    }
    EngineSprites(const EngineSprites&) = delete;
    EngineSprites& operator=(const EngineSprites&) = delete;

    void frame() {
        Director::instance().stepFrame(kDt);
        target_.present();
    }

private:
    SdlRenderer& target_;
    SceneRenderer renderer_;
    Ref<Texture> texture_;
};

// The same quads by hand: the move computed in place, vertices written
// straight into SDL's layout, one geometry call.
class RawSprites {
public:
    RawSprites(SdlRenderer& target, const Plan& plan, Look look, bool window)
        : r_(target.sdlRenderer()),
          plan_(plan),
          hw_(static_cast<float>(look.width) * 0.5f),
          hh_(static_cast<float>(look.height) * 0.5f) {
        const std::vector<std::uint8_t> pixels = spritePixels(look.width, look.height);
        texture_ =
            SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, look.width, look.height);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), look.width * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        // In a window the engine draws straight into the window and
        // presents; so does this loop.
        window_ = window;
        vertices_.resize(static_cast<std::size_t>(kSprites) * 4);
        for (int i = 0; i < kSprites; ++i)
            indices_.insert(indices_.end(), {4 * i, 4 * i + 1, 4 * i + 2, 4 * i, 4 * i + 2, 4 * i + 3});
        frame();
    }
    ~RawSprites() { SDL_DestroyTexture(texture_); }
    RawSprites(const RawSprites&) = delete;
    RawSprites& operator=(const RawSprites&) = delete;

    void frame() {
        time_ += kDt;
        const float phase = std::fmod(time_, 2 * kLeg);
        const float f = phase < kLeg ? phase / kLeg : 2.0f - phase / kLeg;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kSprites); ++i) {
            const float x = plan_.start[i].x + plan_.delta[i].x * f;
            const float y = 480.0f - (plan_.start[i].y + plan_.delta[i].y * f);
            const SDL_Color c{plan_.tint[i].r, plan_.tint[i].g, plan_.tint[i].b, plan_.tint[i].a};
            SDL_Vertex* v = &vertices_[i * 4];
            v[0] = {{x - hw_, y + hh_}, c, {0, 1}};
            v[1] = {{x + hw_, y + hh_}, c, {1, 1}};
            v[2] = {{x + hw_, y - hh_}, c, {1, 0}};
            v[3] = {{x - hw_, y - hh_}, c, {0, 0}};
        }
        SDL_SetRenderTarget(r_, nullptr);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        SDL_RenderGeometry(r_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        if (window_)
            SDL_RenderPresent(r_);
        else
            SDL_RenderFlush(r_);
        benchmark::DoNotOptimize(vertices_.data());
    }

private:
    SDL_Renderer* r_;
    const Plan& plan_;
    float hw_, hh_;
    float time_ = 0;
    SDL_Texture* texture_ = nullptr;
    bool window_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Engine and raw frames alternate within one benchmark, each timed on its
// own, so both see the same machine (other load, clocks, caches) and the
// ratio stays meaningful on a busy host.
void SideBySide(benchmark::State& state, bool gl, Look look) {
    Target& t = target(gl);
    if (!t.renderer) return state.SkipWithError(t.error.c_str());
    const Plan plan = makePlan();
    EngineSprites engine(*t.renderer, plan, look);
    RawSprites raw(*t.renderer, plan, look, gl);
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, rawTime{};
    for (auto _ : state) {
        const auto a = Clock::now();
        engine.frame();
        const auto b = Clock::now();
        raw.frame();
        const auto c = Clock::now();
        engineTime += b - a;
        rawTime += c - b;
    }
    const double frames = static_cast<double>(state.iterations());
    const double engineMs = std::chrono::duration<double, std::milli>(engineTime).count() / frames;
    const double rawMs = std::chrono::duration<double, std::milli>(rawTime).count() / frames;
    state.counters["engine_ms"] = engineMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["engine_sprites_per_s"] = kSprites * 1000.0 / engineMs;
    state.counters["raw_sprites_per_s"] = kSprites * 1000.0 / rawMs;
    state.counters["ratio"] = rawMs / engineMs;
}

std::string name(bool gl, Look look) {
    return std::string("Sprites/") + (gl ? "opengl/" : "software/") + std::to_string(look.width) + "x" +
           std::to_string(look.height);
}

// Prints the usual table, then engine ÷ raw for each renderer and sprite size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto e = run.counters.find("engine_sprites_per_s"),
                       r = run.counters.find("raw_sprites_per_s");
            if (e != run.counters.end() && r != run.counters.end())
                rates_[run.run_name.function_name] = {e->second.value, r->second.value};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* threads = std::getenv("LP_NUM_THREADS");
        std::printf("\nengine / raw sprites per second (LP_NUM_THREADS=%s)\n", threads ? threads : "?");
        for (bool gl : {false, true}) {
            for (const Look& look : kLooks) {
                const auto it = rates_.find(name(gl, look));
                if (it == rates_.end() || it->second.second <= 0) continue;
                const double ratio = it->second.first / it->second.second;
                std::printf("  %-8s %2dx%-2d  engine %9.0f  raw %9.0f  ratio %.3f  (target %.2f: %s)\n",
                            gl ? "opengl" : "software", look.width, look.height, it->second.first,
                            it->second.second, ratio, look.target, ratio >= look.target ? "met" : "NOT met");
            }
        }
    }

private:
    std::map<std::string, std::pair<double, double>> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "4", 0);
    for (bool gl : {false, true})
        for (const Look& look : kLooks)
            benchmark::RegisterBenchmark(name(gl, look).c_str(),
                                         [gl, look](benchmark::State& s) { SideBySide(s, gl, look); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(3.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
