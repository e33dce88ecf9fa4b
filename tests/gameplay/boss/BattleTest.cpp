/*
 * Plays whole boss battles in the InGame scene, from loading to victory, and checks them through
 * the boss, the shared health bar, the sound counters and the stage manager. Each test gets a new
 * world over an empty data folder, loads the scene, steps time, finds the boss and damages it
 * directly. Deaths, splits and casts take effect over later frames, so a Run separates the hit
 * that causes one from the check of its result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/Game.h"
#include "game/battle/StageManager.h"
#include "game/gameplay/boss/BossB1.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/gameplay/boss/BossMovingBase.h"
#include "game/gameplay/boss/BossServices.h"
#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/scenes/InGameScene.h"
#include "game/ui/battle/BossHpInfo.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

using namespace Gameplay::PlayCore;

namespace {

class BossBattle : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id keeps test processes that run side by side out of each other's folder.
        // The remove_all below clears what an earlier process with the same id may have left.
        _dir = fs::temp_directory_path() / ("tankfall-boss-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // Settings, user data and tutorial data live outside the world, so a new world does not
        // reset them. Without these calls one test's progress would reach the next.
        Engine::Settings::Clear();
        Engine::Prefs::SetDataDir(_dir.string());
        UserData::UserDataBase::Unload();
        UserData::TutorialDataBase::Unload();
        Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets", TANKFALL_TEST_DIR "/battle"});
        Engine::Resources::ClearCache();
        Engine::Screen::SetSize(540, 960);
        world = std::make_unique<Engine::World>();
        Game::Install(*world, Engine::Options{});
        // A player past the tutorials: no overlay freezes the battle.
        UserData::TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None);
        // The battle HUD's boss bar, in case the HUD is not part of this build.
        Game::Scenes::AddInGamePart("boss-test-bar", [](Game::Scenes::InGameScene& s) {
            if (Ui::Battle::BossHpInfo::Instance()) return;
            auto* obj = s.world->CreateObject("BossHpInfo");
            auto* bar = obj->AddComponent<Ui::Battle::BossHpInfo>();
            bar->hp = obj->AddComponent<Engine::Ui::Slider>();
        });
    }
    void TearDown() override {
        Game::Scenes::RemoveInGamePart("boss-test-bar");
        // The world goes first, so its objects are gone before the cache and user data they may
        // refer to.
        world.reset();
        Engine::Resources::ClearCache();
        UserData::UserDataBase::Unload();
        UserData::TutorialDataBase::Unload();
        std::filesystem::remove_all(_dir);
    }
    void Run(double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest step count: 1.0 s gives 50 steps
        // even if the division comes out just under 50.
        for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) world->Step(0.02);
    }

    std::unique_ptr<Engine::World> world;

private:
    std::filesystem::path _dir;
};

}  // namespace

TEST_F(BossBattle, TheScriptedBossShowsItsBarMovesCastsFiresAndItsDeathWinsTheStage) {
    world->LoadScene("InGame");
    Run(1.0);
    auto* boss = world->FindObjectOfType<BossB1>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->gameObject()->name, "BossB1");
    EXPECT_TRUE(boss->gameObject()->CompareTag("Enemy"));
    auto* bar = Ui::Battle::BossHpInfo::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isShown());
    EXPECT_FLOAT_EQ(bar->value(), 1);

    // It follows its layout (P1: two markers across the upper field).
    auto* mover = boss->GetComponent<BossMovingBase>();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(mover->Layout(), nullptr);
    EXPECT_EQ(mover->Layout()->pathId, Collection::PathId::P1);
    const Engine::Vec2 start = boss->transform().position();
    // The counters are static and outlive a battle, so they are compared with a starting value and
    // not with zero.
    const auto skills = BossServices::SkillSoundCount();
    const auto shots = BossServices::ShotSoundCount();
    Run(9.0);
    EXPECT_GT(Engine::Vec2::Distance(start, boss->transform().position()), 1.0f);
    EXPECT_NEAR(boss->transform().position().y, mover->Layout()->points[0]->transform().position().y, 0.05f);
    EXPECT_GE(BossServices::SkillSoundCount(), skills + 1);  // every 8 s
    EXPECT_GE(BossServices::ShotSoundCount(), shots + 3);    // every 2 s or so

    boss->EarnDamage(boss->CurrentHp() / 2);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
    EXPECT_FALSE(Manager::StageManager::IsVictoryRaised());
    // One point more than the health left, so rounding cannot leave a sliver of it.
    boss->EarnDamage(boss->CurrentHp() + 1);
    Run(1.0);
    EXPECT_TRUE(Manager::StageManager::IsVictoryRaised());
    EXPECT_FALSE(boss->gameObject()->activeSelf());
}

TEST_F(BossBattle, SkillShellsThatMissGoBackToTheirPoolAndAreUsedAgain) {
    Engine::LogCapture log;
    world->LoadScene("InGame");
    Run(1.0);
    auto* boss = world->FindObjectOfType<BossB1>();
    ASSERT_TRUE(boss && boss->effectBulletBase);
    const std::string shell = boss->effectBulletBase->name;
    const auto casts = BossServices::SkillSoundCount();
    Run(40.0);  // several casts, every 8 s; each shell is gone long before the next
    ASSERT_GE(BossServices::SkillSoundCount(), casts + 3);
    int shells = 0;
    // Passing true brings in inactive objects, which is how a shell waiting in the pool gets
    // counted. One shell after three or more casts means the same object served them all; a new
    // object for each cast would give at least 3.
    for (auto* b : world->FindObjectsOfType<EnemyBullet>(true)) shells += b->gameObject()->name == shell;
    EXPECT_EQ(shells, 1);
    EXPECT_FALSE(log.Contains("doesn't exist")) << log.Text();
}

TEST_F(BossBattle, SplitCopiesMustFallTooAndDoNotRefillTheBar) {
    // Set before the scene loads, so that the battle starts from this level. The rest of the test
    // needs its boss to split.
    UserData::UserDataBase::SetHighestLevel(2);
    world->LoadScene("InGame");
    Run(1.0);
    auto* boss = world->FindObjectOfType<BossBase>();
    ASSERT_TRUE(boss);
    ASSERT_EQ(Manager::StageManager::TotalEnemy(), 1);
    auto* bar = Ui::Battle::BossHpInfo::Instance();
    boss->EarnDamage(boss->CurrentHp() * 0.6f);
    const float beforeSplit = bar->value();
    EXPECT_NEAR(beforeSplit, 0.4f, 1e-4);
    Run(0.5);  // the split comes with the skill animation's event
    auto bosses = world->FindObjectsOfType<BossBase>();
    ASSERT_EQ(bosses.size(), 3u);
    // The stage's enemy count grows with the copies, from 1 to 3, so the death of the first boss
    // alone cannot win.
    EXPECT_EQ(Manager::StageManager::TotalEnemy(), 3);
    // One bar for the fight: the copies add their health to it, they do not refill it.
    EXPECT_LT(bar->value(), 1.0f);
    // Each copy adds half of the first boss's full health both to what is left and to the total:
    // 1.4 / 2 = 0.7.
    EXPECT_NEAR(bar->value(), (0.4f + 0.5f + 0.5f) / (1 + 0.5f + 0.5f), 1e-3);

    // The boss falls first: its copies fight on and the stage is not won.
    boss->EarnDamage(boss->CurrentHp() + 1);
    Run(1.0);
    EXPECT_FALSE(Manager::StageManager::IsVictoryRaised());
    EXPECT_TRUE(bar->isShown());
    std::vector<BossBase*> copies;
    // The first boss is inactive by now, so the bosses with TimeSplit 1 found here must be exactly
    // its two copies.
    for (auto* b : world->FindObjectsOfType<BossBase>())
        if (b->TimeSplit() == 1) copies.push_back(b);
    ASSERT_EQ(copies.size(), 2u);
    copies[0]->EarnDamage(copies[0]->CurrentHp() + 1);
    Run(1.0);
    EXPECT_FALSE(Manager::StageManager::IsVictoryRaised());
    copies[1]->EarnDamage(copies[1]->CurrentHp() + 1);
    Run(1.0);
    EXPECT_TRUE(Manager::StageManager::IsVictoryRaised());
    EXPECT_FALSE(bar->isShown());
}
