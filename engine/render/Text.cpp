/*
 * Turns text with optional colour tags into something SDL can draw, in one of two ways: a whole
 * label rendered into one cached texture, or a list of glyphs taken from GlyphAtlas. Both ways
 * split the text into coloured runs, then words and blanks, then wrapped lines through the same
 * layout code, and differ in how a piece is measured and drawn. Fonts, labels and measured sizes
 * are kept in function-local statics without locks, so calls must not overlap between threads.
 * EndFrame has to run once per drawn frame for old labels to age out.
 */
#include "engine/render/Text.h"

#include <filesystem>
#include <map>
#include <unordered_map>

#include <SDL_ttf.h>

#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/VectorSprite.h"

#ifndef TANKFALL_FONT_DIR
#define TANKFALL_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace Engine {
namespace {

// A null font in the map marks a size that failed to open, so it is not tried again on each call.
// `reported` keeps a wrong folder from being logged once per size.
struct FontState {
    std::string folder = TANKFALL_FONT_DIR;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    bool reported = false;
};
FontState& F() {
    static FontState f;
    return f;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

// ---- Colour tags ----

std::vector<TextRun> ParseColorTags(std::string_view text) {
    // `stack` holds the open colours, innermost last, and `cur` the text not yet given one.
    // "a<color=#FF0000>b</color>c" gives three runs: a without colour, b red, c without colour.
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        std::optional<Color> c;
        if (!stack.empty()) c = stack.back();
        if (!runs.empty() && runs.back().color == c) runs.back().text += cur;
        else runs.push_back({cur, c});
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            static constexpr std::string_view open = "<color=";
            static constexpr std::string_view close = "</color>";
            if (text.substr(i, open.size()) == open) {
                size_t end = text.find('>', i);
                if (end != std::string_view::npos) {
                    // For "<color=#FF0000>" at i = 0 the '>' is at 14, so the value is the 14 - 0
                    // - 7 = 7 characters "#FF0000".
                    std::string value(text.substr(i + open.size(), end - i - open.size()));
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    // ParseHexColor also takes digits without '#', so the '#' is asked for here. A
                    // value that fails falls through to the copy below, which keeps the tag as
                    // literal text.
                    if (auto c = ParseHexColor(value); c && !value.empty() && value[0] == '#') {
                        // The text so far belongs to the colour outside the tag, so it is flushed
                        // before the stack changes; the closing tag does the same.
                        flush();
                        stack.push_back(*c);
                        i = end + 1;
                        continue;
                    }
                }
            } else if (text.substr(i, close.size()) == close && !stack.empty()) {
                flush();
                stack.pop_back();
                i += close.size();
                continue;
            }
        }
        cur += text[i++];
    }
    flush();
    return runs;
}

std::string StripColorTags(std::string_view text) {
    std::string out;
    for (auto& r : ParseColorTags(text)) out += r.text;
    return out;
}

// ---- Fonts ----

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 400) pixelSize = 400;
    auto& f = F();
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = f.fonts.find(key); it != f.fonts.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    std::string file = (std::filesystem::path(f.folder) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !f.reported) {
        f.reported = true;
        Log::Error("Text: font '" + file + "' could not be opened: " + TTF_GetError());
    }
    f.fonts[key] = font;
    return font;
}

void Fonts::CloseAll() {
    GlyphAtlas::Clear();  // its glyphs are the fonts'
    for (auto& [k, font] : F().fonts)
        if (font) TTF_CloseFont(font);
    F().fonts.clear();
}

// Fonts have to be closed while SDL_ttf is still running, hence CloseAll before TTF_Quit. A later
// Get starts the library again through EnsureTtf.
void Fonts::Shutdown() {
    CloseAll();
    if (TTF_WasInit()) TTF_Quit();
}

// Closing first also forgets the sizes that failed, so the next Get tries the new folder, and a
// bad new folder is logged again.
void Fonts::SetFolder(const std::string& folder) {
    CloseAll();
    F().folder = folder;
    F().reported = false;
}

// ---- Layout and rasterisation ----

