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
