// The raid scene "Dungeon": the selected raid's boss, the victory with its
// experience and chest, the defeat that credits nothing, and the two endings
// excluding each other.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/Game.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/gameplay/dungeon/DungeonManager.h"
#include "game/gameplay/dungeon/DungeonWinReward.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/ui/battle/BossHpInfo.h"
#include "game/ui/battle/GameOver.h"
#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/UserDataBase.h"
#include "tests/support/Clock.h"
#include "tests/support/DataDirTest.h"

using namespace Engine;
using Gameplay::PlayCore::BossBase;
using Gameplay::PlayCore::PlayerController;
using Gameplay::PlayDungeon::DungeonManager;
using Gameplay::PlayDungeon::DungeonWinReward;
using UserData::DungeonDataBase;
using UserData::UserDataBase;

namespace {

// Sets up a world with the whole game installed, a clock moved by hand and raid 1 selected. Tests
// start the raid with StartRaid, force an ending with KillBoss or DestroyTank, then Run long
// enough for the panels to appear.
class DungeonBattleTest : public Support::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        Screen::SetSize(540, 960);
        clock.emplace();
        world.AddOwnedSystem<InputSystem>();
        Game::Install(world, Options{});
        // Stands in for the real home scene and counts its loads, so a test can tell that an
        // ending led home, and how often.
        world.RegisterScene("MainScene", [this] { ++homes; });
        UserDataBase::SetHighestLevel(12);
        Select(1);  // Tar Gunner: BossB1 (150 exp), a Silver Chest
    }
    // Replaces the raid data with a single playable record and makes that raid the selected one.
    // Its count starts at 1, which the victory test expects to find unchanged.
    void Select(int raid) {
        DungeonDataBase::SetDungeonData(
            {{{.countRaid = 1, .idDungeonRaid = raid, .LastTime = DateTime::Now(), .canPlay = true}}, raid});
    }
    // The five steps after loading let the scene build its objects before the manager is looked
    // up. The result is null if the scene has none.
    DungeonManager* StartRaid() {
        world.LoadScene("Dungeon");
        Run(0.1);
        return world.FindObjectOfType<DungeonManager>();
    }
    // Time is rounded to whole steps of 0.02 s: 0.5 s gives 0.5 x 50 + 0.5 = 25.5, cut to 25
    // steps. The clock moves before each step, so waits in real time and in game time advance
    // together.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5); i < n; ++i) {
            clock->Advance(0.02);
            world.Step(0.02);
        }
    }
    // Press and release fall in different steps, so the UI sees both. The point is worked out
    // once, from where the object is before the press.
    void Tap(Engine::GameObject* o) {
        const Vec2 at = Engine::Ui::RectOf(o)->ScreenRect().Center();
        Input::FingerDown(0, at);
        Run(0.02);
        Input::FingerUp(0, at);
        Run(0.04);
    }
    // One more than the current health kills in a single hit, whatever the boss's health is.
    static void KillBoss(DungeonManager* raid) {
        auto* boss = raid->boss()->GetComponent<BossBase>();
        boss->EarnDamage(boss->CurrentHp() + 1);
    }
    static void DestroyTank() { PlayerController::Current()->EarnDamage(1e6f); }
    int Experience() { return UserDataBase::GetCurrentExperience(); }

    // Declared before the world so that it is destroyed after it, and filled in SetUp before
    // anything is stepped.
    std::optional<Support::ManualClock> clock;
    World world;
    int homes = 0;
};

TEST_F(DungeonBattleTest, TheSelectedRaidsBossComesFromThePool) {
    auto* raid = StartRaid();
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->dungeon, 1);
    ASSERT_NE(raid->boss(), nullptr);
    EXPECT_EQ(raid->boss()->name, "BossB1");
    EXPECT_NE(raid->tank(), nullptr);
    // The boss bar names the boss as the raid menu does.
    auto* bar = ::Ui::Battle::BossHpInfo::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->name->text, "Tar Gunner");
    EXPECT_EQ(RunReport::All().at("raid"), R"({"boss":"BossB1","id":1,"outcome":"none"})");
}

TEST_F(DungeonBattleTest, WithoutASelectedRaidTheSceneFightsTheFirstOpenOneOrTheOneSetByRaidId) {
    DungeonDataBase::SetDungeonData({});  // a fresh folder: no raid chosen at the menu
    // A null raidId leaves the setting alone. That case has to run first, since the "3" set by the
    // other one would still be in force.
    struct Case {
        const char* raidId;
        int fights;
        const char* boss;
    } cases[] = {{nullptr, 1, "BossB1"}, {"3", 3, "BossB3"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.raidId ? c.raidId : "first open");
        if (c.raidId) Engine::Settings::Set("raid.id", c.raidId);
        Engine::LogCapture log;
        auto* raid = StartRaid();
        ASSERT_NE(raid, nullptr);
        EXPECT_EQ(raid->dungeon, c.fights);
        ASSERT_NE(raid->boss(), nullptr);
        EXPECT_EQ(raid->boss()->name, c.boss);
        EXPECT_EQ(DungeonDataBase::GetIdRaid(), c.fights) << "the victory pays this raid's chest";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
        world.LoadScene("MainScene");
        Run(0.1);
        // The scene wrote its own choice into the raid data, as the GetIdRaid check shows. Without
        // clearing it the next case would start with a raid already selected.
        DungeonDataBase::SetDungeonData({});
    }
    // Puts the setting back to "0" so that raid 3 is not left chosen when the test ends.
    Engine::Settings::Set("raid.id", "0");
}

