/*
 * Plays staged battles to a victory, a defeat or a time-out and checks which results screen opens,
 * what it offers and what is credited to the saved user data. A test first sets gems, battle
 * counters and settings, then calls StartStage, ends the battle through the helpers and steps time
 * with Run until the screen's timed motion allows a tap. User data, settings and the time scale
 * are reached through static calls, so values that matter are set explicitly or compared with a
 * reading taken earlier. Further tests cover endings that meet within moments of each other, store
 * addresses and the chest tables.
 */
#include <climits>

#include "Fixture.h"
#include "engine/ui/Canvas.h"
#include "game/collection/ChestCircleConfig.h"
#include "game/collection/ChestInfo.h"

#include "game/battle/TargetDummy.h"
#include "game/battle/UIManager.h"
#include "engine/render/ParticleSystem.h"
#include "game/services/rating/ReviewPrompt.h"
#include "game/ui/battle/GameOver.h"
#include "game/ui/battle/GameWin.h"
#include "game/ui/battle/PauseMenu.h"
#include "game/userdata/TutorialDataBase.h"

using namespace BattleUiTest;
using namespace Ui::Battle;
using UserData::UserDataBase;

namespace {

class Results : public BattleScene {
protected:
    /// The tank is destroyed: the stage runner reports the defeat.
    void Lose() {
        // A failed ASSERT leaves this helper but not the test that called it, so callers still
        // check the screen they expect.
        ASSERT_TRUE(Tank());
        // The damage is far above any normal health, so a single hit is fatal whatever the stage
        // or tank.
        Tank()->EarnDamage(1e9f);
        Run(0.1);
    }
    GameOver* Over() const { return Find<GameOver>(); }
    GameWin* Win() const { return Find<GameWin>(); }
    /// Waits for the reveal and the claim button, then taps it.
    void Claim() {
        // Six seconds cover the wait before the reveal, the experience count and the arrival of
        // the claim button. Without them the tap would come before the button can take it.
        Run(6);
        auto* win = Win();
        ASSERT_TRUE(win && win->revealed());
        Tap(win->buttonClaim);
    }
};

TEST_F(Results, DefeatOffersOneReviveForGems) {
    // Adding the difference sets the balance to exactly 10, whatever it was. One revive at 5 then
    // leaves the 5 gems checked below.
    UserDataBase::AddGem(10 - UserDataBase::GetGem());
    StartStage(3);
    KillAllOnce();
    Lose();
    auto* over = Over();
    ASSERT_TRUE(over->isShown());
    // The 40 matches two kills at 20 each; a defeat adds no stage bonus.
    EXPECT_EQ(over->expClaim->text, "+ 40 EXP");
    EXPECT_TRUE(over->reviveOffered());
    EXPECT_FALSE(Find<PauseMenu>()->pauseButtonShown());
    EXPECT_TRUE(over->revengeGem->interactable);
    EXPECT_FALSE(over->gemReviveUnaffordable());
    Run(0.6);
    EXPECT_EQ(Engine::Time::timeScale(), 0);  // paused half a second after it opens

    // Pressed about 0.7 s after the defeat, without waiting for the 3.5 s opening motion that must
    // end before the continue button can be used.
    over->revengeGem->Press();
    EXPECT_EQ(UserDataBase::GetGem(), 5);
    EXPECT_FALSE(over->isShown());
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_TRUE(Manager::GameState::IsRunning);
    ASSERT_TRUE(Tank());
    EXPECT_TRUE(Tank()->gameObject()->activeSelf());
    // A revive brings the tank back with half of its maximum health, not with what it had before.
    EXPECT_FLOAT_EQ(Tank()->currentHealth(), Tank()->maxHealth() * 0.5f);
    EXPECT_TRUE(Find<PauseMenu>()->pauseButtonShown());

    // A second death in the same battle: the experience line, no revive offer.
    Run(3.5);  // past the respawn immortality
    Lose();
    EXPECT_TRUE(over->isShown());
    EXPECT_FALSE(over->reviveOffered());
    // The opening motion was rewound when the screen closed and plays again.
    EXPECT_FALSE(over->buttonReload->IsInteractable());
    Run(3.5);
    EXPECT_TRUE(over->buttonReload->IsInteractable());
}

TEST_F(Results, FourGemsCannotReviveAndTheTapSaysWhy) {
    // One gem short of the price of 5, the nearest balance that must be refused.
    UserDataBase::AddGem(4 - UserDataBase::GetGem());
    StartStage(2);
    Lose();
    auto* over = Over();
    EXPECT_TRUE(over->reviveOffered());
    EXPECT_TRUE(over->gemReviveUnaffordable());
    // Only a difference from white is checked, so the exact shade of grey can change without
    // breaking the test.
    EXPECT_NE(over->revengeGem->GetComponent<Engine::Ui::Image>()->color, Engine::Color::White());  // greyed out
    EXPECT_EQ(over->reviveNote->text, "");
    Run(3.5);  // the revive panel is in place
    // The greyed button still takes the tap, because that tap is what fills in the note. Gems,
    // screen and tank must stay as they were.
    Tap(over->revengeGem);
    EXPECT_EQ(UserDataBase::GetGem(), 4);
    EXPECT_TRUE(over->isShown());
    EXPECT_FALSE(Tank()->gameObject()->activeSelf());
    EXPECT_EQ(over->reviveNote->text, "Not enough gems: a revive costs 5, you have 4");
}

TEST_F(Results, TimeOutDefeatHasNoRevive) {
    Engine::Settings::Set("battle.timeLimit", "2");
    StartStage(2);
    // StartStage has already run 1 s, so this ends at 3 s, one second past the limit of 2.
    Run(2);
    auto* over = Over();
    ASSERT_TRUE(over->isShown());
    // The tank was not destroyed here, so there is nothing to revive and the offer stays away even
    // on a first defeat.
    EXPECT_FALSE(over->reviveOffered());
    EXPECT_EQ(over->reasonText->text, "Time is up!");
    // The opening motion skips the revive panel and ends with a tappable continue button.
    Run(3.5);
    EXPECT_FLOAT_EQ(over->buttonReload->GetComponent<Engine::Ui::CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(over->buttonReload->IsInteractable());
}

TEST_F(Results, ReviveByAdvertRewardsOnClose) {
    StartStage(2);
    Lose();
    auto* over = Over();
    ASSERT_TRUE(over->revengeAds->interactable);
    // Lets the half-second delay pass, so the advert opens over a game whose time scale is already
    // 0.
    Run(0.6);
    over->revengeAds->Press();
    ASSERT_TRUE(Ads::LocalAdProvider::Showing());
    Run(1);  // the advert runs while the game is paused
    EXPECT_TRUE(over->isShown());
    FindButton("AdClose")->Press();  // closed early: still a revive
    // Closing the advert restores the time scale and the tank at once, with no frame in between.
    // The screen is checked half a second later.
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_TRUE(Tank()->gameObject()->activeSelf());
    Run(0.5);
    EXPECT_FALSE(over->isShown());
    EXPECT_EQ(over->timeRevenge(), 1);
}

TEST_F(Results, NoAdvertMeansNoAdvertRevive) {
    // Set before the battle starts, so the advert has already failed to load when the defeat
    // screen decides whether its button can be pressed.
    Engine::Settings::Set("ads.rewarded.failLoad", "1");
    StartStage(2);
    Lose();
    auto* over = Over();
    EXPECT_FALSE(over->revengeAds->interactable);
    // Calling the handler directly bypasses the disabled button, so the handler itself has to
    // refuse when no advert is loaded.
    over->LoadAd();  // pressed anyway
    EXPECT_FALSE(Ads::LocalAdProvider::Showing());
    EXPECT_TRUE(over->isShown());
}

TEST_F(Results, ContinueCreditsTheKillsExperienceAfterTheInterstitial) {
    int before = UserDataBase::GetCurrentExperience();
    // Two battles finished before: this defeat is the third, so the interstitial is due.
    UserDataBase::SetCountEndGameTimes();
    UserDataBase::SetCountEndGameTimes();
    StartStage(2);
    KillAllOnce();
    Lose();
    Run(6);  // the opening motion ends with the continue button
    auto* over = Over();
    ASSERT_TRUE(over->buttonReload->IsInteractable());
    Tap(over->buttonReload);
    Tap(over->buttonReload);  // a double tap credits once
    // The experience is credited on the tap, before the advert closes; only the scene change waits
    // for it. Two kills at 20 give the 40, and a second credit would show as 80.
    EXPECT_EQ(UserDataBase::GetCurrentExperience(), before + 40);
    ASSERT_TRUE(Ads::LocalAdProvider::Showing());
    Run(1);
    EXPECT_EQ(world->ActiveSceneName(), "InGame");  // waits for the advert
    FindButton("AdClose")->Press();
    Run(0.1);
    EXPECT_EQ(world->ActiveSceneName(), "MainScene");
    // The counter was 2 before this battle and starts again from 0 once the interstitial has been
    // shown.
    EXPECT_EQ(UserDataBase::GetCountEndGameTimes(), 0);
    // A defeat leaves the highest stage at 2, and the line below checks that it gives no chest.
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 2);
    EXPECT_EQ(UserDataBase::GetChestCollect().Chest.size(), 0u);
}

TEST_F(Results, VictoryRevealsAfterTheInterstitialThenClaimCreditsEverything) {
    // The length fixes the timeline. The advert opens within 1.1 s of the last kill, is still up 3
    // s later, and has closed itself after another 1.1 s. The reveal follows about a second after
    // that.
    Engine::Settings::Set("ads.seconds", "4");
    UserDataBase::SetCountEndGameTimes();
    UserDataBase::SetCountEndGameTimes();
    int exp = UserDataBase::GetCurrentExperience();
    // Read before the battle because claiming moves the sequence on. The chest expected below is
    // the one at this earlier position.
    int maxChest = UserDataBase::GetMaxChest();
    StartStage(4);
    KillAll();
    auto* win = Win();
    ASSERT_TRUE(win->gameObject()->activeSelf());
    EXPECT_EQ(win->expClaim->text, "+ 170 EXP");  // 6 kills of 20 and the stage bonus
    // The tank can no longer be hurt once the battle is won, so a late shell cannot turn the
    // victory into a defeat.
    EXPECT_FALSE(Tank()->canBeDamage);
    Run(1.1);
    ASSERT_TRUE(Ads::LocalAdProvider::Showing());
    Run(3);
    EXPECT_FALSE(win->revealed());
    Run(1.1);  // the advert closes itself
    EXPECT_FALSE(win->revealed());  // the effect, then a second
    auto* confetti = world->Find("ConfettiLeft");
    ASSERT_TRUE(confetti);
    EXPECT_GT(confetti->GetComponent<Engine::ParticleSystem>()->particleCount(), 0);
    Run(1);
    EXPECT_TRUE(win->revealed());
    EXPECT_FALSE(win->buttonClaim->gameObject()->activeSelf());
    // The experience counts up from zero to the exact total while the board opens.
    EXPECT_EQ(win->expClaim->text, "+ 0 EXP");
    // One second in, the count must be between its ends, which rules out a text that jumps
    // straight to the total.
    Run(1.0);
    EXPECT_NE(win->expClaim->text, "+ 0 EXP");
    EXPECT_NE(win->expClaim->text, "+ 170 EXP");
    Run(1.2);
    EXPECT_EQ(win->expClaim->text, "+ 170 EXP");
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    // The time scale is 0 by now, so the claim button has to arrive on time that runs during the
    // pause.
    Run(2);
    ASSERT_TRUE(win->buttonClaim->gameObject()->activeSelf());
    ASSERT_TRUE(win->buttonClaim->IsInteractable());

    EXPECT_EQ(win->chestNote->text, "opens on its timer in the chest slots");  // a free slot: where it goes
    // Builds the expected chest the long way: sequence position to chest type, then type to the
    // chest's data. Name, type and timer are compared with it.
    auto expected = Collection::ChestCollection::Get().GetChestDataByType(
        Collection::ChestCircleCollection::Get().GetCurrentChest(maxChest)->chestType);
    ASSERT_TRUE(expected);
    EXPECT_EQ(win->chestName->text, expected->idName);
    Tap(win->buttonClaim);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 5);
    EXPECT_EQ(UserDataBase::GetMaxChest(), maxChest + 1);
    EXPECT_EQ(UserDataBase::GetCurrentExperience(), exp + 170);
    const auto& chests = UserDataBase::GetChestCollect().Chest;
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0].ChestType, expected->chestType);
    // The stored time is the chest's full countdown, so the wait starts from the claim.
    EXPECT_FLOAT_EQ(chests[0].TimeClaim, expected->timeCountDown);
    EXPECT_EQ(world->ActiveSceneName(), "MainScene");
}

