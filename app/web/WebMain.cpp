// The game in a browser page: the page (web/shell.html) mounts the player's
// storage at /data before main, packs the assets at /assets and the fonts at
// /fonts, and passes the run's flags from its address. The page calls back in
// when it is hidden or shown (the application pause) and on the browser's back.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/platform/SdlWindowBackend.h"
#include "game/Game.h"
#include "game/autoplay/Driver.h"
#include "game/battle/TimeCounter.h"
#include "game/userdata/TutorialDataBase.h"

namespace {
bool g_paused = false;
}

extern "C" {
/// The page was hidden (1) or shown again (0): the application pause.
EMSCRIPTEN_KEEPALIVE void tankfall_set_paused(int paused) {
    if ((paused != 0) == g_paused || !Engine::World::Exists()) return;
    g_paused = paused != 0;
    Engine::Log::Info(g_paused ? "Application paused" : "Application resumed");
    Engine::World::Get().SendApplicationPause(g_paused);
}
/// The browser's back: the phone's back key.
EMSCRIPTEN_KEEPALIVE void tankfall_back() { Engine::Input::PressBackKey(); }
/// What the page's tests and benchmark look at, as JSON: the scene, the battle
/// tutorial's step, the time scale (0 while a tutorial card or a pause holds
/// the game) and the frame count.
EMSCRIPTEN_KEEPALIVE const char* tankfall_state() {
    static std::string text;
    nlohmann::json j;
    if (Engine::World::Exists()) {
        j["scene"] = Engine::World::Get().ActiveSceneName();
        j["tutorial"] = Manager::TimeCounter::InGameStepName(UserData::TutorialDataBase::GetTutorialInGame());
        j["timeScale"] = Engine::Time::timeScale();
        j["frame"] = Engine::Time::frameCount();
    }
    text = j.dump();
    return text.c_str();
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args{"--assets", "/assets", "--data-dir", "/data"};
    args.insert(args.end(), argv + 1, argv + argc);
    Autoplay::Install();
    Engine::GameHooks hooks = Game::Hooks();
    hooks.defaultAssets = "/assets";
    hooks.makeWindowBackend = Engine::MakeSdlWindowBackend;
    return Engine::RunApplication(args, hooks);
}
