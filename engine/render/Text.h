#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
/// 0 = left, 1 = centre, 2 = right.
inline int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }
/// 0 = upper, 1 = middle, 2 = lower.
inline int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }

/// A piece of text with one colour (nullopt = the label's own colour).
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool operator==(const TextRun&) const = default;
};

/// Splits `<color=#RRGGBB>…</color>` (also #RRGGBBAA and nesting) into runs.
/// Malformed or unknown tags stay as literal text; an unclosed tag colours to the end.
std::vector<TextRun> ParseColorTags(std::string_view text);
/// The text without its colour tags.
std::string StripColorTags(std::string_view text);

/// Fonts from the font folder (DejaVu Sans / Bold), opened once per pixel size.
class Fonts {
public:
    static TTF_Font* Get(int pixelSize, bool bold);
    static void CloseAll();
    /// Closes the fonts and stops the font library (the end of a run).
    static void Shutdown();
    /// Folder holding DejaVuSans.ttf (default TANKFALL_FONT_DIR).
    static void SetFolder(const std::string& folder);
};

/// How a label is rasterised (the cache key together with the text).
struct TextStyle {
    int pixelSize = 24;
    bool bold = false;
    Color color = Color::White();
    int alignment = 0;     // 0 left, 1 centre, 2 right (lines inside the block)
    int wrapWidth = 0;     // pixels; 0 = no wrapping
    bool richText = true;
    float lineSpacing = 1;
    bool operator==(const TextStyle&) const = default;
};

/// Rasterised labels, kept while they are drawn: an unchanged label costs no
/// rasterisation per frame. Untagged text is rasterised white and tinted when
/// drawn, so colour and alpha changes are free too.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool tinted = true;  // true: apply the label colour as a colour modulation
    };
    /// The texture for `text` in `style` (rasterised on a miss); nullptr for empty text.
    static const Entry* Get(SDL_Renderer* renderer, const std::string& text, const TextStyle& style);

    /// The same picture as Get's texture, as glyphs from the glyph pages
    /// (GlyphAtlas): nothing is rasterised but glyphs not seen before. For
    /// text that changes every frame.
    struct GlyphRun {
        struct Glyph {
            SDL_Texture* page = nullptr;
            SDL_Rect source{0, 0, 0, 0};
            int x = 0, y = 0;  // top-left in the run's pixels
            int color = -1;    // index in `colors`; -1: the label's colour
        };
        int width = 0, height = 0;
        bool tinted = true;  // as Entry::tinted
        std::vector<Glyph> glyphs;
        std::vector<Color> colors;
    };
    /// False when the text cannot be drawn from glyphs (see GlyphAtlas::Width): use Get.
    static bool Glyphs(SDL_Renderer* renderer, const std::string& text, const TextStyle& style, GlyphRun& out);
    /// Size in pixels the text takes (no texture made; cached).
    static Vec2 Measure(const std::string& text, const TextStyle& style);
    /// Number of rasterisations since start (tests and benchmarks).
    static long long RasterizeCount();
    /// Drops entries not used during the last few frames; call once per drawn frame.
    static void EndFrame();
    static void Clear();
    /// Destroys the textures (and glyph pages) made for a renderer that goes away.
    static void Release(SDL_Renderer* renderer);
    static size_t Size();
};

}  // namespace Engine
