#pragma once
// What the bot does in the main menu between battles, as a steady player
// would: each errand looks at the save and the screen and, when it has
// something to do, taps one control and returns true. The bot runs the
// errands in order before it taps PLAY; the first that acts has the frame.
#include <vector>

namespace Autoplay {

class AutoPlayer;

struct MenuErrand {
    const char* name;
    bool (*step)(AutoPlayer& bot);
};

/// The errands in the order the bot tries them.
const std::vector<MenuErrand>& MenuErrands();

/// The tank to play: the newest owned one, which levels up quickly on its
/// cheap first levels, unless it hits far less hard than the strongest owned
/// one at their levels and that one can still level up; then the strongest
/// (the one in use on a tie). A tank at its last level grows no more.
int BestOwnedTank();

/// Into a free raid of the selected raid: the raids tab, the panel, fight.
/// False when there is none left today (or raids are not open).
bool PlayFreeRaid(AutoPlayer& bot);

}  // namespace Autoplay