namespace {

// The unit that wrapping moves as a whole: a word, one blank or a line break. It comes from a
// single run, so it has one colour.
struct Piece {
    std::string text;
    std::optional<Color> color;
    bool space = false, newline = false;
    int width = 0;
};
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// `width` measures a piece (a word, a space); a negative width fails the layout (empty result).
template <class Width>
std::vector<Line> LayoutLinesWith(const Width& width, const std::string& text, const TextStyle& style, bool& anyColor) {
    std::vector<TextRun> runs = style.richText ? ParseColorTags(text) : std::vector<TextRun>{{text, std::nullopt}};
    anyColor = false;
    std::vector<Piece> pieces;
    for (auto& r : runs) {
        if (r.color) anyColor = true;
        size_t i = 0;
        while (i < r.text.size()) {
            char ch = r.text[i];
            Piece p;
            p.color = r.color;
            if (ch == '\n') {
                p.newline = true;
                ++i;
            } else if (ch == '\r') {
                // Dropped, so "\r\n" counts as one line break.
                ++i;
                continue;
            } else if (ch == ' ' || ch == '\t') {
                p.space = true;
                p.text = " ";
                ++i;
            } else {
                size_t j = i;
                while (j < r.text.size() && r.text[j] != ' ' && r.text[j] != '\n' && r.text[j] != '\r' && r.text[j] != '\t') ++j;
                p.text = r.text.substr(i, j - i);
                i = j;
            }
            p.width = width(p.text);
            if (p.width < 0) return {};
            pieces.push_back(std::move(p));
        }
    }
    // A successful layout has at least this one line, which lets an empty result stand for
    // failure.
    std::vector<Line> lines(1);
    for (auto& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            continue;
        }
        Line& L = lines.back();
        // With a limit of 100, a word of 60, a blank of 10 and a word of 50 make 120: the blank is
        // taken off, the line ends at 60 and the second word starts the next one. A word wider
        // than the limit stays whole, because an empty line takes any piece.
        if (style.wrapWidth > 0 && !p.space && !L.pieces.empty() && L.width + p.width > style.wrapWidth) {
            while (!L.pieces.empty() && L.pieces.back().space) {
                L.width -= L.pieces.back().width;
                L.pieces.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched again, because emplace_back may have moved the lines and left L dangling.
        Line& cur = lines.back();
        // While wrapping is on, blanks at the start of a later line are dropped, also after a
        // '\n'; the first line keeps its indent.
        if (p.space && cur.pieces.empty() && lines.size() > 1 && style.wrapWidth > 0) continue;
        cur.width += p.width;
        cur.pieces.push_back(p);
    }
    return lines;
}

std::vector<Line> LayoutLines(TTF_Font* font, const std::string& text, const TextStyle& style, bool& anyColor) {
    return LayoutLinesWith([font](const std::string& s) { return TextWidth(font, s); }, text, style, anyColor);
}

// An SDL texture works with the renderer that made it, so that renderer is remembered. `lastFrame`
// is what EndFrame judges age by.
struct CacheEntry {
    TextCache::Entry entry;
    SDL_Renderer* renderer = nullptr;
    long long lastFrame = 0;
};
struct CacheState {
    std::unordered_map<std::string, CacheEntry> entries;
    std::unordered_map<std::string, Vec2> measures;
    long long frame = 0;
    long long rasterized = 0;
};
CacheState& C() {
    static CacheState c;
    return c;
}

// Plain 24 pixel text "Hi" in the default style gives "24r0,0c100|Hi". The text comes last, so its
// own characters cannot be mistaken for style fields.
std::string Key(const std::string& text, const TextStyle& s, bool withColor) {
    std::string k;
    k.reserve(text.size() + 48);
    k += std::to_string(s.pixelSize);
    k += s.bold ? 'b' : 'r';
    k += std::to_string(s.alignment);
    k += ',';
    k += std::to_string(s.wrapWidth);
    k += s.richText ? 'c' : 'p';
    k += std::to_string(static_cast<int>(s.lineSpacing * 100));
    // Tagged text has the label's colour baked into its untagged parts, so another colour needs
    // another texture. Alpha is left out because glyphs are rendered with alpha 255.
    if (withColor) {
        k += '#';
        k += std::to_string(static_cast<int>(s.color.r * 255)) + "," + std::to_string(static_cast<int>(s.color.g * 255)) +
             "," + std::to_string(static_cast<int>(s.color.b * 255));
    }
    k += '|';
    k += text;
    return k;
}

bool HasColorTag(const std::string& text, const TextStyle& s) {
    return s.richText && text.find("<color=") != std::string::npos;
}

std::vector<GlyphAtlas::Placed>& PlacedScratch() {
    static std::vector<GlyphAtlas::Placed> placed;
    return placed;
}

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t B(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// A laid-out label's line height and the box its lines fill.
struct LabelBox {
    int lineSkip = 1, width = 1, height = 1;
};
LabelBox LabelBoxOf(TTF_Font* font, const std::vector<Line>& lines, const TextStyle& style) {
    LabelBox b;
    b.lineSkip = std::max(1, static_cast<int>(TTF_FontLineSkip(font) * style.lineSpacing + 0.5f));
    for (auto& l : lines) b.width = std::max(b.width, l.width);
    // The last line takes the font's height instead of a line skip: three lines with skip 28 and
    // font height 26 make 28 * 3 - 28 + 26 = 82.
    b.height = std::max(1, b.lineSkip * static_cast<int>(lines.size()) - b.lineSkip + TTF_FontHeight(font));
    return b;
}

// Calls run(x, y, chunk, colour) for each stretch of one colour, line by line,
// placed as the style's alignment asks. run answers the stretch's width, or a
// negative number to stop (then false).
template <class Run>
bool ForEachColorRun(const std::vector<Line>& lines, const LabelBox& box, const TextStyle& style, Run&& run) {
    std::string chunk;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto& L = lines[li];
        // In a box of 100, a line of 60 starts at 20 when centred and at 40 when right-aligned.
        int x = style.alignment == 1 ? (box.width - L.width) / 2 : style.alignment == 2 ? box.width - L.width : 0;
        int y = static_cast<int>(li) * box.lineSkip;
        size_t i = 0;
        while (i < L.pieces.size()) {
            chunk.clear();
            std::optional<Color> col = L.pieces[i].color;
            size_t j = i;
            while (j < L.pieces.size() && L.pieces[j].color == col) chunk += L.pieces[j++].text;
            const int advance = run(x, y, chunk, col);
            if (advance < 0) return false;
            x += advance;
            i = j;
        }
    }
    return true;
}

// Draws the label into a new transparent surface, which the caller must free. Null when there is
// no font or no surface.
SDL_Surface* Rasterize(const std::string& text, const TextStyle& style, bool tinted) {
    TTF_Font* font = Fonts::Get(style.pixelSize, style.bold);
    if (!font) return nullptr;
    bool anyColor = false;
    auto lines = LayoutLines(font, text, style, anyColor);
    const LabelBox box = LabelBoxOf(font, lines, style);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    // White multiplied by a colour gives that colour, so one texture of an untagged label serves
    // every tint.
    Color base = tinted ? Color::White() : style.color;
    ForEachColorRun(lines, box, style, [&](int x, int y, const std::string& chunk, const std::optional<Color>& col) {
        Color c = col ? *col : base;
        if (chunk.empty()) return 0;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, chunk.c_str(), SDL_Color{B(c.r), B(c.g), B(c.b), 255});
        if (!s) return 0;
        // Copies the pixels together with their alpha. Blending onto the transparent black surface
        // would darken the soft glyph edges.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &dst);
        SDL_FreeSurface(s);
        return TextWidth(font, chunk);
    });
    return out;
}

}  // namespace

