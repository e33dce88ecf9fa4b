/*
 * Draws the images and text labels of a UI tree and answers whether a point hits them. Each
 * graphic is registered with UiSystem from construction to destruction. The canvas walk hands
 * DrawGraphic a matrix and the inherited alpha, which are combined with the graphic's colour and
 * tint. Text is measured and rasterised in screen pixels, then divided by the canvas scale to get
 * back to canvas units. Labels also remember the last string drawn, to choose between drawing
 * single glyphs and one cached texture.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Ui {

Graphic::Graphic() { UiSystem::AddTarget(this); }
// A copy is a new object and has to register itself, as the destructor will remove it by its own
// address. A field added to Graphic must be added to this list to be copied.
Graphic::Graphic(const Graphic& o) : Component(o), color(o.color), raycastTarget(o.raycastTarget), tint(o.tint) {
    UiSystem::AddTarget(this);
}
Graphic::~Graphic() { UiSystem::RemoveTarget(this); }

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr; }

bool Graphic::HitTest(Vec2 local) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

// ---- Image ----

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

// The size stays as it is when the sprite is not in the registry.
void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (const SpriteAsset* s = SpriteRegistry::Find(sprite)) rt->SetSize(s->size);
}

// With preserveAspect, a 200x100 sprite in a 100x100 rectangle has aspect 2, so the height becomes
// 50 and the result is centred with 25 units free above and below. Empty sizes return early,
// before the divisions.
Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || sprite.empty()) return r;
    const SpriteAsset* s = SpriteRegistry::Find(sprite);
    if (!s || s->size.x <= 0 || s->size.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = s->size.x / s->size.y;
    float w = r.w, h = r.h;
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

void Image::DrawGraphic(Painter& painter, const Affine2& m, float alpha) {
    Color c = color * tint;
    c.a *= alpha;
    if (c.a <= 0.001f) return;
    Rect r = DrawRect();
    SpriteDrawOptions o;
    o.filled = type == Type::Filled;
    o.fillMethod = fillMethod;
    o.fillOrigin = fillOrigin;
    o.fillClockwise = fillClockwise;
    o.fillAmount = fillAmount;
    // Filled bars keep their rounded ends too: a sprite with borders is nine-sliced when filled.
    o.sliced = type == Type::Sliced || type == Type::Filled;
    o.sliceScale = pixelsPerUnitMultiplier;
    // No sprite name means a plain rectangle, while a name that is not found draws nothing.
    if (sprite.empty()) {
        painter.DrawRect(m, r, c, o);
        return;
    }
    const SpriteAsset* s = SpriteRegistry::Find(sprite);
    if (!s) return;
    painter.DrawSprite(*s, m * Affine2::Translate(r.Center()), {r.w, r.h}, c, o);
}

// The rectangle must be hit first. The finer test by triangles applies only with a positive
// threshold and a sprite that is not an image.
bool Image::HitTest(Vec2 local) const {
    if (!Graphic::HitTest(local)) return false;
    if (alphaHitTestMinimumThreshold <= 0 || sprite.empty()) return true;
    const SpriteAsset* s = SpriteRegistry::Find(sprite);
    if (!s || s->IsImage()) return true;
    Rect r = DrawRect();
    if (r.w <= 0 || r.h <= 0) return false;
    // Converts to the sprite's own units around its centre: 10 units right of centre in a sprite
    // 200 wide drawn 100 wide becomes 20.
    Vec2 p{(local.x - r.Center().x) * s->size.x / r.w, (local.y - r.Center().y) * s->size.y / r.h};
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (size_t i = 0; i + 2 < s->vertices.size(); i += 3) {
        const auto &a = s->vertices[i], &b = s->vertices[i + 1], &c = s->vertices[i + 2];
        // The first corner's alpha stands for the whole triangle. The graphic's own alpha counts,
        // but tint and group alpha do not.
        if (a.color.a * color.a < alphaHitTestMinimumThreshold) continue;
        float d1 = cross(a.pos, b.pos, p), d2 = cross(b.pos, c.pos, p), d3 = cross(c.pos, a.pos, p);
        // The point is outside only if the signs are mixed, so either winding works and a point on
        // an edge counts as a hit.
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// ---- Text ----

namespace {
float CanvasScale(const Graphic& g) {
    RectTransform* rt = g.rectTransform();
    Canvas* c = rt ? rt->canvas() : nullptr;
    return c ? c->scaleFactor() : 1;
}
}  // namespace

// Measures at the pixel size DrawGraphic would use without bestFit: font size 30 at scale 1.5 is
// measured at 45 pixels, and a 90 pixel result returns as 60 units. A width of 0 or less means no
// wrapping.
Vec2 Text::PreferredSize(float width) const {
    float scale = CanvasScale(*this);
    TextStyle st;
    st.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    st.bold = bold;
    st.alignment = HorizontalPart(alignment);
    st.wrapWidth = width > 0 ? static_cast<int>(width * scale) : 0;
    st.richText = richText;
    st.lineSpacing = lineSpacing;
    Vec2 px = TextCache::Measure(text, st);
    return px / scale;
}

void Text::DrawGraphic(Painter& painter, const Affine2& m, float alpha) {
    if (text.empty()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = color * tint;
    c.a *= alpha;
    if (c.a <= 0.001f) return;
    float scale = CanvasScale(*this);
    Rect r = rt->rect();
    TextStyle st;
    st.bold = bold;
    st.alignment = HorizontalPart(alignment);
    // At least 1, because 0 turns wrapping off.
    st.wrapWidth = wordWrap ? std::max(1, static_cast<int>(r.w * scale)) : 0;
    st.richText = richText;
    st.lineSpacing = lineSpacing;
    // Rasterised opaque, with the alpha applied when drawing, so the style does not change while a
    // label fades.
    st.color = c.WithAlpha(1);
    int size = fontSize;
    if (bestFit) {
        // Shrinks one step at a time until width and height fit, with half a pixel of tolerance.
        // bestFitMinSize is taken without measuring if nothing larger fits.
        for (; size > bestFitMinSize; --size) {
            st.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
            Vec2 need = TextCache::Measure(text, st);
            if (need.x <= r.w * scale + 0.5f && need.y <= r.h * scale + 0.5f) break;
        }
    }
    // Set again because the loop can end at a size it has not put into the style.
    st.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    // Two draws in a row with new text bring the count to 2; a single draw with unchanged text
    // resets it.
    if (text != _drawnText) {
        _drawnText = text;
        _changes = std::min(_changes + 1, 1000);
    } else {
        _changes = 0;
    }
    // Text new in two frames in a row is drawn from glyphs while it keeps changing
    // (upright only); settled text is one texture again, rasterised once.
    static TextCache::GlyphRun run;
    // `m.d` is negative for upright text, as canvas y points up and screen y down.
    const bool upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
    // `run` is shared by all labels and holds this label's glyphs only when this is true. If
    // Glyphs fails, the texture is used instead.
    const bool glyphs = _changes >= 2 && upright && TextCache::Glyphs(painter.sdl(), text, st, run);
    const TextCache::Entry* e = glyphs ? nullptr : TextCache::Get(painter.sdl(), text, st);
    if (!glyphs && !e) return;
    const int pw = glyphs ? run.width : e->width, ph = glyphs ? run.height : e->height;
    float w = static_cast<float>(pw) / scale, h = static_cast<float>(ph) / scale;
    int hp = HorizontalPart(alignment), vp = VerticalPart(alignment);
    float x = hp == 0 ? r.x : hp == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    float y = vp == 0 ? r.y + r.h - h : vp == 1 ? r.y + (r.h - h) / 2 : r.y;
    // Whole screen pixels keep glyphs sharp when the label is not rotated or scaled.
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f) {
        // Rounds the top-left corner on screen and maps it back. `y` is the bottom edge, hence the
        // subtraction of `h`.
        Vec2 s = m.Apply({x, y + h});
        Vec2 snapped{std::round(s.x), std::round(s.y)};
        Vec2 back = m.Inverse().Apply(snapped);
        x = back.x;
        y = back.y - h;
    }
    Color sc = shadowColor;
    sc.a *= c.a;
    if (!glyphs) {
        if (shadowColor.a > 0) painter.DrawTexture(e->texture, m, {x + shadowOffset.x, y + shadowOffset.y, w, h}, sc);
        // A texture that is not tinted carries its own colours, so it is drawn with white and only
        // the alpha is applied.
        Color draw = e->tinted ? c : Color{1, 1, 1, c.a};
        painter.DrawTexture(e->texture, m, {x, y, w, h}, draw);
        return;
    }
    // The texture's pixels, glyph by glyph: its colours (the tags' or the label's) times the tint.
    auto drawRun = [&](float left, float bottom, bool shadow) {
        // The run's top-left and bottom-right corners on screen; their distance over the run's
        // pixel size gives the scale of each glyph.
        Vec2 p0 = m.Apply({left, bottom + h}), p1 = m.Apply({left + w, bottom});
        float kx = (p1.x - p0.x) / static_cast<float>(pw), ky = (p1.y - p0.y) / static_cast<float>(ph);
        // At its own size (the usual case) every glyph is whole pixels from the run's corner.
        if (std::fabs(kx - 1) < 1e-3f && std::fabs(ky - 1) < 1e-3f) kx = ky = 1;
        for (const auto& g : run.glyphs) {
            // A negative index means the glyph has no colour of its own and takes the label's.
            Color ink = g.color >= 0 ? run.colors[static_cast<size_t>(g.color)].WithAlpha(1) : c.WithAlpha(1);
            Color col = shadow ? (run.tinted ? sc : Color{ink.r * sc.r, ink.g * sc.g, ink.b * sc.b, sc.a})
                               : ink.WithAlpha(c.a);
            SDL_FRect dst{p0.x + static_cast<float>(g.x) * kx, p0.y + static_cast<float>(g.y) * ky,
                          static_cast<float>(g.source.w) * kx, static_cast<float>(g.source.h) * ky};
            painter.DrawTextureRegion(g.page, g.source, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, dst, col);
        }
    };
    // The shadow goes first so that the text covers it.
    if (shadowColor.a > 0) drawRun(x + shadowOffset.x, y + shadowOffset.y, true);
    drawRun(x, y, false);
}

}  // namespace Engine::Ui
