/*
 * Lays text out glyph by glyph so that it matches the font library's own pixels, and keeps the
 * glyph images in texture pages so that changing text needs no new rendering. Width and Place both
 * run LayOutGlyphs, which takes cached metrics and coverage from GlyphBitsOf and pair offsets from
 * PairKerning; Place then asks GlyphSlotOf for a spot in a page. Glyph data is kept per font and
 * pages per renderer, in one static state without locks, so calls must not overlap between
 * threads. A text that cannot be reproduced fails as a whole instead of being approximated.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include <SDL_ttf.h>

#include "engine/render/DrawList.h"

namespace Engine {
namespace {

// A glyph's metrics as the font library has them, and its coverage (alpha) cut
// out of the library's own rendering of it.
struct GlyphBits {
    // known means a lookup was tried, ok that it worked. known without ok is a remembered failure,
    // so the font library is not asked again for that glyph.
    bool known = false, ok = false;
    int advance = 0, minx = 0, maxx = 0, miny = 0, maxy = 0;
    std::vector<uint8_t> alpha;  // (maxx - minx) x (maxy - miny)
    int w() const { return maxx - minx; }
    int h() const { return maxy - miny; }
};

// Shares the int8_t range with real offsets, so 127 cannot stand for a kerning. One such pair
// makes LayOutGlyphs give up on the whole text.
constexpr int8_t kUnknownKerning = 127;

struct FontGlyphSet {
    int ascent = 0, height = 0;
    GlyphBits ascii[128];
    // Growing this map does not move its entries, so the GlyphBits pointers held in a GlyphLine
    // stay valid while later characters are added.
    std::unordered_map<uint32_t, GlyphBits> others;
    std::unordered_map<uint64_t, int8_t> kerning;  // pixels, or kUnknownKerning
};

// Where a glyph sits in a renderer's pages.
struct GlyphSlot {
    SDL_Texture* page = nullptr;
    SDL_Rect rect{0, 0, 0, 0};
};
struct GlyphPages {
    std::vector<SDL_Texture*> pages;
    int shelfX = 0, shelfY = 0, shelfH = 0;  // shelf packing in the last page
    std::map<std::pair<TTF_Font*, uint32_t>, GlyphSlot> slots;
};

struct GlyphAtlasState {
    std::unordered_map<TTF_Font*, FontGlyphSet> fonts;
    std::unordered_map<SDL_Renderer*, GlyphPages> pages;
    long long rasterized = 0;
};
GlyphAtlasState& Atlas() {
    static GlyphAtlasState a;
    return a;
}

FontGlyphSet& GlyphSetOf(TTF_Font* font) {
    // Ascent and height are read once per font pointer and kept until Clear, so the address of a
    // closed font must not come back for another font before Clear has run.
    auto [it, added] = Atlas().fonts.try_emplace(font);
    if (added) {
        it->second.ascent = TTF_FontAscent(font);
        it->second.height = TTF_FontHeight(font);
    }
    return it->second;
}

// One code point from UTF-8 (an invalid byte reads as U+FFFD, as in the font library).
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // Number of continuation bytes the lead byte asks for, -1 for a stray continuation byte. For
    // C3 A9 extra is 1, the mask 0x3F >> 1 keeps 3 of the lead byte, and (3 << 6) | 0x29 gives
    // 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    // A sequence cut off by the end of the text consumes a single byte, so decoding resumes at the
    // next one and the loop in LayOutGlyphs still advances.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

uint8_t GlyphAlphaAt(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] >> 24);
}

const GlyphBits* GlyphBitsOf(TTF_Font* font, FontGlyphSet& f, uint32_t cp) {
    // Control characters and combining marks are left to the library's shaping.
    if (cp < 0x20 || (cp >= 0x300 && cp < 0x370) || cp == 0xFEFF || cp == 0xFFFE) return nullptr;
    GlyphBits& g = cp < 128 ? f.ascii[cp] : f.others[cp];
    if (g.known) return g.ok ? &g : nullptr;
    g.known = true;
    if (TTF_GlyphMetrics32(font, cp, &g.minx, &g.maxx, &g.miny, &g.maxy, &g.advance) != 0) return nullptr;
    if (g.w() > 0 && g.h() > 0) {
        if (g.w() > GlyphAtlas::kPageSize / 2 || g.h() > GlyphAtlas::kPageSize / 2) return nullptr;
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        // Where the library put the glyph in a surface of its own.
        int x0 = std::max(0, -g.minx) + g.minx, y0 = std::max(0, g.maxy - f.ascent) + f.ascent - g.maxy;
        // (x0, y0) is the glyph's corner in that surface. With minx 3 it is column 3; with minx -2
        // the glyph is shifted right by 2 and starts at column 0. With ascent 18, a maxy of 12
        // gives row 6. A box that is not wholly inside the surface, or another pixel format, makes
        // the glyph count as not reproducible.
        bool inside = s->format->format == SDL_PIXELFORMAT_ARGB8888 && x0 >= 0 && y0 >= 0 && x0 + g.w() <= s->w &&
                      y0 + g.h() <= s->h;
        if (inside) {
            g.alpha.resize(static_cast<size_t>(g.w() * g.h()));
            for (int y = 0; y < g.h(); ++y)
                for (int x = 0; x < g.w(); ++x) g.alpha[static_cast<size_t>(y * g.w() + x)] = GlyphAlphaAt(s, x0 + x, y0 + y);
        }
        SDL_FreeSurface(s);
        if (!inside) return nullptr;
    }
    // Blank glyphs such as a space get here without a surface: they have no coverage but a valid
    // advance.
    g.ok = true;
    return &g;
}

struct GlyphLine {
    struct Item {
        const GlyphBits* glyph;
        uint32_t cp;
        int x;  // pen position
    };
    std::vector<Item> items;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    int width() const { return maxx - minx; }
};

int PairKerning(TTF_Font* font, FontGlyphSet& f, uint32_t a, const GlyphBits& ga, uint32_t b, const GlyphBits& gb);

// Lays `text` out as the font library does (pen in whole pixels, kerning between
// pairs); false when a glyph or a pair cannot be reproduced.
bool LayOutGlyphs(TTF_Font* font, FontGlyphSet& f, std::string_view text, GlyphLine& out) {
    out.items.clear();
    // The box starts at the pen origin with the font's height and only grows when a glyph sticks
    // out, so minx and miny end up zero or negative.
    out.minx = out.maxx = out.miny = 0;
    out.maxy = f.height;
    int pen = 0;
    uint32_t prev = 0;
    const GlyphBits* prevGlyph = nullptr;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = DecodeUtf8(text, i);
        const GlyphBits* g = GlyphBitsOf(font, f, cp);
        if (!g) return false;
        if (prevGlyph) {
            int k = PairKerning(font, f, prev, *prevGlyph, cp, *g);
            if (k == kUnknownKerning) return false;
            // Kerning moves the pen before the glyph is stored: after a first glyph with advance
            // 10, a kerning of -1 puts the next one at 9.
            pen += k;
        }
        out.items.push_back({g, cp, pen});
        if (g->w() > 0) {
            out.minx = std::min(out.minx, pen + g->minx);
            out.maxx = std::max(out.maxx, pen + g->maxx);
            out.miny = std::min(out.miny, f.ascent - g->maxy);
            out.maxy = std::max(out.maxy, f.ascent - g->maxy + g->h());
        }
        pen += g->advance;
        prev = cp;
        prevGlyph = g;
    }
    out.maxx = std::max(out.maxx, pen);
    return true;
}

// The pair's kerning in whole pixels: the one offset at which the two glyphs,
// put side by side, are the library's rendering of the pair.
int PairKerning(TTF_Font* font, FontGlyphSet& f, uint32_t a, const GlyphBits& ga, uint32_t b, const GlyphBits& gb) {
    uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    if (auto it = f.kerning.find(key); it != f.kerning.end()) return it->second;
    int8_t found = kUnknownKerning;
    char pair[9];
    int n = 0;
    // Encodes both code points back to UTF-8. At 4 bytes each at the most, plus the terminator,
    // they fit the 9 bytes of pair.
    for (uint32_t cp : {a, b}) {
        if (cp < 0x80) {
            pair[n++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            pair[n++] = static_cast<char>(0xC0 | (cp >> 6));
            pair[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            pair[n++] = static_cast<char>(0xE0 | (cp >> 12));
            pair[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            pair[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            pair[n++] = static_cast<char>(0xF0 | (cp >> 18));
            pair[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            pair[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            pair[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    pair[n] = 0;
    int libraryWidth = 0, libraryHeight = 0;
    SDL_Surface* s = TTF_SizeUTF8(font, pair, &libraryWidth, &libraryHeight) == 0
                         ? TTF_RenderUTF8_Blended(font, pair, SDL_Color{255, 255, 255, 255})
                         : nullptr;
    if (s && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        std::vector<uint8_t> mine(static_cast<size_t>(s->w * s->h));
        const int range = std::max(2, f.height / 3);
        // Nearest to no kerning first.
        for (int step = 0; step <= 2 * range && found == kUnknownKerning; ++step) {
            // Tries 0, 1, -1, 2, -2 and so on up to range; with a font height of 30 that covers
            // -10 to 10. The first exact match wins.
            int k = step % 2 ? (step + 1) / 2 : -(step / 2);
            int minx = std::min({0, ga.w() > 0 ? ga.minx : 0, gb.w() > 0 ? ga.advance + k + gb.minx : 0});
            int maxx = std::max({ga.w() > 0 ? ga.maxx : 0, gb.w() > 0 ? ga.advance + k + gb.maxx : 0,
                                 ga.advance + k + gb.advance});
            int miny = std::min({0, ga.w() > 0 ? f.ascent - ga.maxy : 0, gb.w() > 0 ? f.ascent - gb.maxy : 0});
            // An offset whose total width differs from the library's cannot match, so the pixel
            // comparison is skipped. For two blank glyphs the width alone tells the offsets apart.
            if (maxx - minx != s->w || maxx - minx != libraryWidth) continue;
            std::fill(mine.begin(), mine.end(), 0);
            bool fits = true;
            int pens[2] = {0, ga.advance + k};
            const GlyphBits* gs[2] = {&ga, &gb};
            for (int gi = 0; gi < 2 && fits; ++gi) {
                const GlyphBits& g = *gs[gi];
                int gx = pens[gi] + g.minx - minx, gy = f.ascent - g.maxy - miny;
                for (int y = 0; y < g.h() && fits; ++y)
                    for (int x = 0; x < g.w(); ++x) {
                        if (gx + x < 0 || gy + y < 0 || gx + x >= s->w || gy + y >= s->h) {
                            fits = false;
                            break;
                        }
                        mine[static_cast<size_t>((gy + y) * s->w + gx + x)] |= g.alpha[static_cast<size_t>(y * g.w() + x)];
                    }
            }
            bool same = fits;
            for (int y = 0; y < s->h && same; ++y)
                for (int x = 0; x < s->w; ++x)
                    if (mine[static_cast<size_t>(y * s->w + x)] != GlyphAlphaAt(s, x, y)) {
                        same = false;
                        break;
                    }
            if (same) found = static_cast<int8_t>(k);
        }
    }
    if (s) SDL_FreeSurface(s);
    f.kerning[key] = found;
    return found;
}

// The glyph's place in the renderer's pages, rasterised there on first use.
const GlyphSlot* GlyphSlotOf(SDL_Renderer* renderer, TTF_Font* font, uint32_t cp, const GlyphBits& g) {
    auto& state = Atlas();
    GlyphPages& p = state.pages[renderer];
    auto key = std::make_pair(font, cp);
    // A slot without a page records an earlier failure to create the texture. It is not tried
    // again until Release or Clear drops it.
    if (auto it = p.slots.find(key); it != p.slots.end()) return it->second.page ? &it->second : nullptr;
    GlyphSlot slot;
    const int w = g.w(), h = g.h(), pad = 1;
    // Starts a new shelf when the row is full: at shelfX 500 a glyph 20 wide needs 500 + 20 + 1 >
    // 512, so it goes below the tallest glyph of the old shelf, with one pixel between.
    if (p.pages.empty() || p.shelfX + w + pad > GlyphAtlas::kPageSize) {
        p.shelfY += p.shelfH + pad;
        p.shelfX = 0;
        p.shelfH = 0;
    }
    if (p.pages.empty() || p.shelfY + h + pad > GlyphAtlas::kPageSize) {
        SDL_Texture* page = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              GlyphAtlas::kPageSize, GlyphAtlas::kPageSize);
        if (page) {
            SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
            // A new page starts clear: its own pixels, uploaded once.
            std::vector<uint32_t> clear(static_cast<size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize, 0x00FFFFFFu);
            SDL_UpdateTexture(page, nullptr, clear.data(), GlyphAtlas::kPageSize * 4);
            p.pages.push_back(page);
        }
        p.shelfX = p.shelfY = p.shelfH = 0;
        if (!page) {
            p.slots[key] = slot;
            return nullptr;
        }
    }
    slot.page = p.pages.back();
    slot.rect = {p.shelfX, p.shelfY, w, h};
    p.shelfX += w + pad;
    p.shelfH = std::max(p.shelfH, h);
    // Only the glyph's own rectangle is uploaded.
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    // The colour is white in every texel and only alpha varies, so the colour given when drawing
    // is the colour of the text.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (static_cast<uint32_t>(g.alpha[i]) << 24) | 0x00FFFFFFu;
    SDL_UpdateTexture(slot.page, &slot.rect, pixels.data(), w * 4);
    NoteTextureUpload();
    ++state.rasterized;
    // Entries of a std::map do not move, so the returned pointer holds until the renderer's pages
    // are dropped.
    auto& stored = p.slots[key] = slot;
    return &stored;
}

GlyphLine& GlyphScratch() {
    static GlyphLine l;
    return l;
}

}  // namespace

int GlyphAtlas::Width(TTF_Font* font, std::string_view text) {
    if (!font) return -1;
    if (text.empty()) return 0;
    GlyphLine& l = GlyphScratch();
    if (!LayOutGlyphs(font, GlyphSetOf(font), text, l)) return -1;
    return l.width();
}

bool GlyphAtlas::Place(SDL_Renderer* renderer, TTF_Font* font, std::string_view text, int x, int y,
                       std::vector<Placed>& out) {
    if (!font) return false;
    if (text.empty()) return true;
    FontGlyphSet& f = GlyphSetOf(font);
    GlyphLine& l = GlyphScratch();
    if (!LayOutGlyphs(font, f, text, l)) return false;
    // The library shifts the whole string right and down when a glyph reaches
    // left of the pen's start or above the ascent.
    const int xstart = -l.minx, ystart = -l.miny;
    for (const auto& item : l.items) {
        const GlyphBits& g = *item.glyph;
        if (g.w() <= 0) continue;
        Placed p;
        if (renderer) {
            const GlyphSlot* slot = GlyphSlotOf(renderer, font, item.cp, g);
            // This can return in the middle of a text, when glyphs placed before this one are
            // already in out.
            if (!slot) return false;
            p.page = slot->page;
            p.source = slot->rect;
        } else {
            p.source = {0, 0, g.w(), g.h()};
        }
        // With a first glyph of minx -2, xstart is 2 and the glyph lands at x + 2 + 0 - 2 = x,
        // flush with the left edge.
        p.x = x + xstart + item.x + g.minx;
        p.y = y + ystart + f.ascent - g.maxy;
        out.push_back(p);
    }
    return true;
}

long long GlyphAtlas::RasterizeCount() { return Atlas().rasterized; }

// Has to run while the renderer still exists, since destroying an SDL renderer frees its textures
// too. Metrics, coverage and kerning stay, as they belong to the font and serve other renderers.
void GlyphAtlas::Release(SDL_Renderer* renderer) {
    auto& state = Atlas();
    auto it = state.pages.find(renderer);
    if (it == state.pages.end()) return;
    for (SDL_Texture* t : it->second.pages) SDL_DestroyTexture(t);
    state.pages.erase(it);
}

void GlyphAtlas::Clear() {
    auto& state = Atlas();
    for (auto& [r, p] : state.pages)
        for (SDL_Texture* t : p.pages) SDL_DestroyTexture(t);
    state.pages.clear();
    state.fonts.clear();
}

}  // namespace Engine
