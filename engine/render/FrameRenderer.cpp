/*
 * Draws a world in one pass and can do so into an off-screen surface for a PNG. Walk gathers
 * cameras, world renderers and overlays from the active objects; RenderWorld clears, draws the
 * sorted world renderers once per camera, then the overlays and the optional screen hook on top.
 * RenderWorldToSurface runs the same pass with a temporary software renderer, so screenshots
 * follow the same drawing order.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <vector>

#include <SDL_image.h>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace Engine {
namespace {

struct Collected {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> world;
    std::vector<Renderer*> overlays;
};

// An inactive or destroyed object hides its whole subtree, while a disabled component is skipped
// alone. Objects are gathered parent before child, and the stable sorts later keep that order
// among equals.
void Walk(GameObject* g, Collected& out) {
    if (!g->activeInHierarchy() || g->IsDestroyed()) return;
    for (auto& c : g->Components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* cam = dynamic_cast<Camera*>(comp)) out.cameras.push_back(cam);
        if (auto* r = dynamic_cast<Renderer*>(comp)) {
            if (r->IsScreenOverlay()) {
                out.overlays.push_back(r);
                return;  // the overlay draws its own subtree
            }
            out.world.push_back(r);
            // The renderer draws its children itself, so walking on would draw them twice.
            if (r->DrawsChildren()) return;
        }
    }
    for (auto& ch : g->children()) Walk(ch.get(), out);
}

}  // namespace

// World y points up and screen y down, hence -sy and the offset from the bottom edge. With a world
// rectangle at -2.7,-4.8 sized 5.4 x 9.6 on 540 x 960 pixels, both scales are 100 and the world
// origin lands at 270,480. The world rectangle must not have a zero side, as both are divisors.
Affine2 CameraWorldToScreen(const Camera& cam, int w, int h) {
    Rect r = cam.WorldRect(), px = cam.PixelRect();
    // A surface of another size than the screen gets the same picture, scaled.
    float kx = static_cast<float>(w) / static_cast<float>(std::max(1, Screen::width()));
    float ky = static_cast<float>(h) / static_cast<float>(std::max(1, Screen::height()));
    px = {px.x * kx, px.y * ky, px.w * kx, px.h * ky};
    float sx = px.w / r.w, sy = px.h / r.h;
    float x0 = r.x + cam.drawOffset.x, y0 = r.y + cam.drawOffset.y;
    return {sx, 0, 0, -sy, px.x - x0 * sx, px.y + px.h + y0 * sy};
}

namespace {

std::function<void(Painter&)>& ScreenOverlay() {
    static std::function<void(Painter&)> overlay;
    return overlay;
}
}  // namespace

// Replaces the previous hook; an empty function removes it, since RenderWorld tests it before the
// call.
void SetScreenOverlay(std::function<void(Painter&)> overlay) { ScreenOverlay() = std::move(overlay); }

FrameStats RenderWorld(SDL_Renderer* renderer, World& world, int width, int height, DrawList* record) {
    FrameStats stats;
    Collected c;
    for (auto& root : world.Roots()) Walk(root.get(), c);
    if (record) record->Reset();
    Painter painter(renderer, width, height, record);
    Camera* main = Camera::main();
    painter.Clear(main ? main->backgroundColor : Color::Black());
    // Main camera first, the others after in scene order.
    std::stable_partition(c.cameras.begin(), c.cameras.end(), [main](Camera* cam) { return cam == main; });
    std::vector<std::pair<long long, Renderer*>> sorted;
    sorted.reserve(c.world.size());
    for (size_t i = 0; i < c.world.size(); ++i) {
        Renderer* r = c.world[i];
        // The layer fills the high half and the order, moved up by 2^31 to be non-negative, the
        // low half. The highest 32-bit order in layer 0 gives 4294967295, just below the lowest in
        // layer 1 at 4294967296, so an order never crosses layers.
        long long key = (static_cast<long long>(SortingLayers::ValueOf(r->sortingLayer)) << 32) +
                        static_cast<long long>(r->sortingOrder) + (1LL << 31);
        sorted.push_back({key, r});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (Camera* cam : c.cameras) {
        Affine2 m = CameraWorldToScreen(*cam, width, height);
        Rect view = cam->DrawnRect();
        for (auto& [key, r] : sorted) {
            Rect b = r->CullBounds();
            // Bounds with neither width nor height are never culled, so such a renderer is drawn
            // for every camera.
            if ((b.w > 0 || b.h > 0) && !view.Overlaps(b)) continue;
            r->Draw(painter, m);
            ++stats.renderers;
        }
    }
    std::stable_sort(c.overlays.begin(), c.overlays.end(),
                     [](Renderer* a, Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (Renderer* r : c.overlays) {
        // Overlays get the identity transform and are drawn once, whatever the number of cameras,
        // even with none.
        r->Draw(painter, Affine2{});
        ++stats.renderers;
    }
    if (ScreenOverlay()) ScreenOverlay()(painter);
    painter.Flush();
    stats.drawCalls = painter.drawCalls();
    stats.triangles = painter.triangles();
    TextCache::EndFrame();
    EndSpriteBitmapFrame();
    return stats;
}

// The caller owns the returned surface and frees it with SDL_FreeSurface. Null means that the
// surface or its renderer could not be created.
SDL_Surface* RenderWorldToSurface(World& world, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    RenderWorld(r, world, width, height);
    SDL_RenderPresent(r);
    // Resources held for this renderer are released while it still exists; its textures die with
    // it, so this must precede the destroy call.
    ReleaseRendererResources(r);
    TextCache::Release(r);
    SDL_DestroyRenderer(r);
    return surface;
}

// Takes the null of a failed RenderWorldToSurface and reports it as an error. The surface is not
// freed here, and `error` is written only on failure.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface) {
        error = "nothing was rendered";
        return false;
    }
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace Engine