TEST_F(Results, FullChestSlotsStillAdvanceStageAndSequence) {
    // Four chests fill the slots, so the chest won below has nowhere to go.
    for (int i = 0; i < 4; ++i) UserDataBase::AddRandomChest(ChestType::Wooden, 300);
    ASSERT_EQ(UserDataBase::GetCountChest(), 4);
    int maxChest = UserDataBase::GetMaxChest();
    StartStage(6);
    KillAll();
    EXPECT_EQ(Win()->chestNote->text, "Chest slots are full: this chest cannot be kept.");
    Claim();
    EXPECT_EQ(UserDataBase::GetCountChest(), 4);
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 7);
    // The sequence advances even though the chest is lost, so the next victory offers the
    // following chest and not the same one again.
    EXPECT_EQ(UserDataBase::GetMaxChest(), maxChest + 1);
}

TEST_F(Results, ExperienceAndVictoryChestsAtTheTopOfTheirRangeStayThere) {
    // Five below the limit, and the victory pays more than 5, so a plain addition would overflow.
    // The sum must stop at INT_MAX instead.
    UserDataBase::GetCurrentTank()->Exp = INT_MAX - 5;
    // The sequence position is at its limit too. It still has to select a chest for this victory,
    // and the claim must not step past the limit.
    UserDataBase::GetChestCollect().MaxChest = INT_MAX;
    UserDataBase::Save();
    StartStage(6);
    KillAll();
    Claim();
    EXPECT_EQ(UserDataBase::GetCurrentExperience(), INT_MAX);
    EXPECT_EQ(UserDataBase::GetMaxChest(), INT_MAX);
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 7);
}

