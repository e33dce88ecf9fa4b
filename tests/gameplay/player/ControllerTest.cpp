#include "engine/io/Log.h"
#include "game/gameplay/player/BulletEffect.h"
#include "tests/gameplay/player/Fixture.h"

using namespace Gameplay::PlayCore;
using Collection::PlayerSkillType;

namespace {

Collection::HeroConfig Row(int atk, float hp, float atkSpeed = 0.4f) {
    Collection::HeroConfig c;
    c.level = 1;
    c.atk = atk;
    c.hp = hp;
    c.atkSpeed = atkSpeed;
    return c;
}

}  // namespace

TEST_F(TankTest, CreationReadsEquippedCardsLevelRowManaAndSkillRows) {
    Equip(1, 5, 3);  // Freeze, Heal, Poison
    PlayerController* p = SpawnTank(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->heroConfig().level, 1);
    EXPECT_FLOAT_EQ(p->currentHealth(), p->heroConfig().hp);
    EXPECT_EQ(p->manaConfig().manaMax, 100);
    EXPECT_EQ(p->playerSkillType[0].playerSkillType, PlayerSkillType::Freeze);
    EXPECT_EQ(p->playerSkillType[1].playerSkillType, PlayerSkillType::Heal);
    EXPECT_EQ(p->playerSkillType[2].playerSkillType, PlayerSkillType::Poison);
    EXPECT_EQ(p->playerSkillType[0].mana, 40);
    EXPECT_FLOAT_EQ(p->playerSkillType[0].baseCooldown, 12);
    ASSERT_EQ(p->playerSkillStats.size(), 3u);
    EXPECT_FLOAT_EQ(p->playerSkillStats[1].dmgRating, 0.2f);  // the heal rating
    EXPECT_EQ(p->playerSkillStats[2].countEffect, 3);
    EXPECT_EQ(p->currentMana, 0);
    EXPECT_TRUE(p->canBeDamage);
    EXPECT_EQ(tankObj->tag, "Player");
    // Bounds: the view's edges moved in by 0.2 (half width 4.5).
    EXPECT_NEAR(p->minX, -4.3f, 1e-4f);
    EXPECT_NEAR(p->maxX, 4.3f, 1e-4f);
}

TEST_F(TankTest, UpgradedSkillCardsBringTheirLevelsRowIntoBattle) {
    Equip(1, 5, 3);
    UserData::UserDataBase::LevelUpSkillById(1, true, 0);  // Freeze to level 2, as the skills tab does
    PlayerController* p = SpawnTank(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->playerSkillType[0].baseCooldown, 11.4f) << "level 2's row";
}

TEST_F(TankTest, LevelBeyondTheTableUsesTheLastRow) {
    auto* tank = UserData::UserDataBase::GetCurrentTank();
    ASSERT_NE(tank, nullptr);
    tank->Level = 999;
    PlayerController* p = SpawnTank(0);
    EXPECT_EQ(p->heroConfig().level, 40);
}

TEST_F(TankTest, EmptySlotsArePaddedAndSkippedBySwitch) {
    Equip(1, 2, 0);  // two skills: A = Freeze, B = Slow
    PlayerController* p = SpawnTank(0);
    // The third template slot keeps its template type (Poison) and gets its row;
    // emptied in the save, it must be emptied in the template too to count as empty.
    p->playerSkillType[2] = PlayerSkillTime{};
    p->playerSkillStats[2] = PlayerSkillStats::Empty();
    p->SwitchSkill();
    EXPECT_EQ(p->playerSkillType[0].playerSkillType, PlayerSkillType::Slow);
    EXPECT_EQ(p->playerSkillType[1].playerSkillType, PlayerSkillType::Freeze);
    EXPECT_EQ(p->playerSkillType[2].mana, 0);
    EXPECT_FLOAT_EQ(p->playerSkillStats[0].effectRating, -0.3f);  // stats follow their slot
    EXPECT_TRUE(p->playerSkillStats[2].IsEmpty());
}

TEST_F(TankTest, SwitchRotatesThreeSkillsLeft) {
    Equip(1, 2, 3);
    PlayerController* p = SpawnTank(0);
    p->SwitchSkill();
    EXPECT_EQ(p->playerSkillType[0].playerSkillType, PlayerSkillType::Slow);
    EXPECT_EQ(p->playerSkillType[1].playerSkillType, PlayerSkillType::Poison);
    EXPECT_EQ(p->playerSkillType[2].playerSkillType, PlayerSkillType::Freeze);
    EXPECT_EQ(p->playerSkillStats[0].countEffect, 0);   // Slow's stats
    EXPECT_EQ(p->playerSkillStats[1].countEffect, 3);   // Poison's
    EXPECT_FLOAT_EQ(p->playerSkillStats[2].effectRating, 0);  // Freeze's
}

