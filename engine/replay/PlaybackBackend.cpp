/*
 * Wraps another backend so that the application loop runs on the recorded frame lengths instead of
 * the clock. PumpEvents decides whether the loop goes on and holds it while paused, FrameSeconds
 * hands out the length of the next frame, and Present leaves out drawing at the higher speeds. The
 * position in the replay and any divergence live in the shared Player, which this code reads but
 * does not change. The screen overlay callback captures this object, so the constructor installs
 * it and the destructor has to take it away again.
 */
#include "engine/replay/PlaybackBackend.h"

#include <cmath>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/Text.h"

namespace Engine::Replay {
namespace {
// Draws the overlay panel near the top left of the screen.
void DrawOverlay(Painter& p, const std::string& title, const std::string& hint, const std::string& warning) {
    const float h = static_cast<float>(p.height());
    // The boxes below are given from the top left in pixels, and `box` turns them into y-up rects
    // that this transform flips back. With h = 720, a box at y = 83 and 50 high becomes local y
    // 587 to 637, which lands on pixels 83 to 133.
    const Affine2 screen{1, 0, 0, -1, 0, h};  // y-up local -> y-down pixels
    auto box = [&](float x, float y, float w, float bh) { return Rect{x, h - y - bh, w, bh}; };
    TextStyle big;
    big.pixelSize = 20;
    big.bold = true;
    TextStyle small;
    small.pixelSize = 14;
    const TextCache::Entry* t1 = TextCache::Get(p.sdl(), title, big);
    const TextCache::Entry* t2 = TextCache::Get(p.sdl(), hint, small);
    const TextCache::Entry* t3 = warning.empty() ? nullptr : TextCache::Get(p.sdl(), warning, small);
    float w = 0, y = 10;
    for (auto* e : {t1, t2, t3})
        if (e) w = std::max(w, static_cast<float>(e->width));
    // The 12 is 6 pixels of padding above the first line and 6 below the last; `y = top + 6` below
    // relies on it.
    float panelH = 12 + (t1 ? t1->height : 0) + (t2 ? t2->height : 0) + (t3 ? t3->height : 0);
    const float x = 10, top = std::round(h * 0.115f);
    p.DrawRect(screen, box(x, top, w + 20, panelH), Color{0, 0, 0, 0.6f});
    y = top + 6;
    auto line = [&](const TextCache::Entry* e, Color c) {
        if (!e) return;
        p.DrawTexture(e->texture, screen, box(x + 10, y, static_cast<float>(e->width), static_cast<float>(e->height)),
                      c);
        y += static_cast<float>(e->height);
    };
    line(t1, Color::White());
    line(t2, Color{0.85f, 0.85f, 0.85f, 1});
    line(t3, Color{1, 0.45f, 0.4f, 1});
}

std::string Seconds(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", s);
    return b;
}
}  // namespace

PlaybackBackend::PlaybackBackend(std::unique_ptr<Backend> inner, std::shared_ptr<Player> player)
    : _inner(std::move(inner)), _player(std::move(player)) {
    SetScreenOverlay([this](Painter& p) {
        const auto& d = _player->divergence();
        DrawOverlay(p, OverlayTitle(), OverlayHint(), d ? d->Message() : std::string());
    });
}

PlaybackBackend::~PlaybackBackend() { SetScreenOverlay({}); }

std::string PlaybackBackend::OverlayTitle() const {
    std::string state = _paused ? "paused" : "\xC3\x97" + std::to_string(_speed);  // "×2"
    return "REPLAY  " + state + "   " + Seconds(_player->secondsPlayed()) + " / " +
           Seconds(_player->replay().Seconds()) + " s";
}

std::string PlaybackBackend::OverlayHint() const {
    return "Space pause   1 / 2 / 4 speed";
}

bool PlaybackBackend::Init(const Options& options, std::string& error) { return _inner->Init(options, error); }

void PlaybackBackend::ReadKeys() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (!keys) return;
    const SDL_Scancode codes[4] = {SDL_SCANCODE_SPACE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_4};
    for (int i = 0; i < 4; ++i) {
        bool down = keys[codes[i]] != 0;
        // Acts on the change from up to down, so holding Space does not toggle the pause on every
        // poll.
        bool pressed = down && !_keyWasDown[i];
        _keyWasDown[i] = down;
        if (!pressed) continue;
        // Picking a speed also ends a pause.
        if (i == 0) _paused = !_paused;
        else _speed = i == 1 ? 1 : i == 2 ? 2 : 4, _paused = false;
    }
}

bool PlaybackBackend::PumpEvents(World& world) {
    if (_inner->IsHeadless()) {
        // Headless: as fast as possible, and no further than the first divergence
        // (a traced one plays to its end).
        if (_player->Done() || (_player->divergence() && !_player->tracing())) return false;
        return _inner->PumpEvents(world);
    }
    // The end of the replay is tested first, so the loop stops before another step is asked for.
    if (_player->Done() || !_inner->PumpEvents(world)) return false;
    ReadKeys();
    // Paused: keep showing the frame until play resumes or the window closes.
    while (_paused) {
        // Goes straight to the inner backend, because this class's own Present would count a step
        // and might skip the drawing.
        _inner->Present(world);
        if (!_inner->PumpEvents(world)) return false;
        ReadKeys();
    }
    return true;
}

double PlaybackBackend::FrameSeconds() { return _player->NextSeconds(); }

// At speed 4 the counter passes 1, 2 and 3 without drawing and the fourth step draws. Once the
// replay is done the step is drawn whatever the count, so the final state gets shown.
void PlaybackBackend::Present(World& world) {
    // Faster speeds step several frames per shown frame.
    if (!_inner->IsHeadless() && ++_stepsSincePresent < _speed && !_player->Done()) return;
    _stepsSincePresent = 0;
    _inner->Present(world);
}

bool PlaybackBackend::SaveScreenshot(const std::string& path, std::string& error) {
    return _inner->SaveScreenshot(path, error);
}

}  // namespace Engine::Replay
