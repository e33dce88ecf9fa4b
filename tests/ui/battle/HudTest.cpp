/*
 * Checks the battle screens: popups, the tank panel, the boss warning, the level bar, compact
 * numbers, and the HUD and pause menu in a running battle. Most tests build a single widget on an
 * empty canvas, call its setters and read back text, sprite, size or scale. The BattleScene tests
 * load the whole in-game scene through StartStage and watch the widgets follow the tank, the waves
 * and GameState. Frames come from Run, and the global time scale decides what moves in them:
 * popups animate in real time, while skill countdowns follow game time and stand still at scale 0.
 */
#include "Fixture.h"
#include "engine/ui/UiBuild.h"
#include "game/scenes/InGameScene.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Popup.h"
#include "game/ui/battle/BossHpInfo.h"
#include "game/ui/battle/BossWarning.h"
#include "game/ui/battle/GameOver.h"
#include "game/ui/battle/HpInfo.h"
#include "game/ui/battle/LevelView.h"
#include "game/ui/battle/PauseMenu.h"
#include "game/ui/battle/WaveView.h"

using namespace BattleUiTest;
using namespace Ui::Battle;

namespace {

// Popups on bare canvases, with no battle behind them; a popup is hidden at scale 0 from the
// moment it is made.
class PopupTest : public Fixture {
protected:
    // The animation time is set before the popup is first opened, so the first Active() already
    // uses it. Each call makes its own canvas.
    Ui::Popup* MakePopup(float animationTime) {
        auto* canvas = Engine::Ui::MakeCanvas("Canvas");
        auto* obj = Engine::Ui::MakeRect(canvas->gameObject(), "Popup")->gameObject();
        auto* p = obj->AddComponent<Ui::Popup>();
        p->animationTime = animationTime;
        return p;
    }
};

TEST_F(PopupTest, OpensInRealTimeWhileTimeStandsStill) {
    auto* p = MakePopup(0.5f);
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(p->transform().localScale().x, 0);
    Engine::Time::SetTimeScale(0);
    p->Active();
    // 12 frames of 0.02 are 0.24 of the 0.5 seconds, about half way. The wide bounds around 0.5
    // leave room for an easing curve, and the next 0.3 seconds carry the animation past its end.
    Run(0.24, 0.02);
    float half = p->transform().localScale().x;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    Run(0.3, 0.02);
    EXPECT_FLOAT_EQ(p->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(p->transform().localScale().y, 1);
    p->InActive();
    Run(0.6, 0.02);
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(p->transform().localScale().x, 0);
    Engine::Time::SetTimeScale(1);
}

// Opening and closing in the same frame must not leave two animations pulling at the scale; the
// one asked for last decides the end state.
TEST_F(PopupTest, LaterCallWins) {
    auto* p = MakePopup(0.5f);
    p->Active();
    p->InActive();
    Run(0.6);
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(p->transform().localScale().x, 0);
    // Opening again while it closes: it ends open.
    p->Active();
    Run(0.6);
    p->InActive();
    // 0.1 of the 0.5 seconds: the popup is still closing when it is opened again. If the close
    // were not called off, its end would hide the popup after all.
    Run(0.1);
    p->Active();
    Run(0.6);
    EXPECT_TRUE(p->isShown());
    EXPECT_FLOAT_EQ(p->transform().localScale().x, 1);
}

// No frame is run here, so with a time of 0 the whole change has to happen inside Active() and
// InActive().
TEST_F(PopupTest, ZeroAnimationTimeActsInTheFirstFrame) {
    auto* p = MakePopup(0);
    p->Active();
    EXPECT_FLOAT_EQ(p->transform().localScale().x, 1);
    p->InActive();
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(p->transform().localScale().x, 0);
}

// The order is that of opening, not of creation. Opening `above` twice must move it up rather than
// list it twice, or the third back key below would still find something to close.
TEST_F(PopupTest, BackKeyClosesTheTopmostOpenPopupFirst) {
    auto* below = MakePopup(0);
    auto* above = MakePopup(0);
    EXPECT_FALSE(Ui::Popup::HandleBackKey());  // none open: the caller pauses or asks to quit
    above->Active();
    below->Active();
    above->Active();  // opened again: on top once more
    EXPECT_EQ(Ui::Popup::Topmost(), above);
    EXPECT_TRUE(Ui::Popup::HandleBackKey());
    EXPECT_FALSE(above->isShown());
    EXPECT_TRUE(below->isShown());
    EXPECT_TRUE(Ui::Popup::HandleBackKey());
    EXPECT_FALSE(below->isShown());
    EXPECT_FALSE(Ui::Popup::HandleBackKey());

    // A popup on its way out no longer counts as open.
    auto* slow = MakePopup(0.5f);
    slow->Active();
    Run(0.6);
    slow->InActive();
    // Only 0.1 of the 0.5-second close has passed: the popup is still drawn, but a back key
    // pressed now must go to whatever lies beneath.
    Run(0.1);
    EXPECT_TRUE(slow->isShown());
    EXPECT_EQ(Ui::Popup::Topmost(), nullptr);
}

/// The tank panel alone, with every widget it drives.
class PanelTest : public Fixture {
protected:
    // Every widget reference is filled in before the first frame, so the panel starts up with all
    // of them in place. Run(0.02) is exactly that one frame.
    void SetUp() override {
        Fixture::SetUp();
        auto* canvas = Engine::Ui::MakeCanvas("Canvas");
        auto* go = canvas->gameObject();
        panel = go->AddComponent<TankHpInfo>();
        panel->hp = Engine::Ui::MakeSlider(go, "Hp", {}, {600, 40});
        panel->hpText = Engine::Ui::MakeText(go, "HpText", "", 30, {}, {300, 40});
        panel->manaView = Engine::Ui::MakeImage(go, "Mana", "", {}, {0, 20});
        panel->manaText = Engine::Ui::MakeText(go, "ManaText", "", 30, {}, {300, 40});
        panel->skillIcon = Engine::Ui::MakeImage(go, "Icon", "", {}, {100, 100});
        panel->skillCooldown = Engine::Ui::MakeImage(go, "Cooldown", "", {}, {100, 100});
        panel->fill = Engine::Ui::MakeRect(go, "Ready")->gameObject();
        panel->hpFill = Engine::Ui::MakeImage(go, "HpFill", "battle_bar_hp", {}, {600, 30});
        // Width of the bar for each 5 points of mana: 50 mana give 30 * 50 / 5 = 300.
        panel->sizeMana = 30;
        Run(0.02);
    }
    // The mana bar grows by the width of its rectangle, unlike health, which is a slider value
    // from 0 to 1.
    float ManaWidth() const { return Engine::Ui::RectOf(panel->manaView->gameObject())->size().x; }
    TankHpInfo* panel = nullptr;
};

TEST_F(PanelTest, HealthText) {
    struct Case {
        float current, max;
        const char* text;
        float bar;
    };
    // The current value is cut down to a whole number and does not go below 0, while the bar keeps
    // the fraction: 37.8 of 100 reads "37/100" at 0.378. The maximum keeps its decimals, as in
    // 250.5.
    const Case cases[] = {{37.8f, 100, "37/100", 0.378f}, {-3, 100, "0/100", 0}, {1200, 1200, "1200/1200", 1},
                          {0.5f, 250.5f, "0/250.5", 0.5f / 250.5f}};
    for (const auto& c : cases) {
        panel->SetView(c.current, c.max);
        EXPECT_EQ(panel->hpText->text, c.text);
        EXPECT_NEAR(panel->hp->value(), c.bar, 1e-4);
    }
    // The last row left 0.5 health, so this also shows that SetMaxHp fills the current value up to
    // the new maximum.
    panel->SetMaxHp(1200);
    EXPECT_EQ(panel->hpText->text, "1200/1200");
}

// Each limit is tested from both sides: 101 of 200 is 0.505 and green, 100 is 0.5 and amber, 51 is
// 0.255 and amber, 50 is 0.25 and red. The closing 150 follows a red row, so the pulse has to stop
// on healing.
TEST_F(PanelTest, HealthBarTurnsAmberThenRedAndPulsesWhenLow) {
    struct Case {
        float current;
        const char* sprite;
        bool pulse;
    };
    // Of 200: above half green, down to a quarter amber, below that red and pulsing.
    const Case cases[] = {{200, "battle_bar_hp", false},        {101, "battle_bar_hp", false},
                          {100, "battle_bar_hp_amber", false},  {51, "battle_bar_hp_amber", false},
                          {50, "battle_bar_hp_red", true},      {1, "battle_bar_hp_red", true},
                          {-5, "battle_bar_hp_red", true},      {150, "battle_bar_hp", false}};
    for (const auto& c : cases) {
        panel->SetView(c.current, 200);
        EXPECT_STREQ(panel->look().sprite, c.sprite) << c.current;
        EXPECT_EQ(panel->hpFill->sprite, c.sprite) << c.current;
        EXPECT_EQ(panel->look().pulse, c.pulse) << c.current;
        // A pulsing bar dims and brightens; a healed one is drawn as authored again.
        float lowest = 1, highest = 0;
        // 30 single frames, 0.6 seconds, are enough to see the pulse both dim and return to nearly
        // full. The red channel stands for the tint's brightness.
        for (int i = 0; i < 30; ++i) {
            Run(0.02);
            lowest = std::min(lowest, panel->hpFill->color.r);
            highest = std::max(highest, panel->hpFill->color.r);
        }
        if (c.pulse) {
            EXPECT_LT(lowest, 0.8f) << c.current;
            EXPECT_GT(highest, 0.95f) << c.current;
        } else {
            // White leaves the sprite's own colours as they are, so a steady bar must show no tint
            // left over from a pulse.
            EXPECT_EQ(panel->hpFill->color, Engine::Color::White()) << c.current;
        }
    }
    EXPECT_STREQ(TankHpInfo::LookFor(0.5f).sprite, "battle_bar_hp_amber");  // the thresholds belong to the lower colour
    EXPECT_STREQ(TankHpInfo::LookFor(0.25f).sprite, "battle_bar_hp_red");
}

// A turn's entry time is the sum of the wave waits so far and the pauses of the turns before it;
// its own pause counts only for later ones. With the single wait {2} the first boss comes at 2 + 3
// + 4 = 9 and the second at 9 + 6 = 15.
TEST(BossWarningTimes, EachBossEntersWhenItsTurnSpawns) {
    auto turn = [](std::vector<std::string> keys, float pause) { return Manager::TurnData{std::move(keys), pause}; };
    Manager::LevelData level;
    level.waveData.push_back({{turn({"Creep1", "Creep2"}, 3), turn({"Creep1"}, 4)}});
    level.waveData.push_back({{turn({"", "BossB1", ""}, 6), turn({"BossB2", "BossB2"}, 2)}});
    level.waveData.push_back({{turn({"Creep3"}, 1)}});
    // Waves wait 2, 4, 4: the first boss at 2 + 3 + 4 + 4, the second 6 later (once, though two).
    EXPECT_EQ(BossWarning::BossEntryTimes(level, {2, 4, 4}), (std::vector<float>{13, 19}));
    // A missing wait is none.
    EXPECT_EQ(BossWarning::BossEntryTimes(level, {2}), (std::vector<float>{9, 15}));
    EXPECT_TRUE(BossWarning::BossEntryTimes({}, {2}).empty());
}

TEST_F(Fixture, BossWarningShowsAheadOfTheBossAndGoes) {
    auto* canvas = Engine::Ui::MakeCanvas("Canvas");
    BossWarning* warning = BuildBossWarning(canvas->gameObject());
    // With a lead of 2 and a linger of 0.4, the entries at 5 and 6 give the spans 3 to 5.4 and 4
    // to 6.4, which overlap into one showing.
    warning->SetEntryTimes({5, 6});
    warning->lead = 2;
    warning->linger = 0.4f;
    // Step is called by hand, so the times add up to 2.9, 3.1, 5.1, 6.0 and 6.5. At 6.0 the first
    // boss's span is over, and only the second keeps the warning up.
    struct Step {
        float dt;
        bool shown;
    } steps[] = {{2.9f, false}, {0.2f, true}, {2.0f, true}, {0.9f, true}, {0.5f, false}};
    float t = 0;
    for (const auto& s : steps) {
        warning->Step(s.dt);
        t += s.dt;
        EXPECT_EQ(warning->shown(), s.shown) << "at " << t;
    }
}

TEST_F(PanelTest, ManaBarStopsAtTheCeiling) {
    ASSERT_FLOAT_EQ(panel->manaCeiling(), 100);  // the authored mana table
    EXPECT_FLOAT_EQ(ManaWidth(), 0);             // shown empty when the battle starts
    // This sets the skill's cost, not the bar's ceiling: at 120 mana the width stops at 30 * 100 /
    // 5 = 600 although the cost is 40, and the text still gives the full 120.
    panel->SetManaMax(40);
    panel->SetMana(50);
    EXPECT_FLOAT_EQ(ManaWidth(), 30 * 50 / 5.0f);
    EXPECT_EQ(panel->manaText->text, "MANA 50 \u00B7 SKILL COST 40");  // a cost, not a fraction
    panel->SetMana(120);
    EXPECT_FLOAT_EQ(ManaWidth(), 30 * 100 / 5.0f);
    EXPECT_EQ(panel->manaText->text, "MANA 120 \u00B7 SKILL COST 40");
}

TEST_F(PanelTest, ReadyMarkerNeedsCooldownOverAndManaEnough) {
    panel->SetManaMax(40);
    // 2 seconds left of a 4-second cooldown. After one second the overlay is filled to 1/4, and
    // after 2.1 it is empty.
    panel->SetSkill(2, 4, "battle_skill_1");
    EXPECT_EQ(panel->skillIcon->sprite, "battle_skill_1");
    panel->SetMana(60);
    EXPECT_FALSE(panel->readyShown());  // mana enough, still cooling down
    Run(1);
    EXPECT_FALSE(panel->readyShown());
    EXPECT_NEAR(panel->skillCooldown->fillAmount, 1.0f / 4, 0.02f);
    Run(1.1);
    EXPECT_TRUE(panel->readyShown());
    EXPECT_EQ(panel->skillCooldown->fillAmount, 0);
    panel->SetMana(10);  // cooldown over, mana short
    EXPECT_FALSE(panel->readyShown());
    // A further frame with the cooldown over must not raise the marker by itself; mana is checked
    // there too.
    Run(0.1);
    EXPECT_FALSE(panel->readyShown());
    // Exactly the cost is enough, and the marker comes on inside SetMana without waiting for a
    // frame.
    panel->SetMana(40);
    EXPECT_TRUE(panel->readyShown());
    // The countdown follows game time.
    panel->SetSkill(1, 4, "");
    Engine::Time::SetTimeScale(0);
    Run(2);
    EXPECT_NEAR(panel->currentTime(), 1, 1e-4);
    Engine::Time::SetTimeScale(1);
}

TEST(LevelViewFormat, NumberTable) {
    struct Case {
        int n;
        const char* text;
    };
    // The unit is picked before rounding, so 999999 stays in thousands as "1000.0K" instead of
    // turning into "1.0M". Numbers below 1000, negative ones included, are printed as they are.
    const Case cases[] = {{0, "0"},           {999, "999"},          {1000, "1.0K"},        {1500, "1.5K"},
                          {1250, "1.3K"},     {999999, "1000.0K"},   {2500000, "2.5M"},     {1000000, "1.0M"},
                          {2000000000, "2.0B"}, {-5, "-5"}};
    for (const auto& c : cases) EXPECT_EQ(LevelView::ConvertNumberToString(c.n), c.text) << c.n;
}

// Half-way values round away from zero as decimal numbers, not as their
// nearest binary fractions (1.005 is stored as 1.00499...).
TEST(CompactNumberFormat, HalvesRoundAwayFromZeroExactly) {
    struct Case {
        int n;
        int decimals;
        const char* text;
    };
    // Only a true half or more goes up: 1250 at one decimal is 1.25 and gives 1.3, while 1249
    // gives 1.2. The largest int, 2147483647, must pass without overflow and rounds from 2.147 to
    // 2.15B.
    const Case cases[] = {{1005, 2, "1.01K"},      {1015, 2, "1.02K"},       {1025, 2, "1.03K"},
                          {1004, 2, "1.00K"},      {1499, 2, "1.50K"},       {2005000, 2, "2.01M"},
                          {1250000, 2, "1.25M"},   {999999, 2, "1000.00K"},  {2147483647, 2, "2.15B"},
                          {1050, 1, "1.1K"},       {1250, 1, "1.3K"},        {1249, 1, "1.2K"},
                          {999, 2, "999"},         {1000, 2, "1.00K"}};
    for (const auto& c : cases) EXPECT_EQ(Ui::CompactNumber(c.n, c.decimals), c.text) << c.n;
}

TEST_F(Fixture, LevelViewShowsTheCurrentTank) {
    auto* canvas = Engine::Ui::MakeCanvas("Canvas");
    auto* go = Engine::Ui::MakeRect(canvas->gameObject(), "Level")->gameObject();
    // The object is kept inactive while its fields and the save are filled in, because the view
    // draws itself when it is activated; no frame is run before the texts are read.
    go->SetActive(false);
    auto* view = go->AddComponent<LevelView>();
    view->currentLevel = Engine::Ui::MakeText(go, "Level", "", 30, {}, {100, 40});
    view->levelStatus = Engine::Ui::MakeSlider(go, "Bar", {}, {300, 30});
    view->levelExp = Engine::Ui::MakeText(go, "Exp", "", 30, {}, {300, 40});
    UserData::UserDataBase::SetCurrentExperienceExp(15);
    go->SetActive(true);
    auto row = view->data();
    // The level must cost more than the 15 points set above, or the bar would be full and show the
    // upgrade text instead.
    ASSERT_GT(row.exp, 15);
    EXPECT_EQ(view->currentLevel->text, std::to_string(row.level));
    EXPECT_EQ(view->levelExp->text, "15/" + LevelView::ConvertNumberToString(row.exp));
    EXPECT_NEAR(view->levelStatus->value(), 15.0f / row.exp, 1e-4);
    // A full bar says what to do with it, and the price.
    UserData::UserDataBase::SetCurrentExperienceExp(1500);
    // A changed save is not picked up by itself here, as no frame runs; the view is told to read
    // it again. The slider stops at 1 however many points are over.
    view->SetView();
    EXPECT_EQ(view->levelExp->text, "Upgrade! " + LevelView::ConvertNumberToString(row.gold) + " coins");
    EXPECT_NEAR(view->levelStatus->value(), 1, 1e-4);
}

TEST_F(BattleScene, HudFollowsTheBattle) {
    StartStage(2);
    auto* boss = BossHpInfo::Instance();
    ASSERT_TRUE(boss);
    EXPECT_FALSE(boss->isShown());  // hidden when the battle starts
    boss->Active();
    // Showing the bar starts it full, before any damage is reported; 30 of 120 then gives 0.25.
    EXPECT_FLOAT_EQ(boss->value(), 1);
    boss->SetHp(30, 120);
    EXPECT_FLOAT_EQ(boss->value(), 0.25f);
    boss->InActive();
    EXPECT_FALSE(boss->isShown());

    auto* waves = Find<WaveView>();
    ASSERT_TRUE(waves);
    ASSERT_EQ(waves->icons().size(), 3u);
    EXPECT_EQ(waves->currentWave(), 1);  // the first wave has started
    // A wave's icon turns to "done" when the wave starts, not when it is beaten, so index 0 has
    // changed while wave 1 is still being fought.
    EXPECT_EQ(waves->icons()[0]->GetComponent<Engine::Ui::Image>()->sprite, "battle_wave_done");
    EXPECT_EQ(waves->icons()[1]->GetComponent<Engine::Ui::Image>()->sprite, "battle_wave_todo");

    // The tank drives the panel through HpInfo.
    auto* info = HpInfo::Instance();
    ASSERT_TRUE(info);
    ASSERT_TRUE(Tank());
    // Nothing has hit the tank yet, so both halves of the text are its maximum health, formatted
    // by the panel's own function.
    EXPECT_EQ(info->tankHpInfo->hpText->text,
              Ui::Battle::TankHpInfo::FormatNumber(Tank()->maxHealth()) + "/" +
                  Ui::Battle::TankHpInfo::FormatNumber(Tank()->maxHealth()));
    // The third argument picks the icon: 3 becomes the sprite "battle_skill_3".
    info->SetSkill(0, 5, 3);
    EXPECT_EQ(info->tankHpInfo->skillIcon->sprite, "battle_skill_3");
    // The time label follows the time limit.
    const int minutes = static_cast<int>(Game::Scenes::kInGameTimeLimit - 1) / 60;  // under way
    EXPECT_EQ(world->Find("Time")->GetComponent<Engine::Ui::Text>()->text.substr(0, 3),
              (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":");
}

// On stage 1 the rule outranks each way in: the button stays hidden even when SetActivePause asks
// for it, and the back key opens nothing.
TEST_F(BattleScene, NoPauseOnTheFirstStage) {
    StartStage(1);
    auto* pause = Find<PauseMenu>();
    ASSERT_TRUE(pause);
    EXPECT_FALSE(pause->pauseButtonShown());
    pause->SetActivePause(true);  // what a revive does
    EXPECT_FALSE(pause->pauseButtonShown());
    Engine::Input::PressBackKey();
    Run(0.1);
    EXPECT_FALSE(pause->isShown());
}

TEST_F(BattleScene, BackKeyPausesAndResumes) {
    StartStage(2);
    auto* pause = Find<PauseMenu>();
    Engine::Input::PressBackKey();
    Run(0.1);
    EXPECT_TRUE(pause->isShown());
    EXPECT_FALSE(Manager::GameState::IsRunning);
    // Long enough for the menu to open and for the delayed freeze to take hold, so the second key
    // press really has to bring the time scale back from 0.
    Run(0.6);
    Engine::Input::PressBackKey();
    Run(0.1);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_TRUE(Manager::GameState::IsRunning);
}

// The defeat screen takes the back key without acting on it; if the key were passed on, the pause
// menu would open over a battle that has already ended.
TEST_F(BattleScene, BackKeyOverTheDefeatScreenNeitherClosesItNorPauses) {
    StartStage(2);
    ASSERT_TRUE(Tank());
    Tank()->EarnDamage(1e9f);
    Run(0.1);
    auto* over = Find<GameOver>();
    ASSERT_TRUE(over->isShown());
    Engine::Input::PressBackKey();
    Run(0.1);
    EXPECT_TRUE(over->isShown());
    EXPECT_FALSE(Find<PauseMenu>()->isShown());
}

// Pausing stops play at once through GameState and the skill lock, but the time scale drops only
// about half a second later: still 1 after 0.3 seconds, 0 after 0.6.
TEST_F(BattleScene, PauseStopsPlayAndResumeDelaysSkills) {
    StartStage(2);
    auto* pause = Find<PauseMenu>();
    ASSERT_TRUE(pause->pauseButtonShown());
    FindButton("PauseButton")->Press();
    EXPECT_TRUE(pause->isShown());
    EXPECT_FALSE(Manager::GameState::IsRunning);
    EXPECT_FALSE(Tank()->canBeReleaseSkill);
    Run(0.3);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    Run(0.3);
    EXPECT_EQ(Engine::Time::timeScale(), 0);

    FindButton("Resume")->Press();
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_TRUE(Manager::GameState::IsRunning);
    // Skills come back about three seconds after the resume: still locked at 2.9, free at 3.1.
    Run(2.9);
    EXPECT_FALSE(Tank()->canBeReleaseSkill);
    Run(0.2);
    EXPECT_TRUE(Tank()->canBeReleaseSkill);
    EXPECT_FALSE(pause->isShown());

    // Resuming inside the first half second does not freeze the game later.
    pause->Active();
    // 0.2 seconds is before the freeze is due. The resume has to cancel it, or it would strike
    // during the next second with no menu open to lift it.
    Run(0.2);
    pause->InActive();
    Run(1);
    EXPECT_EQ(Engine::Time::timeScale(), 1);

    // Back to the main menu credits nothing.
    int exp = UserData::UserDataBase::GetCurrentExperience();
    pause->Active();
    Run(0.6);
    // Leaving from a frozen pause must set the time scale back to 1, as it is global and would
    // hold the main scene still as well.
    pause->BackToMain();
    Run(0.1);
    EXPECT_EQ(world->ActiveSceneName(), "MainScene");
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_EQ(UserData::UserDataBase::GetCurrentExperience(), exp);
}

}  // namespace
