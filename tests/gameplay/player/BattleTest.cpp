// The tank in the real battle scene: HUD, pools, visuals and real creeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/gameplay/enemy/Enemy.h"
#include "game/gameplay/player/BulletEffect.h"
#include "game/gameplay/player/BulletSoundController.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/Game.h"
#include "engine/ui/Selectable.h"
#include "game/ui/battle/HpInfo.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

using namespace Gameplay::PlayCore;
using namespace Gameplay::Skill::PlayerSkill;

// Runs the installed game without a window, in a data directory of its own, so that battle objects
// meet their real partners instead of test doubles.
class RealBattle : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's saves,
        // and the directory is cleared first in case an earlier run left files behind.
        dir = std::filesystem::temp_directory_path() / ("tf_player_battle_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Engine::Settings::Clear();
        Engine::Prefs::SetDataDir(dir.string());
        // User data already in memory is dropped after the data directory changes, so the next
        // access works from the empty directory and not from an earlier test's player.
        UserData::UserDataBase::Unload();
        Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets"});
        Engine::Resources::ClearCache();
        Engine::Screen::SetSize(540, 960);
        Engine::Audio::Init(true);
        // A fixed seed makes the random choices of the battle repeatable.
        Engine::Random::Seed(5);
        world = std::make_unique<Engine::World>();
        // Everything the game installs, as a real run does.
        Engine::Options options;
        options.headless = true;
        Game::Install(*world, options);
        // A player past the tutorials: no overlay freezes the battle.
        UserData::TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None);
        world->LoadScene("InGame");
    }
    void TearDown() override {
        // The world is destroyed first, while the resources and user data its objects may use are
        // still loaded; the directory goes last.
        world.reset();
        Engine::Resources::ClearCache();
        UserData::UserDataBase::Unload();
        std::filesystem::remove_all(dir);
    }
    void Frame(int n = 1) {
        // Fifty frames make one second of game time.
        for (int i = 0; i < n; ++i) world->Step(0.02);
    }
    std::filesystem::path dir;
    std::unique_ptr<Engine::World> world;
};

TEST_F(RealBattle, FreezeShellOnARealCreepAttachesTheVisualAndStopsIt) {
    Frame();
    PlayerController* tank = PlayerController::Current();
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(BulletSoundController::Instance(), nullptr);

    Enemy* creep = nullptr;
    // Waits up to 30 s for a creep that is active and can be hurt, since one still arriving would
    // not take the hit. If several qualify in the same frame, the last one found is kept.
    for (int i = 0; i < 1500 && !creep; ++i) {
        Frame();
        for (auto* g : world->FindGameObjectsWithTag("Enemy"))
            if (auto* e = g->GetComponent<Enemy>(); e && g->activeInHierarchy() && e->canBeDamage()) creep = e;
    }
    ASSERT_NE(creep, nullptr);
    Frame(30);  // past its arrival half second
    // Health and hit count are read after the wait, so whatever the tank's own fire did in the
    // meantime is not credited to the shell.
    const float hpBefore = creep->currentHp();
    const int hitsBefore = BulletSoundController::Instance()->enemyHits();

    Engine::GameObject* templ = Engine::Resources::LoadTemplate("Prefabs/Tank/Bullet/Freeze");
    ASSERT_NE(templ, nullptr);
    Engine::GameObject* shell = world->Instantiate(*templ, creep->transform().position() - Engine::Vec2{0, 1});
    Collection::HeroConfig hero;
    // Damage is atk times dmgRating, here 1 x 1. Keeping it this small leaves the creep alive to
    // be frozen.
    hero.atk = 1;
    PlayerSkillStats stats;
    stats.dmgRating = 1;
    stats.verticalRange = 4;
    shell->GetComponent<FreezeBulletEffect>()->SetData(hero, stats);
    bool frozen = false;
    for (int i = 0; i < 30 && !frozen; ++i) {
        Frame();
        // The result is latched with |=, so one active visual among the creep's effects is enough,
        // and the loop ends in the frame where it appears, within 0.6 s at most.
        for (auto* fx : creep->effects) frozen |= fx->name == "freezeCreep" && fx->activeSelf();
    }
    EXPECT_TRUE(frozen);
    // A freeze has an effect of -1, which takes the normal speed factor of 1 down to 0.
    EXPECT_FLOAT_EQ(creep->currentSpeed, 0);
    EXPECT_LT(creep->currentHp(), hpBefore);
    EXPECT_GT(BulletSoundController::Instance()->enemyHits(), hitsBefore);
}

TEST_F(RealBattle, TankTalksToTheHud) {
    Frame(2);
    PlayerController* tank = PlayerController::Current();
    ASSERT_NE(tank, nullptr);
    auto* info = Ui::Battle::HpInfo::Instance();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->tankHpInfo, nullptr);
    // Slot 0's cooldown length reached the panel.
    EXPECT_FLOAT_EQ(info->tankHpInfo->maxTime(), tank->playerSkillType[0].baseCooldown);
    // The switch button rotates the slots.
    const auto first = tank->playerSkillType[0].playerSkillType;
    ASSERT_NE(info->switchSkill, nullptr);
    // Invoking the event runs the button's real listeners without a simulated touch. The rotation
    // moves the front skill to the back: A, B, C becomes B, C, A, so the first skill ends in slot
    // 2.
    info->switchSkill->onClick.Invoke();
    EXPECT_NE(tank->playerSkillType[0].playerSkillType, first);
    EXPECT_EQ(tank->playerSkillType[2].playerSkillType, first);
}
