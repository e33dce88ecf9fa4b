/*
 * Runs a raid from placing the tank to paying the victory. Awake creates the tank; Start
 * subscribes to the tank's death and the boss's fall, then brings the boss from the pool. The fall
 * of the boss leads to the Win sequence, unless the tank is down at that moment; then Update waits
 * for a revival and tries again. Each change of state is published to the run report. ChooseRaid
 * has to store the selected raid before Start reads it.
 */
#include "game/gameplay/dungeon/DungeonManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Camera.h"
#include "engine/io/Log.h"
#include "engine/time/DateTime.h"
#include "engine/core/Printable.h"
#include "engine/io/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/collection/DungeonConfig.h"
#include "game/common/ResourcePathUtils.h"
#include "game/battle/EventManager.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/battle/StageManager.h"
#include "game/battle/TimeCounter.h"
#include "game/vfx/VFXInit.h"
#include "game/gameplay/dungeon/DungeonWinReward.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/ui/battle/BossHpInfo.h"
#include "game/ui/battle/PauseMenu.h"
#include "game/ui/battle/PopupAnims.h"
#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Gameplay::PlayDungeon {

using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsInit;

namespace {
// Where the boss comes in: the middle of the spawn row of the campaign.
constexpr Engine::Vec2 kBossViewport{0.5f, Manager::StageManager::kSpawnViewportY};

const Engine::WholeSetting RaidId{{.key = "raid.id",
                                   .fallback = 0,
                                   .min = 0,
                                   .max = 1000000,
                                   .help = "raid the Dungeon scene fights (0: the one chosen at the menu, else the first open)"}};

/// The boss is down: sounds and skeletons that nothing holds or plays any more are let go.
void ReleaseUnusedAssets() {
    const int clips = Engine::AudioClip::ReleaseUnused();
    const int skeletons = Engine::SkeletonData::ReleaseUnused();
    Engine::Log::Info(Engine::Log::Str("raid won: released ", clips, " sounds and ", skeletons, " skeletons"));
}

}  // namespace

// A positive setting wins over the stored choice, and the table is searched only when both give 0.
// With an empty table the id stays 0.
int DungeonManager::ChooseRaid() {
    using UserData::DungeonDataBase;
    const auto& table = Collection::DungeonCollection::Get();
    int id = RaidId.Get() > 0 ? static_cast<int>(RaidId.Get()) : DungeonDataBase::GetIdRaid();
    if (id == 0 && !table.data.empty()) {
        const int hour = Engine::DateTime::Now().Hour();
        // The opening hour counts and the closing hour does not: a raid from 8 to 12 is open from
        // 8:00 to 11:59. A raid whose endTime is smaller than its openTime never matches this
        // test. If none is open, the first row is used.
        auto open = std::find_if(table.data.begin(), table.data.end(),
                                 [&](const auto& raid) { return raid.openTime <= hour && hour < raid.endTime; });
        id = (open != table.data.end() ? *open : table.data.front()).id;
    }
    // Writes only a changed id; Start and the reward popup both read the raid back from there.
    if (id != DungeonDataBase::GetIdRaid()) DungeonDataBase::SetIdDungeonRaid(id);
    return id;
}

void DungeonManager::Awake() {
    Manager::StageManager::BeginRaid();
    SpawnTank();
}

void DungeonManager::SpawnTank() { _tank = Manager::StageManager::CreateTank(spawnTankPosition); }

void DungeonManager::Start() {
    using Gameplay::PlayCore::PlayerController;
    // Both subscriptions are keyed by this object, which is how OnDestroy removes them.
    PlayerController::PlayerIsDead().Subscribe(this, [this] { OnPlayerDead(); });
    if (auto* hub = Manager::EventManager::Instance()) hub->DungeonWin.Subscribe(this, [this](int exp) { OnBossDown(exp); });
    else Engine::Log::Error("DungeonManager: no battle event hub; the boss's death wins nothing");

    dungeon = UserData::DungeonDataBase::GetIdRaid();
    SpawnBoss();
    if (auto* counter = Manager::TimeCounter::Instance()) counter->StartPlayingGame();
    AnalyticsInit::AnalyticsDungeonResult(dungeon, AnalyticsEventParamName::total_start, "");
}

