// A headless battle in the real "InGame" scene on the fixture stage: one melee
// and one ranged creep against the tank.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/gameplay/enemy/MeleeEnemy.h"
#include "game/gameplay/enemy/RangeEnemy.h"
#include "game/gameplay/enemy/RangePaths.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/scenes/InGameScene.h"
#include "game/userdata/UserDataBase.h"
#include "tests/support/DataDirTest.h"

using namespace Gameplay::PlayCore;

namespace {

// Loads the real battle scene with the fixture's assets laid over the game's. The scene does the
// spawning, so tests step frames and look up what appears.
class CreepBattle : public Support::DataDirTest {
protected:
    // Adds the fixture folder as an asset root, which is where the stage with these two creeps
    // comes from.
    std::vector<std::string> ExtraAssetRoots() const override { return {std::string(TANKFALL_TEST_DIR) + "/fixture"}; }
    void SetUp() override {
        DataDirTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Audio::Init(true);
        // A fixed seed makes random choices repeat from run to run, which the checks on path and
        // bounces need.
        Engine::Random::Seed(11);
        world = std::make_unique<Engine::World>();
        // Player and enemy templates are registered before the scene loads, so that it can find
        // them when it creates the tank and the creeps.
        InstallPlayerTemplates();
        RegisterEnemyTemplates();
        Game::Scenes::RegisterInGame(*world);
        world->LoadScene("InGame");
    }
    void TearDown() override {
        // The world goes first, while the data folder set up by the base class still exists.
        world.reset();
        DataDirTest::TearDown();
    }
    void Frame() { world->Step(0.02); }

    std::unique_ptr<Engine::World> world;
};

}  // namespace

TEST_F(CreepBattle, MeleeBouncesAndHurtsTheTankWhileTheRangedCreepDescendsFollowsItsPathAndShoots) {
    PlayerController* tank = PlayerController::Current();
    ASSERT_NE(tank, nullptr);
    MeleeEnemy* melee = nullptr;
    RangeEnemy* ranged = nullptr;
    // The creeps appear some time after the scene starts. The loop ends as soon as both are found
    // and gives up after 100 frames, or 2 s.
    for (int i = 0; i < 100 && !(melee && ranged); ++i) {
        Frame();
        melee = world->FindObjectOfType<MeleeEnemy>();
        ranged = world->FindObjectOfType<RangeEnemy>();
    }
    ASSERT_NE(melee, nullptr);
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(melee->gameObject()->name, "Creep1");
    EXPECT_FLOAT_EQ(melee->currentHp(), 40);  // 20 x the stage's 2
    const float startHealth = tank->currentHealth();
    const float spawnY = ranged->transform().position().y;

    // Drop the melee creep straight onto the tank.
    melee->Rb->SetPosition({tank->transform().position().x, melee->transform().position().y});
    bool bounced = false, onPath = false;
    // Starting values beyond any real position, so the first sample on the path replaces both.
    float pathMinX = 1e9f, pathMaxX = -1e9f;
    for (int i = 0; i < 500; ++i) {  // 10 s
        Frame();
        // An upward speed of 10 or more can't come from falling, so it marks a bounce. The flag
        // stays set because the speed drops again within a few frames.
        if (melee->Rb->velocity().y >= 10) bounced = true;
        if (ranged->isFinishFall()) {
            // Checked once, on the first frame after the descent, before following the path moves
            // the creep away from that height.
            if (!onPath) {
                EXPECT_NEAR(ranged->transform().position().y, ranged->height(), 0.01f);
            }
            onPath = true;
            pathMinX = std::min(pathMinX, ranged->transform().position().x);
            pathMaxX = std::max(pathMaxX, ranged->transform().position().x);
        }
    }
    EXPECT_TRUE(bounced);
    EXPECT_GE(melee->tankHits(), 1);
    EXPECT_LT(tank->currentHealth(), startHealth);

    // Cells of 0.5 over a view from -8 to 8: descent to -8 + 18 x 0.5 + 1, then along y = 2.5.
    EXPECT_FLOAT_EQ(ranged->height(), 2);
    EXPECT_LT(ranged->height(), spawnY);
    EXPECT_TRUE(onPath);
    // The creep stopped its descent at 2 and ends at 2.5, so it did move over to its path.
    EXPECT_NEAR(ranged->transform().position().y, 2.5f, 1e-3);
    EXPECT_LT(pathMinX, -1);
    EXPECT_GT(pathMaxX, 1);
    // Ten seconds hold three full intervals, 3 x 2.8 = 8.4 s, and leave 1.6 s for the descent.
    EXPECT_GE(ranged->shots(), 3);  // every 2.8 s
}

TEST_F(CreepBattle, DestroyBulletHitsTheRealTank) {
    PlayerController* tank = PlayerController::Current();
    ASSERT_NE(tank, nullptr);
    Frame();
    // Set by hand so that the hit counts whatever state the tank starts the battle in.
    tank->canBeDamage = true;
    const float before = tank->currentHealth();
    auto* templ = Engine::Resources::LoadTemplate(std::string(kEnemyBulletFolder) + "destroy");
    ASSERT_NE(templ, nullptr);
    auto* g = world->Instantiate(*templ, tank->transform().position() + Engine::Vec2{0, 2});
    auto* bullet = g->GetComponent<EnemyBullet>();
    bullet->damage = 10;
    // The first value multiplies the bullet's damage: 10 x 1.5 = 15, the loss expected below.
    bullet->SetStats({1.5f, 0, 0});
    for (int i = 0; i < 100 && g->activeSelf(); ++i) Frame();
    EXPECT_FALSE(g->activeSelf());  // spent on the tank, then back to the pool
    EXPECT_FLOAT_EQ(tank->currentHealth(), before - 15);
}
