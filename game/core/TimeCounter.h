#pragma once
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "game/core/GameType.h"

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

    /// Current tutorial step names ("None" when no step runs). The tutorial
    /// area installs them; without them nothing is reported.
    static inline std::function<std::string()> inGameTutorialStep;
    static inline std::function<std::string()> mainMenuTutorialStep;

    int ExecutionOrder() const override { return -950; }
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Manager
