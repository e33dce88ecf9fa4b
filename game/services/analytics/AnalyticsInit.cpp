/*
 * Turns game happenings into events of a name, one parameter and a value, and hands them to the
 * chosen AnalyticsService. Initialize() asks that service whether it is ready and keeps the answer
 * in one file-wide flag; until it is Available, nothing is sent. Reports reach the service through
 * Send(), which checks the flag and the debug switches again. Campaign and dungeon results first
 * pass through Result(), which files them under a shared total or under their own level.
 */
#include "game/services/analytics/AnalyticsInit.h"

#include <map>

#include "engine/io/Log.h"
#include "engine/settings/Settings.h"
#include "game/services/analytics/AnalyticsService.h"

namespace Services::Analytics {
namespace {
// True only after Initialize() got Available; Shutdown() or a later start that fails clears it.
bool analyticsInitialized = false;

const Engine::SwitchSetting DebugBuild{{.key = "debug", .help = "a debug run: no analytics unless analytics.debug"}};
const Engine::SwitchSetting DebugAnalytics{{.key = "analytics.debug", .help = "send analytics in debug runs too"}};

using P = AnalyticsEventParamName;

// The result names a battle reports under its level's own event.
bool IsResultName(P p) {
    return p == P::total_success || p == P::total_fail || p == P::total_revenge_gem || p == P::total_revenge_ads ||
           p == P::success_duration || p == P::fail_duration;
}

std::string Fill(const std::string& pattern, int n) { return pattern + std::to_string(n); }

// Routes one result by its name. A start is counted under the shared total with the level as its
// value, so `value` is dropped: level 3 gives campaign_total, total_start, campaign_level_3. A
// result name goes under the level's own event: campaign_level_3, total_fail, times. Any other
// name, or none, sends nothing.
void Result(const char* totalEvent, const char* levelPrefix, int level, std::optional<P> name,
            const std::string& value, void (*send)(const std::string&, const std::string&, const std::string&)) {
    if (!name) return;
    if (*name == P::total_start) {
        send(totalEvent, ToString(*name), Fill(levelPrefix, level));
    } else if (IsResultName(*name)) {
        send(Fill(levelPrefix, level), ToString(*name), value);
    }
}
}  // namespace

void AnalyticsInit::Initialize() {
    // Cleared first, so that a repeated start ending in Off or Failed does not leave an earlier
    // success standing.
    analyticsInitialized = false;
    const Readiness ready = Service().CheckDependencies();
    switch (ready.state) {
        case Readiness::State::Available: analyticsInitialized = true; return;
        case Readiness::State::Off: Engine::Log::Info("Analytics: off (" + ready.status + ")"); return;
        case Readiness::State::Failed:
            Engine::Log::Error("Analytics: could not resolve all dependencies: " + ready.status);
            return;
    }
}

void AnalyticsInit::Shutdown() { analyticsInitialized = false; }

bool AnalyticsInit::isInitialized() {
    // The debug switches are asked on each call and outrank the flag, so a debug run stays silent
    // even when the service is ready.
    if (DebugBuild.Get() && !DebugAnalytics.Get()) return false;
    return analyticsInitialized;
}

void AnalyticsInit::Send(const std::string& eventName, const std::string& paramName, const std::string& value) {
    if (!isInitialized()) return;
    Service().Send(eventName, paramName, value);
}

// Only the four advert failure names are reported; another event name sends nothing. An error with
// code 3 and message "No fill" gives the value "3: No fill".
void AnalyticsInit::AnalyticsAdLoadError(AnalyticsEventName eventName, const std::optional<AdLoadError>& error) {
    if (!isInitialized()) return;
    using E = AnalyticsEventName;
    if (eventName == E::interstitial_ad_error || eventName == E::rewarded_ad_error) {
        // A failure without its error object reads as an empty load.
        std::string text = error ? std::to_string(error->code) + ": " + error->message : "Null";
        Send(ToString(eventName), ToString(P::ad_network), text);
    } else if (eventName == E::interstitial_ad_null || eventName == E::rewarded_ad_null) {
        Send(ToString(eventName), ToString(P::ad_network), "Null");
    }
}

void AnalyticsInit::AnalyticsAdEvent(AnalyticsEventName eventName, AnalyticsEventParamName paramName,
                                     std::optional<AnalyticsEventParamValue> value) {
    Send(ToString(eventName), ToString(paramName), value ? ToString(*value) : "");
}

void AnalyticsInit::AnalyticsCampaignResult(int level, std::optional<AnalyticsEventParamName> paramName,
                                            const std::string& value) {
    if (!isInitialized()) return;
    Result("campaign_total", "campaign_level_", level, paramName, value, &AnalyticsInit::Send);
}

void AnalyticsInit::AnalyticsDungeonResult(int bossId, std::optional<AnalyticsEventParamName> paramName,
                                           const std::string& value) {
    if (!isInitialized()) return;
    Result("dungeon_total", "dungeon_boss_", bossId, paramName, value, &AnalyticsInit::Send);
}

void AnalyticsInit::AnalyticsGameOver(Manager::GameType gameType, int level) {
    AnalyticsRevenge(gameType, level, P::total_fail);
}

// Campaign and Dungeon are the only types reported; for a dungeon, `level` is passed on as the
// boss id.
void AnalyticsInit::AnalyticsRevenge(Manager::GameType gameType, int level, AnalyticsEventParamName paramName) {
    if (gameType == Manager::GameType::Campaign) AnalyticsCampaignResult(level, paramName, "times");
    else if (gameType == Manager::GameType::Dungeon) AnalyticsDungeonResult(level, paramName, "times");
}

void AnalyticsInit::AnalyticsShop(AnalyticsEventParamName paramName, const std::string& value) {
    Send("shop", ToString(paramName), value);
}

void AnalyticsInit::AnalyticsOfflineReward(AnalyticsEventParamName paramName) {
    Send("offline_reward", ToString(paramName), "times");
}

void AnalyticsInit::AnalyticsChestReward(AnalyticsEventParamName paramName, const std::string& value) {
    Send("chest_reward", ToString(paramName), value);
}

void AnalyticsInit::AnalyticsTutorial(AnalyticsEventParamName paramName, AnalyticsEventParamValue value) {
    Send("tutorial", ToString(paramName), ToString(value));
}

void AnalyticsInit::AnalyticsSkillUse(const std::string& skillType) { Send("skill_use", "total_use", skillType); }

void AnalyticsInit::AnalyticsLogin(const std::string& status) { Send("login", "total_login", status); }

// Reports a quit during the tutorial under a step number that runs through both phases: 1 to 4 in
// game, 5 to 12 in the main menu. MainMenu with "Tank" becomes tutorial_8_Tank. A state missing
// from its phase's table sends nothing, so a new or renamed state needs an entry here.
void AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType type, const std::string& state) {
    if (!isInitialized()) return;
    static const std::map<std::string, int> inGame = {{"Moving", 1}, {"Skill", 2}, {"Timeout", 3}, {"ClaimChest", 4}};
    static const std::map<std::string, int> mainMenu = {{"OpenChest", 5},    {"UnlockSkill", 6}, {"UpgradeSkill", 7},
                                                        {"Tank", 8},         {"UpgradeTank", 9}, {"Fight", 10},
                                                        {"UnlockDungeon", 11}, {"Quest", 12}};
    const auto& table = type == TutorialType::InGame ? inGame : mainMenu;
    // The line above falls back to mainMenu for every other type, so this check must come before
    // the lookup.
    if (type != TutorialType::InGame && type != TutorialType::MainMenu) return;
    auto it = table.find(state);
    if (it == table.end()) return;
    Send("tutorial_" + std::to_string(it->second) + "_" + state, "app_quit", "times");
}

}  // namespace Services::Analytics