TEST_F(DungeonBattleTest, AWonRaidPaysTheBossExperienceAndClaimAddsItsChest) {
    // Both counts are taken before the raid, so the checks measure what the victory adds and not
    // what the user data starts with.
    const int before = Experience();
    const int chests = UserDataBase::GetCountChest();
    auto* raid = StartRaid();
    KillBoss(raid);
    Run(0.5);
    auto* win = world.FindObjectOfType<DungeonWinReward>(true);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->isShown()) << "a second of real time first";
    Run(1.5);
    ASSERT_TRUE(win->isShown());
    EXPECT_EQ(Experience(), before + 150);
    EXPECT_EQ(RunReport::All().at("raid"), R"({"boss":"BossB1","experience":150,"id":1,"outcome":"victory"})");
    EXPECT_EQ(DungeonDataBase::GetDungeonDataConfig()->countRaid, 1) << "counted before the raid, not again";

    Run(3.5);  // the claim button fades in
    ASSERT_TRUE(win->claim->interactable);
    // Casting at the button's centre shows that no other graphic lies over it, which reading its
    // interactable flag would not reveal.
    auto* hit = Engine::Ui::UiSystem::Raycast(Engine::Ui::RectOf(win->claim->gameObject())->ScreenRect().Center());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "Claim");
    // Taken just before the tap, which itself runs three steps or 0.06 s, hence the tolerance of
    // 0.1 s on the chest's time.
    const DateTime claimedAt = DateTime::UtcNow();
    Tap(win->claim->gameObject());
    EXPECT_EQ(homes, 1);
    ASSERT_EQ(UserDataBase::GetCountChest(), chests + 1);
    const auto& chest = UserDataBase::GetChestCollect().Chest.back();
    EXPECT_EQ(chest.ChestType, Collection::ChestType::Silver);
    EXPECT_FLOAT_EQ(chest.TimeClaim, 3600);
    EXPECT_LE(std::abs((chest.TimeOff - claimedAt).TotalSeconds()), 0.1);
}

TEST_F(DungeonBattleTest, ClaimingWithFourChestsAddsNothingAndStillGoesHome) {
    for (int i = 0; i < 4; ++i) UserDataBase::AddRandomChest(Collection::ChestType::Wooden, 300);
    auto* raid = StartRaid();
    KillBoss(raid);
    // Six seconds cover both the delay before the panel and the fade of its claim button, which
    // the test above waits for separately.
    Run(6);
    auto* win = world.FindObjectOfType<DungeonWinReward>(true);
    ASSERT_TRUE(win->isShown());
    Tap(win->claim->gameObject());
    EXPECT_EQ(UserDataBase::GetCountChest(), 4);
    EXPECT_EQ(homes, 1);
}

TEST_F(DungeonBattleTest, ALostRaidCreditsNothing) {
    const int before = Experience();
    auto* raid = StartRaid();
    // The tank fights for a second before it is destroyed, so the defeat comes from a battle under
    // way.
    Run(1);
    DestroyTank();
    Run(1);
    auto* over = world.FindObjectOfType<::Ui::Battle::GameOver>(true);
    ASSERT_TRUE(over->isShown());
    EXPECT_EQ(over->exp(), 0);
    EXPECT_EQ(over->expClaim->text, "+ 0 EXP");
    EXPECT_EQ(RunReport::All().at("raid"), R"({"boss":"BossB1","id":1,"outcome":"defeat"})");
    EXPECT_EQ(RunReport::All().count("outcome"), 0u) << "the campaign's ending is not the raid's";
    EXPECT_FALSE(raid->won());
    // Leaving through the defeat panel is checked too: it loads the home scene once and still adds
    // neither experience nor a chest.
    over->ActionReload();
    Run(1);
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(Experience(), before);
    EXPECT_EQ(UserDataBase::GetCountChest(), 0);
}

TEST_F(DungeonBattleTest, TheBossFallingWhileTheTankIsDownWinsOnlyAfterARevive) {
    const int before = Experience();
    auto* raid = StartRaid();
    Run(1);
    DestroyTank();
    // No step runs between the two deaths, so the tank is already down when the boss falls. The
    // victory must then wait, even though three seconds would normally be enough to show it.
    KillBoss(raid);
    Run(3);
    auto* win = world.FindObjectOfType<DungeonWinReward>(true);
    EXPECT_FALSE(win->isShown());
    EXPECT_EQ(Experience(), before);

    // The gems are added before RevengeGem is called. Once the tank is back, the boss's earlier
    // death counts and the usual 150 experience is paid.
    UserDataBase::AddGem(10);
    world.FindObjectOfType<::Ui::Battle::GameOver>(true)->RevengeGem();
    Run(3);
    EXPECT_TRUE(raid->won());
    EXPECT_TRUE(win->isShown());
    EXPECT_EQ(Experience(), before + 150);
}

TEST_F(DungeonBattleTest, ARaidNotInTheTableBringsNoBoss) {
    Select(99);
    // Capturing starts before the scene loads, because the message is written while the raid is
    // being set up.
    LogCapture log;
    auto* raid = StartRaid();
    EXPECT_EQ(raid->boss(), nullptr);
    EXPECT_TRUE(log.Contains("raid 99 is not in the raid table"));
    EXPECT_NE(raid->tank(), nullptr);
}

}  // namespace