TEST_F(TankTest, ManaReleaseRules) {
    Equip(4, 2, 3);  // Immortal (60 mana), Slow, Poison
    PlayerController* p = SpawnTank(0);

    // Below the cost: nothing happens and nothing is spent.
    p->EarnMana(59);
    p->CheckMana();
    EXPECT_EQ(p->currentMana, 59);
    EXPECT_EQ(p->playerSkillType[0].playerSkillType, PlayerSkillType::Immortal);
    EXPECT_TRUE(p->canBeDamage);

    // Mana never passes the ceiling.
    p->EarnMana(500);
    EXPECT_EQ(p->currentMana, 100);

    // While the pause blocks releases, nothing happens either.
    p->canBeReleaseSkill = false;
    p->CheckMana();
    EXPECT_EQ(p->currentMana, 100);

    // CanReleaseSkill lifts the block 3 s later.
    p->CanReleaseSkill();
    StepSeconds(2.9);
    EXPECT_FALSE(p->canBeReleaseSkill);
    StepSeconds(0.2);
    EXPECT_TRUE(p->canBeReleaseSkill);

    // Enough mana: the cost is paid, the skill runs, the slot cools down and goes to the back.
    p->CheckMana();
    EXPECT_EQ(p->currentMana, 40);
    EXPECT_FALSE(p->canBeDamage);  // immortal now
    EXPECT_EQ(p->playerSkillType[2].playerSkillType, PlayerSkillType::Immortal);
    EXPECT_FLOAT_EQ(p->playerSkillType[2].currentTime, 20);
    EXPECT_EQ(p->playerSkillType[0].playerSkillType, PlayerSkillType::Slow);

    // A slot still cooling down is not released, whatever the mana.
    p->playerSkillType[0].currentTime = 1;
    p->EarnMana(100);
    p->CheckMana();
    EXPECT_EQ(p->currentMana, 100);
    EXPECT_EQ(p->playerSkillType[0].playerSkillType, PlayerSkillType::Slow);

    // Immortality ends after its row's 3 s.
    StepSeconds(3.1);
    EXPECT_TRUE(p->canBeDamage);
}

TEST_F(TankTest, ImmortalTankShowsHitsButLosesNothing) {
    Equip(4, 2, 3);
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(Row(10, 100));
    p->EarnMana(60);
    p->CheckMana();
    p->EarnDamage(50);
    EXPECT_FLOAT_EQ(p->currentHealth(), 100);
    EXPECT_EQ(p->currentMana, 0);  // no mana for hits while immune
}

TEST_F(TankTest, HitFromSixtyToTenPercentReleasesTwoSkillsForFree) {
    Equip(1, 2, 3);
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(Row(10, 100));
    p->EarnDamage(40);
    EXPECT_EQ(p->countPassiveActive(), 0);
    const int manaBefore = p->currentMana;
    p->EarnDamage(50);
    EXPECT_FLOAT_EQ(p->currentHealth(), 10);
    EXPECT_EQ(p->countPassiveActive(), 2);
    EXPECT_EQ(p->skillsReleased(), 2);
    // Only the hit's mana arrives; both releases were free.
    EXPECT_EQ(p->currentMana, manaBefore + p->manaConfig().manaPerHurt);
    // Freeze, then Slow were released: both now cool down at the back.
    EXPECT_EQ(p->playerSkillType[0].playerSkillType, PlayerSkillType::Poison);
    EXPECT_GT(p->playerSkillType[1].currentTime, 0);
    EXPECT_GT(p->playerSkillType[2].currentTime, 0);
    // No third automatic release.
    p->EarnDamage(5);
    EXPECT_EQ(p->skillsReleased(), 2);
}

TEST_F(TankTest, DeathRuleAtHealthOne) {
    struct Case {
        float damage;
        bool destroyed;
    };
    for (Case c : {Case{99.0f, true}, Case{98.99f, false}, Case{150.0f, true}}) {
        SCOPED_TRACE(c.damage);
        Equip(1, 2, 3);
        PlayerController* p = SpawnTank(0);
        p->OverrideHeroConfig(Row(10, 100));
        Manager::GameState::IsRunning = true;
        int deaths = 0;
        auto sub = PlayerController::PlayerIsDead().Subscribe([&] { ++deaths; });
        p->EarnDamage(c.damage);
        PlayerController::PlayerIsDead().Unsubscribe(sub);
        EXPECT_EQ(deaths, c.destroyed ? 1 : 0);
        EXPECT_EQ(tankObj->activeSelf(), !c.destroyed);
        EXPECT_EQ(Manager::GameState::IsRunning, !c.destroyed);
        EXPECT_EQ(p->canBeDamage, !c.destroyed);
        if (c.destroyed) {
            EXPECT_EQ(p->countPassiveActive(), 0);
            // Further hits on the wreck change nothing and raise nothing.
            p->EarnDamage(10);
            EXPECT_EQ(deaths, 1);
        }
        world.Destroy(tankObj);
        Step(1);
    }
}

