#pragma once
#include <string>

#include <SDL.h>

namespace Engine {

class World;

struct FrameStats {
    long long drawCalls = 0;
    long long triangles = 0;
    int renderers = 0;
};

/// Draws a frame of the world into the renderer's current target: each camera's
/// renderers sorted by layer and order, then the screen-space UI canvases.
/// `width` x `height` is the logical screen size in pixels.
FrameStats RenderWorld(SDL_Renderer* renderer, World& world, int width, int height);

/// Renders the world with the software renderer into a new RGB surface of
/// `width` x `height` (no video driver needed). The caller frees it.
SDL_Surface* RenderWorldToSurface(World& world, int width, int height);

/// Writes a surface as PNG; false with `error` on failure.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace Engine
