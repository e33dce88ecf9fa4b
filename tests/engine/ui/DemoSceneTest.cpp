/*
 * Runs the engine end to end on a small demo scene, first headless and then in a real SDL window,
 * and judges the run by the clicks counted and the PNG written. RunDemo writes a tap script,
 * passes it on the command line and registers BuildDemo as the first scene. The last test leaves
 * the application out and feeds SDL events straight to the window backend. Without a display, the
 * window test starts this same binary again under xvfb-run, with a filter that takes in the event
 * test too.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuild.h"
#include "tests/support/TempDir.h"

using namespace Engine;
using namespace Engine::Ui;
namespace fs = std::filesystem;

namespace {
// Raised by the FIRE button and zeroed by RunDemo, so a test reads the clicks of its latest run
// alone.
int g_clicks = 0;

/// Engine-only demo: vector shapes in the world, and a UI with a tagged label,
/// a slider, a radial fill, a button and a toggle group.
void BuildDemo() {
    World& w = World::Get();
    auto* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color::RGBA(24, 30, 52);
    const char* sprites[] = {"ui_star", "ui_coin", "ui_gem", "ui_heart"};
    // Places the sprites evenly about the centre, at x = -2.1, -0.7, 0.7 and 2.1, turned by 0, 12,
    // 24 and 36 degrees.
    for (int i = 0; i < 4; ++i) {
        auto* g = w.CreateObject(sprites[i]);
        g->transform().SetPosition({-2.1f + 1.4f * i, 2.6f});
        g->transform().SetRotation(i * 12.0f);
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = sprites[i];
        sr->size = {1.2f, 1.2f};
    }
    auto* sparks = w.CreateObject("Sparks");
    sparks->transform().SetPosition({0, 1.2f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->emissionRate = 40;
    // With no bursts left, the particles come from the steady emission rate alone.
    ps->bursts.clear();
    ps->speedMin = 1;
    ps->speedMax = 2.5f;
    ps->colorStart = Color::RGBA(255, 220, 90);
    ps->colorEnd = Color::RGBA(255, 80, 40, 0);

    auto* canvas = MakeCanvas("Canvas");
    GameObject* root = canvas->gameObject();
    auto* panel = MakeImage(root, "Panel", "ui_panel", {0, -380}, {960, 1000});
    panel->type = Image::Type::Sliced;
    GameObject* p = panel->gameObject();
    MakeText(p, "Title", "Tank <color=#FFCC33>Level 5</color> ready", 56, {0, -60}, {880, 100},
             Color::White(), TextAnchor::MiddleCenter, {0.5f, 1})
        ->shadowColor = Color::RGBA(0, 0, 0, 160);
    MakeSlider(p, "Power", {0, 280}, {700, 40}, 0, 10, true, 6);
    auto* ring = MakeImage(p, "Cooldown", "ui_circle", {-300, 60}, {180, 180}, Color::RGBA(90, 200, 255));
    ring->type = Image::Type::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 0.7f;
    // The scripted tap must hit this button. It lies at (120, 60 - 380) = (120, -320) from the
    // canvas centre, and the tap at 330, 640 is 60 px right of and 160 px below the middle of a
    // 540x960 screen, half that offset. Moving the button or its panel means moving the tap.
    MakeButton(p, "Fire", "ui_button", "FIRE", {120, 60}, {420, 160}, [] { ++g_clicks; });
    auto* tabs = MakeRect(p, "Tabs", {0, -260}, {900, 160});
    auto* group = tabs->gameObject()->AddComponent<ToggleGroup>();
    // The toggles share one group, and the middle one starts switched on.
    for (int i = 0; i < 3; ++i)
        MakeToggle(tabs->gameObject(), "Tab", "ui_button_blue", "ui_check", {-300.0f + 300 * i, 0}, {240, 140},
                   i == 1, group);
}

// Runs the demo with its input script and data folder in `dir`.
int RunDemo(const std::vector<std::string>& extra, const fs::path& dir, const std::string& shot,
            bool withError = false) {
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // on disk before the application opens it.
    std::ofstream(dir / "input.txt") << "# tap the FIRE button (screen pixels)\n"
                                        "0.50 0 down 330 640\n"
                                        "0.60 0 up 330 640\n";
    std::vector<std::string> args = {"--scene", "UiDemo", "--frames", "60", "--screenshot", shot,
                                     "--input", (dir / "input.txt").string(), "--data-dir", (dir / "data").string(),
                                     "--assets", std::string(TANKFALL_SOURCE_DIR) + "/assets", "--seed", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    GameHooks hooks;
    hooks.install = [withError](World& w, const Options&) {
        w.RegisterScene("UiDemo", BuildDemo);
        if (withError) Log::Error("demo: a broken asset");
    };
    hooks.firstScene = "UiDemo";
    hooks.makeWindowBackend = MakeSdlWindowBackend;
    g_clicks = 0;
    return RunApplication(args, hooks);
}

// The colour of one pixel of a PNG.
SDL_Color PngPixel(const std::string& path, int x, int y) {
    // Also the answer when the file cannot be loaded or converted: all zeros. The caller must pass
    // a pixel inside the image, as the bounds are not checked.
    SDL_Color c{0, 0, 0, 0};
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return c;
    // RGBA32 puts the bytes in memory as R, G, B, A whatever the machine's byte order, so they can
    // be picked by index whichever format the PNG was loaded in.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgb) return c;
    // Rows are stepped by pitch, because SDL may pad a row beyond width * 4 bytes.
    const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4;
    c = {p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgb);
    return c;
}

// Gives 0 by 0 for a missing or unreadable file, so a size comparison fails without a separate
// check.
std::pair<int, int> PngSize(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {0, 0};
    std::pair<int, int> r{s->w, s->h};
    SDL_FreeSurface(s);
    return r;
}
}  // namespace

TEST(UiDemo, HeadlessRunClicksTheButtonAndRendersTheLastFrame) {
    Support::TempDir dir("uidemo-headless");
    std::string shot = (dir / "shot.png").string();
    EXPECT_EQ(RunDemo({"--headless"}, dir.path(), shot), 0);
    EXPECT_EQ(g_clicks, 1);
    EXPECT_EQ(PngSize(shot), std::make_pair(540, 960));
    // The screen size is static state shared with other tests.
    Screen::SetSize(540, 960);
}

// Under a display (run by xvfb-run when there is none): the real window, scripted input.
TEST(UiDemo, WindowRunClicksTheButtonAndWritesAPngOfTheWindow) {
    // Run again under xvfb-run, the child works in the folder the parent made.
    const char* inherited = std::getenv("TANKFALL_UI_DEMO_DIR");
    // Stays empty in the child process, which writes into the folder named by the environment
    // variable; the parent then finds the picture there.
    std::optional<Support::TempDir> own;
    if (!inherited) own.emplace("uidemo-window");
    const fs::path dir = inherited ? fs::path(inherited) : own->path();
    std::string shot = (dir / "shot.png").string();
    const char* disp = std::getenv("DISPLAY");
    if (disp && *disp) {
        // A picture from an earlier run must not pass for the new one.
        fs::remove(shot);
        ASSERT_EQ(RunDemo({"--window-size", "540x960"}, dir, shot), 0);
        EXPECT_EQ(g_clicks, 1);
        EXPECT_EQ(PngSize(shot), std::make_pair(540, 960));
        EXPECT_GT(fs::file_size(shot), 1000u);
        // Red has to lead both other channels by more than 60. The scene's background (24, 30, 52)
        // is far from that.
        auto reddish = [](SDL_Color c) { return c.r > c.g + 60 && c.r > c.b + 60; };
        EXPECT_FALSE(reddish(PngPixel(shot, 2, 2)));
        // A window run that logged errors carries on and says so in a corner.
        std::string errorShot = (dir / "error-shot.png").string();
        EXPECT_EQ(RunDemo({"--window-size", "540x960"}, dir, errorShot, /*withError=*/true), 0);
        EXPECT_EQ(g_clicks, 1);
        EXPECT_TRUE(reddish(PngPixel(errorShot, 2, 2)));
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    fs::remove(shot);
    // On Linux this link names the running test binary, which is started again below.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // xvfb-run sets DISPLAY for the child, so the child takes the branch above and does not start
    // another one. The -a option picks a free display number, and the virtual screen is larger
    // than the 540x960 window.
    std::string cmd = "TANKFALL_UI_DEMO_DIR='" + dir.string() + "' SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 720x1280x24' '" + self +
                      "' --gtest_filter='UiDemo.Window*' > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(PngSize(shot), std::make_pair(540, 960));
}

