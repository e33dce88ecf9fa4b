/*
 * Holds the raid rules as functions that mostly work on the values they are given, so they can be
 * used without a screen. DailyCheck turns the saved document into the day's entries, CurrentRaid
 * reads the selected one back with its table row, and NextFightStep decides from its count what
 * may happen. The countdown functions serve the group's clock.
 */
#include "game/ui/mainmenu/dungeon/DungeonRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::DungeonMenu {

using Collection::DungeonConfig;
using Engine::DateTime;
using UserData::DungeonData;
using UserData::DungeonDataConfig;

bool RaidsUnlocked() { return UserData::UserDataBase::GetStageHighestLevel() >= UnlockAtStage; }

int Allowance(const DungeonConfig& raid) { return raid.turnAttackPerDay + raid.extraTurn; }

bool IsOpenAt(const DungeonConfig& raid, int hour) { return raid.openTime <= hour && hour < raid.endTime; }

// The saved document is only read; the caller has to store the result. A count saved at 23:50 is
// dropped at 00:10, as the next calendar day has come, though only 20 minutes passed.
DungeonData DailyCheck(const std::vector<DungeonConfig>& opened, const DungeonData& saved, DateTime now) {
    DungeonData out;
    for (const auto& raid : opened) {
        if (!IsOpenAt(raid, now.Hour())) continue;
        auto found = std::find_if(saved.dungeonData.begin(), saved.dungeonData.end(),
                                  [&](const DungeonDataConfig& e) { return e.idDungeonRaid == raid.id; });
        DungeonDataConfig entry{.countRaid = 0, .idDungeonRaid = raid.id, .LastTime = now, .canPlay = true};
        // Counts hold for the local calendar day of the last check.
        if (found != saved.dungeonData.end() && !(found->LastTime.AddDays(1).Date() <= now.Date())) {
            // With 2 free and 1 extra turn, a kept count of 2 stays playable and 3 does not.
            entry.countRaid = found->countRaid;
            entry.canPlay = found->countRaid < Allowance(raid);
        }
        out.dungeonData.push_back(entry);
    }
    out.idDungeonRaid = out.dungeonData.empty() ? 0 : out.dungeonData.back().idDungeonRaid;
    return out;
}

// At 14:20, hour 16 gives 6000 seconds remaining of 7200, while hour 14 has begun and so means
// tomorrow.
Countdown CountdownTo(int hour, DateTime now) {
    const DateTime today = now.Date();
    DateTime target = today.AddHours(hour);
    if (hour <= now.Hour()) target = target.AddDays(1);
    const DateTime hourStart = today.AddHours(now.Hour());
    return {(target - now).TotalSeconds(), (target - hourStart).TotalSeconds()};
}

std::string FormatCountdown(double seconds) {
    const long long t = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char buf[32];
    // 7265 seconds read "02:01" as hours and minutes, 125 read "02:05" as minutes and seconds, and
    // 45 read "45s".
    if (t >= 3600)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", t / 3600, t % 3600 / 60);
    else if (t % 3600 < 60)
        std::snprintf(buf, sizeof buf, "%02llds", t);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", t / 60, t % 60);
    return buf;
}

std::optional<int> NextOpeningHour(const std::vector<DungeonConfig>& opened, DateTime now) {
    std::optional<int> best;
    double bestWait = 0;
    for (const auto& raid : opened) {
        const double wait = CountdownTo(raid.openTime, now).remaining;
        // The strict comparison keeps the earlier row on equal waits.
        if (!best || wait < bestWait) {
            best = raid.openTime;
            bestWait = wait;
        }
    }
    return best;
}

FightStep NextFightStep(int countRaid, const DungeonConfig& raid) {
    // With 2 free and 1 extra turn, counts 0 and 1 start, 2 offers the extra raid and 3 does
    // nothing.
    if (countRaid < raid.turnAttackPerDay) return FightStep::Start;
    if (countRaid < Allowance(raid)) return FightStep::Extra;
    return FightStep::Nothing;
}

std::optional<SelectedRaid> CurrentRaid() {
    const DungeonDataConfig* entry = UserData::DungeonDataBase::GetDungeonDataConfig();
    if (!entry) return std::nullopt;
    auto raid = Collection::DungeonCollection::Get().GetDungeonById(entry->idDungeonRaid);
    if (!raid) return std::nullopt;
    return SelectedRaid{*raid, *entry};
}

bool FreeRaidLeft() {
    if (!RaidsUnlocked()) return false;
    auto current = CurrentRaid();
    return current && current->entry.canPlay && current->entry.countRaid < current->raid.turnAttackPerDay;
}

}  // namespace Ui::DungeonMenu
