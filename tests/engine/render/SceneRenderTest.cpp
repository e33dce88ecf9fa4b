#include <filesystem>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/UiBuild.h"
#include "RenderTestUtil.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {
class SceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoots({std::string(TANKFALL_TEST_DIR) + "/fixtures"});
        SpriteRegistry::Clear();
        Screen::SetSize(540, 960);
        world.AddOwnedSystem<InputSystem>();
        auto* camObj = world.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 5;  // 10 units high: 96 px per unit
        cam->backgroundColor = Color::RGBA(10, 20, 30);
    }
    SpriteRenderer* Sprite(const char* sprite, Vec2 pos, Vec2 size, const char* layer, int order) {
        auto* g = world.CreateObject(sprite);
        g->transform().SetPosition(pos);
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->size = size;
        sr->sortingLayer = layer;
        sr->sortingOrder = order;
        return sr;
    }
    World world;
    Camera* cam = nullptr;
};
}  // namespace

TEST_F(SceneRender, HeadlessScreenshotShowsWorldSpritesAndUi) {
    Sprite("red_square", {0, 0}, {2, 2}, "Default", 0);
    // Drawn first in scene order but on a higher layer: it must end on top.
    Sprite("blue_square", {1, 0}, {1, 1}, "Effect", 0);
    Sprite("red_square", {1, 0}, {1, 1}, "Default", 5);
    auto* canvas = Ui::MakeCanvas("HUD");
    // 200x200 canvas units in the top-left corner = 100x100 screen pixels.
    Ui::MakeImage(canvas->gameObject(), "Corner", "", {0, 0}, {200, 200}, Color::RGBA(0, 255, 0), {0, 1});
    world.Step(1.0 / 60);

    SDL_Surface* s = RenderWorldToSurface(world, 540, 960);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(PixelAt(s, 270, 480), (Rgb{255, 0, 0}));    // centre of the red square
    EXPECT_EQ(PixelAt(s, 270 + 96, 480), (Rgb{0, 0, 255}));  // the Effect layer wins over order 5
    EXPECT_EQ(PixelAt(s, 270, 300), (Rgb{10, 20, 30}));   // background
    EXPECT_EQ(PixelAt(s, 50, 50), (Rgb{0, 255, 0}));      // the UI corner
    EXPECT_EQ(PixelAt(s, 150, 50), (Rgb{10, 20, 30}));

    // Written as PNG and read back unchanged.
    Support::TempDir dir("render");
    std::string path = (dir / "frame.png").string();
    std::string error;
    ASSERT_TRUE(SaveSurfacePng(s, path, error)) << error;
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGB888, 0);
    EXPECT_EQ(PixelAt(conv, 270, 480), (Rgb{255, 0, 0}));
    SDL_FreeSurface(conv);
    SDL_FreeSurface(back);
    SDL_FreeSurface(s);
}

TEST_F(SceneRender, SoftwareFramesAreByteIdentical) {
    Sprite("notch", {0.3f, -0.2f}, {3, 3}, "Default", 0)->gameObject()->transform().SetRotation(17);
    auto* canvas = Ui::MakeCanvas("HUD");
    Ui::MakeText(canvas->gameObject(), "Label", "Hello <color=#FF8800>tanks</color>", 60, {0, 300}, {900, 120});
    world.Step(1.0 / 60);
    SDL_Surface* a = RenderWorldToSurface(world, 540, 960);
    SDL_Surface* b = RenderWorldToSurface(world, 540, 960);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(0, std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch * a->h)));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST_F(SceneRender, TransformRotationScaleAndFlipReachThePixels) {
    // The notch sprite is green except for a V cut from the top edge to its centre.
    auto* sr = Sprite("notch", {0, 0}, {4, 4}, "Default", 0);
    world.Step(1.0 / 60);
    auto probe = [&](int x, int y) {
        SDL_Surface* s = RenderWorldToSurface(world, 540, 960);
        Rgb c = PixelAt(s, x, y);
        SDL_FreeSurface(s);
        return c;
    };
    Rgb green{0, 255, 0}, bg{10, 20, 30};
    // 1.5 units above the centre lies inside the cut.
    EXPECT_EQ(probe(270, 480 - 144), bg);
    EXPECT_EQ(probe(270, 480 + 144), green);
    sr->flipY = true;
    EXPECT_EQ(probe(270, 480 - 144), green);
    EXPECT_EQ(probe(270, 480 + 144), bg);
    sr->flipY = false;
    sr->gameObject()->transform().SetRotation(90);  // the cut now points left
    EXPECT_EQ(probe(270 - 144, 480), bg);
    EXPECT_EQ(probe(270, 480 - 144), green);
    sr->gameObject()->transform().SetRotation(0);
    sr->gameObject()->transform().SetLocalScale({0.25f, 0.25f});  // 1 unit wide: 1.5 units up is outside
    EXPECT_EQ(probe(270, 480 + 144), bg);
    EXPECT_EQ(probe(270, 480 + 30), green);
}

TEST_F(SceneRender, TranslucentLayersOfWorldSpritesBlendOnce) {
    ASSERT_TRUE(SpriteRegistry::Define("glow", nlohmann::json::parse(R"({"size":[100,100],"shapes":[
        {"type":"circle","radius":50,"fill":"#FF0000","alpha":0.5}]})")));
    Sprite("glow", {0, 0}, {1, 1}, "Default", 0)->gameObject()->transform().SetRotation(30);
    Sprite("glow", {2, 0}, {1, 1}, "Default", 0);
    world.Step(1.0 / 60);
    SDL_Surface* s = RenderWorldToSurface(world, 540, 960);
    // Half red over the background (10, 20, 30), rotated or not.
    for (int x : {270, 270 + 192}) {
        Rgb c = PixelAt(s, x, 480);
        EXPECT_NEAR(c.r, 132, 2) << x;
        EXPECT_NEAR(c.g, 10, 2) << x;
        EXPECT_NEAR(c.b, 15, 2) << x;
    }
    SDL_FreeSurface(s);
}

TEST_F(SceneRender, WorldSpaceCanvasFollowsItsObject) {
    // A health bar over a creep: 100x20 canvas units at 0.01 world units each.
    auto* c = Ui::MakeCanvas("Bar");
    c->renderMode = Ui::Canvas::RenderMode::WorldSpace;
    c->worldSize = {100, 20};
    c->gameObject()->transform().SetPosition({1, 1});
    auto* fill = Ui::MakeImage(c->gameObject(), "Fill", "", {0, 0}, {100, 20}, Color::RGBA(0, 200, 0));
    fill->type = Ui::Image::Type::Filled;
    fill->fillAmount = 0.5f;
    world.Step(1.0 / 60);
    SDL_Surface* s = RenderWorldToSurface(world, 540, 960);
    // The bar spans world x 0.5..1.5 at y 1: screen x 318..414, y 384; the left half is filled.
    EXPECT_EQ(PixelAt(s, 330, 384), (Rgb{0, 200, 0}));
    EXPECT_EQ(PixelAt(s, 400, 384), (Rgb{10, 20, 30}));
    SDL_FreeSurface(s);
}
