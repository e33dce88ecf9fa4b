/*
 * Records a frame's renderer calls as plain data, so that two frames can be compared before
 * anything is sent. The recording methods append commands, with triangle vertices in one shared
 * array, and store the pixels each drawing command can touch. ChangedAreas walks two lists side by
 * side and gathers the bounds of commands that differ into a few merged rectangles. Submit then
 * replays the list, whole or limited to one such rectangle. Textures are compared by pointer, so
 * new contents in an old texture show only in the upload counter, which the caller has to check as
 * well.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

// Only ever counts up, so a caller detects uploads by comparing it with the value it remembered.
unsigned long long g_uploads = 0;

// Whole pixels around a float rectangle, one more on each side for filtering.
SDL_Rect PixelsAround(float x0, float y0, float x1, float y1) {
    // Floor and ceil keep partly covered pixels inside: x from 10.2 to 20.5 gives l = 9 and r =
    // 22, a width of 13.
    int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    int r = static_cast<int>(std::ceil(x1)) + 1, b = static_cast<int>(std::ceil(y1)) + 1;
    return {l, t, r - l, b - t};
}

// Widened before multiplying, since the product of two large int sides may not fit an int.
long long PixelCount(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }
// Pixels two rectangles may waste by being drawn as one (a fixed cost per drawn part).
constexpr long long kPartSlack = 64 * 64;

// Grows `into` to hold both rectangles. Empty ones are handled first, as an empty rectangle at 0,0
// would otherwise stretch the union to the origin.
void Enclose(SDL_Rect& into, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (into.w <= 0 || into.h <= 0) {
        into = r;
        return;
    }
    int l = std::min(into.x, r.x), t = std::min(into.y, r.y);
    int rr = std::max(into.x + into.w, r.x + r.w), b = std::max(into.y + into.h, r.y + r.h);
    into = {l, t, rr - l, b - t};
}

// Rectangles that merely share an edge do not overlap: x 0..10 and x 10..15 give a width of 0.
// `out` is written even when the result is false.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    int r = std::min(a.x + a.w, b.x + b.w), bo = std::min(a.y + a.h, b.y + b.h);
    out = {l, t, std::max(0, r - l), std::max(0, bo - t)};
    return out.w > 0 && out.h > 0;
}

}  // namespace

unsigned long long TextureUploads() { return g_uploads; }
void NoteTextureUpload() { ++g_uploads; }

// Clearing a vector keeps its capacity, so a list reused for each frame soon stops allocating.
void DrawList::Reset() {
    _commands.clear();
    _vertices.clear();
}

// The reference is good only until the next command is added, which may move the vector's storage.
// Fields a command does not use keep their defaults, which the byte comparison in SameCommand
// relies on.
DrawList::Command& DrawList::Add(Kind kind) {
    Command& c = _commands.emplace_back();
    c.kind = kind;
    return c;
}

void DrawList::Clear(SDL_Color color) {
    Command& c = Add(Kind::Clear);
    c.color = color;
    c.bounds = {-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};
}

void DrawList::Geometry(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count) {
    // Returns before vertices[0] is read for the starting bounds.
    if (count <= 0) return;
    Command& c = Add(Kind::Geometry);
    c.texture = texture;
    // One byte holds SDL's built-in blend modes; a composed custom mode would lose bits here.
    c.blend = static_cast<uint8_t>(blend);
    // An index and not a pointer, because _vertices may reallocate as later geometry is appended.
    // The vertices are copied, so the caller's array may go once this returns.
    c.first = static_cast<int>(_vertices.size());
    c.count = count;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    c.bounds = PixelsAround(x0, y0, x1, y1);
    _vertices.insert(_vertices.end(), vertices, vertices + count);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color modulate) {
    Command& c = Add(Kind::Copy);
    c.texture = texture;
    c.color = modulate;
    if (source) {
        c.hasRect = 1;
        c.rect = *source;
    }
    c.frect = target;
    c.bounds = PixelsAround(target.x, target.y, target.x + target.w, target.y + target.h);
}

void DrawList::FillRect(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
    Command& c = Add(Kind::FillRect);
    c.frect = rect;
    c.color = color;
    c.blend = static_cast<uint8_t>(blend);
    c.bounds = PixelsAround(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
}

void DrawList::Clip(const SDL_Rect* rect) {
    Command& c = Add(Kind::Clip);
    if (rect) {
        c.hasRect = 1;
        c.rect = *rect;
    }
}

// Without `only` the recorded clips are passed on as they are. With it, every clip set here stays
// within that rectangle, and the clip is removed again at the end.
void DrawList::Submit(SDL_Renderer* renderer, const SDL_Rect* only) const {
    // Clips are intersected with `only`; a clip with nothing left hides what follows.
    auto clip = [&](const SDL_Rect* rect) {
        if (!only) {
            SDL_RenderSetClipRect(renderer, rect);
            return;
        }
        SDL_Rect r = *only;
        // When the recorded clip and the part share nothing, a single pixel outside the target is
        // used, so the commands up to the next clip draw nothing.
        if (rect && !Overlap(*rect, *only, r)) r = {-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer, &r);
    };
    // Commands ahead of the first recorded clip must be held to the part too.
    if (only) clip(nullptr);
    SDL_Rect unused;
    for (const Command& c : _commands) {
        // A command that cannot touch the part is left out (a copy still leaves its
        // texture's modulation as the whole frame would).
        if (only && c.kind != Kind::Clear && c.kind != Kind::Clip && !Overlap(c.bounds, *only, unused)) {
            if (c.kind == Kind::Copy) {
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
            }
            continue;
        }
        switch (c.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                if (only) {
                    // A clear ignores the clip: the part is filled instead.
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                    // Blending is off so that the colour replaces the old pixels, alpha included,
                    // as a real clear does. Later fills and geometry set their own blend mode, so
                    // nothing is restored.
                    SDL_RenderFillRect(renderer, only);
                } else {
                    SDL_RenderClear(renderer);
                }
                break;
            case Kind::Geometry:
                SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(c.blend));
                SDL_RenderGeometry(renderer, c.texture, _vertices.data() + c.first, c.count, nullptr, 0);
                break;
            case Kind::Copy:
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopyF(renderer, c.texture, c.hasRect ? &c.rect : nullptr, &c.frect);
                break;
            case Kind::FillRect:
                SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(c.blend));
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.frect);
                break;
            case Kind::Clip: clip(c.hasRect ? &c.rect : nullptr); break;
        }
    }
    if (only) SDL_RenderSetClipRect(renderer, nullptr);
}

// Commands are built field by field from initialised values (no padding), so they compare as bytes.
static_assert(sizeof(SDL_Vertex) == 20, "SDL_Vertex has no padding");

// Geometry is compared by its vertices and not by `first`, since the same triangles may start at
// another index in the other list. Other kinds compare every byte, so even 0.0 and -0.0 count as
// different, which costs a redraw but never misses a change.
bool DrawList::SameCommand(const Command& a, const DrawList& o, const Command& b) const {
    if (a.kind == Kind::Geometry && b.kind == Kind::Geometry) {
        return a.texture == b.texture && a.blend == b.blend && a.count == b.count &&
               std::memcmp(_vertices.data() + a.first, o._vertices.data() + b.first,
                           static_cast<size_t>(a.count) * sizeof(SDL_Vertex)) == 0;
    }
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool DrawList::operator==(const DrawList& o) const {
    std::vector<SDL_Rect> rects;
    return ChangedAreas(o, rects) && rects.empty();
}

// Commands are paired by position, so one inserted in the middle changes the count and forces a
// full redraw. After a false result `rects` may hold a partial list and must not be used.
bool DrawList::ChangedAreas(const DrawList& shown, std::vector<SDL_Rect>& rects) const {
    rects.clear();
    if (_commands.size() != shown._commands.size()) return false;
    for (size_t i = 0; i < _commands.size(); ++i) {
        const Command& a = _commands[i];
        const Command& b = shown._commands[i];
        if (a.kind != b.kind) return false;
        if (SameCommand(a, shown, b)) continue;
        if (a.kind == Kind::Clear) return false;
        if (a.kind == Kind::Clip) {
            // What a moved clip shows or hides lies inside the old and the new clip.
            if (!a.hasRect || !b.hasRect) return false;
            Add(rects, a.rect);
            Add(rects, b.rect);
            continue;
        }
        // Both places are needed: the old one to erase what was there, the new one to draw it. A
        // sprite that moved from x 0 to x 300 dirties both spots.
        Add(rects, a.bounds);
        Add(rects, b.bounds);
    }
    return true;
}

// Merging trades some extra pixels for fewer parts. Two 10 x 10 squares at x 0 and x 50 have a
// union of 600 pixels, under 100 + 100 + 4096, so they become one. At 0,0 and 500,500 the union is
// 260100 pixels and they stay apart.
void DrawList::Add(std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Merged into a rectangle it touches, or that grows by less than the two would cost apart.
    SDL_Rect cur = r;
    for (size_t i = 0; i < rects.size();) {
        SDL_Rect u = rects[i];
        Enclose(u, cur);
        if (PixelCount(u) <= PixelCount(rects[i]) + PixelCount(cur) + kPartSlack) {
            cur = u;
            // The absorbed rectangle leaves the list while `cur` carries its area on. Each restart
            // follows a removal, so the loop ends.
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the larger rectangle may now reach others
        } else {
            ++i;
        }
    }
    rects.push_back(cur);
    while (rects.size() > kMaxAreas) {
        // Too many: the pair whose union adds least becomes one.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                SDL_Rect u = rects[i];
                Enclose(u, rects[j]);
                long long extra = PixelCount(u) - PixelCount(rects[i]) - PixelCount(rects[j]);
                if (best < 0 || extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        // bi is always below bj, so erasing bj leaves the merged rectangle at its index.
        Enclose(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

// Exchanges the buffers without copying vertices, and each list goes on with the other's capacity.
void DrawList::Swap(DrawList& o) noexcept {
    _commands.swap(o._commands);
    _vertices.swap(o._vertices);
}

}  // namespace Engine
