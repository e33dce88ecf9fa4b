// The battle tutorial: a new player's first menu leads straight into the
// battle, the overlay opens after a second of game time and freezes it, and
// its gestures move the step on with their analytics and saves.
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "game/ui/tutorial/BattleTutorialView.h"
#include "game/ui/tutorial/TutorialGameplay.h"
#include "tests/ui/tutorial/TutorialFixture.h"

using namespace Ui::Tutorial;
using UserData::TutorialDataBase;
using UserData::TutorialInGameType;

namespace {

// Plays the battle tutorial by loading scenes, letting time pass and sending finger input, then
// compares the card shown, the time scale, the stored steps and the analytics events. The stored
// in-game step decides whether the overlay opens and at which card, so tests that need a certain
// step write it before loading the battle. Events and saves pile up until they are taken, so a
// test empties them before the part it wants to measure.
class BattleTutorialTest : public TutorialTest::Fixture {
protected:
    /// The overlay of the running battle (nullptr when there is no battle tutorial).
    Engine::GameObject* Overlay() const {
        auto* game = TutorialGameplay::Instance();
        return game ? game->tutorial : nullptr;
    }
    // A missing battle or overlay counts as not shown, and so does an overlay whose parent is
    // inactive.
    bool OverlayShown() const { return Overlay() && Overlay()->activeInHierarchy(); }
    // Half of 540 by 960, the starting point for the gestures below.
    Engine::Vec2 Centre() const { return {270, 480}; }
};

TEST_F(BattleTutorialTest, ANewPlayersMenuGoesToTheBattleWhereTheOverlayOpensAfterOneSecondOfGameTime) {
    world.LoadScene("MainScene");
    Frames(2);
    EXPECT_EQ(world.ActiveSceneName(), "InGame");
    // The first menu has already written both steps by the time the battle is active.
    EXPECT_EQ(Stored(), R"({"dataInGame":5,"dataMainMenu":1})");
    ASSERT_NE(TutorialGameplay::Instance(), nullptr);
    EXPECT_TRUE(TutorialGameplay::Instance()->chestTutorial->activeSelf()) << "the chest hint shows at once";

    Seconds(0.5);
    EXPECT_FALSE(OverlayShown());
    // Paused for two real seconds: the wait stands still.
    Engine::Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_FALSE(OverlayShown());
    Engine::Time::SetTimeScale(1);
    // Game time is now 0.5 + 0.4 = 0.9 seconds, as the two paused seconds add nothing. The 0.2
    // after it makes 1.1 and passes the one second mark.
    Seconds(0.4);
    EXPECT_FALSE(OverlayShown());
    Seconds(0.2);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Engine::Time::timeScale(), 0) << "the battle stands still under the overlay";
    EXPECT_EQ(BattleTutorialCards::Instance()->shown(), BattleTutorialCards::Card::Moving);
}

TEST_F(BattleTutorialTest, HoldDragLiftAndFightMoveTheStepOnWithTheirAnalyticsAndSaves) {
    world.LoadScene("InGame");
    // Loading the battle directly skips the menu; 1.2 seconds is enough for the overlay's one
    // second wait.
    Seconds(1.2);
    ASSERT_TRUE(OverlayShown());
    auto* cards = BattleTutorialCards::Instance();
    auto chest = TutorialGameplay::Instance()->chestTutorial;
    EXPECT_TRUE(chest->FindChild("Banner")->activeSelf()) << "the chest line until the fight";
    // Drops what loading and opening recorded, so the lists below hold just what the gestures
    // cause.
    TakeEvents();
    TakeSaves();

    // The touch alone starts the moving step, before any drag: the stored step becomes 1 and its
    // start event is sent.
    Engine::Input::FingerDown(0, Centre());
    Frames(2);
    EXPECT_EQ(Stored(), R"({"dataInGame":1,"dataMainMenu":5})");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"start tutorial_moving"}));

    Engine::Input::FingerMove(0, Centre() + Engine::Vec2{20, 0});
    Frames(2);
    EXPECT_EQ(cards->shown(), BattleTutorialCards::Card::Moving) << "a small move is not a drag yet";
    // Both moves are measured from the centre: 20 units leave the card as it is and 120 count as a
    // drag, so the threshold lies between them.
    Engine::Input::FingerMove(0, Centre() + Engine::Vec2{120, 0});
    Frames(2);
    EXPECT_EQ(cards->shown(), BattleTutorialCards::Card::Skill);
    EXPECT_EQ(Stored(), R"({"dataInGame":2,"dataMainMenu":5})");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_moving", "start tutorial_switch_skill"}));

    // The finger lifts where the drag ended, so the lift itself, not more movement, brings up the
    // last card.
    Engine::Input::FingerUp(0, Centre() + Engine::Vec2{120, 0});
    Frames(2);
    EXPECT_EQ(cards->shown(), BattleTutorialCards::Card::Timeout);
    EXPECT_EQ(Stored(), R"({"dataInGame":3,"dataMainMenu":5})");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_switch_skill", "start tutorial_timeout"}));
    EXPECT_EQ(Engine::Time::timeScale(), 0);

    // The time scale is still 0, so this wait passes in real time and the battle does not advance.
    Seconds(0.5);
    Tap(world.Find("TutorialFight"));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Engine::Time::timeScale(), 1) << "the battle runs on";
    EXPECT_EQ(Stored(), R"({"dataInGame":4,"dataMainMenu":1})") << "the menu tutorial goes on with the chest";
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_timeout", "start tutorial_claim_chest"}));
    EXPECT_EQ(TakeSaves().size(), 4u) << "one save per step and one for the menu step";
    Frames(1);
    EXPECT_FALSE(chest->FindChild("Banner")->activeSelf()) << "the field is clear in the fight";
    // The chest hint itself stays active with its badge; the banner is the part that goes away.
    EXPECT_TRUE(chest->FindChild("Badge")->activeInHierarchy());
}

