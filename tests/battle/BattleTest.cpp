#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/core/Camera.h"
#include "game/battle/EventManager.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/battle/StageManager.h"
#include "game/battle/TimeCounter.h"
#include "game/battle/UIManager.h"
#include "game/vfx/VfxController.h"

using namespace BattleTest;
using Manager::EventManager;
using Manager::StageManager;

namespace {
struct WaveRecord {
    float time;
    size_t liveAtEvent;
};
}  // namespace

class StageRun : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ManualDummies();
    }
    /// Loads the scene and records every wave event with the dummies alive at that moment.
    void Start() {
        LoadInGame();
        auto* hub = EventManager::Instance();
        ASSERT_NE(hub, nullptr);
        hub->WaveSpawnFinished.Subscribe([this] { waves.push_back({Engine::Time::time(), LiveDummies(*world).size()}); });
        hub->VictoryGame.Subscribe([this](int exp) { victories.push_back(exp); });
        hub->FinishGame.Subscribe([this](int exp) { defeats.push_back(exp); });
    }
    void KillAll() {
        for (auto* d : LiveDummies(*world)) d->Kill();
    }
    std::vector<WaveRecord> waves;
    std::vector<int> victories, defeats;
};

TEST_F(StageRun, LoadsStageNumbersAndCountsScriptedEnemies) {
    Start();
    EXPECT_EQ(StageManager::CurrentStage(), 1);
    EXPECT_FLOAT_EQ(StageManager::GetStageHpRatio(), 1.5f);
    EXPECT_FLOAT_EQ(StageManager::GetStageAtkRatio(), 1.25f);
    EXPECT_EQ(StageManager::TotalEnemy(), 8);
    EXPECT_EQ(StageManager::LevelExp(), 50);
    auto* stage = world->FindObjectOfType<StageManager>();
    ASSERT_EQ(stage->levelData().waveData.size(), 2u);
    // The trailing line feed of the first script is one more, empty turn.
    EXPECT_EQ(stage->levelData().waveData[0].turnData.size(), 3u);
    // The campaign start is reported as the stage loads.
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"name":"campaign_total","parameter":"total_start","value":"campaign_level_1"})");
}

TEST_F(StageRun, WavesFollowTheTimetableAndSlotsSpreadAcrossTheTop) {
    Start();
    Run(0.96);
    EXPECT_TRUE(waves.empty());
    Run(0.1);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].liveAtEvent, 0u);  // the event comes before the wave's first spawn
    auto live = LiveDummies(*world);
    ASSERT_EQ(live.size(), 2u);
    auto* cam = Engine::Camera::main();
    Engine::Vec2 a = cam->WorldToViewportPoint(live[0]->transform().position());
    Engine::Vec2 b = cam->WorldToViewportPoint(live[1]->transform().position());
    EXPECT_NEAR(std::min(a.x, b.x), 0.2f, 1e-4f);
    EXPECT_NEAR(std::max(a.x, b.x), 0.8f, 1e-4f);  // the empty middle slot stays empty
    EXPECT_NEAR(a.y, 0.9f, 1e-4f);
    EXPECT_EQ(live[0]->gameObject()->name, "Dummy");

    // Second turn 3 s later: one slot, in the centre.
    Run(2.9);
    EXPECT_EQ(LiveDummies(*world).size(), 2u);
    Run(0.1);
    live = LiveDummies(*world);
    ASSERT_EQ(live.size(), 3u);
    // Second wave: 1 s pause, an empty turn, 2 s delay -> t = 7.
    Run(2.8);
    EXPECT_EQ(waves.size(), 1u);
    Run(0.2);
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_NEAR(waves[1].time, 7.0f, 0.03f);
    EXPECT_EQ(waves[1].liveAtEvent, 3u);
    EXPECT_EQ(LiveDummies(*world).size(), 8u);
}

TEST_F(StageRun, VictoryOnceWithKillsPlusBonus) {
    Start();
    Engine::LogCapture log;
    Run(7.1);
    KillAll();
    ASSERT_EQ(victories.size(), 1u);
    EXPECT_EQ(victories[0], 8 * 15 + 50);
    EXPECT_TRUE(log.Contains("Victory"));
    EXPECT_TRUE(log.Contains("victory"));
    EXPECT_FALSE(Manager::GameState::IsRunning);
    EXPECT_EQ(UserData::UserDataBase::GetCountEndGameTimes(), 1);
    // A late kill report (a lingering effect) counts but raises nothing more.
    EventManager::Instance()->OnEnemyBeKilled(5);
    EXPECT_EQ(victories.size(), 1u);
    EXPECT_EQ(StageManager::TotalExp(), 8 * 15 + 5);
    // Nor does a defeat raised after the victory (the time limit running out behind the results).
    StageManager::FinishGame();
    EXPECT_TRUE(defeats.empty());
}

