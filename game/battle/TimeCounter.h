#pragma once
#include <functional>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/core/GameObject.h"
#include "game/common/Types.h"
#include "game/userdata/SmallDocuments.h"

namespace Manager {

/// Process-wide: measures how long each battle lasted (analytics) and reports
/// the tutorial step when the application is sent to the background. Later
/// copies remove themselves.
class TimeCounter : public Engine::ComponentT<TimeCounter> {
public:
    static TimeCounter* Instance();

    Engine::DateTime gameStartTime;
    int appPauseCount = 0;

    void StartPlayingGame();
    void EndPlayingGame(bool isWin, int level, GameType gameType);
    /// Whole seconds since StartPlayingGame, rounded half to even.
    static int RoundSeconds(double seconds);

    /// Overrides of the current tutorial step names ("None" when no step
    /// runs); by default they come from the tutorial document.
    static inline std::function<std::string()> inGameTutorialStep;
    static inline std::function<std::string()> mainMenuTutorialStep;

    static std::string InGameStepName(UserData::TutorialInGameType t);
    static std::string MainMenuStepName(UserData::TutorialMainMenuType t);

    int ExecutionOrder() const override { return -950; }
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Manager
