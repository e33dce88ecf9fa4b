#pragma once
#include <functional>
#include <string>

#include <SDL.h>

#include "engine/render/Affine.h"

namespace Engine {

class Camera;
class DrawList;
class World;

/// World units -> pixels of a w x h surface for `cam` (its view fitted into the
/// screen, drawOffset applied).
Affine2 CameraWorldToScreen(const Camera& cam, int w, int h);

struct FrameStats {
    long long drawCalls = 0;
    long long triangles = 0;
    int renderers = 0;
};

/// Draws a frame of the world into the renderer's current target: each camera's
/// renderers sorted by layer and order, then the screen-space UI canvases.
/// `width` x `height` is the logical screen size in pixels. With `record` the
/// frame goes into that list (reset first) instead (see DrawList).
FrameStats RenderWorld(SDL_Renderer* renderer, World& world, int width, int height, DrawList* record = nullptr);

class Painter;
/// Drawn over every frame after the UI, in screen pixels (a replay's controls).
/// One overlay at a time; {} removes it.
void SetScreenOverlay(std::function<void(Painter& painter)> overlay);

/// Renders the world with the software renderer into a new RGB surface of
/// `width` x `height` (no video driver needed). The caller frees it.
SDL_Surface* RenderWorldToSurface(World& world, int width, int height);

/// Writes a surface as PNG; false with `error` on failure.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace Engine