TEST_F(BattleTutorialTest, SetTypeMapsEachIdToItsStepAndAnalytics) {
    world.LoadScene("InGame");
    Frames(1);
    auto* game = TutorialGameplay::Instance();
    ASSERT_NE(game, nullptr);
    // Ids 0 to 3 store the step one higher and send the finish and start events around it. Ids
    // outside that range, such as 4, 5 and -1, store 0 and send nothing. The menu step stays 5
    // even for id 3, so the change to 1 seen after the fight button does not come from SetType.
    const struct {
        int id;
        const char* stored;
        std::vector<std::string> events;
    } cases[] = {
        {0, R"({"dataInGame":1,"dataMainMenu":5})", {"start tutorial_moving"}},
        {1, R"({"dataInGame":2,"dataMainMenu":5})", {"finish tutorial_moving", "start tutorial_switch_skill"}},
        {2, R"({"dataInGame":3,"dataMainMenu":5})", {"finish tutorial_switch_skill", "start tutorial_timeout"}},
        {3, R"({"dataInGame":4,"dataMainMenu":5})", {"finish tutorial_timeout", "start tutorial_claim_chest"}},
        {4, R"({"dataInGame":0,"dataMainMenu":5})", {}},
        {5, R"({"dataInGame":0,"dataMainMenu":5})", {}},
        {-1, R"({"dataInGame":0,"dataMainMenu":5})", {}},
    };
    // Empties the events sent while loading, or the first row would see them as its own.
    TakeEvents();
    for (const auto& c : cases) {
        game->SetType(c.id);
        Frames(1);
        EXPECT_EQ(Stored(), c.stored) << "id " << c.id;
        EXPECT_EQ(TakeEvents(), c.events) << "id " << c.id;
    }
}

TEST_F(BattleTutorialTest, ABattleAtClaimChestOrNoneOpensNothing) {
    // The step is written before each load because the battle has to find it in the save when it
    // starts.
    for (auto step : {TutorialInGameType::ClaimChest, TutorialInGameType::None}) {
        TutorialDataBase::SetTutorialInGame(step);
        world.LoadScene("InGame");
        // Three seconds is well past the one second wait, so an overlay that was going to open
        // would be up by now.
        Seconds(3);
        EXPECT_FALSE(OverlayShown()) << static_cast<int>(step);
        EXPECT_FALSE(TutorialGameplay::Instance()->chestTutorial->activeSelf()) << static_cast<int>(step);
        // Without an overlay nothing may freeze the battle.
        EXPECT_EQ(Engine::Time::timeScale(), 1);
    }
}

TEST_F(BattleTutorialTest, ABattleLeftMidwayOpensAtTheCardOfTheStoredStep) {
    TutorialDataBase::SetTutorialInGame(TutorialInGameType::Timeout);
    world.LoadScene("InGame");
    Seconds(1.2);
    ASSERT_TRUE(OverlayShown());
    // The overlay goes straight to the stored step and does not replay the moving and skill cards.
    EXPECT_EQ(BattleTutorialCards::Instance()->shown(), BattleTutorialCards::Card::Timeout);
}

}  // namespace