TEST_F(StageRun, DefeatReportsKillsOnlyAndCounterStopsAtThree) {
    Start();
    Run(7.1);
    auto live = LiveDummies(*world);
    for (size_t i = 0; i + 1 < live.size(); ++i) live[i]->Kill();
    EXPECT_TRUE(victories.empty());
    EXPECT_TRUE(StageManager::FinishGame());
    ASSERT_EQ(defeats.size(), 1u);
    EXPECT_EQ(defeats[0], 7 * 15);
    EXPECT_FALSE(StageManager::FinishGame());  // already lost: raised once
    EXPECT_EQ(defeats.size(), 1u);
    // Each revive and new defeat is one more finished battle; the counter stops at three.
    for (int i = 0; i < 4; ++i) {
        StageManager::ResumeAfterRevive();
        EXPECT_TRUE(StageManager::FinishGame());
    }
    EXPECT_EQ(defeats.size(), 5u);
    EXPECT_EQ(UserData::UserDataBase::GetCountEndGameTimes(), 3);
    // The last kill while the tank is down wins nothing ...
    live.back()->Kill();
    EXPECT_TRUE(victories.empty());
    EXPECT_EQ(StageManager::CurrentOutcome(), StageManager::Outcome::Defeat);
    // ... until a revive: then the count stands at the total and the battle is won.
    StageManager::ResumeAfterRevive();
    ASSERT_EQ(victories.size(), 1u);
    EXPECT_EQ(victories[0], 8 * 15 + 50);
}

TEST_F(StageRun, TimeScaleZeroFreezesSpawnsAndClock) {
    Engine::Settings::Set("battle.timeLimit", "125");
    Start();
    auto* ui = world->FindObjectOfType<Manager::UIManager>();
    std::vector<std::string> labels;
    ui->textTime = [&](const std::string& t) { labels.push_back(t); };
    Run(0.5);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(ui->timeText().substr(0, 3), "02:");
    float left = ui->currentTime();
    Engine::Time::SetTimeScale(0);
    Run(5);
    EXPECT_TRUE(waves.empty());
    EXPECT_FLOAT_EQ(ui->currentTime(), left);
    Engine::Time::SetTimeScale(1);
    Run(0.6);
    EXPECT_EQ(waves.size(), 1u);
    EXPECT_LT(ui->currentTime(), left);
}

TEST_F(StageRun, CountdownLabelStartsAtTheLimit) {
    Engine::Settings::Set("battle.timeLimit", "125");
    Start();
    std::vector<std::string> labels;
    world->FindObjectOfType<Manager::UIManager>()->textTime = [&](const std::string& t) { labels.push_back(t); };
    world->Step(0.02);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0], "02:05");
    EXPECT_EQ(Manager::UIManager::FormatTime(59.99f), "00:59");
    EXPECT_EQ(Manager::UIManager::FormatTime(3600), "60:00");
}

TEST_F(StageRun, ZeroLimitEndsTheBattleOnTheFirstPass) {
    Engine::Settings::Set("battle.timeLimit", "0");
    Start();
    world->Step(0.02);
    ASSERT_EQ(defeats.size(), 1u);
    EXPECT_EQ(defeats[0], 0);
}

TEST_F(StageRun, TimeLimitDefeatSequence) {
    Engine::Settings::Set("battle.timeLimit", "2");
    Start();
    auto* ui = world->FindObjectOfType<Manager::UIManager>();
    std::vector<bool> screens;
    std::vector<std::string> sounds;
    ui->gameLose = [&](bool timeOver) { screens.push_back(timeOver); };
    ui->source = [&](const std::string& clip) { sounds.push_back(clip); };

    // An enemy bullet in flight.
    auto bulletTemplate = Engine::GameObject::CreateTemplate("EnemyNormalBullet");
    bulletTemplate->tag = "EnemyBullet";
    auto* pool = Manager::ObjectPoolManager::Instance();
    Engine::GameObject* bullet = pool->GetObjectFromPool(bulletTemplate.get());
    ASSERT_TRUE(bullet->activeSelf());

    Run(1.9);
    EXPECT_TRUE(defeats.empty());
    Run(0.15);
    ASSERT_EQ(defeats.size(), 1u);
    EXPECT_EQ(sounds, std::vector<std::string>{ui->loseSound});
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(pool->QueueSize("EnemyNormalBullet"), 1u);
    EXPECT_EQ(screens, std::vector<bool>{true});  // without the revive offer
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
    Run(0.22);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
    // The countdown ended itself: resuming raises no second defeat.
    Engine::Time::SetTimeScale(1);
    Run(1);
    EXPECT_EQ(defeats.size(), 1u);
}

