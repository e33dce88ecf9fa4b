/*
 * Times battles and reports the current tutorial step when the application is paused, sending both
 * to analytics. One instance holds the slot and outlives scene changes, so StageManager restarts
 * the clock at each battle instead of relying on creation time. EndPlayingGame only reads the
 * clock, and the pause handler keeps its own call count, separate from the timing.
 */
#include "game/battle/TimeCounter.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/services/analytics/AnalyticsInit.h"

namespace Manager {
namespace {
Engine::InstanceSlot<TimeCounter>& TimeCounterSlot() {
    static Engine::InstanceSlot<TimeCounter> slot;
    return slot;
}
}  // namespace

using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsInit;
using Services::Analytics::TutorialType;

TimeCounter* TimeCounter::Instance() { return TimeCounterSlot().Get(); }

std::string TimeCounter::InGameStepName(UserData::TutorialInGameType t) {
    using T = UserData::TutorialInGameType;
    switch (t) {
        case T::None: return "None";
        case T::Moving: return "Moving";
        case T::Skill: return "Skill";
        case T::Timeout: return "Timeout";
        case T::ClaimChest: return "ClaimChest";
        case T::FirstPlay: return "FirstPlay";
    }
    // Reached only by a value outside the enumerators. It is treated as no step, so
    // OnApplicationPause reports nothing for it.
    return "None";
}

std::string TimeCounter::MainMenuStepName(UserData::TutorialMainMenuType t) {
    using T = UserData::TutorialMainMenuType;
    switch (t) {
        case T::None: return "None";
        case T::OpenChest: return "OpenChest";
        case T::UnlockSkill: return "UnlockSkill";
        case T::UnlockDungeon: return "UnlockDungeon";
        case T::Quest: return "Quest";
        case T::FirstPlay: return "FirstPlay";
        case T::Tank: return "Tank";
        case T::Fight: return "Fight";
        case T::UnlockTank: return "UnlockTank";
        case T::UpgradeSkill: return "UpgradeSkill";
        case T::UpgradeTank: return "UpgradeTank";
    }
    return "None";
}

void TimeCounter::Awake() {
    // Each scene may bring its own copy; the first one keeps the slot and its running clock.
    if (TimeCounterSlot() && TimeCounterSlot().Get() != this) {
        Engine::World::Get().Destroy(gameObject());
        return;
    }
    TimeCounterSlot().Set(this);
    // Gives EndPlayingGame a valid start even if StartPlayingGame was never called.
    gameStartTime = Engine::DateTime::UtcNow();
    // Only a root object is marked to persist; one with a parent shares its parent's lifetime.
    if (!gameObject()->parent()) Engine::World::Get().DontDestroyOnLoad(gameObject());
}

void TimeCounter::OnDestroy() { TimeCounterSlot().Clear(this); }

void TimeCounter::StartPlayingGame() { gameStartTime = Engine::DateTime::UtcNow(); }

// Ties go to the even number under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int TimeCounter::RoundSeconds(double seconds) { return static_cast<int>(std::nearbyint(seconds)); }

void TimeCounter::EndPlayingGame(bool isWin, int level, GameType gameType) {
    // Ticks are subtracted as integers and converted afterwards, so no precision is lost on the
    // large absolute values. A battle of 90.5 s is sent as "90".
    double elapsed = static_cast<double>(Engine::DateTime::UtcNow().Ticks() - gameStartTime.Ticks()) /
                     static_cast<double>(Engine::DateTime::kTicksPerSecond);
    std::string seconds = std::to_string(RoundSeconds(elapsed));
    auto name = isWin ? AnalyticsEventParamName::success_duration : AnalyticsEventParamName::fail_duration;
    // Every type other than Campaign is reported as a dungeon result.
    if (gameType == GameType::Campaign) AnalyticsInit::AnalyticsCampaignResult(level, name, seconds);
    else AnalyticsInit::AnalyticsDungeonResult(level, name, seconds);
}

void TimeCounter::OnApplicationPause(bool) {
    appPauseCount += 1;
    // The first call is only counted; the step is looked up from the second call on.
    if (appPauseCount < 2) return;
    const std::string& scene = Engine::World::Get().ActiveSceneName();
    if (scene == "InGame") {
        // An installed override replaces the tutorial document entirely, so the document is not
        // read.
        std::string step = inGameTutorialStep ? inGameTutorialStep()
                                              : InGameStepName(UserData::TutorialDataBase::GetTutorialInGame());
        if (step == "None") return;
        AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType::InGame, step);
    } else if (scene == "MainScene") {
        std::string step = mainMenuTutorialStep
                               ? mainMenuTutorialStep()
                               : MainMenuStepName(UserData::TutorialDataBase::GetTutorialMainMenu());
        if (step == "None") return;
        AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType::MainMenu, step);
    }
    // Reached after a report and in scenes with no tutorial to report; the next call then starts
    // counting afresh.
    appPauseCount = 0;
}

}  // namespace Manager
