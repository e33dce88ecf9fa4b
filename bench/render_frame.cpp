// One frame drawn with the software renderer into an offscreen 540x960 surface:
// 500 vector sprites in the world and 50 unchanged UI labels.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/UiBuild.h"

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

BENCHMARK_MAIN();