TEST_F(StageRun, MissingScriptAndUnknownKeyAreReportedAndNotCounted) {
    UserData::UserDataBase::SetHighestLevel(2);
    Engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("FixtureMissing"));
    EXPECT_TRUE(log.Contains("\"Nobody\""));
    EXPECT_TRUE(log.Contains("wave delays"));
    EXPECT_EQ(StageManager::TotalEnemy(), 3 + 1);
    EXPECT_FLOAT_EQ(StageManager::GetStageHpRatio(), 2);
    // Every wave still starts (the missing delays are 0 s) and the stage stays winnable.
    Run(5.1);
    EXPECT_EQ(waves.size(), 3u);
    KillAll();
    EXPECT_EQ(LiveDummies(*world).size(), 0u);
    ASSERT_EQ(victories.size(), 1u);
    EXPECT_EQ(victories[0], 4 * 15 + 10);
}

TEST_F(StageRun, ScriptPastALimitSpawnsNothingAndAuthoredTextIsEscapedInTheLog) {
    std::string wide;
    for (int i = 0; i < 1000; ++i) wide += "Dummy,";
    Overlay("Levels/FixtureWave2.txt", wide + "5");
    Overlay("Levels/FixtureWave1.txt", "Dummy,\x1b[2J\rForged\x7f,Dummy,1");
    Engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("\"FixtureWave2\" of stage 1 is past a limit: line 1 has 1000 slots, at most 10"))
        << log.Text();
    EXPECT_TRUE(log.Contains("enemy key \"\\x1b[2J\\x0dForged\\x7f\" in level script")) << log.Text();
    EXPECT_EQ(log.Text().find_first_of("\x1b\r\x7f"), std::string::npos);
    // Only the two dummies of the first script count; the stage stays winnable.
    EXPECT_EQ(StageManager::TotalEnemy(), 2);
    Run(1.1);
    KillAll();
    ASSERT_EQ(victories.size(), 1u);
}

TEST_F(StageRun, PooledEnemiesAreReusedOnLaterTurns) {
    Start();
    Run(1.1);
    auto first = LiveDummies(*world);
    ASSERT_EQ(first.size(), 2u);
    Engine::GameObject* reused = first[0]->gameObject();
    first[0]->Kill();
    Run(3);
    auto live = LiveDummies(*world);
    ASSERT_EQ(live.size(), 2u);
    bool found = false;
    for (auto* d : live) found |= d->gameObject() == reused;
    EXPECT_TRUE(found);
    EXPECT_EQ(reused->parent(), Manager::ObjectPoolManager::Instance()->PoolHolder());
}

// ---- services and scene order ----

namespace {
struct Seen {
    bool hub = false, pool = false, vfx = false;
};
Seen g_seen;
class EarlyUser : public Engine::ComponentT<EarlyUser> {
public:
    void Awake() override {
        g_seen.hub = EventManager::Instance() != nullptr;
        g_seen.pool = Manager::ObjectPoolManager::Instance() != nullptr;
        g_seen.vfx = VFX::VfxController::Instance() != nullptr;
        if (auto* hub = EventManager::Instance()) hub->WaveSpawnFinished.Subscribe([] {});
    }
};
}  // namespace

TEST_F(BattleFixture, ServicesAreReadyWhateverTheCreationOrder) {
    world->RegisterScene("Reversed", [this] {
        world->CreateObject("User")->AddComponent<EarlyUser>();
        world->CreateObject("Vfx")->AddComponent<VFX::VfxController>();
        world->CreateObject("Pool")->AddComponent<Manager::ObjectPoolManager>();
        world->CreateObject("Hub")->AddComponent<EventManager>();
    });
    g_seen = {};
    world->LoadScene("Reversed");
    EXPECT_TRUE(g_seen.hub && g_seen.pool && g_seen.vfx);

    // A part of another area added to "InGame" sees them too.
    g_seen = {};
    Game::Scenes::AddInGamePart("early-user", [](Game::Scenes::InGameScene& s) {
        s.world->CreateObject("User")->AddComponent<EarlyUser>();
    });
    LoadInGame();
    Game::Scenes::RemoveInGamePart("early-user");
    EXPECT_TRUE(g_seen.hub && g_seen.pool && g_seen.vfx);

    // Registrations of an unloaded scene read as absent.
    world->RegisterScene("Empty", [] {});
    world->LoadScene("Empty");
    EXPECT_EQ(EventManager::Instance(), nullptr);
    EXPECT_EQ(Manager::ObjectPoolManager::Instance(), nullptr);
    EXPECT_EQ(VFX::VfxController::Instance(), nullptr);
    // The play-time counter survives the scene change.
    EXPECT_NE(Manager::TimeCounter::Instance(), nullptr);
}

TEST_F(BattleFixture, SecondPoolInASceneRemovesItself) {
    world->RegisterScene("TwoPools", [this] {
        world->CreateObject("PoolA")->AddComponent<Manager::ObjectPoolManager>();
        world->CreateObject("PoolB")->AddComponent<Manager::ObjectPoolManager>();
    });
    world->LoadScene("TwoPools");
    world->Step(0.02);
    EXPECT_NE(world->Find("PoolA"), nullptr);
    EXPECT_EQ(world->Find("PoolB"), nullptr);
}
