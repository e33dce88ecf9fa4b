#pragma once
// Time on the chest slots: what a stored chest has left, and the two ways the
// slots and the tooltip write it.
#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "game/collection/ChestInfo.h"

namespace UserData {
struct ChestData;
}

namespace Ui::Chest {

/// Seconds left on a stored chest at `now`: for the running chest (`running`)
/// its TimeClaim minus the seconds since TimeOff, or -1 once that has run
/// out; for a waiting chest its TimeClaim.
float TimeLeft(const UserData::ChestData& chest, bool running, Engine::DateTime now);
/// The slot's countdown: "1h 5m", "43m 20s", "59s" (whole seconds, truncated).
std::string FormatTimeRemaining(float seconds);
/// The tooltip's start text: " Open \n 01 h 30 m", "Open \n 01 m", "Open \n 45 s".
std::string ConvertSecondsToString(float seconds);
/// The chest kind a stored chest of `type` is shown and opened as: its own
/// record, else the nearest kind below it, else the nearest above (a table
/// that lost a kind keeps the player's chest); none for an empty table.
std::optional<Collection::ChestInfo> ChestInfoForType(Collection::ChestType type);

}  // namespace Ui::Chest