TEST_F(Results, StageFifteenUnlocksTheNextTankAndStageFiveAsksForARating) {
    StartStage(15);
    KillAll();
    Claim();
    EXPECT_TRUE(UserDataBase::GetExpTankById(1));
    EXPECT_EQ(UserData::TutorialDataBase::GetTutorialMainMenu(), UserData::TutorialMainMenuType::UnlockTank);
    // Stage 15 asks for no rating, which makes the single opened address below attributable to
    // stage 5.
    EXPECT_EQ(Services::Rating::ReviewProvider::promptsShown(), 0);

    Engine::Settings::Set("rating.launchFail", "1");  // the prompt cannot show: the store page opens
    Engine::Settings::Set("app.packageId", "com.example.tanks");
    // A second battle in the same test, started from the main menu the first claim led to.
    StartStage(5);
    KillAll();
    Claim();
    ASSERT_EQ(Services::Rating::ReviewProvider::openedUrls().size(), 1u);
    EXPECT_EQ(Services::Rating::ReviewProvider::openedUrls()[0],
              "https://store.example.com/apps/details?id=com.example.tanks");
}

TEST_F(Results, RatingPromptSurvivesTheSceneChange) {
    StartStage(5);
    KillAll();
    Claim();
    // The claim asks for the main scene; a few frames let the change finish before the prompt is
    // looked for.
    Run(0.1);
    EXPECT_EQ(world->ActiveSceneName(), "MainScene");
    EXPECT_EQ(Services::Rating::ReviewProvider::promptsShown(), 1);
    // Fetched through its own accessor after the battle scene has gone, which shows that the
    // prompt does not belong to that scene.
    auto* prompt = Services::Rating::ReviewPrompt::Instance();
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->isShown());
    FindButton("Rate")->Press();
    EXPECT_FALSE(prompt->isShown());
    EXPECT_EQ(Services::Rating::ReviewProvider::openedUrls().size(), 1u);
}

