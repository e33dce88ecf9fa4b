#pragma once
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/render/DrawList.h"
#include "engine/render/VectorSprite.h"

namespace Engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// How a sprite is fitted into its box.
struct SpriteDrawOptions {
    bool flipX = false, flipY = false;
    /// Nine-slice: borders keep their size (sprite units * sliceScale) while the middle stretches.
    bool sliced = false;
    float sliceScale = 1;
    /// Partial fill (images): amount 0..1 of the box shown.
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 = from the left, 1 = from the right. Vertical: 0 = bottom, 1 = top.
    /// Radial360: 0 = bottom, 1 = right, 2 = top, 3 = left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    /// Hit flash: every colour moves towards flashColor by this much (0..1); alpha stays.
    float flash = 0;
    Color flashColor = Color::White();
};

/// Batches triangles for an SDL renderer (window, or software into a surface).
/// Coordinates passed in are "local" and mapped by an Affine2 to screen pixels
/// (y down). Vector geometry is batched into few SDL_RenderGeometry calls.
/// With `record`, the calls go into that list instead of to the renderer
/// (which still makes the textures).
class Painter {
public:
    Painter(SDL_Renderer* renderer, int width, int height, DrawList* record = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* sdl() const { return _renderer; }
    int width() const { return _width; }
    int height() const { return _height; }

    void Clear(Color c);
    /// Draws `sprite` into the box of `boxSize` centred on the local origin (y up).
    void DrawSprite(const SpriteAsset& sprite, const Affine2& localToScreen, Vec2 boxSize, Color tint,
                    const SpriteDrawOptions& options = {});
    /// Like DrawSprite without fill or slicing; on the software renderer small sprites are drawn
    /// from a cached bitmap of their on-screen size (much cheaper than their triangles).
    void DrawSpriteCached(const SpriteAsset& sprite, const Affine2& localToScreen, Vec2 boxSize, Color tint,
                          bool flipX = false, bool flipY = false, float flash = 0,
                          Color flashColor = Color::White());
    /// A plain rectangle (local coordinates, y up), optionally partially filled.
    void DrawRect(const Affine2& localToScreen, const Rect& local, Color color, const SpriteDrawOptions& options = {});
    /// A texture drawn into a local rectangle (y up), with colour/alpha modulation.
    void DrawTexture(SDL_Texture* texture, const Affine2& localToScreen, const Rect& local, Color color);
    /// The `source` part of a `textureW` x `textureH` texture into a screen rectangle (glyphs).
    void DrawTextureRegion(SDL_Texture* texture, const SDL_Rect& source, int textureW, int textureH,
                           const SDL_FRect& screen, Color color);
    /// Raw triangles already in screen pixels.
    void DrawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture = nullptr);
    /// A filled circle (local coordinates).
    void DrawCircle(const Affine2& localToScreen, Vec2 center, float radius, Color color, int segments = 24);

    /// Clip to a screen rectangle (intersected with the current one) until PopClip.
    void PushClip(const Rect& screenRect);
    void PopClip();
    /// Sends the batched geometry to SDL.
    void Flush();

    long long drawCalls() const { return _drawCalls; }
    long long triangles() const { return _triangles; }

private:
    /// The sprite from its cached bitmap (or its white silhouette); false when it has none.
    bool DrawCachedBitmap(const SpriteAsset& sprite, const Affine2& m, Vec2 box, Color tint, SpriteDrawOptions o,
                          bool silhouette);
    void Emit(const SDL_Vertex& v, SDL_Texture* texture);
    void EmitTriangle(SDL_Texture* texture);
    /// An upright local rectangle as one SDL rectangle.
    void FillScreenRect(const Affine2& m, const Rect& local, Color color);
    void ApplyClip();
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color modulate);
    SDL_Renderer* _renderer;
    DrawList* _record = nullptr;
    int _width, _height;
    bool _software = false;
    std::vector<SDL_Vertex> _batch;
    SDL_Texture* _batchTexture = nullptr;
    // Opaque untextured triangles are drawn without blending (much faster in software).
    bool _batchOpaque = false;
    SDL_Vertex _tri[3];
    int _triCount = 0;
    std::vector<SDL_Rect> _clips;
    long long _drawCalls = 0, _triangles = 0;
};

/// Loads a PNG sprite's texture for a renderer (cached per renderer and path).
SDL_Texture* ImageTexture(SDL_Renderer* renderer, const SpriteAsset& sprite);
/// Drops cached textures of a renderer that is about to be destroyed.
void ReleaseRendererResources(SDL_Renderer* renderer);
/// Drops sprite bitmaps not drawn for a while; called once per drawn frame.
void EndSpriteBitmapFrame();

}  // namespace Engine
