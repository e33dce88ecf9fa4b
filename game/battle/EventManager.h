#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Manager {

/// The battle event hub of the running scene. It registers itself before the
/// scene's other objects wake (ExecutionOrder), so listeners may subscribe in
/// their Awake. Listeners live as long as the hub.
class EventManager : public Engine::ComponentT<EventManager> {
public:
    /// The hub of the running scene, or nullptr (a hub of an unloaded scene is absent).
    static EventManager* Instance();

    Engine::Event<int> EnemyBeKilled;   // exp of the killed creep or boss
    Engine::Event<> WaveSpawnFinished;  // a wave starts
    Engine::Event<int> FinishGame;      // battle lost: kills' exp
    Engine::Event<int> VictoryGame;     // campaign won: kills' exp + stage bonus
    Engine::Event<int> DungeonWin;      // raid boss killed: its exp

    void OnEnemyBeKilled(int exp) { EnemyBeKilled.Invoke(exp); }
    void OnWaveSpawnFinished() { WaveSpawnFinished.Invoke(); }
    void OnFinishGame(int exp) { FinishGame.Invoke(exp); }
    /// Writes "victory" to the log, then raises VictoryGame.
    void OnVictorGame(int exp);
    void OnDungeonWin(int exp) { DungeonWin.Invoke(exp); }

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Manager
