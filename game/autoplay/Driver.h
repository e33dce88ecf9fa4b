#pragma once
// The bot as the game's driver: a program that has the bot calls Install()
// before it asks the game for its hooks.

namespace Autoplay {

/// Makes the bot the game's driver: the --autoplay flag, the bot created
/// with the game's systems when the "autoplay" setting is on, a headless
/// time cap for all its battles, and its word on the exit code.
void Install();

}  // namespace Autoplay