TEST_F(TankTest, AutomaticImmortalOnTheFatalHitSavesTheTank) {
    Equip(4, 2, 3);
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(Row(10, 100));
    p->EarnDamage(99.5f);  // 0.5 left: the automatic release comes first
    EXPECT_TRUE(tankObj->activeSelf());
    EXPECT_FALSE(p->canBeDamage);
    EXPECT_FLOAT_EQ(p->currentHealth(), 0.5f);
}

TEST_F(TankTest, RespawnGivesHalfHealthAndThreeSecondsOfImmortality) {
    Equip(1, 2, 3);
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(Row(10, 100));
    p->EarnDamage(200);
    ASSERT_FALSE(tankObj->activeSelf());
    tankObj->SetActive(true);
    Manager::GameState::IsRunning = true;
    p->Respawn(0.5f);
    EXPECT_FLOAT_EQ(p->currentHealth(), 50);
    EXPECT_FALSE(p->canBeDamage);
    StepSeconds(2.9);
    EXPECT_FALSE(p->canBeDamage);
    StepSeconds(0.2);
    EXPECT_TRUE(p->canBeDamage);
    // The automatic releases are available again after a revive.
    p->EarnDamage(5);
    EXPECT_EQ(p->countPassiveActive(), 1);
}

TEST_F(TankTest, ReviveAfterDyingFrozenRestoresSpeedAndClearsEffects) {
    Equip(1, 2, 3);
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(Row(10, 100));
    const float base = p->baseSpeed;
    ASSERT_GT(base, 0);
    p->currentMana = 1000;
    p->CheckMana();  // a freeze shell: weapon mode for a while
    ASSERT_EQ(p->currentSkillType, PlayerSkillType::Freeze);
    p->SlowDetect(5, -1);  // frozen by a boss shell
    p->canBeReleaseSkill = false;  // a pause closed a moment ago
    p->CanReleaseSkill();
    EXPECT_FLOAT_EQ(p->speed, 0);
    p->EarnDamage(200);
    ASSERT_FALSE(tankObj->activeSelf());
    StepSeconds(6);  // the timers that would have ended them are gone with the death

    tankObj->SetActive(true);
    Manager::GameState::IsRunning = true;
    p->Respawn(0.5f);
    EXPECT_FLOAT_EQ(p->speed, base);
    EXPECT_EQ(p->currentSkillType, PlayerSkillType::Normal);
    EXPECT_TRUE(p->canBeReleaseSkill);
}

TEST_F(TankTest, HealAtFullHealthShowsOnlyTheEffect) {
    Equip(5, 2, 3);
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(Row(10, 100));
    auto* glow = tankObj->FindChild("playerVfx/heal");
    ASSERT_NE(glow, nullptr);
    ASSERT_FALSE(glow->activeSelf());
    p->ReleaseSkill(PlayerSkillType::Heal);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_FLOAT_EQ(p->currentHealth(), 100);
    EXPECT_EQ(p->soundPlays("Heal"), 0);

    p->EarnDamage(30);  // 70 left, above the automatic threshold
    p->ReleaseSkill(PlayerSkillType::Heal);
    EXPECT_FLOAT_EQ(p->currentHealth(), 90);  // + 20 % of 100
    EXPECT_EQ(p->soundPlays("Heal"), 1);
    p->ReleaseSkill(PlayerSkillType::Heal);
    EXPECT_FLOAT_EQ(p->currentHealth(), 100);  // capped at full
}

TEST_F(TankTest, SlowWaitsWholeSeconds) {
    PlayerController* p = SpawnTank(0);
    const float base = p->baseSpeed;
    p->SlowDetect(2.9f, -0.5f);
    EXPECT_FLOAT_EQ(p->speed, base * 0.5f);
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(p->speed, base * 0.5f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(p->speed, base);  // 2 s, not 2.9 s

    // A slow under one second restores at once.
    p->SlowDetect(0.7f, -1);
    Step(1);
    EXPECT_FLOAT_EQ(p->speed, base);
}

TEST_F(TankTest, PoisonTicksOnWholeSecondWaits) {
    Equip(1, 2, 3);
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(Row(10, 1000));
    // 0.5 s between ticks counts as 0: every tick lands at once.
    p->PoisonEffect(3, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(p->currentHealth(), 970);

    // 1.5 s counts as 1 s: ticks at 0, 1 and 2 s.
    p->PoisonEffect(3, 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(p->currentHealth(), 960);
    StepSeconds(1.05);
    EXPECT_FLOAT_EQ(p->currentHealth(), 950);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(p->currentHealth(), 940);
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(p->currentHealth(), 940);
}
