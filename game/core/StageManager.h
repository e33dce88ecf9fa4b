#pragma once
#include <functional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "game/collection/LevelConfig.h"
#include "game/core/LevelData.h"

namespace Manager {

/// Runs one campaign battle: loads the stage and its level scripts, places
/// the tank, spawns the waves and counts kills up to victory.
class StageManager : public Engine::ComponentT<StageManager> {
public:
    static constexpr float kSpawnViewportY = 0.9f;

    /// Where the player's tank is placed (set in the scene).
    Engine::GameObject* spawnTankPosition = nullptr;

    /// Hides the boss health bar when the battle starts (the HUD installs it).
    static inline std::function<void()> hideBossHpInfo;

    void LoadStage();
    void SpawnTank();
    Engine::Sequence StartSpawn();
    void StartInit(const TurnData& turnData);
    /// Runs the spawn sequence again (for a scene control).
    void InitEnemy();

    // Kill accounting and outcome.
    static void AddExp(int exp);
    static void Victory();
    static void FinishGame();
    static void CheckCountEndGame();
    static float GetStageHpRatio() { return _stageHpRatio; }
    static float GetStageAtkRatio() { return _stageAttackRatio; }

    // Running battle numbers (read by the HUD, results screens and tests).
    static int TotalExp() { return _totalExp; }
    static int LevelExp() { return _levelExp; }
    static int TotalEnemy() { return _totalEnemy; }
    static int CurrentEnemy() { return _currentEnemy; }
    /// Stage being played (1-based), 0 before any.
    static int CurrentStage() { return _stage; }
    static bool IsVictoryRaised() { return _victoryRaised; }

    const LevelData& levelData() const { return _levelData; }
    const Collection::LevelConfig& levelStats() const { return _levelStats; }
    /// The spawned tank, or nullptr.
    Engine::GameObject* tank() const;

    /// Wakes after the scene's other objects, so the tank finds them ready.
    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline int _totalExp = 0;
    static inline int _levelExp = 0;
    static inline float _stageAttackRatio = 0;
    static inline float _stageHpRatio = 0;
    static inline int _totalEnemy = 0;
    static inline int _currentEnemy = 0;
    static inline int _stage = 0;
    static inline bool _victoryRaised = false;

    Engine::Camera* _camera = nullptr;
    float _edgeStep = 0.2f;
    LevelData _levelData;
    Collection::LevelConfig _levelStats;
    uint64_t _tank = 0;
};

}  // namespace Manager
