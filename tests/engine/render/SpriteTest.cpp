/*
 * Follows vector sprites from JSON definition to drawn pixels. BuildVectorSprite turns a
 * definition into a triangle list or an error text, SpriteRegistry serves sprites out of atlases,
 * and Painter draws sprites or plain rectangles on a small software canvas. The registry is static
 * and outlives a test, so the tests that use it clear it first. The pixel tests keep one order:
 * the Painter ends with its inner block, SDL_RenderPresent runs, and only then are pixels read,
 * since SDL may queue draw commands until they are flushed.
 */
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Painter.h"
#include "engine/render/VectorSprite.h"
#include "RenderTestUtil.h"

using namespace Engine;

namespace {
// Takes three vertices at a time and adds half the absolute cross product of two edges: (0,0),
// (10,0), (0,10) gives |10*10 - 0*0| / 2 = 50. The absolute value makes winding irrelevant.
// Overlapping triangles count twice, so a matching sum also speaks against overlaps. One or two
// leftover vertices are ignored.
float TriangleArea(const std::vector<SpriteVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 p = v[i].pos, q = v[i + 1].pos, r = v[i + 2].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return a;
}
// Throws on text that isn't JSON, so even the malformed definitions below must be valid JSON; what
// is wrong with them is their content.
nlohmann::json J(const char* s) { return nlohmann::json::parse(s); }
}  // namespace