namespace {
// Records the pause calls in order, so the test can tell a pause followed by a resume from the
// reverse.
struct PauseProbe : ComponentT<PauseProbe> {
    std::vector<bool> pauses;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
};
}  // namespace

// Platform events become engine calls (runs with a display; the test above runs it under xvfb).
TEST(UiDemo, WindowEventsBecomeFingersBackKeyPauseAndQuit) {
    const char* disp = std::getenv("DISPLAY");
    if (!disp || !*disp) GTEST_SKIP() << "needs a display (run by the window test under xvfb-run)";
    Options opt;
    opt.windowWidth = 880;  // wider than 3:4: the 720x960 screen sits between bars of 80 px
    opt.windowHeight = 960;
    SdlWindowBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Init(opt, error)) << error;
    EXPECT_EQ(std::make_pair(Screen::width(), Screen::height()), std::make_pair(720, 960));
    World world;
    world.AddOwnedSystem<InputSystem>();
    Input::Reset();
    auto* probe = world.CreateObject("probe")->AddComponent<PauseProbe>();
    world.Step(0.016);
    // Opening the window can queue focus events of its own. They are collected and dropped here,
    // so the probe hears only of the ones pushed below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // SDL copies the event into its queue, which is why the same variable can be changed and
    // pushed again.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    push(k);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    // Window pixels: the left bar of 80 px is taken off, so the finger is expected at x = 280 - 80
    // = 200, with y unchanged.
    m.button.x = 280;
    m.button.y = 400;
    push(m);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -2;  // two notches towards the player
    w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(w);
    EXPECT_TRUE(backend.PumpEvents(world));
    world.Step(0.016);
    EXPECT_EQ(Input::wheelNotches(), -2);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Input::backKeyDown());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{200, 400}));
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    // Pumping returns true while the run may go on and false once a quit event has been seen.
    EXPECT_FALSE(backend.PumpEvents(world));
    Input::Reset();
    Screen::SetSize(540, 960);
}
