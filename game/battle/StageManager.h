#pragma once
#include <functional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "game/collection/LevelConfig.h"
#include "game/battle/LevelData.h"

namespace Manager {

/// Runs one campaign battle: loads the stage and its level scripts, places
/// the tank, spawns the waves and counts kills up to victory.
class StageManager : public Engine::ComponentT<StageManager> {
public:
    static constexpr float kSpawnViewportY = 0.9f;
    /// Horizontal margin of the spawn row in viewport units.
    static constexpr float kEdgeStep = 0.2f;

    /// Where the player's tank is placed (set in the scene).
    Engine::GameObject* spawnTankPosition = nullptr;

    /// Hides the boss health bar when the battle starts (the HUD installs it).
    static inline std::function<void()> hideBossHpInfo;

    void LoadStage();
    void SpawnTank();
    /// Creates the player's chosen tank from its template at the marker (the
    /// origin without one); the new object's id, 0 when there is no template.
    static uint64_t CreateTank(const Engine::GameObject* spawnTankPosition);
    Engine::Sequence StartSpawn();
    void StartInit(const TurnData& turnData);
    /// Runs the spawn sequence again (for a scene control).
    void InitEnemy();

    /// How the battle stands: an ending, once raised, holds until a revive.
    enum class Outcome { None, Victory, Defeat };

    // Kill accounting and outcome. Victory and defeat exclude each other:
    // whichever comes first stands, and the other raises, plays and credits nothing.
    static void AddExp(int exp);
    static void Victory();
    /// Raises the defeat; false (and nothing happens) when the battle has already ended.
    static bool FinishGame();
    /// A revived tank fights on: the defeat is withdrawn, and a kill count
    /// that reached the total meanwhile wins the battle now.
    static void ResumeAfterRevive();
    /// A raid starts: the accounting of the last campaign battle is cleared
    /// (no kill count, no stage, undecided), so a raid's kills win nothing here.
    static void BeginRaid();
    /// The raid's boss fell: the victory stands unless the battle has already
    /// ended; false (and nothing changes) then.
    static bool RaidVictory();
    /// Enemies that join the battle outside the scripts (a boss's split copies):
    /// they are killed too before the stage is won. Ignored outside a campaign battle.
    static void AddEnemies(int count);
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
    static bool IsVictoryRaised() { return _outcome == Outcome::Victory; }
    static Outcome CurrentOutcome() { return _outcome; }
    static bool HasEnded() { return _outcome != Outcome::None; }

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
    /// No kills, no experience, undecided.
    static void ClearAccounting();
    static inline int _totalExp = 0;
    static inline int _levelExp = 0;
    static inline float _stageAttackRatio = 0;
    static inline float _stageHpRatio = 0;
    static inline int _totalEnemy = 0;
    static inline int _currentEnemy = 0;
    static inline int _stage = 0;
    static inline Outcome _outcome = Outcome::None;
    static inline bool _inBattle = false;  // a StageManager of the running scene exists

    Engine::Camera* _camera = nullptr;
    float _edgeStep = kEdgeStep;
    LevelData _levelData;
    Collection::LevelConfig _levelStats;
    uint64_t _tank = 0;
};

}  // namespace Manager