// ---- endings that meet: whichever comes first stands ----

/// Runs a callback in Update, before the frame's timed sequences (the countdown).
class FrameHook : public Engine::ComponentT<FrameHook> {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // Calling an empty std::function throws, and the hook stays in the world after its
        // callback has been cleared.
        if (onUpdate) onUpdate();
    }
};

// Adds what the tests need to bring two endings together: the battle clock, frame stepping that
// closes adverts, a battle with one creep left and a shared check of the outcome.
class Endings : public Results {
protected:
    enum class Ending { Victory, Defeat };

    Manager::UIManager* Clock() const { return Find<Manager::UIManager>(); }
    /// Runs frames, closing any advert that opens meanwhile.
    void SkipAdverts(double seconds) {
        // Counts whole frames of 1/50 s, so 6 seconds make 300 steps. The advert button is looked
        // up before each one because an advert can open at any point.
        for (int i = 0, n = static_cast<int>(seconds * 50); i < n; ++i) {
            if (auto* close = FindButton("AdClose")) close->Press();
            world->Step(1.0 / 50);
        }
    }
    /// Every wave is out; all dummies but one are killed. Returns the last one.
    Manager::TargetDummy* LeaveOne() {
        Run(6.2);  // StartStage ran 1 s: the last wave is out at 6.5 s
        // The live dummies are gathered first and killed afterwards, so a kill cannot disturb the
        // walk through the scene.
        std::vector<Manager::TargetDummy*> live;
        for (auto& r : world->Roots())
            for (auto* d : r->GetComponentsInChildren<Manager::TargetDummy>())
                if (!d->dead()) live.push_back(d);
        // EXPECT is used because ASSERT does not compile in a function that returns a value.
        // Callers check the returned pointer themselves.
        EXPECT_EQ(live.size(), 6u);
        // Written as i + 1 < size because size - 1 would wrap round to a huge number if the list
        // were empty.
        for (size_t i = 0; i + 1 < live.size(); ++i) live[i]->Kill();
        return live.empty() ? nullptr : live.back();
    }
    /// Exactly one results screen is up, with the other ending absent, and its
    /// button leaves for the main menu with that ending's credit only.
    void ExpectOnlyAndLeave(Ending ending, const Engine::LogCapture& log) {
        auto* over = Over();
        auto* win = Win();
        // Cases run one after another on the same user data, so the chest count is compared with
        // this reading and not with a fixed number.
        const size_t chests = UserDataBase::GetChestCollect().Chest.size();
        SkipAdverts(6);
        if (ending == Ending::Victory) {
            EXPECT_FALSE(over->isShown());
            // The log has been captured since before the stage started, so this also catches a
            // defeat that began and was then covered by the victory.
            EXPECT_FALSE(log.Contains("defeat sound"));
            ASSERT_TRUE(win->revealed());
            ASSERT_TRUE(win->buttonClaim->IsInteractable());
            Tap(win->buttonClaim);
            EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 3);
            EXPECT_EQ(UserDataBase::GetChestCollect().Chest.size(), chests + 1);
        } else {
            EXPECT_FALSE(win->gameObject()->activeSelf());
            ASSERT_TRUE(over->isShown());
            ASSERT_TRUE(over->buttonReload->IsInteractable());
            Tap(over->buttonReload);
            SkipAdverts(0.5);  // every third battle ends with an interstitial
            EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 2);
            EXPECT_EQ(UserDataBase::GetChestCollect().Chest.size(), chests);
        }
        EXPECT_EQ(world->ActiveSceneName(), "MainScene");
        // The report keeps its values with their quotes, so the expected text includes them.
        EXPECT_EQ(Engine::RunReport::All().at("outcome"), ending == Ending::Victory ? "\"victory\"" : "\"defeat\"");
        Engine::Time::SetTimeScale(1);  // what the real main menu does when it opens
    }
};

