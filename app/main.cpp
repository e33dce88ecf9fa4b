/*
 * Gathers the command-line arguments into strings, adds the asset folder and SDL window factory to
 * the game's hooks, then returns the exit code from Engine::RunApplication.
 */
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/SdlWindowBackend.h"
#include "game/Game.h"
#include "game/autoplay/Driver.h"

#ifndef TANKFALL_ASSETS_DIR
#define TANKFALL_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Autoplay::Install();
    Engine::GameHooks hooks = Game::Hooks();
    hooks.defaultAssets = TANKFALL_ASSETS_DIR;
    hooks.makeWindowBackend = Engine::MakeSdlWindowBackend;
    return Engine::RunApplication(args, hooks);
}
