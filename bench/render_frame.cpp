// One frame drawn with the software renderer into an offscreen 540x960 surface:
// 500 vector sprites in the world and 50 unchanged UI labels; 50 labels whose
// text changes every frame (counters, timers), and the same 50 left alone; and a busy fight's hit
// feedback: flashing creeps, every damage number up, sparks and a boss blast.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>


#include <SDL.h>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/UiBuild.h"
#include "game/vfx/VfxImpact.h"

#ifndef TANKFALL_ASSETS_DIR
#define TANKFALL_ASSETS_DIR "assets"
#endif

using namespace Engine;

// state.range(0): 1 = every sprite rotated (worst case), 0 = upright sprites (bullets, creeps, tanks).
static void BM_SoftwareFrame_500Sprites_50Labels(benchmark::State& state) {
    bool rotated = state.range(0) != 0;
    Resources::SetRoots({TANKFALL_ASSETS_DIR});
    SpriteRegistry::Clear();
    Screen::SetSize(540, 960);
    World world;
    world.AddOwnedSystem<InputSystem>();
    world.CreateObject("Main Camera")->AddComponent<Camera>();
    const char* sprites[] = {"ui_star", "ui_coin", "ui_gem", "ui_heart", "ui_circle"};
    for (int i = 0; i < 500; ++i) {
        auto* g = world.CreateObject("s");
        g->transform().SetPosition({-2.6f + 0.26f * (i % 21), -4.6f + 0.4f * static_cast<float>(i / 21)});
        if (rotated) g->transform().SetRotation(static_cast<float>(i * 7 % 360));
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = sprites[i % 5];
        sr->size = {0.35f, 0.35f};
        sr->sortingOrder = i % 3;
    }
    auto* canvas = Ui::MakeCanvas("HUD");
    for (int i = 0; i < 50; ++i)
        Ui::MakeText(canvas->gameObject(), "Label", "Label " + std::to_string(i) + " <color=#FFCC00>x2</color>", 32,
                     {-270.0f + 540 * (i % 2), -900.0f + 36 * i}, {500, 40});
    world.Step(1.0 / 60);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    RenderWorld(renderer, world, 540, 960);  // warm: labels rasterised once
    long long raster = TextCache::RasterizeCount();
    FrameStats stats;
    for (auto _ : state) {
        stats = RenderWorld(renderer, world, 540, 960);
        SDL_RenderPresent(renderer);
    }
    state.counters["rasterisations_per_frame"] =
        static_cast<double>(TextCache::RasterizeCount() - raster) / static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    TextCache::Release(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame_500Sprites_50Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 50 labels of the first case, every one with new numbers each frame
// (drawn from glyphs), or (range 0 = 1) the same labels left unchanged (one
// texture each).
static void BM_SoftwareFrame_50ChangingLabels(benchmark::State& state) {
    const bool changing = state.range(0) == 0;
    Resources::SetRoots({TANKFALL_ASSETS_DIR});
    Screen::SetSize(540, 960);
    World world;
    world.AddOwnedSystem<InputSystem>();
    world.CreateObject("Main Camera")->AddComponent<Camera>();
    auto* canvas = Ui::MakeCanvas("HUD");
    std::vector<Ui::Text*> labels;
    for (int i = 0; i < 50; ++i)
        labels.push_back(Ui::MakeText(canvas->gameObject(), "Label", "0", 32,
                                      {-270.0f + 540 * (i % 2), -900.0f + 36 * i}, {500, 40}));
    auto relabel = [&](long long frame) {
        for (size_t i = 0; i < labels.size(); ++i) {
            long long n = frame * 7 + static_cast<long long>(i) * 131;
            labels[i]->SetText("Label " + std::to_string(n) + " <color=#FFCC00>x" + std::to_string(n % 97) + "</color>");
        }
    };
    relabel(0);
    world.Step(1.0 / 60);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    RenderWorld(renderer, world, 540, 960);
    long long frame = 1;
    for (int warm = 0; warm < 3; ++warm) {  // glyphs and pairs seen once
        if (changing) relabel(frame++);
        RenderWorld(renderer, world, 540, 960);
    }
    long long raster = TextCache::RasterizeCount(), glyphs = GlyphAtlas::RasterizeCount();
    for (auto _ : state) {
        if (changing) relabel(frame++);
        RenderWorld(renderer, world, 540, 960);
        SDL_RenderPresent(renderer);
    }
    state.counters["rasterisations_per_frame"] =
        static_cast<double>(TextCache::RasterizeCount() - raster) / static_cast<double>(state.iterations());
    state.counters["glyphs_rasterised_per_frame"] =
        static_cast<double>(GlyphAtlas::RasterizeCount() - glyphs) / static_cast<double>(state.iterations());
    TextCache::Release(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame_50ChangingLabels)->ArgName("static")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 120 creeps (a third of them flashing at any time), the full pool of damage numbers
// and the bursts of kills and a boss's death, redrawn every frame as the hits go on.
static void BM_SoftwareFrame_HitFlashesAndDamageNumbers(benchmark::State& state) {
    Resources::SetRoots({TANKFALL_ASSETS_DIR});
    SpriteRegistry::Clear();
    Screen::SetSize(540, 960);
    World world;
    world.AddOwnedSystem<InputSystem>();
    auto* cam = world.CreateObject("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->aspectOverride = 9.0f / 16.0f;
    auto* impact = VFX::AddImpactController(nullptr);
    std::vector<GameObject*> creeps;
    const char* sprites[] = {"enemy/eye", "enemy/gun", "ui_star", "ui_heart"};
    for (int i = 0; i < 120; ++i) {
        auto* g = world.CreateObject("creep");
        g->transform().SetPosition({-4.0f + 0.8f * static_cast<float>(i % 11), -5.0f + 1.1f * static_cast<float>(i / 11)});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = sprites[i % 4];
        sr->size = {0.8f, 0.8f};
        creeps.push_back(g);
    }
    auto* canvas = Ui::MakeCanvas("HUD");
    for (int i = 0; i < 20; ++i)
        Ui::MakeText(canvas->gameObject(), "Label", "HUD " + std::to_string(i), 32, {0, -900.0f + 40 * i}, {500, 40});
    // Warm: every glyph, bitmap and silhouette drawn once.
    for (int i = 0; i < 120; ++i) VFX::ImpactController::Hit(creeps[i], 10 + i * 7, VFX::HitSize::Small);
    world.Step(1.0 / 60);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (int i = 0; i < 3; ++i) RenderWorld(renderer, world, 540, 960);
    long long raster = TextCache::RasterizeCount();
    size_t frame = 0;
    FrameStats stats;
    for (auto _ : state) {
        // 40 hits a frame (each flashes a creep and floats a number), a large kill every
        // tenth frame and a boss going up every 120th.
        state.PauseTiming();
        for (int k = 0; k < 40; ++k) {
            size_t who = (frame * 40 + static_cast<size_t>(k)) % creeps.size();
            VFX::ImpactController::Hit(creeps[who], static_cast<float>(5 + (frame + k) % 300), VFX::HitSize::Small);
        }
        if (frame % 10 == 0) VFX::ImpactController::Killed(creeps[frame % creeps.size()], VFX::HitSize::Large);
        if (frame % 120 == 0) VFX::ImpactController::Killed(creeps[0], VFX::HitSize::Boss);
        world.Step(1.0 / 60);
        ++frame;
        state.ResumeTiming();
        stats = RenderWorld(renderer, world, 540, 960);
        SDL_RenderPresent(renderer);
    }
    state.counters["flashes"] = impact->activeFlashes();
    state.counters["numbers"] = impact->activeNumbers();
    state.counters["rasterisations_per_frame"] =
        static_cast<double>(TextCache::RasterizeCount() - raster) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    TextCache::Release(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame_HitFlashesAndDamageNumbers)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