// Publishes twice: first with a null boss, so that the report holds the raid even if the lookup
// fails, then with the boss id once it is known. Every failure returns without a boss and leaves
// the scene running.
void DungeonManager::SpawnBoss() {
    Publish();
    const auto raid = Collection::DungeonCollection::Get().GetDungeonById(dungeon);
    if (!raid) {
        Engine::Log::Error(Engine::Log::Str("DungeonManager: raid ", dungeon,
                                            " is not in the raid table; no boss comes (pause for the main menu)"));
        return;
    }
    _bossId = raid->bossID;
    Publish();
    // The bar names the boss as the raid menu does.
    if (auto* bar = ::Ui::Battle::BossHpInfo::Instance()) bar->SetName(raid->dungeonName);
    const std::string path = Utils::ResourcePathUtils::Enemy + raid->bossID;
    // The path is checked before loading, so a missing asset and a failed load both end in the
    // single error below.
    Engine::GameObject* prefab = Engine::Resources::Exists(path) ? Engine::Resources::LoadTemplate(path) : nullptr;
    auto* pool = Manager::ObjectPoolManager::Instance();
    if (!prefab || !pool) {
        Engine::Log::Error("DungeonManager: raid " + std::to_string(dungeon) + " names boss \"" +
                           Engine::Printable(raid->bossID) + "\", which has no template; no boss comes");
        return;
    }
    auto* cam = Engine::Camera::main();
    // Without a main camera the boss appears at a fixed point, (0, 6).
    const Engine::Vec2 at = cam ? cam->ViewportToWorldPoint(kBossViewport) : Engine::Vec2{0, 6};
    Engine::GameObject* boss = pool->GetObjectFromPool(prefab, at);
    if (!boss) return;
    boss->name = raid->bossID;
    // The raid's ratios are applied to this instance taken from the pool, not to the template.
    if (auto* b = boss->GetComponent<Gameplay::PlayCore::BossBase>()) b->Strengthen(raid->bossHpRatio, raid->bossAtkRatio);
    // The id is kept instead of a pointer, so boss() looks the object up each time and does not
    // hold on to one that is gone.
    _boss = boss->Id();
}

Engine::GameObject* DungeonManager::boss() const {
    return _boss && Engine::World::Exists() ? Engine::World::Get().FindById(_boss) : nullptr;
}

Engine::GameObject* DungeonManager::tank() const {
    return _tank && Engine::World::Exists() ? Engine::World::Get().FindById(_tank) : nullptr;
}

void DungeonManager::OnPlayerDead() {
    // The defeat screen opens from the hub's defeat event; a tank lost after the
    // boss fell changes nothing.
    if (Manager::StageManager::CurrentOutcome() != Manager::StageManager::Outcome::Defeat) return;
    Engine::Log::Info("raid lost");
    _outcome = "defeat";
    Publish();
    if (auto* source = GetComponent<Engine::AudioSource>()) source->PlayOneShot(loseSound);
}

// Called by the hub's event and again from Update. While RaidVictory refuses, only the first
// experience is kept: a fall worth 50 followed by one worth 80 leaves 50 pending.
void DungeonManager::OnBossDown(int exp) {
    if (_won) return;
    if (!Manager::StageManager::RaidVictory()) {
        // The tank is down: the raid is won only if it is revived.
        if (!_bossDownWhileLost) _pendingExp = exp;
        _bossDownWhileLost = true;
        return;
    }
    // Set before the sequence starts, so another event during its delay cannot pay the raid twice.
    _won = true;
    StartSequence(Win(exp));
}

// Goes on only while the raid is not won and the stage has no outcome. A local outcome other than
// "none" is then left over from a defeat that a revival has undone, so it is reset and reported.
void DungeonManager::Update() {
    if (_won || Manager::StageManager::CurrentOutcome() != Manager::StageManager::Outcome::None) return;
    // The tank was revived.
    if (_outcome != "none") {
        _outcome = "none";
        Publish();
    }
    // Repeats each frame until RaidVictory accepts; _won then stops it at the top of Update.
    if (_bossDownWhileLost) OnBossDown(_pendingExp);
}

// An unknown boss is written as null. Experience is left out while _exp is -1, so a victory worth
// 0 still shows up as 0.
void DungeonManager::Publish() const {
    nlohmann::json report = {{"id", dungeon}, {"boss", _bossId.empty() ? nlohmann::json() : nlohmann::json(_bossId)},
                             {"outcome", _outcome}};
    if (_exp >= 0) report["experience"] = _exp;
    Engine::RunReport::Set("raid", report.dump());
}

// Stops the clock, reports the victory and plays the effects first, then waits kWinDelay before
// the popup opens and the experience is added. References to the popup parts may be empty; the
// experience is added regardless.
Engine::Sequence DungeonManager::Win(int exp) {
    if (auto* counter = Manager::TimeCounter::Instance()) counter->EndPlayingGame(true, dungeon, gameType);
    Engine::Log::Info("raid won");
    _outcome = "victory";
    _exp = exp;
    Publish();
    if (pauseMenu) pauseMenu->SetActivePause(false);
    if (auto* vfx = VFX::VFXInit::Instance()) vfx->PlayWinVFX();
    ReleaseUnusedAssets();
    // Real seconds are used so that a slowed or stopped game clock does not hold back the popup.
    co_await Engine::RealSeconds(kWinDelay);
    if (gameWinPopupAnim) gameWinPopupAnim->SetEnabled(true);
    if (winGame) {
        // The text is set before the popup opens, replacing the "+ 0 EXP" it was built with.
        winGame->SetExp(exp);
        winGame->Active();
    }
    UserData::UserDataBase::AddCurrentExperienceExp(exp);
    AnalyticsInit::AnalyticsDungeonResult(dungeon, AnalyticsEventParamName::total_success, "times");
}

void DungeonManager::ActionLoadHome() { Engine::World::Get().LoadScene("MainScene"); }

void DungeonManager::OnDestroy() {
    // The event is reached through a static function and not through this object, so without this
    // a later death would call into a destroyed manager.
    Gameplay::PlayCore::PlayerController::PlayerIsDead().Unsubscribe(this);
    if (auto* hub = Manager::EventManager::Instance()) hub->DungeonWin.Unsubscribe(this);
}

}  // namespace Gameplay::PlayDungeon
