#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/UiBuild.h"
#include "RenderTestUtil.h"

using namespace Engine;

TEST(ColorTags, SplitIntoColouredRuns) {
    auto red = Color::RGBA(255, 0, 0);
    auto green = Color::RGBA(0, 255, 0);
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"Get <color=#FF0000>100</color> coins", {{"Get ", std::nullopt}, {"100", red}, {" coins", std::nullopt}}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d", {{"a", red}, {"b", green}, {"c", red}, {"d", std::nullopt}}},
        {"<color=#FF000080>half</color>", {{"half", Color::RGBA(255, 0, 0, 128)}}},
        // Unclosed: coloured to the end; malformed tags stay as text.
        {"x<color=#FF0000>y", {{"x", std::nullopt}, {"y", red}}},
        {"<color=red>y</color>", {{"<color=red>y</color>", std::nullopt}}},
        {"a</color>b", {{"a</color>b", std::nullopt}}},
        {"<color=#FF0000", {{"<color=#FF0000", std::nullopt}}},
        {"", {}},
    };
    for (auto& c : cases) EXPECT_EQ(ParseColorTags(c.text), c.runs) << c.text;
    EXPECT_EQ(StripColorTags("Lv.<color=#FFCC00>5</color>"), "Lv.5");
}

TEST(TextCache, UnchangedLabelsAreNotRasterisedAgain) {
    Screen::SetSize(540, 960);
    World world;
    world.AddOwnedSystem<InputSystem>();
    world.CreateObject("cam")->AddComponent<Camera>();
    auto* canvas = Ui::MakeCanvas("HUD");
    std::vector<Ui::Text*> labels;
    for (int i = 0; i < 5; ++i)
        labels.push_back(Ui::MakeText(canvas->gameObject(), "L", "Label " + std::to_string(i), 40,
                                      {0, 100.0f * i}, {600, 80}));
    labels[0]->text = "Score <color=#FFCC00>10</color>";
    Canvas2D cv(540, 960);
    auto frame = [&] {
        world.Step(1.0 / 60);
        long long before = TextCache::RasterizeCount();
        RenderWorld(cv.renderer, world, 540, 960);
        return TextCache::RasterizeCount() - before;
    };
    EXPECT_EQ(frame(), 5);
    EXPECT_EQ(frame(), 0);
    // Colour and alpha of an untagged label are applied when drawing: still free.
    labels[1]->color = Color::RGBA(255, 0, 0, 128);
    EXPECT_EQ(frame(), 0);
    // New text is rasterised once, then cached again.
    labels[2]->text = "Changed";
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);
    TextCache::Release(cv.renderer);
}

TEST(TextCache, WrapsAtTheWidthAndMeasuresLines) {
    TextStyle st;
    st.pixelSize = 20;
    Vec2 one = TextCache::Measure("word", st);
    ASSERT_GT(one.x, 0);
    Vec2 wide = TextCache::Measure("word word word word", st);
    st.wrapWidth = static_cast<int>(one.x * 2.5f);
    Vec2 wrapped = TextCache::Measure("word word word word", st);
    EXPECT_LE(wrapped.x, st.wrapWidth);
    EXPECT_NEAR(wrapped.y, one.y * 2, one.y * 0.5f);  // two lines
    EXPECT_GT(wide.x, wrapped.x);
    st.wrapWidth = 0;
    EXPECT_NEAR(TextCache::Measure("a\nb\nc", st).y, one.y * 3, one.y * 0.5f);
}

namespace {
// One label on a software canvas, drawn the way a screen draws it.
struct LabelCanvas {
    World world;
    Ui::Text* label = nullptr;
    Canvas2D cv{540, 960};  // canvas units are half a pixel
    LabelCanvas() {
        Screen::SetSize(540, 960);
        world.AddOwnedSystem<InputSystem>();
        world.CreateObject("cam")->AddComponent<Camera>();
        auto* canvas = Ui::MakeCanvas("HUD");
        label = Ui::MakeText(canvas->gameObject(), "L", "", 40, {0, 0}, {1000, 600});
    }
    ~LabelCanvas() { TextCache::Release(cv.renderer); }
    std::vector<uint32_t> Draw(const std::string& text) {
        label->text = text;
        world.Step(1.0 / 60);
        RenderWorld(cv.renderer, world, 540, 960);
        std::vector<uint32_t> px;
        for (int y = 0; y < cv.surface->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cv.surface->pixels) + y * cv.surface->pitch);
            px.insert(px.end(), row, row + cv.surface->w);
        }
        return px;
    }
};
}  // namespace

TEST(GlyphRuns, ChangingLabelsAreDrawnFromGlyphsWithTheSamePixels) {
    LabelCanvas c;
    struct Style {
        int size;
        bool bold;
        Color color;
        Color shadow;
        TextAnchor alignment;
    } styles[] = {
        {40, false, Color::White(), Color::Clear(), TextAnchor::MiddleCenter},
        {23, true, Color::RGBA(255, 200, 40), Color::RGBA(0, 0, 0, 160), TextAnchor::UpperLeft},
        {61, true, Color::RGBA(90, 200, 255, 200), Color::Clear(), TextAnchor::LowerRight},
        {96, false, Color::RGBA(255, 255, 255), Color::RGBA(40, 0, 0, 255), TextAnchor::MiddleLeft},
    };
    const char* texts[] = {
        "0", "12,345", "00:59", "3h 12m", "+150%", "99/100", "Lv.<color=#FFCC00>5</color>",
        "Label 123 <color=#FFCC00>x97</color>", "HP 1200\nMANA 40", "WAVE 3/5", "1.5K · 2.3M",
    };
    for (const auto& s : styles) {
        c.label->fontSize = s.size;
        c.label->bold = s.bold;
        c.label->color = s.color;
        c.label->shadowColor = s.shadow;
        c.label->alignment = s.alignment;
        for (const char* text : texts) {
            c.Draw("settle");
            c.Draw(text);
            auto settled = c.Draw(text);  // drawn as one texture
            c.Draw("-");
            long long rasterized = TextCache::RasterizeCount();
            auto fromGlyphs = c.Draw(text);  // new twice in a row: glyphs
            EXPECT_EQ(c.label->changesInARow(), 2);
            EXPECT_EQ(TextCache::RasterizeCount(), rasterized) << text;
            // The same picture but where glyphs overlap (their edges are blended one
            // after the other, not merged) and where a pair is kerned by a part of a
            // pixel (a glyph after it may land a pixel off): a few pixels of the text's.
            // Colours may round a level apart (tinted glyphs against baked colours).
            auto apart = [](uint32_t a, uint32_t b) {
                for (int shift : {0, 8, 16})
                    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 2) return true;
                return false;
            };
            size_t differ = 0, ink = 0;
            for (size_t i = 0; i < settled.size(); ++i) {
                differ += apart(settled[i], fromGlyphs[i]);
                ink += apart(settled[i], settled[0]) || apart(fromGlyphs[i], settled[0]);
            }
            EXPECT_GT(ink, 40u) << text;
            EXPECT_LT(differ * 20, ink) << "'" << text << "' at " << s.size << (s.bold ? " bold" : "") << ": " << differ
                                        << " of " << ink << " pixels differ";
        }
    }
    // Once the text stays, it is one texture again.
    c.Draw("done");
    c.Draw("done");
    EXPECT_EQ(c.label->changesInARow(), 0);
}
