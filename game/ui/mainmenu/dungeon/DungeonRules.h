#pragma once
// The raid allowance's rules, apart from the screens: which raids are open,
// the daily check that rebuilds the "Dungeon" document, the countdown and
// what the fight button does.
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/collection/DungeonConfig.h"
#include "game/userdata/SmallDocuments.h"

namespace Ui::DungeonMenu {

/// Raids open once the highest stage reached is this one.
inline constexpr int UnlockAtStage = 10;
/// The gem price of an extra raid.
inline constexpr int ExtraRaidGems = 40;

/// The raid page is open for the current save.
bool RaidsUnlocked();

/// Free raids plus extra raids of a day.
int Allowance(const Collection::DungeonConfig& raid);
/// openTime <= hour < endTime.
bool IsOpenAt(const Collection::DungeonConfig& raid, int hour);

/// The day's document from the saved one: one entry per raid of `opened`
/// open at `now`'s hour, its count kept from the same local day or set back
/// to 0 on a later day; a raid open without an entry gets a fresh one. The
/// selected raid is the last entry's (0 with none).
UserData::DungeonData DailyCheck(const std::vector<Collection::DungeonConfig>& opened,
                                 const UserData::DungeonData& saved, Engine::DateTime now);

struct Countdown {
    double remaining = 0;  // seconds to the target
    double total = 0;      // seconds from the start of now's hour to the target
};
/// To `hour`:00:00 today, or tomorrow when that hour has begun already.
Countdown CountdownTo(int hour, Engine::DateTime now);
/// "HH:MM" from an hour up, "SSs" under a minute past a whole hour, else "MM:SS".
std::string FormatCountdown(double seconds);
/// The earliest opening hour of `opened` still to come (wrapping to
/// tomorrow), or none when `opened` is empty.
std::optional<int> NextOpeningHour(const std::vector<Collection::DungeonConfig>& opened, Engine::DateTime now);

/// What pressing fight does with a raid counted `countRaid` times today.
enum class FightStep { Start, Extra, Nothing };
FightStep NextFightStep(int countRaid, const Collection::DungeonConfig& raid);

/// The selected raid and its entry of today, when both exist.
struct SelectedRaid {
    Collection::DungeonConfig raid;
    UserData::DungeonDataConfig entry;
};
std::optional<SelectedRaid> CurrentRaid();
/// Raids are open and the selected one has a free raid left today.
bool FreeRaidLeft();

}  // namespace Ui::DungeonMenu
