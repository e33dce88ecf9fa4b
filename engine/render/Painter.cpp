/*
 * Turns sprites, rectangles, circles and textures into SDL draw calls, made on the renderer or
 * stored in a DrawList when one is given. Sprite shapes start in local units, pass through
 * slicing, flipping and fill clipping, and leave through Emit as screen triangles that collect in
 * a batch. Flush sends that batch and must run before anything that bypasses it, such as a
 * rectangle fill, a blit or a clip change, or the drawing order would change. Image textures and
 * pre-rendered sprite bitmaps sit in static caches that outlive a Painter, so
 * ReleaseRendererResources has to drop them per renderer.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <SDL_image.h>

#include "engine/io/Log.h"

namespace Engine {
namespace {

struct V {
    Vec2 p;
    Color c;
    Vec2 uv;
};
V Lerp(const V& a, const V& b, float t) {
    return {Vec2::Lerp(a.p, b.p, t),
            {a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
             a.c.a + (b.c.a - a.c.a) * t},
            Vec2::Lerp(a.uv, b.uv, t)};
}

/// Keeps the side where n.x*x + n.y*y <= d.
struct HalfPlane {
    Vec2 n;
    float d;
};

// Walks the edges of a convex polygon, keeps the corners inside the half-plane and adds a point
// where an edge crosses its line. The result is swapped into poly, so tmp must be a different
// vector; it may come out empty.
void ClipPoly(std::vector<V>& poly, const HalfPlane& h, std::vector<V>& tmp) {
    tmp.clear();
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const V& a = poly[i];
        const V& b = poly[(i + 1) % n];
        float da = Vec2::Dot(h.n, a.p) - h.d, db = Vec2::Dot(h.n, b.p) - h.d;
        if (da <= 0) tmp.push_back(a);
        // The signs differ here, so da - db is not zero. With da = -1 and db = 3 the cut lies at t
        // = -1 / -4 = 0.25 of the way from a to b, and colour and uv are interpolated with it.
        if ((da <= 0) != (db <= 0)) tmp.push_back(Lerp(a, b, da / (da - db)));
    }
    poly.swap(tmp);
}

/// Convex regions (each an intersection of half-planes) the fill keeps, in box space.
std::vector<std::vector<HalfPlane>> FillRegions(const SpriteDrawOptions& o, Vec2 box) {
    std::vector<std::vector<HalfPlane>> regions;
    float amt = std::clamp(o.fillAmount, 0.0f, 1.0f);
    float hw = box.x / 2, hh = box.y / 2;
    switch (o.fillMethod) {
        case FillMethod::Horizontal:
            // Keeps the right part. For a box 100 wide and an amount of 0.25 the limit is -(50 -
            // 25), so -x <= -25, which is x >= 25; the other origin keeps x <= -50 + 25 = -25.
            if (o.fillOrigin == 1) regions.push_back({{{-1, 0}, -(hw - amt * box.x)}});
            else regions.push_back({{{1, 0}, -hw + amt * box.x}});
            break;
        case FillMethod::Vertical:
            if (o.fillOrigin == 1) regions.push_back({{{0, -1}, -(hh - amt * box.y)}});
            else regions.push_back({{{0, 1}, -hh + amt * box.y}});
            break;
        case FillMethod::Radial360: {
            if (amt >= 1) {
                // A region without half-planes cuts nothing away, so a full circle keeps the whole
                // sprite.
                regions.push_back({});
                break;
            }
            static const float originAngle[4] = {-90, 0, 90, 180};
            float start = originAngle[std::clamp(o.fillOrigin, 0, 3)];
            float sweep = amt * 360;
            // Pieces of at most 90 degrees: each is the intersection of two half-planes.
            for (float done = 0; done < sweep - 1e-4f; done += 90) {
                float piece = std::min(90.0f, sweep - done);
                float a1, a2;  // counter-clockwise from a1 to a2
                if (o.fillClockwise) {
                    a2 = start - done;
                    a1 = a2 - piece;
                } else {
                    a1 = start + done;
                    a2 = a1 + piece;
                }
                Vec2 d1{std::cos(a1 * kDeg2Rad), std::sin(a1 * kDeg2Rad)};
                Vec2 d2{std::cos(a2 * kDeg2Rad), std::sin(a2 * kDeg2Rad)};
                // Left of d1: cross(d1,p) >= 0  <=>  (d1.y, -d1.x).p <= 0
                // Right of d2: cross(p,d2) >= 0 <=>  (-d2.y, d2.x).p <= 0
                regions.push_back({{{d1.y, -d1.x}, 0}, {{-d2.y, d2.x}, 0}});
            }
            break;
        }
    }
    return regions;
}

/// Borders that meet (a pill's round ends) leave no middle to stretch: they keep
/// a thin one, so the shape's middle row is stretched rather than torn apart.
void SliceBorders(float spriteSize, float& lo, float& hi) {
    const float most = spriteSize * 0.98f;
    if (lo + hi > most && lo + hi > 0) {
        // A sprite 100 wide with borders of 50 and 50 gets k = 0.98 and borders of 49, which
        // leaves a middle of 2.
        float k = most / (lo + hi);
        lo *= k;
        hi *= k;
    }
}

// Maps one coordinate from the sprite, centred on 0, to the box, also centred on 0: borders keep
// their size times scale and the middle stretches. For a sprite of 100, a box of 300 and borders
// of 20 at scale 1, v = -40 lies 10 into the border and maps to -140, while v = 0 maps to 0.
float SliceAxis(float v, float spriteSize, float boxSize, float lo, float hi, float scale) {
    SliceBorders(spriteSize, lo, hi);
    float half = spriteSize / 2, bhalf = boxSize / 2;
    float bl = lo * scale, bh = hi * scale;
    if (bl + bh > boxSize && bl + bh > 0) {  // borders larger than the box: shrink them
        float k = boxSize / (bl + bh);
        bl *= k;
        bh *= k;
    }
    float x = v + half;  // 0..spriteSize
    if (x <= lo) return -bhalf + (lo > 0 ? x / lo * bl : 0);
    if (x >= spriteSize - hi) return bhalf - (hi > 0 ? (spriteSize - x) / hi * bh : 0);
    float mid = spriteSize - lo - hi;
    float t = mid > 0 ? (x - lo) / mid : 0.5f;
    return -bhalf + bl + t * (boxSize - bl - bh);
}

/// The slice lines of a nine-sliced sprite (sprite units).
struct SliceCuts {
    float x[2] = {0, 0}, y[2] = {0, 0};
};
// Numbers the nine parts 0 to 8, column times 3 plus row. A point exactly on a slice line counts
// as the middle part.
int RegionOf(Vec2 p, const SliceCuts& c) {
    int rx = p.x < c.x[0] ? 0 : (p.x > c.x[1] ? 2 : 1);
    int ry = p.y < c.y[0] ? 0 : (p.y > c.y[1] ? 2 : 1);
    return rx * 3 + ry;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::map<std::pair<SDL_Renderer*, std::string>, SDL_Texture*>& Textures() {
    static std::map<std::pair<SDL_Renderer*, std::string>, SDL_Texture*> t;
    return t;
}

struct BitmapKey {
    SDL_Renderer* renderer;
    // Compared by address, so a sprite has to stay in place and unchanged while bitmaps made from
    // it are cached.
    const SpriteAsset* sprite;
    int w, h;      // sprite box in pixels
    int angle;     // steps of kAngleStep degrees
    // DrawCachedBitmap also sets 8 for the silhouette, so a sprite's plain and flash bitmaps are
    // separate entries.
    int flags;     // 1 flipX, 2 flipY, 4 mirrored
    bool operator<(const BitmapKey& o) const {
        return std::tie(renderer, sprite, w, h, angle, flags) < std::tie(o.renderer, o.sprite, o.w, o.h, o.angle, o.flags);
    }
};
constexpr float kAngleStep = 2.0f;
struct Bitmap {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long long lastFrame = 0;
};
struct BitmapCache {
    std::map<BitmapKey, Bitmap> entries;
    long long frame = 0;
};
BitmapCache& Bitmaps() {
    static BitmapCache c;
    return c;
}
constexpr int kMaxBitmapSide = 256;

}  // namespace

void EndSpriteBitmapFrame() {
    auto& c = Bitmaps();
    ++c.frame;
    // Bitmaps unused for more than 120 frames are dropped, or for more than 2 once over 1500
    // entries exist. DrawCachedBitmap stamps lastFrame on each use, so this has to be called once
    // per frame for the ages to mean frames.
    long long keep = c.entries.size() > 1500 ? 2 : 120;
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (c.frame - it->second.lastFrame > keep) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = c.entries.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* ImageTexture(SDL_Renderer* renderer, const SpriteAsset& sprite) {
    auto key = std::make_pair(renderer, sprite.imagePath);
    auto& cache = Textures();
    // A failed load is cached as null, so a broken image is logged once per renderer and not read
    // from disk again on each draw.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SDL_Texture* tex = IMG_LoadTexture(renderer, sprite.imagePath.c_str());
    if (!tex) Log::Error("Sprite image '" + sprite.imagePath + "' could not be loaded: " + IMG_GetError());
    else SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    NoteTextureUpload();
    cache[key] = tex;
    return tex;
}

// Call this before destroying the renderer: the textures belong to it, and a later renderer at the
// same address would otherwise find stale entries under its key.
void ReleaseRendererResources(SDL_Renderer* renderer) {
    auto& bm = Bitmaps().entries;
    for (auto it = bm.begin(); it != bm.end();) {
        if (it->first.renderer == renderer) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = bm.erase(it);
        } else {
            ++it;
        }
    }
    auto& cache = Textures();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first.first == renderer) {
            if (it->second) SDL_DestroyTexture(it->second);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

Painter::Painter(SDL_Renderer* renderer, int width, int height, DrawList* record)
    : _renderer(renderer), _record(record), _width(width), _height(height) {
    if (!_record) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _batch.reserve(4096);
    SDL_RendererInfo info;
    // If the query fails, _software stays false and sprites and texture regions take the batched
    // triangle path.
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::DrawSpriteCached(const SpriteAsset& sprite, const Affine2& m, Vec2 box, Color tint, bool flipX,
                               bool flipY, float flash, Color flashColor) {
    SpriteDrawOptions o;
    o.flipX = flipX;
    o.flipY = flipY;
    o.flash = std::clamp(flash, 0.0f, 1.0f);
    o.flashColor = flashColor;
    // The bitmap path pays off where triangles are filled by the CPU. Image sprites already are
    // textures, and a zero box or invisible tint is left to DrawSprite, which returns at once.
    if (!_software || sprite.IsImage() || box.x == 0 || box.y == 0 || tint.a <= 0) {
        DrawSprite(sprite, m, box, tint, o);
        return;
    }
    // A flash is the plain bitmap with its white silhouette on top.
    if (!DrawCachedBitmap(sprite, m, box, tint, o, false)) {
        DrawSprite(sprite, m, box, tint, o);
        return;
    }
    if (o.flash > 0) {
        Color over = flashColor;
        // The silhouette is blended over the plain bitmap: with tint.a 0.5 and a flash of 0.4 it
        // is drawn at alpha 0.2.
        over.a = tint.a * o.flash;
        DrawCachedBitmap(sprite, m, box, over, o, true);
    }
}

bool Painter::DrawCachedBitmap(const SpriteAsset& sprite, const Affine2& m, Vec2 box, Color tint,
                               SpriteDrawOptions o, bool silhouette) {
    const bool flipX = o.flipX, flipY = o.flipY;
    o.flash = silhouette ? 1.0f : 0.0f;
    o.flashColor = Color::White();
    // The bitmap is keyed by on-screen size, rotation (in small steps) and mirroring.
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    int w = static_cast<int>(std::ceil(sx * std::fabs(box.x))), h = static_cast<int>(std::ceil(sy * std::fabs(box.y)));
    // Too small or too large on screen; the caller then draws the triangles directly.
    if (w < 1 || h < 1 || w > kMaxBitmapSide || h > kMaxBitmapSide) return false;
    float angle = std::atan2(m.b, m.a) * kRad2Deg;
    int steps = static_cast<int>(std::lround(angle / kAngleStep));
    int turns = static_cast<int>(std::lround(360.0f / kAngleStep));
    // Brings the step into 0..179 so that equal directions share a bitmap: -31 degrees is -15.5
    // steps, rounds to -16 and becomes 164, which is 328 degrees or -32.
    steps = ((steps % turns) + turns) % turns;
    bool mirrored = m.Determinant() > 0;  // screen y runs down: a plain world transform has det < 0
    BitmapKey key{_renderer, &sprite, w, h, steps, (flipX ? 1 : 0) | (flipY ? 2 : 0) | (mirrored ? 4 : 0) | (silhouette ? 8 : 0)};
    auto& cache = Bitmaps();
    auto it = cache.entries.find(key);
    if (it == cache.entries.end()) {
        // Linear part rebuilt from the quantised values; the bitmap holds the rotated box.
        float q = static_cast<float>(steps) * kAngleStep * kDeg2Rad, co = std::cos(q), si = std::sin(q);
        float kx = static_cast<float>(w) / box.x, ky = static_cast<float>(h) / box.y;
        float sgn = mirrored ? 1.0f : -1.0f;
        // Scale and rotation from the rounded values instead of m, so the bitmap fits every later
        // draw with the same key. At angle 0 and unmirrored this is (kx, 0, 0, -ky), which turns y
        // downwards as m does.
        Affine2 lin{co * kx, si * kx, -sgn * si * ky, sgn * co * ky, 0, 0};
        float hw = box.x / 2, hh = box.y / 2;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (Vec2 c : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}}) {
            Vec2 p = lin.Apply(c);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // Size of the rotated box, with a pixel to spare on each side for edges that fall between
        // pixels.
        int bw = static_cast<int>(std::ceil(x1 - x0)) + 2, bh = static_cast<int>(std::ceil(y1 - y0)) + 2;
        Bitmap bm;
        bm.w = bw;
        bm.h = bh;
        // Drawn by a software renderer of its own into a surface, then turned from the
        // premultiplied result of blending onto transparency back into plain colours.
        if (SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_FillRect(surf, nullptr, 0);
            if (SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surf)) {
                {
                    // The inner block matters: the destructor of p flushes its batch, which has to
                    // happen before the present below and before sw is destroyed. White tint keeps
                    // the bitmap neutral, as the real tint is applied when it is copied.
                    Painter p(sw, bw, bh);
                    lin.tx = static_cast<float>(bw) / 2;
                    lin.ty = static_cast<float>(bh) / 2;
                    p.DrawSprite(sprite, lin, box, Color::White(), o);
                }
                SDL_RenderPresent(sw);
                SDL_DestroyRenderer(sw);
                auto* px = static_cast<uint32_t*>(surf->pixels);
                for (int y = 0; y < bh; ++y) {
                    uint32_t* row = px + y * (surf->pitch / 4);
                    for (int x = 0; x < bw; ++x) {
                        uint32_t v = row[x];
                        uint32_t al = v >> 24;
                        // Fully clear pixels would divide by zero and opaque ones are already
                        // plain.
                        if (al == 0 || al == 255) continue;
                        // Divides by alpha with rounding: at alpha 128 a stored 64 becomes (64 *
                        // 255 + 64) / 128 = 128. The cap covers values that round above 255.
                        auto un = [al](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + al / 2) / al); };
                        row[x] = (al << 24) | (un((v >> 16) & 255) << 16) | (un((v >> 8) & 255) << 8) | un(v & 255);
                    }
                }
                bm.texture = SDL_CreateTextureFromSurface(_renderer, surf);
                if (bm.texture) SDL_SetTextureBlendMode(bm.texture, SDL_BLENDMODE_BLEND);
                NoteTextureUpload();
            }
            SDL_FreeSurface(surf);
        }
        // Stored even when no texture came out, so a failure is not repeated each frame; the
        // caller falls back to DrawSprite while the entry lives.
        it = cache.entries.emplace(key, bm).first;
    }
    it->second.lastFrame = cache.frame;
    SDL_Texture* tex = it->second.texture;
    if (!tex) return false;
    // The copy below goes straight to the target, so triangles still waiting in the batch have to
    // be sent first to stay underneath.
    Flush();
    Vec2 centre = m.Apply({0, 0});
    float bw = static_cast<float>(it->second.w), bh = static_cast<float>(it->second.h);
    // Whole-pixel position at the bitmap's own size, so it is copied without resampling. With a
    // centre of 100.3 and a width of 42 the left edge is 79.3, rounded to 79.
    SDL_FRect dst{std::round(centre.x - bw / 2), std::round(centre.y - bh / 2), bw, bh};
    Copy(tex, nullptr, dst, {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)});
    return true;
}

Painter::~Painter() {
    // The last batch goes out while its clip is still set; only then is a clip left on the stack
    // lifted from the target.
    Flush();
    if (_clips.empty()) return;
    if (_record) _record->Clip(nullptr);
    else SDL_RenderSetClipRect(_renderer, nullptr);
}

void Painter::Clear(Color c) {
    // Waiting triangles would be painted over anyway, so they are dropped without being drawn or
    // counted.
    _batch.clear();
    SDL_Color color{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    if (_record) {
        _record->Clear(color);
        return;
    }
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

void Painter::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color modulate) {
    ++_drawCalls;
    if (_record) {
        _record->Copy(texture, source, target, modulate);
        return;
    }
    // Colour and alpha modulation stay on the texture after a draw, so both are set for each blit.
    SDL_SetTextureColorMod(texture, modulate.r, modulate.g, modulate.b);
    SDL_SetTextureAlphaMod(texture, modulate.a);
    SDL_RenderCopyF(_renderer, texture, source, &target);
}

void Painter::Emit(const SDL_Vertex& v, SDL_Texture* texture) {
    // Vertices come in threes, and the texture passed with the third one applies to the whole
    // triangle.
    _tri[_triCount++] = v;
    if (_triCount == 3) {
        EmitTriangle(texture);
        _triCount = 0;
    }
}

void Painter::EmitTriangle(SDL_Texture* texture) {
#ifdef __EMSCRIPTEN__
    // Every WebGL call goes through JavaScript: opaque triangles blend like the
    // rest (the same pixels) so they join one batch instead of breaking it.
    const bool opaque = false;
#else
    bool opaque = !texture && _tri[0].color.a == 255 && _tri[1].color.a == 255 && _tri[2].color.a == 255;
#endif
    // A batch has one texture and one blend mode. Sending the old one on a change, instead of
    // sorting, keeps the drawing order.
    if (!_batch.empty() && (texture != _batchTexture || opaque != _batchOpaque)) Flush();
    _batchTexture = texture;
    _batchOpaque = opaque;
    _batch.insert(_batch.end(), _tri, _tri + 3);
}

void Painter::Flush() {
    if (_batch.empty()) return;
    // This mode covers untextured batches; for textured geometry SDL uses the blend mode of the
    // texture itself, set when it was created.
    SDL_BlendMode blend = _batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (_record) {
        _record->Geometry(_batchTexture, blend, _batch.data(), static_cast<int>(_batch.size()));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, blend);
        SDL_RenderGeometry(_renderer, _batchTexture, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
    }
    ++_drawCalls;
    _triangles += static_cast<long long>(_batch.size() / 3);
    _batch.clear();
}

void Painter::DrawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) {
    for (const auto& v : vertices) Emit(v, texture);
}

void Painter::DrawSprite(const SpriteAsset& sprite, const Affine2& m, Vec2 box, Color tint,
                         const SpriteDrawOptions& o) {
    // Also protects the code below: DrawRect passes its size as both box and sprite size, so an
    // empty rectangle leaves before the division.
    if (box.x == 0 || box.y == 0 || tint.a <= 0) return;
    if (o.filled && o.fillAmount <= 0) return;
    Vec2 k{box.x / sprite.size.x, box.y / sprite.size.y};
    bool slice = o.sliced && sprite.HasBorder();
    auto place = [&](Vec2 p) {
        Vec2 q = slice ? Vec2{SliceAxis(p.x, sprite.size.x, box.x, sprite.border[0], sprite.border[2], o.sliceScale),
                              SliceAxis(p.y, sprite.size.y, box.y, sprite.border[1], sprite.border[3], o.sliceScale)}
                       : Vec2{p.x * k.x, p.y * k.y};
        // Flipping follows slicing, so unequal borders are mirrored together with the artwork.
        if (o.flipX) q.x = -q.x;
        if (o.flipY) q.y = -q.y;
        return q;
    };
    SDL_Texture* tex = nullptr;
    std::vector<SpriteVertex> quad;
    const std::vector<SpriteVertex>* verts = &sprite.vertices;
    if (sprite.IsImage()) {
        tex = ImageTexture(_renderer, sprite);
        if (!tex) return;
        float hw = sprite.size.x / 2, hh = sprite.size.y / 2;
        Color w = Color::White();
        // Image v runs downwards.
        SpriteVertex a{{-hw, -hh}, w, {0, 1}}, b{{hw, -hh}, w, {1, 1}}, c{{hw, hh}, w, {1, 0}}, d{{-hw, hh}, w, {0, 0}};
        quad = {a, b, c, a, c, d};
        verts = &quad;
    }
    std::vector<std::vector<HalfPlane>> regions;
    if (o.filled && o.fillAmount < 1) regions = FillRegions(o, box);
    auto emitScreen = [&](const V& v) {
        Vec2 s = m.Apply(v.p);
        SDL_Vertex sv;
        sv.position = {s.x, s.y};
        sv.color = {ToByte(v.c.r), ToByte(v.c.g), ToByte(v.c.b), ToByte(v.c.a)};
        sv.tex_coord = {v.uv.x, v.uv.y};
        Emit(sv, tex);
    };
    const float flash = std::clamp(o.flash, 0.0f, 1.0f);
    auto flashed = [&](Color c) {
        // Moves the colour towards flashColor and keeps alpha: red 0.2 with a flash of 0.5 towards
        // 1 becomes 0.6.
        if (flash <= 0) return c;
        return Color{c.r + (o.flashColor.r - c.r) * flash, c.g + (o.flashColor.g - c.g) * flash,
                     c.b + (o.flashColor.b - c.b) * flash, c.a};
    };
    std::vector<V> poly, tmp, fillPoly;
    SliceCuts cuts;
    if (slice) {
        float lx = sprite.border[0], hx = sprite.border[2], ly = sprite.border[1], hy = sprite.border[3];
        SliceBorders(sprite.size.x, lx, hx);
        SliceBorders(sprite.size.y, ly, hy);
        // Uses the borders after SliceBorders, the same ones SliceAxis works with, so triangles
        // are cut exactly where the stretching changes. A sprite 100 wide with borders of 20 is
        // cut at -30 and 30.
        cuts = {{-sprite.size.x / 2 + lx, sprite.size.x / 2 - hx}, {-sprite.size.y / 2 + ly, sprite.size.y / 2 - hy}};
    }
    bool upright = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && !tex;
    size_t nextRect = 0;
    for (size_t i = 0; i + 2 < verts->size(); i += 3) {
        // Only the next rectangle is compared, so sprite.rects has to be ordered by first vertex
        // index. A rectangle whose index is not met here is drawn as its two triangles, and so are
        // those after it.
        bool asRect = upright && nextRect < sprite.rects.size() && sprite.rects[nextRect].first == i;
        if (asRect && !regions.empty() && o.fillMethod == FillMethod::Radial360) {
            ++nextRect;  // radial fills cut rectangles into triangles
            asRect = false;
        }
        if (asRect) {
            const auto& rr = sprite.rects[nextRect++];
            // Two opposite corners are enough: place treats x and y separately, so a rectangle
            // stays one even across slice lines.
            Vec2 a = place({rr.rect.x, rr.rect.y}), b = place({rr.rect.x + rr.rect.w, rr.rect.y + rr.rect.h});
            Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            if (!regions.empty()) {
                // Straight fills of a rectangle leave a rectangle.
                for (const auto& region : regions)
                    for (const auto& h : region) {
                        // The half-plane limits an edge: from x = -50 and w = 100, a limit of -25
                        // leaves w = 25. When the left or bottom edge moves instead, the opposite
                        // one is kept. A rectangle outside the fill gets a size of zero or less
                        // and is not drawn.
                        if (h.n.x > 0) box.w = std::min(box.w, h.d - box.x);
                        if (h.n.x < 0) { float x1 = box.x + box.w; box.x = std::max(box.x, -h.d); box.w = x1 - box.x; }
                        if (h.n.y > 0) box.h = std::min(box.h, h.d - box.y);
                        if (h.n.y < 0) { float y1 = box.y + box.h; box.y = std::max(box.y, -h.d); box.h = y1 - box.y; }
                    }
            }
            i += 3;  // the rectangle's second triangle
            if (box.w > 0 && box.h > 0) FillScreenRect(m, box, flashed(rr.color * tint));
            continue;
        }
        V tri[3];
        for (int j = 0; j < 3; ++j) {
            const SpriteVertex& sv = (*verts)[i + static_cast<size_t>(j)];
            // Image sprites skip the flash, because a vertex colour only multiplies the texture
            // and cannot move it towards another colour.
            tri[j] = {sv.pos, tex ? sv.color * tint : flashed(sv.color * tint), sv.uv};
        }
        // Nine-slice stretches each of the nine parts on its own, so a triangle crossing
        // a slice line is cut there first (else it would be bent out of shape: spikes and seams).
        auto emitPiece = [&](V* piece, size_t count) {
            // Placed before the fill is clipped, since fill regions are in box space. The corners
            // are overwritten, so piece has to be scratch data.
            for (size_t j = 0; j < count; ++j) piece[j].p = place(piece[j].p);
            if (regions.empty()) {
                for (size_t t = 1; t + 1 < count; ++t) {
                    emitScreen(piece[0]);
                    emitScreen(piece[t]);
                    emitScreen(piece[t + 1]);
                }
                return;
            }
            for (const auto& region : regions) {
                fillPoly.assign(piece, piece + count);
                for (const auto& h : region) {
                    ClipPoly(fillPoly, h, tmp);
                    // Fewer than three points enclose nothing, and the fan below then emits
                    // nothing either.
                    if (fillPoly.size() < 3) break;
                }
                for (size_t t = 1; t + 1 < fillPoly.size(); ++t) {
                    emitScreen(fillPoly[0]);
                    emitScreen(fillPoly[t]);
                    emitScreen(fillPoly[t + 1]);
                }
            }
        };
        // A triangle inside one part is stretched evenly and needs no cutting.
        if (!slice || (RegionOf(tri[0].p, cuts) == RegionOf(tri[1].p, cuts) &&
                       RegionOf(tri[1].p, cuts) == RegionOf(tri[2].p, cuts))) {
            emitPiece(tri, 3);
            continue;
        }
        for (int rx = 0; rx < 3; ++rx)
            for (int ry = 0; ry < 3; ++ry) {
                poly.assign(tri, tri + 3);
                HalfPlane planes[4];
                int n = 0;
                // Outer parts have no limit on their outer side, so geometry beyond the sprite's
                // edge stays with the border part. The middle column is held between cuts.x[0] and
                // cuts.x[1].
                if (rx > 0) planes[n++] = {{-1, 0}, -cuts.x[rx - 1]};
                if (rx < 2) planes[n++] = {{1, 0}, cuts.x[rx]};
                if (ry > 0) planes[n++] = {{0, -1}, -cuts.y[ry - 1]};
                if (ry < 2) planes[n++] = {{0, 1}, cuts.y[ry]};
                for (int h = 0; h < n && poly.size() >= 3; ++h) ClipPoly(poly, planes[h], tmp);
                if (poly.size() >= 3) emitPiece(poly.data(), poly.size());
            }
    }
}

// Builds a throwaway sprite around the origin and moves m to the rectangle's centre. It has to use
// DrawSprite, since the bitmap cache would keep the address of this local object.
void Painter::DrawRect(const Affine2& m, const Rect& r, Color color, const SpriteDrawOptions& o) {
    SpriteAsset quad;
    quad.size = {r.w, r.h};
    float hw = r.w / 2, hh = r.h / 2;
    Color w = Color::White();
    quad.vertices = {{{-hw, -hh}, w, {}}, {{hw, -hh}, w, {}}, {{hw, hh}, w, {}},
                     {{-hw, -hh}, w, {}}, {{hw, hh}, w, {}}, {{-hw, hh}, w, {}}};
    // Marks the six vertices as one rectangle, so an upright one becomes a single fill.
    quad.rects.push_back({0, {-hw, -hh, r.w, r.h}, w});
    SpriteDrawOptions opt = o;
    opt.sliced = false;
    DrawSprite(quad, m * Affine2::Translate(r.Center()), {r.w, r.h}, color, opt);
}

void Painter::FillScreenRect(const Affine2& m, const Rect& local, Color c) {
    if (c.a <= 0) return;
    Flush();
    // Mapping two corners is only right without rotation or skew, which DrawSprite checks through
    // upright. The min and abs handle axes that m reverses.
    Vec2 a = m.Apply({local.x, local.y}), b = m.Apply({local.x + local.w, local.y + local.h});
    SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    uint8_t alpha = ToByte(c.a);
    SDL_BlendMode blend = alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    ++_drawCalls;
    if (_record) {
        _record->FillRect(r, {ToByte(c.r), ToByte(c.g), ToByte(c.b), alpha}, blend);
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, blend);
    SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), alpha);
    SDL_RenderFillRectF(_renderer, &r);
}

void Painter::DrawTexture(SDL_Texture* texture, const Affine2& m, const Rect& r, Color color) {
    if (!texture || color.a <= 0) return;
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // Requires x to the right and y flipped, so the local top-left maps to the screen's top-left
    // and the size comes out positive. Mirrored or rotated textures take the triangles below.
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0) {
        // Upright (text labels): a blit instead of two textured triangles.
        Flush();
        Vec2 p0 = m.Apply({r.x, r.y + r.h}), p1 = m.Apply({r.x + r.w, r.y});
        SDL_FRect dst{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        Copy(texture, nullptr, dst, c);
        return;
    }
    auto vert = [&](float x, float y, float u, float v) {
        Vec2 s = m.Apply({x, y});
        SDL_Vertex sv;
        sv.position = {s.x, s.y};
        sv.color = c;
        sv.tex_coord = {u, v};
        Emit(sv, texture);
    };
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    vert(x0, y0, 0, 1);
    vert(x1, y0, 1, 1);
    vert(x1, y1, 1, 0);
    vert(x0, y0, 0, 1);
    vert(x1, y1, 1, 0);
    vert(x0, y1, 0, 0);
}

void Painter::DrawTextureRegion(SDL_Texture* texture, const SDL_Rect& source, int textureW, int textureH,
                                const SDL_FRect& screen, Color color) {
    if (!texture || color.a <= 0 || textureW <= 0 || textureH <= 0) return;
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    if (_software) {
        // A blit; triangles would cost far more here.
        Flush();
        Copy(texture, &source, screen, c);
        return;
    }
    // Batched: every glyph of a page goes in one geometry call.
    float u0 = static_cast<float>(source.x) / static_cast<float>(textureW);
    float v0 = static_cast<float>(source.y) / static_cast<float>(textureH);
    // Pixels become texture fractions: in a 512 wide page, source.x 128 with width 64 gives u from
    // 0.25 to 0.375.
    float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(textureW);
    float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(textureH);
    float x0 = screen.x, y0 = screen.y, x1 = screen.x + screen.w, y1 = screen.y + screen.h;
    SDL_Vertex a{{x0, y0}, c, {u0, v0}}, b{{x1, y0}, c, {u1, v0}}, d{{x1, y1}, c, {u1, v1}}, e{{x0, y1}, c, {u0, v1}};
    for (const SDL_Vertex* v : {&a, &b, &d, &a, &d, &e}) Emit(*v, texture);
}

void Painter::DrawCircle(const Affine2& m, Vec2 center, float radius, Color color, int segments) {
    if (color.a <= 0 || radius <= 0) return;
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    Vec2 sc = m.Apply(center);
    Vec2 prev = m.Apply(center + Vec2{radius, 0});
    // A fan around the centre; the last step reaches a full turn and closes the outline. A segment
    // count below 1 draws nothing.
    for (int i = 1; i <= segments; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 cur = m.Apply(center + Vec2{radius * std::cos(t), radius * std::sin(t)});
        SDL_Vertex a{{sc.x, sc.y}, c, {0, 0}}, b{{prev.x, prev.y}, c, {0, 0}}, d{{cur.x, cur.y}, c, {0, 0}};
        Emit(a, nullptr);
        Emit(b, nullptr);
        Emit(d, nullptr);
        prev = cur;
    }
}

void Painter::PushClip(const Rect& r) {
    Flush();
    // Rounded outwards so that partly covered pixels stay visible: x 10.4 with width 5.2 ends at
    // 15.6 and clips from 10 to 16.
    SDL_Rect want{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.x + r.w)) - static_cast<int>(std::floor(r.x)),
                  static_cast<int>(std::ceil(r.y + r.h)) - static_cast<int>(std::floor(r.y))};
    if (!_clips.empty()) {
        SDL_Rect out;
        // Nested clips can only shrink. Clips that do not meet are still pushed, as an empty
        // rectangle, so every PushClip pairs with one PopClip.
        if (!SDL_IntersectRect(&_clips.back(), &want, &out)) out = {0, 0, 0, 0};
        want = out;
    }
    _clips.push_back(want);
    ApplyClip();
}

void Painter::PopClip() {
    // Sends what was drawn inside the clip before the clip changes.
    Flush();
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    SDL_Rect r{0, 0, 0, 0};
    if (!_clips.empty()) {
        r = _clips.back();
        // Only the rectangle passed on is replaced. The stack keeps the empty one, so clips pushed
        // on top of it stay empty too.
        if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing visible
    }
    const SDL_Rect* clip = _clips.empty() ? nullptr : &r;
    if (_record) _record->Clip(clip);
    else SDL_RenderSetClipRect(_renderer, clip);
}

}  // namespace Engine
