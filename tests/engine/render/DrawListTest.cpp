/*
 * Checks that redrawing only the changed parts of a frame gives the same picture as drawing all of
 * it. In the fixture, RenderWorld records into frame, ChangedAreas compares it with last, the
 * result is submitted whole or area by area, and the two lists are swapped. MatchesFullFrame then
 * draws last whole on the same surface and compares pixels. The final test compares short lists
 * made by hand, with no world or renderer.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/UiBuild.h"
#include "RenderTestUtil.h"

using namespace Engine;

namespace {

// Compares row by row because the pitch may include padding whose bytes mean nothing. Both
// surfaces must have the same size and a format of 4 bytes per pixel.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// A world with sprites, a clipped scroll-like panel and labels; frames are recorded
// and drawn the way the window draws them.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoots({std::string(TANKFALL_TEST_DIR) + "/fixtures"});
        SpriteRegistry::Clear();
        Screen::SetSize(W, H);
        world.AddOwnedSystem<InputSystem>();
        world.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
        for (int i = 0; i < 6; ++i) {
            auto* g = world.CreateObject("s");
            g->transform().SetPosition({-2.0f + 0.8f * static_cast<float>(i), -3.0f + 1.1f * static_cast<float>(i)});
            auto* sr = g->AddComponent<SpriteRenderer>();
            sr->sprite = i % 2 ? "red_square" : "blue_square";
            sr->size = {0.6f, 0.6f};
            sprites.push_back(g);
        }
        auto* canvas = Ui::MakeCanvas("HUD");
        label = Ui::MakeText(canvas->gameObject(), "Label", "Score 10", 32, {0, 300}, {400, 60});
        world.Step(1.0 / 60);
    }
    // The cached text textures belong to this renderer, so they are released while it still
    // exists; shown is destroyed only after TearDown.
    void TearDown() override { TextCache::Release(shown.renderer); }

    // Records the next frame and brings `shown` up to it as the window does: in parts
    // where it can, whole otherwise. Returns the parts drawn (none: unchanged or whole).
    std::vector<SDL_Rect> Show(bool& whole) {
        world.Step(1.0 / 60);
        // Counted around the recording: new texture contents do not have to change a command, so
        // any upload forces a whole draw.
        unsigned long long uploads = TextureUploads();
        RenderWorld(shown.renderer, world, W, H, &frame);
        std::vector<SDL_Rect> parts;
        // The order matters: the first frame has nothing to compare with, and ChangedAreas is
        // asked only when no upload happened. When it returns false, parts is not used.
        whole = first || uploads != TextureUploads() || !frame.ChangedAreas(last, parts);
        if (whole) frame.Submit(shown.renderer);
        else
            for (const SDL_Rect& r : parts) frame.Submit(shown.renderer, &r);
        SDL_RenderPresent(shown.renderer);
        first = false;
        // last now describes what is on the surface, which the next comparison depends on.
        last.Swap(frame);
        return whole ? std::vector<SDL_Rect>{} : parts;
    }
    // The picture against the last frame drawn whole (on the same renderer: the textures are its).
    bool MatchesFullFrame() {
        // Converting to the same format makes a copy, needed because the whole draw below paints
        // over the picture. Afterwards the surface holds the full frame, so an error in one step
        // does not carry over into the next.
        SDL_Surface* drawn = SDL_ConvertSurfaceFormat(shown.surface, shown.surface->format->format, 0);
        last.Submit(shown.renderer);
        SDL_RenderPresent(shown.renderer);
        bool same = SamePixels(drawn, shown.surface);
        SDL_FreeSurface(drawn);
        return same;
    }

    static constexpr int W = 270, H = 480;
    World world;
    std::vector<GameObject*> sprites;
    Ui::Text* label = nullptr;
    Canvas2D shown{W, H};
    DrawList frame, last;
    bool first = true;
};

}  // namespace

TEST_F(DrawListTest, AFrameDrawnInPartsIsTheFrameDrawnWhole) {
    bool whole = false;
    Show(whole);
    EXPECT_TRUE(whole);
    // Nothing moved: nothing to draw.
    EXPECT_TRUE(Show(whole).empty());
    // Show() also returns an empty list after a whole draw, so the flag is needed to tell that
    // nothing was drawn.
    EXPECT_FALSE(whole);

    struct Step {
        const char* what;
        std::function<void()> change;
        // For a partial draw this is an upper limit, since neighbouring changes may share an area.
        size_t parts;  // 0: drawn whole
    } steps[] = {
        {"one sprite moves", [&] { sprites[0]->transform().SetPosition({-1.7f, -3.0f}); }, 1},
        {"two far apart move", [&] {
             sprites[1]->transform().SetPosition({-1.0f, -1.6f});
             sprites[5]->transform().SetPosition({2.2f, 2.5f});
         }, 2},
        {"every sprite moves a little",
         [&] {
             for (auto* s : sprites) s->transform().SetPosition(s->transform().position() + Vec2{0.05f, 0.02f});
         },
         DrawList::kMaxAreas},
        {"a sprite's colour", [&] { sprites[2]->GetComponent<SpriteRenderer>()->color = Color::RGBA(0, 255, 0); }, 1},
        {"a label's new text is a new texture", [&] { label->text = "Score 20"; }, 0},
        {"an object added changes the commands", [&] {
             auto* g = world.CreateObject("new");
             auto* sr = g->AddComponent<SpriteRenderer>();
             sr->sprite = "red_square";
         }, 0},
    };
    for (auto& s : steps) {
        s.change();
        std::vector<SDL_Rect> parts = Show(whole);
        EXPECT_EQ(whole, s.parts == 0) << s.what;
        if (s.parts > 0) {
            EXPECT_LE(parts.size(), s.parts) << s.what;
            long long area = 0;
            for (auto& r : parts) area += static_cast<long long>(r.w) * r.h;
            // The parts together must stay under half of the 270 x 480 picture, 64800 pixels;
            // otherwise one area covering everything would pass.
            EXPECT_LT(area, W * H / 2) << s.what;
        }
        EXPECT_TRUE(MatchesFullFrame()) << s.what;
        EXPECT_TRUE(Show(whole).empty()) << s.what << ": then still";
    }
}

TEST(DrawList, ClipsAndClearsDecideWhatIsRedrawn) {
    auto vertex = [](float x, float y) { return SDL_Vertex{{x, y}, {255, 0, 0, 255}, {0, 0}}; };
    SDL_Vertex tri[3] = {vertex(10, 10), vertex(30, 10), vertex(10, 30)};
    SDL_Rect clipA{0, 0, 50, 50}, clipB{5, 0, 50, 50};
    struct Case {
        const char* what;
        std::function<void(DrawList&)> before, now;
        // What ChangedAreas returns: true if the new list can be reached by redrawing areas, false
        // if the frame must be drawn whole.
        bool alike;
        // Checked only when alike is true.
        size_t parts;
    } cases[] = {
        {"the same", [&](DrawList& d) { d.Geometry(nullptr, SDL_BLENDMODE_BLEND, tri, 3); },
         [&](DrawList& d) { d.Geometry(nullptr, SDL_BLENDMODE_BLEND, tri, 3); }, true, 0},
        {"another clear colour", [&](DrawList& d) { d.Clear({0, 0, 0, 255}); }, [&](DrawList& d) { d.Clear({1, 0, 0, 255}); },
         false, 0},
        {"a clip moved", [&](DrawList& d) { d.Clip(&clipA); }, [&](DrawList& d) { d.Clip(&clipB); }, true, 1},
        {"a clip taken away", [&](DrawList& d) { d.Clip(&clipA); }, [&](DrawList& d) { d.Clip(nullptr); }, false, 0},
        {"a command more", [&](DrawList& d) { d.Clip(nullptr); },
         [&](DrawList& d) {
             d.Clip(nullptr);
             d.Geometry(nullptr, SDL_BLENDMODE_BLEND, tri, 3);
         },
         false, 0},
    };
    for (auto& c : cases) {
        DrawList before, now;
        c.before(before);
        c.now(now);
        std::vector<SDL_Rect> parts;
        EXPECT_EQ(now.ChangedAreas(before, parts), c.alike) << c.what;
        if (c.alike) {
            EXPECT_EQ(parts.size(), c.parts) << c.what;
        }
        // Equality is stricter than being alike: the moved clip, from x = 0 to x = 5, can be
        // redrawn as one area, yet the lists are not equal.
        EXPECT_EQ(now == before, c.alike && c.parts == 0) << c.what;
    }
}