// The entry belongs to the cache. Adding other labels does not move it, but its texture is gone
// once EndFrame, Clear or Release drops it or another renderer asks for the same key.
const TextCache::Entry* TextCache::Get(SDL_Renderer* renderer, const std::string& text, const TextStyle& style) {
    if (text.empty() || !renderer) return nullptr;
    auto& c = C();
    bool tinted = !HasColorTag(text, style);
    std::string key = Key(text, style, !tinted);
    auto it = c.entries.find(key);
    if (it != c.entries.end() && it->second.renderer == renderer) {
        it->second.lastFrame = c.frame;
        return it->second.entry.texture ? &it->second.entry : nullptr;
    }
    if (it != c.entries.end() && it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
    CacheEntry e;
    e.renderer = renderer;
    e.lastFrame = c.frame;
    e.entry.tinted = tinted;
    ++c.rasterized;
    if (SDL_Surface* s = Rasterize(text, style, tinted)) {
        e.entry.texture = SDL_CreateTextureFromSurface(renderer, s);
        if (e.entry.texture) SDL_SetTextureBlendMode(e.entry.texture, SDL_BLENDMODE_BLEND);
        NoteTextureUpload();
        e.entry.width = s->w;
        e.entry.height = s->h;
        SDL_FreeSurface(s);
    }
    // Stored even without a texture, so a label that failed is not rasterised again on each frame
    // that asks for it.
    auto& slot = c.entries[key] = e;
    return slot.entry.texture ? &slot.entry : nullptr;
}

// A false result can come after some glyphs were added, so `out` must be ignored then. Clearing
// the vectors keeps their memory for a GlyphRun that is reused.
bool TextCache::Glyphs(SDL_Renderer* renderer, const std::string& text, const TextStyle& style, GlyphRun& out) {
    out.glyphs.clear();
    out.colors.clear();
    out.width = out.height = 0;
    if (text.empty() || !renderer) return false;
    TTF_Font* font = Fonts::Get(style.pixelSize, style.bold);
    if (!font) return false;
    out.tinted = !HasColorTag(text, style);
    // The layout of Rasterize, measured and placed from glyphs.
    bool anyColor = false;
    auto lines = LayoutLinesWith([font](const std::string& s) { return GlyphAtlas::Width(font, s); }, text, style,
                                 anyColor);
    if (lines.empty()) return false;
    const LabelBox box = LabelBoxOf(font, lines, style);
    std::vector<GlyphAtlas::Placed>& placed = PlacedScratch();
    const bool placedAll =
        ForEachColorRun(lines, box, style, [&](int x, int y, const std::string& chunk, const std::optional<Color>& col) {
            int colorIndex = -1;
            if (col && !out.tinted) {
                colorIndex = static_cast<int>(out.colors.size());
                out.colors.push_back(*col);
            }
            placed.clear();
            if (!GlyphAtlas::Place(renderer, font, chunk, x, y, placed)) return -1;
            for (const auto& p : placed) {
                // Cut to the label's box, as the chunk's blit into it is.
                SDL_Rect src = p.source;
                int gx = p.x, gy = p.y;
                // A glyph 10 wide at gx = -2 loses two columns: the source starts 2 further right,
                // the width becomes 8 and it is placed at 0.
                if (gx < 0) { src.x -= gx; src.w += gx; gx = 0; }
                if (gy < 0) { src.y -= gy; src.h += gy; gy = 0; }
                src.w = std::min(src.w, box.width - gx);
                src.h = std::min(src.h, box.height - gy);
                if (src.w <= 0 || src.h <= 0) continue;
                out.glyphs.push_back({p.page, src, gx, gy, colorIndex});
            }
            return GlyphAtlas::Width(font, chunk);
        });
    if (!placedAll) return false;
    out.width = box.width;
    out.height = box.height;
    return true;
}

// Lays the text out without drawing it. Colour is not in the key, as it does not change the size.
// Without a font the zero size is not stored, so a later call measures again.
Vec2 TextCache::Measure(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    auto& c = C();
    std::string key = Key(text, style, false);
    if (auto it = c.measures.find(key); it != c.measures.end()) return it->second;
    TTF_Font* font = Fonts::Get(style.pixelSize, style.bold);
    if (!font) return {};
    bool anyColor = false;
    auto lines = LayoutLines(font, text, style, anyColor);
    int lineSkip = std::max(1, static_cast<int>(TTF_FontLineSkip(font) * style.lineSpacing + 0.5f));
    int width = 0;
    for (auto& l : lines) width = std::max(width, l.width);
    Vec2 size{static_cast<float>(width),
              static_cast<float>(lineSkip * static_cast<int>(lines.size()) - lineSkip + TTF_FontHeight(font))};
    // Sizes do not age, so the map is bounded by emptying it whole; later calls fill it again.
    if (c.measures.size() > 4096) c.measures.clear();
    c.measures[key] = size;
    return size;
}

long long TextCache::RasterizeCount() { return C().rasterized; }

void TextCache::EndFrame() {
    auto& c = C();
    // Counted up first, so a label used in the frame just drawn has age 1. Labels go at age 91, or
    // at age 3 while more than 2000 are held.
    ++c.frame;
    long long keep = c.entries.size() > 2000 ? 2 : 90;
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (c.frame - it->second.lastFrame > keep) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = c.entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Clear() {
    GlyphAtlas::Clear();
    auto& c = C();
    for (auto& [k, e] : c.entries)
        if (e.entry.texture) SDL_DestroyTexture(e.entry.texture);
    c.entries.clear();
    c.measures.clear();
}

// Call this before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// dangling pointers here. Measured sizes stay, as they depend on no renderer.
void TextCache::Release(SDL_Renderer* renderer) {
    GlyphAtlas::Release(renderer);
    auto& c = C();
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->second.renderer == renderer) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = c.entries.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextCache::Size() { return C().entries.size(); }

}  // namespace Engine
