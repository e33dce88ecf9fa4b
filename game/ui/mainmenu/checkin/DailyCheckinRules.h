#pragma once
// When the seven-day check-in pays. One claim per local calendar day: the day
// after the last claim's local date, or at once while the count is 1 (a new
// player, a loop just restarted). A clock set back before the last claim's
// date pays nothing until it passes that date again.
#include "engine/time/DateTime.h"
#include "game/userdata/DataBase.h"

namespace Ui::CheckIn {

struct DailyCheckinState {
    /// The day whose button is enabled (1 to 7), 0 for none.
    int claimDay = 0;
    /// The check-in button's notice (and its pulse).
    bool notice = false;
    /// The finished loop (or a broken count) starts again at day 1 now.
    bool loopAgain = false;
    /// The clock reads a date before the last claim's.
    bool clockWentBack = false;
};

/// What the calendar allows for `data` at local time `now`.
DailyCheckinState EvaluateDaily(const UserData::DailyCheckinData& data, Engine::DateTime now);
/// The same for the saved calendar now.
DailyCheckinState EvaluateDaily();
/// A claim waits now.
bool IsDailyClaimWaiting();

}  // namespace Ui::CheckIn
