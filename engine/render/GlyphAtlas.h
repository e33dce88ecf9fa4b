#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <SDL.h>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

/// Glyphs of a font, rasterised once (white, the coverage in alpha) into
/// texture pages of a renderer, and laid out the way the font library lays out
/// a string: its advances, its kerning, its bearings. A label whose text
/// changes every frame is drawn from them instead of being rasterised again.
class GlyphAtlas {
public:
    /// One glyph of a laid-out piece of text: where it is in the page and where
    /// its top-left pixel goes, relative to the piece's own top-left.
    struct Placed {
        SDL_Texture* page = nullptr;
        SDL_Rect source{0, 0, 0, 0};
        int x = 0, y = 0;
    };
    static constexpr int kPageSize = 512;

    /// Width in pixels the font library gives `text` (as TTF_SizeUTF8), or -1
    /// when it cannot be laid out from glyphs (a ligature, a kerning the
    /// glyphs do not reproduce, a glyph too big for a page).
    static int Width(TTF_Font* font, std::string_view text);
    /// Appends the glyphs of `text` as the font library renders it into a
    /// surface of Width() pixels, offset by (x, y); false as for Width. With a
    /// null renderer only the layout is checked.
    static bool Place(SDL_Renderer* renderer, TTF_Font* font, std::string_view text, int x, int y,
                      std::vector<Placed>& out);

    /// Glyphs rasterised into pages since start (tests and benchmarks).
    static long long RasterizeCount();
    /// Destroys the pages made for a renderer that goes away.
    static void Release(SDL_Renderer* renderer);
    /// Forgets every font (they were closed) and page.
    static void Clear();
};

}  // namespace Engine
