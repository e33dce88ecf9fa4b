#pragma once
#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

/// A software renderer over a surface, for pixel checks.
struct Canvas2D {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas2D(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Canvas2D() {
        // The painter's caches are keyed by renderer: a later canvas may get this one's address.
        Engine::ReleaseRendererResources(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t p = reinterpret_cast<uint32_t*>(row)[x];
    uint8_t r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}
