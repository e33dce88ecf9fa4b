/*
 * Drives a campaign battle from stage table to ending. Awake loads the stage and counts its
 * enemies, Start subscribes to kills and launches the timed spawn sequence, and each reported kill
 * moves the count towards victory. Totals and outcome are static, so they outlive the component
 * and must be cleared when a battle or raid begins. The outcome acts as a latch: every ending
 * checks that it is still undecided before changing it, and only a revive reopens a defeat.
 */
#include "game/battle/StageManager.h"

#include <set>

#include "engine/io/Log.h"
#include "engine/core/Printable.h"
#include "engine/io/Resources.h"
#include "engine/settings/Settings.h"
#include "game/battle/BattlePlayerData.h"
#include "game/battle/EventManager.h"
#include "game/battle/GameState.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/common/ResourcePathUtils.h"
#include "game/collection/LevelConfig.h"
#include "game/battle/TimeCounter.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/userdata/Counters.h"

namespace Manager {

using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsInit;

void StageManager::ClearAccounting() {
    _totalExp = 0;
    _levelExp = 0;
    _totalEnemy = 0;
    _currentEnemy = 0;
    _outcome = Outcome::None;
}

void StageManager::Awake() {
    // Must precede LoadStage, which adds to the enemy total instead of assigning it.
    ClearAccounting();
    // LoadStage returns early for a stage outside the table, so the ratios are zeroed here to
    // avoid keeping the last battle's values.
    _stageAttackRatio = 0;
    _stageHpRatio = 0;
    _inBattle = true;
    _camera = Engine::Camera::main();
    LoadStage();
    SpawnTank();
}

void StageManager::LoadStage() {
    _levelData = {};
    int stage = BattlePlayerData::GetStageHighestLevel();
    _stage = stage;
    auto table = Collection::LevelDesignCollection::Get();
    if (stage < 1 || stage > static_cast<int>(table.data.size())) {
        Engine::Log::Error(Engine::Log::Str("StageManager: stage ", stage, " is not in the stage table (",
                                            table.data.size(), " stages); nothing to play"));
        _levelStats = {};
        _levelExp = 0;
        return;
    }
    // Stages count from 1 and the table from 0: stage 1 reads entry 0, and a table of 20 accepts
    // stages 1 to 20.
    _levelStats = table.data[static_cast<size_t>(stage - 1)];
    _stageHpRatio = _levelStats.creepHpRatio;
    _stageAttackRatio = _levelStats.creepAtkRatio;
    _levelExp = _levelStats.exp;
    AnalyticsInit::AnalyticsCampaignResult(stage, AnalyticsEventParamName::total_start, "");

    if (_levelStats.timeDuration.size() < _levelStats.waveInfo.size())
        Engine::Log::Warning(Engine::Log::Str("StageManager: stage ", stage, " has ", _levelStats.waveInfo.size(),
                                              " waves but ", _levelStats.timeDuration.size(),
                                              " wave delays; the missing delays are 0 s"));

    // Keys already found to be missing, so each is logged once per load and not looked up again.
    std::set<std::string> missing;
    for (const auto& name : _levelStats.waveInfo) {
        WaveData wave = LoadLevelScript(name, stage);
        for (auto& turn : wave.turnData) {
            for (auto& key : turn.enemyKey) {
                if (key.empty()) continue;
                const std::string path = Utils::ResourcePathUtils::Enemy + key;
                if (missing.count(key) || !Engine::Resources::Exists(path) || !Engine::Resources::LoadTemplate(path)) {
                    if (missing.insert(key).second)
                        Engine::Log::Error("StageManager: enemy key \"" + Engine::Printable(key) +
                                           "\" in level script \"" + Engine::Printable(name) +
                                           "\" names no enemy template; the slot stays empty");
                    // The slot is blanked rather than erased: StartInit spaces a row by its full
                    // slot count, so the remaining enemies keep their places.
                    key.clear();  // an empty slot: not counted, never spawned
                    continue;
                }
                // Only slots that can spawn are counted; counting a missing one would put the
                // total out of reach of the kills.
                ++_totalEnemy;
            }
        }
        // Added even if all its slots are empty, because wave delays are matched by index.
        _levelData.waveData.push_back(std::move(wave));
    }
}

void StageManager::SpawnTank() { _tank = CreateTank(spawnTankPosition); }

uint64_t StageManager::CreateTank(const Engine::GameObject* spawnTankPosition) {
    int id = BattlePlayerData::GetCurrentTankId();
    std::string path = Utils::ResourcePathUtils::Tank + std::to_string(id);
    Engine::GameObject* prefab = Engine::Resources::LoadTemplate(path);
    if (!prefab) {
        Engine::Log::Error("No tank template at " + path + "; the battle runs without a tank");
        return 0;
    }
    Engine::Vec2 at = spawnTankPosition ? spawnTankPosition->transform().position() : Engine::Vec2{};
    return Engine::World::Get().Instantiate(*prefab, at)->Id();
}

// The tank is kept as an id and looked up on each call, so nothing holds a pointer to it between
// calls.
Engine::GameObject* StageManager::tank() const {
    return _tank && Engine::World::Exists() ? Engine::World::Get().FindById(_tank) : nullptr;
}

void StageManager::Start() {
    // The subscription is keyed by this component, which OnDestroy uses to remove it.
    if (auto* hub = EventManager::Instance()) hub->EnemyBeKilled.Subscribe(this, [](int exp) { AddExp(exp); });
    else Engine::Log::Error("StageManager: no battle event hub; kills are not counted");
    if (hideBossHpInfo) hideBossHpInfo();
    // Battle time is measured from here, so it includes the first wave's delay.
    if (auto* counter = TimeCounter::Instance()) counter->StartPlayingGame();
    StartSequence(StartSpawn());
}

void StageManager::OnDestroy() {
    if (auto* hub = EventManager::Instance()) hub->EnemyBeKilled.Unsubscribe(this);
    // The outcome is static and would otherwise carry over into the next scene.
    _outcome = Outcome::None;  // a later raid battle starts undecided
    _inBattle = false;
}

// Waits the wave's delay, announces the wave, then spawns each turn and waits that turn's time,
// the last one included. With delays of 2 s and 3 s and one 4 s turn per wave, the second wave
// appears at 2 + 4 + 3 = 9 s. Waves follow the clock and do not wait for earlier enemies to die.
Engine::Sequence StageManager::StartSpawn() {
    for (size_t i = 0; i < _levelData.waveData.size(); ++i) {
        float delay = i < _levelStats.timeDuration.size() ? _levelStats.timeDuration[i] : 0.0f;
        co_await Engine::Seconds(delay);
        if (auto* hub = EventManager::Instance()) hub->OnWaveSpawnFinished();
        // Copy: the wave list must not be touched while we wait, but be safe anyway.
        const WaveData wave = _levelData.waveData[i];
        for (const auto& turn : wave.turnData) {
            StartInit(turn);
            co_await Engine::Seconds(turn.timePerTurn);
        }
    }
}

void StageManager::StartInit(const TurnData& turnData) {
    if (!_camera) _camera = Engine::Camera::main();
    auto* pool = ObjectPoolManager::Instance();
    // Counts blank slots too. A turn of three keys with the middle one blank spawns slots 0 and 2
    // of a three-slot row, leaving a gap.
    int n = static_cast<int>(turnData.enemyKey.size());
    for (int j = 0; j < n; ++j) {
        const std::string& key = turnData.enemyKey[static_cast<size_t>(j)];
        if (key.empty()) continue;
        Engine::GameObject* prefab = Engine::Resources::LoadTemplate(Utils::ResourcePathUtils::Enemy + key);
        if (!prefab || !pool) {
            if (!pool) Engine::Log::Error("StageManager: no object pool in the scene; \"" + key + "\" not spawned");
            continue;
        }
        Engine::Vec2 viewport{SlotViewportX(j, n, _edgeStep), kSpawnViewportY};
        Engine::Vec2 world = _camera ? _camera->ViewportToWorldPoint(viewport) : viewport;
        pool->GetObjectFromPool(prefab, world);
    }
}

void StageManager::InitEnemy() { StartSequence(StartSpawn()); }

// Counts a kill in every state, even after the battle has ended, because ResumeAfterRevive relies
// on the count. With a total of 3, the first two kills return early and the third wins. A total of
// 0, as in a raid, never wins here.
void StageManager::AddExp(int exp) {
    _totalExp = UserData::AddClamped(_totalExp, exp, "Battle experience");
    _currentEnemy += 1;
    if (_currentEnemy < _totalEnemy || _totalEnemy <= 0) return;
    if (_outcome == Outcome::None) {
        Engine::Log::Info("Victory");
        Victory();
    } else if (_outcome == Outcome::Defeat) {
        // The last creep fell to a shell or poison tick after the tank was destroyed.
        Engine::Log::Info("StageManager: last kill after defeat; no victory unless the tank is revived");
    }
}

void StageManager::Victory() {
    if (_outcome != Outcome::None) return;
    // Set before anything is notified, so a handler that reports another ending finds the battle
    // already decided.
    _outcome = Outcome::Victory;
    GameState::StopGame();
    CheckCountEndGame();
    // The stage reward is added to this result only, leaving the running total as it was: 120 from
    // kills plus a stage reward of 50 reports 170.
    int exp = UserData::AddClamped(_totalExp, _levelExp, "Battle experience");
    Engine::RunReport::SetString("outcome", "victory");
    Engine::RunReport::Set("stage", std::to_string(_stage));
    Engine::RunReport::Set("experience", std::to_string(exp));
    if (auto* hub = EventManager::Instance()) hub->OnVictorGame(exp);
}

// The return value tells the caller whether this call ended the battle, so UIManager opens its
// defeat screen only on true. The experience passed on is from kills alone, without the stage
// reward.
bool StageManager::FinishGame() {
    if (_outcome != Outcome::None) {
        Engine::Log::Info(_outcome == Outcome::Victory ? "StageManager: defeat after victory ignored"
                                                       : "StageManager: battle already lost");
        return false;
    }
    _outcome = Outcome::Defeat;
    CheckCountEndGame();
    Engine::Log::Info("Defeat");
    if (_stage > 0) {  // a raid reports its own ending
        Engine::RunReport::SetString("outcome", "defeat");
        Engine::RunReport::Set("stage", std::to_string(_stage));
        Engine::RunReport::Set("experience", std::to_string(_totalExp));
    }
    if (auto* hub = EventManager::Instance()) hub->OnFinishGame(_totalExp);
    return true;
}

void StageManager::ResumeAfterRevive() {
    if (_outcome != Outcome::Defeat) return;
    // Must be reset before Victory is called, which does nothing unless the outcome is undecided.
    _outcome = Outcome::None;
    if (_stage > 0) Engine::RunReport::SetString("outcome", "none");
    // Catches a last kill made while defeated. If the tank falls at 9 of 10 and a lingering shell
    // makes it 10, AddExp only logs it, and the win is raised here on revive.
    if (_totalEnemy > 0 && _currentEnemy >= _totalEnemy) {
        Engine::Log::Info("Victory");
        Victory();
    }
}

void StageManager::BeginRaid() {
    ClearAccounting();
    // Stage 0 also keeps FinishGame and ResumeAfterRevive from writing to the run report.
    _stage = 0;
    _inBattle = false;
}

bool StageManager::RaidVictory() {
    if (_outcome != Outcome::None) return false;
    _outcome = Outcome::Victory;
    GameState::StopGame();
    CheckCountEndGame();
    return true;
}

// Call this before the kill that would complete the count. At 9 of 10, a boss splitting in two
// must raise the total to 12 first, or its own death already wins the stage.
void StageManager::AddEnemies(int count) {
    if (_inBattle && count > 0) _totalEnemy += count;
}

void StageManager::CheckCountEndGame() {
    // The setter is no longer called once the stored count reads above 2.
    if (BattlePlayerData::GetCountEndGameTimes() <= 2) BattlePlayerData::SetCountEndGameTimes();
}

}  // namespace Manager
