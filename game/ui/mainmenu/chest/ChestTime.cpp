/*
 * Works out how long a stored chest still has to wait, writes that time in two layouts, and picks
 * the table record a chest kind is shown as. The functions keep no state: the caller passes in the
 * moment to measure from, and a TimeLeft result can go straight into either formatter.
 */
#include "game/ui/mainmenu/chest/ChestTime.h"

#include <cmath>
#include <cstdio>

#include "engine/io/Log.h"
#include "game/userdata/DataBase.h"

namespace Ui::Chest {

float TimeLeft(const UserData::ChestData& chest, bool running, Engine::DateTime now) {
    // A waiting chest has not begun to count, so its full TimeClaim comes back whatever TimeOff
    // holds.
    if (!running) return chest.TimeClaim;
    const double elapsed = (now - chest.TimeOff).TotalSeconds();
    // With a TimeClaim of 3600, 600 elapsed seconds give 3000 and exactly 3600 give 0; only past
    // that does the result become -1.
    if (elapsed <= chest.TimeClaim) return static_cast<float>(chest.TimeClaim - elapsed);
    return -1;
}

std::string FormatTimeRemaining(float seconds) {
    const long long t = static_cast<long long>(seconds);  // toward zero
    char text[48];
    // 3900 seconds give "1h 5m", with the odd seconds dropped; 2600 give "43m 20s".
    if (t >= 3600)
        std::snprintf(text, sizeof text, "%lldh %lldm", t / 3600, (t % 3600) / 60);
    else if (t % 3600 < 60)
        std::snprintf(text, sizeof text, "%llds", t % 60);
    else
        std::snprintf(text, sizeof text, "%lldm %llds", (t % 3600) / 60, t % 60);
    return text;
}

std::string ConvertSecondsToString(float seconds) {
    const long long hours = static_cast<long long>(seconds / 3600);
    const long long minutes = static_cast<long long>(std::fmod(seconds, 3600.0f) / 60);
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, " Open \n %02lld h %02lld m", hours, minutes);
    else if (minutes > 0)
        std::snprintf(text, sizeof text, "Open \n %02lld m", minutes);
    else
        std::snprintf(text, sizeof text, "Open \n %02lld s", static_cast<long long>(seconds) % 60);
    return text;
}

std::optional<Collection::ChestInfo> ChestInfoForType(Collection::ChestType type) {
    const auto& table = Collection::ChestCollection::Get();
    if (auto exact = table.GetChestDataByType(type)) return exact;
    const Collection::ChestInfo* below = nullptr;
    const Collection::ChestInfo* above = nullptr;
    for (const auto& r : table.data) {
        // Keeps the closest kind on each side in one pass, so the table need not be sorted.
        if (r.chestType < type && (!below || r.chestType > below->chestType)) below = &r;
        if (r.chestType > type && (!above || r.chestType < above->chestType)) above = &r;
    }
    const auto* chosen = below ? below : above;
    if (!chosen) return std::nullopt;
    Engine::Log::Warning(Engine::Log::Str("Chest table has no ", Collection::ToString(type), " chest; shown as ",
                                          chosen->chestName));
    return *chosen;
}

}  // namespace Ui::Chest