TEST(VectorSprite, ShapesTessellateToTheirArea) {
    // The expected areas are exact geometry. The round rectangle swaps four 20x20 corners for
    // quarter circles: 10000 - 1600 + 1256.6 = 9656.6. The notch removes a triangle 100 wide and
    // 50 high: 10000 - 2500 = 7500. Curved shapes get a wider tolerance because straight-edged
    // triangles only approximate an arc.
    struct Case {
        const char* def;
        float area;
        float tolerance;
    } cases[] = {
        {R"({"shapes":[{"type":"rect","rect":[-50,-50,100,100],"fill":"#fff"}]})", 0, 0},  // bad colour below
        {R"({"shapes":[{"type":"rect","rect":[-50,-50,100,50],"fill":"#FFFFFF"}]})", 5000, 1},
        {R"({"shapes":[{"type":"circle","radius":40,"fill":"#FFFFFF"}]})", kPi * 1600, 60},
        {R"({"shapes":[{"type":"ellipse","radii":[40,20],"fill":"#FFFFFF"}]})", kPi * 800, 40},
        {R"({"shapes":[{"type":"roundrect","rect":[-50,-50,100,100],"radius":20,"fill":"#FFFFFF"}]})",
         10000 - (4 - kPi) * 400, 30},
        // Concave: a square with a notch cut from the top edge down to the centre.
        {R"({"shapes":[{"type":"polygon","points":[[-50,-50],[50,-50],[50,50],[0,0],[-50,50]],"fill":"#FFFFFF"}]})",
         7500, 1},
        // A line 100 long and 10 wide.
        {R"({"shapes":[{"type":"line","points":[[-50,0],[50,0]],"width":10,"fill":"#FFFFFF"}]})", 1000, 1},
    };
    // Starts at 1 because entry 0 has a colour that is rejected; a new case must go after it to be
    // run.
    for (size_t i = 1; i < std::size(cases); ++i) {
        std::string error;
        auto s = BuildVectorSprite("s", J(cases[i].def), error);
        ASSERT_TRUE(s) << cases[i].def << ": " << error;
        EXPECT_NEAR(TriangleArea(s->vertices), cases[i].area, cases[i].tolerance) << cases[i].def;
    }
}

TEST(VectorSprite, MalformedDefinitionsGiveClearErrors) {
    struct Case {
        const char* def;
        const char* mentions;
    } cases[] = {
        {R"({"shapes":[{"type":"rect","rect":[0,0,1,1],"fill":"#fff"}]})", "not a colour"},
        {R"({"shapes":[{"type":"circle","fill":"#FFFFFF"}]})", "radius"},
        {R"({"shapes":[{"type":"blob"}]})", "unknown type 'blob'"},
        {R"({"shapes":[{"type":"polygon","points":[[0,0],[1,1]]}]})", "at least 3 points"},
        {R"({"size":[10],"shapes":[]})", "size"},
        {R"({"shapes":{}})", "shapes"},
        // Wrong types and hostile numbers are errors, not exceptions.
        {R"({"border":["a",0,0,0],"shapes":[]})", "border"},
        {R"({"border":[1,2,3,-4],"shapes":[]})", "border"},
        {R"({"shapes":[{"type":"rect","rect":[0,0,1,1],"fill":"#FFFFFF","alpha":"half"}]})", "shape 0: 'alpha'"},
        {R"({"shapes":[{"type":"rect","rect":[0,"b",1,1],"fill":"#FFFFFF"}]})", "shape 0: 'rect'"},
        {R"({"shapes":[{"type":"roundrect","rect":[0,0,9,9],"radius":"big"}]})", "'radius'"},
        {R"({"shapes":[{"type":"circle","radius":1e30}]})", "radius"},
        {R"({"shapes":[{"type":"line","points":[[0,0],[1,1]],"width":[2]}]})", "'width'"},
        {R"({"shapes":[{"type":"line","points":[[0,0],[1,1]],"closed":"yes"}]})", "'closed'"},
    };
    for (auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one can't satisfy the search.
        std::string error;
        EXPECT_FALSE(BuildVectorSprite("s", J(c.def), error)) << c.def;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.def << " -> " << error;
    }
    // With eight digits the last pair is alpha.
    EXPECT_EQ(ParseHexColor("#11223344"), Color::RGBA(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(ParseHexColor("zz0000"), std::nullopt);
}

TEST(VectorSprite, RegistryFindsAtlasSpritesAndReportsUnknownOnce) {
    Resources::SetRoots({std::string(TANKFALL_TEST_DIR) + "/fixtures"});
    // Forgets earlier sprites, so red_square has to come from the fixture roots set above.
    SpriteRegistry::Clear();
    ASSERT_NE(SpriteRegistry::Find("red_square"), nullptr);
    EXPECT_EQ(SpriteRegistry::Find("red_square")->size, (Vec2{100, 100}));
    LogCapture log;
    EXPECT_EQ(SpriteRegistry::Find("no_such_sprite"), nullptr);
    EXPECT_EQ(SpriteRegistry::Find("no_such_sprite"), nullptr);
    // Two failed lookups but one report: the registry remembers what it has reported, so a sprite
    // looked up again and again doesn't flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(VectorSprite, BrokenSpriteInAnAtlasIsOneErrorNamingTheFileAndTheOthersLoad) {
    LogCapture log;
    SpriteRegistry::Clear();
    const auto atlas = nlohmann::json::parse(
        R"({"sprites": {"good": {"shapes": []}, "bad": {"border": [0, 0, "x", 0], "shapes": []}}})");
    EXPECT_EQ(SpriteRegistry::LoadAtlasJson(atlas, "Sprites/ui.json"), 1);
    // The single message must name the file, the sprite and the field, as checked next, so that an
    // author can find the entry.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Sprites/ui.json")) << log.Text();
    EXPECT_TRUE(log.Contains("'bad'")) << log.Text();
    EXPECT_TRUE(log.Contains("border")) << log.Text();
    EXPECT_TRUE(SpriteRegistry::Has("good"));
    EXPECT_FALSE(SpriteRegistry::Has("bad"));
    // Keeps "good" from leaking into later tests.
    SpriteRegistry::Clear();
}

// Fill amounts, checked on real pixels of a 100x100 white box on black.
TEST(Painter, FillAmountsCoverTheExpectedPixels) {
    // Points lie well away from the fill's edge, so smoothing there can't tip a result. For 0.3
    // from the bottom, the lit rows are 70 to 100: y 90 is lit and y 60 is not.
    struct Probe {
        int x, y;
        bool lit;
    };
    // The meaning of origin depends on the method: 0 is left for Horizontal but bottom for
    // Vertical, and 2 is the top for Radial360.
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        std::vector<Probe> probes;
    } cases[] = {
        {"horizontal half from left", FillMethod::Horizontal, 0, 0.5f, {{20, 50, true}, {80, 50, false}}},
        {"horizontal quarter from right", FillMethod::Horizontal, 1, 0.25f, {{90, 50, true}, {60, 50, false}}},
        {"vertical 0.3 from bottom", FillMethod::Vertical, 0, 0.3f, {{50, 90, true}, {50, 60, false}}},
        // Radial from the top, clockwise: a quarter is the top-right quadrant.
        {"radial quarter from top", FillMethod::Radial360, 2, 0.25f,
         {{75, 25, true}, {25, 25, false}, {75, 75, false}, {25, 75, false}}},
        {"radial three quarters from top", FillMethod::Radial360, 2, 0.75f,
         {{75, 25, true}, {75, 75, true}, {25, 75, true}, {25, 25, false}}},
        {"radial empty", FillMethod::Radial360, 0, 0.0f, {{75, 25, false}, {25, 75, false}}},
        {"radial full", FillMethod::Radial360, 0, 1.0f, {{75, 25, true}, {25, 75, true}, {25, 25, true}}},
    };
    for (auto& c : cases) {
        Canvas2D cv(100, 100);
        {
            Painter p(cv.renderer, 100, 100);
            p.Clear(Color::Black());
            SpriteDrawOptions o;
            o.filled = true;
            o.fillMethod = c.method;
            o.fillOrigin = c.origin;
            o.fillAmount = c.amount;
            // Local y up, centred; screen y down.
            Affine2 toScreen{1, 0, 0, -1, 50, 50};
            p.DrawRect(toScreen, {-50, -50, 100, 100}, Color::White(), o);
        }
        SDL_RenderPresent(cv.renderer);
        for (auto& pr : c.probes) {
            Rgb px = PixelAt(cv.surface, pr.x, pr.y);
            // Lit means exactly white; an unlit probe accepts any other colour, not just black.
            EXPECT_EQ(px == (Rgb{255, 255, 255}), pr.lit) << c.name << " at " << pr.x << "," << pr.y << " " << px;
        }
    }
}

TEST(Painter, SlicedSpriteKeepsItsBorders) {
    // A 100x100 sprite with 20-unit borders: a red frame around a blue middle.
    std::string error;
    auto s = BuildVectorSprite("frame", J(R"({"size":[100,100],"border":[20,20,20,20],"shapes":[
        {"type":"rect","rect":[-50,-50,100,100],"fill":"#FF0000"},
        {"type":"rect","rect":[-30,-30,60,60],"fill":"#0000FF"}]})"),
                               error);
    ASSERT_TRUE(s) << error;
    Canvas2D cv(300, 100);
    {
        Painter p(cv.renderer, 300, 100);
        p.Clear(Color::Black());
        SpriteDrawOptions o;
        o.sliced = true;
        // Slicing keeps the frame 20 wide and stretches only the middle, which then spans x 20 to
        // 280. Plain stretching would triple the frame to 60, and the probes at x 25 and 275 would
        // turn red.
        p.DrawSprite(*s, {1, 0, 0, -1, 150, 50}, {300, 100}, Color::White(), o);
    }
    SDL_RenderPresent(cv.renderer);
    EXPECT_EQ(PixelAt(cv.surface, 10, 50), (Rgb{255, 0, 0}));   // left border stays 20 wide
    EXPECT_EQ(PixelAt(cv.surface, 25, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(PixelAt(cv.surface, 290, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(cv.surface, 275, 50), (Rgb{0, 0, 255}));
}

TEST(Painter, TranslucentRectanglesHaveNoSeams) {
    // A half-transparent overlay: every pixel, the diagonal included, is blended exactly once.
    std::string error;
    auto s = BuildVectorSprite("dim", J(R"({"size":[100,100],"shapes":[
        {"type":"rect","rect":[-50,-50,100,100],"fill":"#FFFFFF","alpha":0.5}]})"), error);
    ASSERT_TRUE(s) << error;
    Canvas2D cv(100, 100);
    {
        Painter p(cv.renderer, 100, 100);
        p.Clear(Color::Black());
        p.DrawSprite(*s, {1, 0, 0, -1, 50, 50}, {100, 100}, Color::White());
    }
    SDL_RenderPresent(cv.renderer);
    Rgb first = PixelAt(cv.surface, 0, 0);
    // Half of 255 is about 128; a pixel blended twice would reach about 191.
    EXPECT_NEAR(first.r, 128, 1);
    // Walks both diagonals, so the check doesn't depend on which way the rectangle is split into
    // triangles.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(PixelAt(cv.surface, i, i), first) << i;
        EXPECT_EQ(PixelAt(cv.surface, 99 - i, i), first) << i;
    }
}

TEST(Painter, PillFramesStayInsideTheirBoxAtEveryScale) {
    // A pill (round ends as high as the sprite) with an outline, nine-sliced into wider and
    // taller boxes: nothing may stick out of the box (the round ends used to grow spikes).
    std::string error;
    auto s = BuildVectorSprite("pill", J(R"({"size":[200,80],"border":[40,40,40,40],"shapes":[
        {"type":"roundrect","rect":[-100,-40,200,80],"radius":40,"fill":"#0000FF",
         "outline":"#FF0000","outlineWidth":4}]})"),
                               error);
    ASSERT_TRUE(s) << error;
    // The boxes press on the 40-unit borders. A height of 80 leaves no middle row between them,
    // and a height of 44 is less than the two together, so the corners have to shrink.
    struct Case {
        float scale;  // canvas units -> pixels (a 540-wide screen: 0.5)
        Vec2 box;
    } cases[] = {{0.5f, {300, 110}}, {1, {300, 110}}, {1, {300, 80}}, {2, {300, 100}}, {0.5f, {740, 44}}};
    for (const auto& c : cases) {
        // Adds a 20-pixel margin on each side, wider than the largest reach below (5 pixels at
        // scale 2), so there is room for stray pixels to show.
        int w = static_cast<int>(c.box.x * c.scale) + 40, h = static_cast<int>(c.box.y * c.scale) + 40;
        Canvas2D cv(w, h);
        {
            Painter p(cv.renderer, w, h);
            p.Clear(Color::Black());
            SpriteDrawOptions o;
            o.sliced = true;
            p.DrawSprite(*s, {c.scale, 0, 0, -c.scale, w / 2.0f, h / 2.0f}, c.box, Color::White(), o);
        }
        SDL_RenderPresent(cv.renderer);
        // The outline reaches 2 sprite units past the box; one pixel more for smoothing.
        float reach = 2 * c.scale + 1;
        // For scale 0.5 and box 300x110 the canvas is 190x95 and reach is 2, which allows x 18 to
        // 172 and y 18 to 77.
        float left = w / 2.0f - c.box.x * c.scale / 2 - reach, right = w / 2.0f + c.box.x * c.scale / 2 + reach;
        float top = h / 2.0f - c.box.y * c.scale / 2 - reach, bottom = h / 2.0f + c.box.y * c.scale / 2 + reach;
        int stray = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x < left || x > right || y < top || y > bottom) && !(PixelAt(cv.surface, x, y) == Rgb{0, 0, 0}))
                    ++stray;
        EXPECT_EQ(stray, 0) << "scale " << c.scale << " box " << c.box.x << "x" << c.box.y;
        // And the middle row is whole: the pill's fill runs from end to end.
        EXPECT_EQ(PixelAt(cv.surface, w / 2, h / 2), (Rgb{0, 0, 255}));
    }
}

TEST(Painter, AFlashTurnsTheSpriteTowardsItsColourKeepingItsShape) {
    std::string error;
    auto s = BuildVectorSprite("dot", J(R"({"size":[100,100],"shapes":[
        {"type":"rect","rect":[-25,-25,50,50],"fill":"#204080"}]})"), error);
    ASSERT_TRUE(s) << error;
    // Both drawing paths must give the same colours, so a change to the flash in one has to be
    // matched in the other.
    for (bool software : {false, true}) {
        for (float flash : {0.0f, 0.5f, 1.0f}) {
            Canvas2D cv(100, 100);
            {
                Painter p(cv.renderer, 100, 100);
                p.Clear(Color::Black());
                if (software)  // the cached-bitmap path of small sprites
                    p.DrawSpriteCached(*s, {1, 0, 0, -1, 50, 50}, {100, 100}, Color::White(), false, false, flash);
                else {
                    SpriteDrawOptions o;
                    o.flash = flash;
                    p.DrawSprite(*s, {1, 0, 0, -1, 50, 50}, {100, 100}, Color::White(), o);
                }
            }
            SDL_RenderPresent(cv.renderer);
            Rgb in = PixelAt(cv.surface, 50, 50);
            // The flash moves a channel linearly towards 255: at 0.5, red goes from 32 to 143.5
            // and blue from 128 to 191.5. At 0 the fill is unchanged and at 1 it is white.
            EXPECT_NEAR(in.r, 0x20 + (255 - 0x20) * flash, 3) << software << " " << flash;
            EXPECT_NEAR(in.b, 0x80 + (255 - 0x80) * flash, 3) << software << " " << flash;
            // The square covers only pixels 25 to 75 of the sprite's box, so a flash that ignored
            // transparency would show here.
            EXPECT_EQ(PixelAt(cv.surface, 10, 10), (Rgb{0, 0, 0}));  // outside stays clear
        }
    }
}
