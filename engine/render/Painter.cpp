#include "engine/render/Painter.h"

#include <algorithm>
#include <map>

#include <SDL_image.h>

#include "engine/core/Log.h"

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

void ClipPoly(std::vector<V>& poly, const HalfPlane& h, std::vector<V>& tmp) {
    tmp.clear();
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const V& a = poly[i];
        const V& b = poly[(i + 1) % n];
        float da = Vec2::Dot(h.n, a.p) - h.d, db = Vec2::Dot(h.n, b.p) - h.d;
        if (da <= 0) tmp.push_back(a);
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
            if (o.fillOrigin == 1) regions.push_back({{{-1, 0}, -(hw - amt * box.x)}});
            else regions.push_back({{{1, 0}, -hw + amt * box.x}});
            break;
        case FillMethod::Vertical:
            if (o.fillOrigin == 1) regions.push_back({{{0, -1}, -(hh - amt * box.y)}});
            else regions.push_back({{{0, 1}, -hh + amt * box.y}});
            break;
        case FillMethod::Radial360: {
            if (amt >= 1) {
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

float SliceAxis(float v, float spriteSize, float boxSize, float lo, float hi, float scale) {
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

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::map<std::pair<SDL_Renderer*, std::string>, SDL_Texture*>& Textures() {
    static std::map<std::pair<SDL_Renderer*, std::string>, SDL_Texture*> t;
    return t;
}

}  // namespace

SDL_Texture* ImageTexture(SDL_Renderer* renderer, const SpriteAsset& sprite) {
    auto key = std::make_pair(renderer, sprite.imagePath);
    auto& cache = Textures();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SDL_Texture* tex = IMG_LoadTexture(renderer, sprite.imagePath.c_str());
    if (!tex) Log::Error("Sprite image '" + sprite.imagePath + "' could not be loaded: " + IMG_GetError());
    else SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    cache[key] = tex;
    return tex;
}

void ReleaseRendererResources(SDL_Renderer* renderer) {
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

Painter::Painter(SDL_Renderer* renderer, int width, int height) : _renderer(renderer), _width(width), _height(height) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _batch.reserve(4096);
}

Painter::~Painter() {
    Flush();
    if (!_clips.empty()) SDL_RenderSetClipRect(_renderer, nullptr);
}

void Painter::Clear(Color c) {
    _batch.clear();
    SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
    SDL_RenderClear(_renderer);
}

void Painter::Emit(const SDL_Vertex& v, SDL_Texture* texture) {
    if (texture != _batchTexture && !_batch.empty()) Flush();
    _batchTexture = texture;
    _batch.push_back(v);
}

void Painter::Flush() {
    if (_batch.empty()) return;
    SDL_RenderGeometry(_renderer, _batchTexture, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
    ++_drawCalls;
    _triangles += static_cast<long long>(_batch.size() / 3);
    _batch.clear();
}

void Painter::DrawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) {
    for (const auto& v : vertices) Emit(v, texture);
}

void Painter::DrawSprite(const SpriteAsset& sprite, const Affine2& m, Vec2 box, Color tint,
                         const SpriteDrawOptions& o) {
    if (box.x == 0 || box.y == 0 || tint.a <= 0) return;
    if (o.filled && o.fillAmount <= 0) return;
    Vec2 k{box.x / sprite.size.x, box.y / sprite.size.y};
    bool slice = o.sliced && sprite.HasBorder();
    auto place = [&](Vec2 p) {
        Vec2 q = slice ? Vec2{SliceAxis(p.x, sprite.size.x, box.x, sprite.border[0], sprite.border[2], o.sliceScale),
                              SliceAxis(p.y, sprite.size.y, box.y, sprite.border[1], sprite.border[3], o.sliceScale)}
                       : Vec2{p.x * k.x, p.y * k.y};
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
    std::vector<V> poly, tmp;
    for (size_t i = 0; i + 2 < verts->size(); i += 3) {
        V tri[3];
        for (int j = 0; j < 3; ++j) {
            const SpriteVertex& sv = (*verts)[i + static_cast<size_t>(j)];
            tri[j] = {place(sv.pos), sv.color * tint, sv.uv};
        }
        if (regions.empty()) {
            for (auto& v : tri) emitScreen(v);
            continue;
        }
        for (const auto& region : regions) {
            poly.assign(tri, tri + 3);
            for (const auto& h : region) {
                ClipPoly(poly, h, tmp);
                if (poly.size() < 3) break;
            }
            for (size_t t = 1; t + 1 < poly.size(); ++t) {
                emitScreen(poly[0]);
                emitScreen(poly[t]);
                emitScreen(poly[t + 1]);
            }
        }
    }
}

void Painter::DrawRect(const Affine2& m, const Rect& r, Color color, const SpriteDrawOptions& o) {
    SpriteAsset quad;
    quad.size = {r.w, r.h};
    float hw = r.w / 2, hh = r.h / 2;
    Color w = Color::White();
    quad.vertices = {{{-hw, -hh}, w, {}}, {{hw, -hh}, w, {}}, {{hw, hh}, w, {}},
                     {{-hw, -hh}, w, {}}, {{hw, hh}, w, {}}, {{-hw, hh}, w, {}}};
    SpriteDrawOptions opt = o;
    opt.sliced = false;
    DrawSprite(quad, m * Affine2::Translate(r.Center()), {r.w, r.h}, color, opt);
}

void Painter::DrawTexture(SDL_Texture* texture, const Affine2& m, const Rect& r, Color color) {
    if (!texture || color.a <= 0) return;
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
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

void Painter::DrawCircle(const Affine2& m, Vec2 center, float radius, Color color, int segments) {
    if (color.a <= 0 || radius <= 0) return;
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    Vec2 sc = m.Apply(center);
    Vec2 prev = m.Apply(center + Vec2{radius, 0});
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
    SDL_Rect want{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.x + r.w)) - static_cast<int>(std::floor(r.x)),
                  static_cast<int>(std::ceil(r.y + r.h)) - static_cast<int>(std::floor(r.y))};
    if (!_clips.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&_clips.back(), &want, &out)) out = {0, 0, 0, 0};
        want = out;
    }
    _clips.push_back(want);
    ApplyClip();
}

void Painter::PopClip() {
    Flush();
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r = _clips.back();
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(_renderer, &r);
}

}  // namespace Engine
