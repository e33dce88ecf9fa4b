/*
 * Hands the game one bundle of hooks that forward to AutoPlayer.
 */
#include "game/autoplay/Driver.h"

#include "engine/app/Application.h"
#include "game/Game.h"
#include "game/autoplay/AutoPlayer.h"

namespace Autoplay {

void Install() {
    // The time cap is a lambda, so the number of battles is read when the cap is asked for, not
    // when Install runs.
    Game::SetDriver({
        .flags = {Engine::SwitchFlag("--autoplay", "autoplay", "a bot plays the game")},
        .install = [](Engine::World& world,
                      const Engine::Options& options) { AutoPlayer::InstallIfRequested(world, options.headless); },
        // The bot's battles each get the usual headless allowance.
        .headlessTimeCap = [] { return Engine::HeadlessTimeCap * AutoPlayer::BattlesRequested(); },
        .endRun = AutoPlayer::EndRun,
    });
}

}  // namespace Autoplay