TEST_F(Endings, VictoryAndTimeUpMeetingInTheLastSecond) {
    struct Case {
        const char* name;
        Ending ending;
        float lead;  // seconds left on the clock when `meet` starts
        std::function<void(Manager::TargetDummy*)> meet;
    };
    const Case cases[] = {
        {"last kill in the frame the time runs out", Ending::Victory, 0.02f,
         [this](Manager::TargetDummy* last) {
             // The hook's Update runs before the countdown, so the kill comes first although the
             // time reaches zero in the same step. A lead of 0.02 s is exactly one frame.
             auto* hook = world->CreateObject("Hook")->AddComponent<FrameHook>();
             hook->onUpdate = [last, hook] {
                 last->Kill();
                 // Limits the kill to one frame. It has to be the last statement, since the
                 // assignment destroys the running closure along with its captures.
                 hook->onUpdate = nullptr;
             };
             world->Step(1.0 / 50);
             EXPECT_LE(Clock()->currentTime(), 0);  // the time ran out in that same frame
         }},
        {"time runs out, the last kill lands in the same frame", Ending::Defeat, 0.02f,
         [this](Manager::TargetDummy* last) {
             auto* ui = Clock();
             auto open = ui->gameLose;
             // Wraps the existing callback so that the kill lands after the clock has called the
             // defeat but before the screen opens. Defeat must therefore be settled before
             // gameLose is called.
             ui->gameLose = [open, last](bool timeOver) {
                 last->Kill();
                 if (open) open(timeOver);
             };
             world->Step(1.0 / 50);
         }},
        {"last kill 0.9 s before the time runs out", Ending::Victory, 0.9f,
         [this](Manager::TargetDummy* last) {
             last->Kill();
             Run(1.5);  // the time runs out behind the victory reveal
         }},
        {"last kill 0.5 s after the time ran out", Ending::Defeat, 0.02f,
         [this](Manager::TargetDummy* last) {
             Run(0.5);
             last->Kill();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A victory in the previous case raised this to 3, so each case puts it back before
        // relying on 2 or 3.
        UserDataBase::SetHighestLevel(2);
        // LeaveOne ends 7.2 s into the battle, which leaves about 1.8 s on the clock, more than
        // the longest lead of 0.9 s.
        Engine::Settings::Set("battle.timeLimit", "9");
        Engine::LogCapture log;
        StartStage(2);
        auto* last = LeaveOne();
        ASSERT_TRUE(last);
        auto* ui = Clock();
        // The small margin absorbs float rounding, which could otherwise cost one extra frame and
        // use up a lead of 0.02 s. The 5000-step limit ends the loop if the clock stops moving.
        for (int i = 0; i < 5000 && ui->currentTime() > c.lead + 1e-4f; ++i) world->Step(1.0 / 50);
        // The meeting has to start while time is left; at zero the order of the two events would
        // already be decided.
        ASSERT_GT(ui->currentTime(), 0);
        c.meet(last);
        ExpectOnlyAndLeave(c.ending, log);
    }
}

TEST_F(Endings, DeathAndTheLastKillMeeting) {
    struct Case {
        const char* name;
        Ending ending;
        std::function<void(Manager::TargetDummy*)> meet;
    };
    const Case cases[] = {
        {"tank destroyed, then the last kill in the same frame", Ending::Defeat,
         [this](Manager::TargetDummy* last) {
             // No frame passes between the two calls, so the order of the calls alone has to
             // decide the ending.
             Tank()->EarnDamage(1e9f);
             last->Kill();
         }},
        {"last kill, then a fatal hit in the same frame", Ending::Victory,
         [this](Manager::TargetDummy* last) {
             last->Kill();
             Tank()->EarnDamage(1e9f);
         }},
        {"tank destroyed, a poison tick kills the last creep 0.5 s later", Ending::Defeat,
         [this](Manager::TargetDummy* last) {
             Tank()->EarnDamage(1e9f);
             Run(0.5);
             last->Kill();
         }},
        {"last kill, a shell reaches the tank 0.5 s later", Ending::Victory,
         [this](Manager::TargetDummy* last) {
             last->Kill();
             Run(0.5);
             // The battle is already won, so this hit must not open the defeat screen while the
             // victory is still waiting for its reveal.
             Tank()->EarnDamage(1e9f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataBase::SetHighestLevel(2);
        Engine::LogCapture log;
        StartStage(2);
        auto* last = LeaveOne();
        ASSERT_TRUE(last && Tank());
        c.meet(last);
        ExpectOnlyAndLeave(c.ending, log);
    }
}

TEST_F(Endings, ReviveAfterTheLastCreepFellWhileTheTankWasDownWinsAtOnce) {
    UserDataBase::AddGem(10 - UserDataBase::GetGem());
    StartStage(2);
    auto* last = LeaveOne();
    Tank()->EarnDamage(1e9f);
    Run(0.3);
    last->Kill();
    // With the tank down, clearing the field does not count as a victory yet; the revive below is
    // what releases it.
    EXPECT_FALSE(Manager::StageManager::IsVictoryRaised());
    Run(0.5);
    Over()->revengeGem->Press();
    // Checked straight after the press with no frame in between, so the revive itself has to
    // notice that no creep is left.
    EXPECT_TRUE(Manager::StageManager::IsVictoryRaised());
    EXPECT_FALSE(Over()->isShown());
    Run(6);
    ASSERT_TRUE(Win()->revealed());
    Tap(Win()->buttonClaim);
    EXPECT_EQ(world->ActiveSceneName(), "MainScene");
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 3);
}

TEST(StorePage, OnlyWebAddressesOpen) {
    // No fixture prepares this test, so the list of opened addresses is emptied here for the count
    // at the end.
    Services::Rating::ReviewProvider::Reset();
    Engine::Log::SetStderr(false);
    EXPECT_FALSE(Services::Rating::ReviewProvider::OpenURL("file:///etc/passwd"));
    // The scheme is accepted but the space is not, so a web address is refused for its characters
    // as well.
    EXPECT_FALSE(Services::Rating::ReviewProvider::OpenURL("https://x.example/a b"));
    EXPECT_TRUE(Services::Rating::ReviewProvider::OpenURL("https://x.example/app?id=a.b"));
    // Only the accepted address is recorded; the two refused ones leave no entry.
    EXPECT_EQ(Services::Rating::ReviewProvider::openedUrls().size(), 1u);
    Engine::Log::SetStderr(true);
}

TEST_F(Fixture, ChestTablesCoverEveryKindAndEveryVictory) {
    auto chests = Collection::ChestCollection::Get();
    ASSERT_EQ(chests.data.size(), 7u);
    // The chest types are cast from 0 to 6, so each value needs its own row in the table.
    for (int t = 0; t < 7; ++t) {
        auto c = chests.GetChestDataByType(static_cast<ChestType>(t));
        ASSERT_TRUE(c) << t;
        // The ranges must have some width, so a minimum equal to its maximum fails too.
        EXPECT_LT(c->minGold, c->maxGold);
        EXPECT_LT(c->minCardNumber, c->maxCardNumber);
        EXPECT_GT(c->timeCountDown, 0);
        EXPECT_TRUE(chests.GetChestDataById(c->id));
    }
    auto circle = Collection::ChestCircleCollection::Get();
    ASSERT_GE(circle.data.size(), 100u);
    // Each row's number equals its index, so a position in the sequence can be used directly to
    // find its row.
    for (size_t i = 0; i < circle.data.size(); ++i) EXPECT_EQ(circle.data[i].no, static_cast<int>(i));
    // Past the end the sequence starts over.
    EXPECT_EQ(circle.GetCurrentChest(static_cast<int>(circle.data.size()))->chestType, circle.data[0].chestType);
    // An empty table has to give no chest, although wrapping a position by a length of zero would
    // be a division by zero.
    EXPECT_FALSE(Collection::ChestCircleCollection{}.GetCurrentChest(0));
}

}  // namespace
