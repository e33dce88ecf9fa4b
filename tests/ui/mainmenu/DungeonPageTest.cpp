// The raids tab through the real menu: unlocking, the allowance with its free
// and extra raids, the daily rebuild in local time, the countdown, the skill
// check and the detail popup. The raid table is the fixture's:
//   1 Tar Gunner   stage 10, 2 free + 1 extra, 0:00-18:00, Silver Chest
//   2 Frost Warden stage 10, 1 free + 1 extra, 8:00-23:00
//   3 Venom Hulk   stage 30 (locked)
#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Selectable.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/ui/mainmenu/dungeon/DungeonViews.h"
#include "game/ui/mainmenu/dungeon/DungeonRules.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/UserDataBase.h"
#include "tests/ui/mainmenu/MenuFixture.h"
#include "tests/support/Clock.h"

using namespace Engine;
using namespace ::Ui::DungeonMenu;
using UserData::DungeonData;
using UserData::DungeonDataBase;
using UserData::DungeonDataConfig;
using UserData::UserDataBase;

namespace {

// Added to UTC to get local time, so it is negative here. It puts local and UTC dates on different
// days from 19:00 local onwards, which the midnight test relies on.
constexpr int64_t kOffset = -5 * 3600;  // local time is five hours behind UTC

DateTime Local(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// Drives the raids tab with a settable wall clock and a raid table of its own. The order matters:
// a test sets the time with At() and any saved entry with Saved() before it opens the menu,
// because the daily check runs against both when the menu is built.
class DungeonPageTest : public MenuSceneFixture {
protected:
    std::vector<std::string> ExtraAssetRoots() const override { return {TANKFALL_TEST_DIR "/raid_fixture"}; }
    void SetUp() override {
        MenuSceneFixture::SetUp();
        // Stands in for the raid scene and only counts loads, so a test can tell whether a raid
        // was started without building the fight.
        world.RegisterScene("Dungeon", [this] { ++raidsLoaded; });
        // Stage 12 opens the two raids that need stage 10 and leaves the third, which needs 30,
        // locked.
        UserDataBase::SetHighestLevel(12);
    }
    /// Starts the wall clock at a local time.
    void At(DateTime local) {
        // Subtracting the negative offset adds five hours: local 22:59:50 on the 10th becomes
        // 03:59:50 UTC on the 11th.
        const DateTime utc{local.Ticks() - kOffset * DateTime::kTicksPerSecond, DateTimeKind::Utc};
        // The first call creates the clock and later ones move it. Pass() uses the clock without a
        // check, so At() has to come first.
        if (!clock) clock.emplace(utc, kOffset);
        else clock->Set(utc);
    }
    /// Frames of 1/60 s with the wall clock moving along, as in a headless run.
    void Pass(double seconds) {
        // The small tolerance absorbs rounding in the summed steps, so that Pass(5) runs 300
        // frames and not 301.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            // The clock moves before the step, so the frame already sees the new time.
            clock->Advance(1.0 / 60);
            world.Step(1.0 / 60);
        }
    }
    /// The clock jumps to a local time; one frame passes.
    void Then(DateTime local) {
        // The wall clock may jump by hours while the world advances only one frame. A countdown
        // that added up frame times would fail the tests using this.
        At(local);
        Frames(1);
    }
    void OpenMenu() {
        world.LoadScene("MainScene");
        Frames(2);
    }
    // Loads the whole menu scene anew, so panels and tiles from an earlier call must not be used
    // afterwards. The waits let the page slide to the raids tab and then let the panel open.
    Dungeon* OpenPanel() {
        OpenMenu();
        Tap(world.Find("TabRaids"));
        Frames(30);
        Tap(world.Find("OpenRaidsButton"));
        Frames(20);
        return Dungeon::Instance();
    }
    /// Today's entry of raid `id`, or a count of -1.
    DungeonDataConfig Entry(int id) {
        for (auto& e : DungeonDataBase::GetDungeonData().dungeonData)
            if (e.idDungeonRaid == id) return e;
        // Real counts start at 0, so -1 can only mean that the raid has no entry, as when it is
        // outside its hours.
        return {.countRaid = -1};
    }
    void Saved(int id, int count, DateTime lastTime) {
        // Replaces all saved raid data with this single entry and also makes the raid the selected
        // one.
        DungeonDataBase::SetDungeonData({{{.countRaid = count, .idDungeonRaid = id, .LastTime = lastTime, .canPlay = true}}, id});
    }
    static std::string TextOf(Engine::Ui::Text* t) { return t ? t->text : "<none>"; }
    std::string TextOf(const char* name) { return TextOf(Named<Engine::Ui::Text>(name)); }
    BossInfo* Tile(int i) { return Named<BossInfo>(("Tile" + std::to_string(i)).c_str()); }

    std::optional<Support::ManualClock> clock;
    int raidsLoaded = 0;
};

TEST_F(DungeonPageTest, RaidsOpenFromStageTen) {
    At(Local(2026, 3, 10, 9));
    // The two stages on either side of the limit. Exactly one of the locked notice and the raid
    // group may exist at each.
    for (int stage : {9, 10}) {
        UserDataBase::SetHighestLevel(stage);
        OpenMenu();
        EXPECT_EQ(world.Find("RaidLocked") != nullptr, stage < 10) << stage;
        EXPECT_EQ(world.Find("DungeonGroup") != nullptr, stage >= 10) << stage;
    }
    EXPECT_EQ(TextOf(Named<Engine::Ui::Text>("RaidName")), "Frost Warden") << "the last open raid is selected";
    // The second number is free plus extra raids, 1 + 1 for Frost Warden.
    EXPECT_EQ(TextOf("CountText"), "0 / 2");
}

TEST_F(DungeonPageTest, TilesShowOpeningHoursOrTheUnlockStage) {
    // At 9:00 both unlocked raids are within their hours, so a locked tile here can only come from
    // the stage.
    At(Local(2026, 3, 10, 9));
    auto* panel = OpenPanel();
    ASSERT_TRUE(panel && panel->isShown());
    EXPECT_EQ(TextOf(Tile(0)->dungeonLevel), "0:00");
    EXPECT_EQ(TextOf(Tile(1)->dungeonLevel), "8:00");
    EXPECT_EQ(TextOf(Tile(2)->dungeonLevel), "<color=#FBFF40>LEVEL 30 </color>");
    EXPECT_FALSE(Tile(2)->targetDungeon->interactable);
    EXPECT_TRUE(Tile(2)->lockedDungeon->activeSelf());
    EXPECT_TRUE(Tile(1)->choosingBoss->activeSelf());
    Tap(Tile(0)->gameObject());
    EXPECT_EQ(panel->currentId(), 1);
    // Tapping a tile changes the panel's selection and the stored one together, and moves the
    // highlight from the preselected raid.
    EXPECT_EQ(DungeonDataBase::GetIdRaid(), 1);
    EXPECT_TRUE(Tile(0)->choosingBoss->activeSelf());
    EXPECT_FALSE(Tile(1)->choosingBoss->activeSelf());
    EXPECT_EQ(TextOf(panel->textCount), "0 / 3");
}

TEST_F(DungeonPageTest, FreeRaidsStartThenTheExtraOfferThenNothingMore) {
    At(Local(2026, 3, 10, 9));
    Saved(1, 0, Local(2026, 3, 10, 8));
    // Sets the balance to exactly 100, so the one paid raid leaves 100 - 40 = 60.
    UserDataBase::AddGem(100 - UserDataBase::GetGem());
    for (int fight = 1; fight <= 2; ++fight) {
        // Starting a raid leaves the menu scene, so each round opens the panel again and picks
        // raid 1 anew.
        auto* panel = OpenPanel();
        Tap(Tile(0)->gameObject());
        Tap(panel->buttonFight->gameObject());
        EXPECT_EQ(raidsLoaded, fight) << "free raid " << fight << " starts at once";
        EXPECT_EQ(Entry(1).countRaid, fight) << "counted before it is fought";
    }
    auto* panel = OpenPanel();
    Tap(Tile(0)->gameObject());
    // Both free raids are gone, but one extra is left, so the button stays usable and now leads to
    // the offer instead of the raid.
    EXPECT_TRUE(panel->buttonFight->interactable);
    Tap(panel->buttonFight->gameObject());
    Frames(20);
    EXPECT_EQ(raidsLoaded, 2);
    ASSERT_TRUE(panel->extraDungeon->isShown());
    Tap(panel->extraDungeon->gemNavigator->gameObject());
    EXPECT_EQ(raidsLoaded, 3);
    EXPECT_EQ(UserDataBase::GetGem(), 60);

    // The allowance is used up: the check makes the raid unplayable for the day.
    panel = OpenPanel();
    Tap(Tile(0)->gameObject());
    EXPECT_EQ(TextOf(panel->textCount), "3 / 3");
    EXPECT_FALSE(panel->buttonFight->interactable);
    Tap(panel->buttonFight->gameObject());
    // Calls the handler past the disabled button. The handler has to check the allowance itself,
    // or a fourth raid would start.
    panel->HandleToDungeon();  // even a press that got through
    Frames(20);
    EXPECT_EQ(raidsLoaded, 3);
    EXPECT_EQ(Entry(1).countRaid, 3);
    EXPECT_FALSE(panel->extraDungeon->isShown());
}

TEST_F(DungeonPageTest, AnExtraRaidCostsFortyGemsAndThirtyNineAreRefused) {
    At(Local(2026, 3, 10, 9));
    Saved(2, 1, Local(2026, 3, 10, 8));  // the one free raid of Frost Warden is used
    // One gem short of the price and exactly the price. The refused round changes nothing, so the
    // second starts again from one raid used.
    for (int gems : {39, 40}) {
        UserDataBase::AddGem(gems - UserDataBase::GetGem());
        auto* panel = OpenPanel();
        Tap(panel->buttonFight->gameObject());
        Frames(20);
        auto extra = panel->extraDungeon;
        ASSERT_TRUE(extra->isShown()) << gems;
        EXPECT_EQ(extra->gemNavigator->interactable, gems >= 40) << gems;
        // Checked without a frame in between: charging the gems, counting the raid and loading its
        // scene all happen inside this call.
        extra->GemOffer();  // even a tap that got through
        EXPECT_EQ(raidsLoaded, gems >= 40 ? 1 : 0) << gems;
        EXPECT_EQ(UserDataBase::GetGem(), gems >= 40 ? 0 : 39) << gems;
        EXPECT_EQ(Entry(2).countRaid, gems >= 40 ? 2 : 1) << gems;
    }
}

TEST_F(DungeonPageTest, AWatchedVideoPaysForTheExtraRaid) {
    At(Local(2026, 3, 10, 9));
    Saved(2, 1, Local(2026, 3, 10, 8));
    auto* panel = OpenPanel();
    Tap(panel->buttonFight->gameObject());
    Frames(20);
    auto extra = panel->extraDungeon;
    ASSERT_TRUE(extra->adsNavigator->interactable) << "a video is loaded";
    Tap(extra->adsNavigator->gameObject());
    EXPECT_EQ(raidsLoaded, 0) << "not before the video closes";
    auto ad = Ads::LocalAdProvider::Showing();
    ASSERT_TRUE(ad);
    // Closing the video is what grants the raid, which is counted and loaded within the next
    // frames.
    ad->Close();
    Frames(2);
    EXPECT_EQ(raidsLoaded, 1);
    EXPECT_EQ(Entry(2).countRaid, 2);
}

TEST_F(DungeonPageTest, AnEmptySkillSlotSendsThePlayerToTheSkillsInstead) {
    At(Local(2026, 3, 10, 9));
    // Moves skill 5 out of the equipped set and leaves its slot empty, which blocks the fight.
    UserDataBase::SetEquipToCollectSkillById(5);
    auto* panel = OpenPanel();
    Tap(panel->buttonFight->gameObject());
    Frames(30);
    EXPECT_EQ(raidsLoaded, 0);
    // The skill check comes before the counting, so a refused start doesn't use up a raid.
    EXPECT_EQ(Entry(2).countRaid, 0);
    EXPECT_TRUE(Named<::Ui::Popup>("RaidSkillNotification")->isShown());
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(world.FindObjectOfType<Engine::Ui::PageView>()->currentPage(), ::Ui::MainMenu::MenuPageIndex("Skills"));
}

TEST_F(DungeonPageTest, TheAllowanceComesBackAtLocalMidnightAndNotBefore) {
    // Local 22:59:50 is already the next day in UTC: that must not reset anything.
    At(Local(2026, 3, 10, 22, 59, 50));
    // Both raids were used at 9:00 on the same local day. In UTC the date has already changed, so
    // comparing UTC dates would wrongly hand them back.
    Saved(2, 2, Local(2026, 3, 10, 9));
    OpenMenu();
    EXPECT_EQ(TextOf("CountText"), "2 / 2");
    EXPECT_FALSE(FreeRaidLeft());
    // 22:59:50 plus 5 s leaves 5 s until Frost Warden closes at 23:00.
    Pass(5);
    EXPECT_EQ(TextOf("TimeText"), "05s");
    Then(Local(2026, 3, 10, 23));  // the end hour: no raid is open until midnight
    EXPECT_EQ(TextOf("RaidName"), "No raid is open now");
    EXPECT_EQ(TextOf("TimeCaption"), "Opens in");
    // Here the text is hours and minutes: one hour until Tar Gunner opens at 0:00.
    EXPECT_EQ(TextOf("TimeText"), "01:00");
    Then(Local(2026, 3, 10, 23, 59, 59));
    EXPECT_EQ(TextOf("TimeText"), "01s");
    // A closed raid loses its entry altogether. Nothing is reset early, because the fresh entry is
    // made only when the raid is open again.
    EXPECT_EQ(Entry(2).countRaid, -1);
    Then(Local(2026, 3, 11, 0));
    EXPECT_EQ(TextOf("RaidName"), "Tar Gunner") << "Frost Warden opens at 8:00";
    EXPECT_EQ(TextOf("CountText"), "0 / 3");
    EXPECT_EQ(TextOf("TimeCaption"), "Closes in");
    EXPECT_EQ(TextOf("TimeText"), "18:00");
    // Midnight brought back only Tar Gunner. Frost Warden gets its new entry at a check within its
    // own hours, so the menu is opened again after 8:00.
    At(Local(2026, 3, 11, 9));
    OpenMenu();
    EXPECT_EQ(Entry(2).countRaid, 0) << "a new day for every raid";
    EXPECT_TRUE(Entry(2).canPlay);
}

TEST_F(DungeonPageTest, TwoChecksOnOneDayKeepTheCount) {
    // The two checks are almost 18 hours apart but on one date, so the date decides and not the
    // time passed. Three of three used also keeps the raid unplayable.
    At(Local(2026, 3, 10, 0, 1));
    Saved(1, 3, Local(2026, 3, 10, 0, 0, 30));
    OpenMenu();
    At(Local(2026, 3, 10, 17, 59));
    OpenMenu();
    EXPECT_EQ(Entry(1).countRaid, 3);
    EXPECT_FALSE(Entry(1).canPlay);
}

TEST_F(DungeonPageTest, AtTheEndHourTheRaidClosesAndTheCheckRunsAgain) {
    At(Local(2026, 3, 10, 7, 59, 58));  // only Tar Gunner is open, until 18:00
    OpenMenu();
    EXPECT_EQ(TextOf("RaidName"), "Tar Gunner");
    // 10 h 0 min 2 s remain, and the hour form drops the seconds.
    EXPECT_EQ(TextOf("TimeText"), "10:00");
    EXPECT_NEAR(DungeonGroup::Instance()->totalTime(), 11 * 3600, 1e-6) << "from 7:00";
    Then(Local(2026, 3, 10, 17, 59, 59));
    EXPECT_EQ(TextOf("TimeText"), "01s");
    // The ring shows the remaining share of a span that starts at the full hour, 7:00 to 18:00:
    // one second of 39600.
    EXPECT_NEAR(Named<Engine::Ui::Image>("TimeCooldown")->fillAmount, 1.0 / (11 * 3600), 1e-6);
    Then(Local(2026, 3, 10, 18));
    EXPECT_EQ(Entry(1).countRaid, -1) << "closed: no entry";
    // The selection passes to the raid still open, and its countdown starts afresh from 18:00.
    EXPECT_EQ(TextOf("RaidName"), "Frost Warden");
    EXPECT_EQ(TextOf("TimeText"), "05:00") << "to 23:00";
    EXPECT_NEAR(DungeonGroup::Instance()->remainingTime(), 5 * 3600, 1.0);
}

TEST_F(DungeonPageTest, TheDetailShowsTheBossAndTheChest) {
    At(Local(2026, 3, 10, 9));
    auto* panel = OpenPanel();
    Tap(Tile(0)->gameObject());
    Tap(panel->openDetailBoss->gameObject());
    Frames(20);
    auto d = panel->detailBossDungeon;
    ASSERT_TRUE(d->isShown());
    EXPECT_EQ(TextOf(d->dungeonName), "Tar Gunner");
    EXPECT_EQ(TextOf(d->detail.bossName), "BOSS INFORMATION:");
    // The colour tags and the trailing space are part of the expected string, since the comparison
    // is exact.
    EXPECT_EQ(TextOf(d->detail.bossAtk), "<color=#8728FF>ATK DMG</color> 14 ");
    EXPECT_EQ(TextOf(d->detail.bossAtkSpeed), "<color=#06C347>ATK SPEED</color> 2");
    EXPECT_EQ(TextOf(d->detail.bossHp), "<color=#FB47FF>HEALTH POINT</color> 700");
    EXPECT_EQ(TextOf(d->detail.skillName), "<color=#FF9900>SKILL EFFECT</color> Fires a slowing shot");
    EXPECT_EQ(TextOf(d->detail.bossDescription), "Slowing shots.");
    EXPECT_EQ(TextOf(d->rewardView.goldText), "X 300 - 600");
    EXPECT_EQ(TextOf(d->rewardView.cardText), "X 5 - 9");
    EXPECT_EQ(TextOf(d->rewardView.chestName), "Silver Chest");
}

TEST(DungeonRulesTest, CountdownTextsAndRing) {
    struct Case {
        // From one hour up the text is hours and minutes, below that minutes and seconds, and
        // under a minute seconds alone. So 3605 gives "01:00", losing 5 s, and a negative time is
        // held at "00s".
        double seconds;
        const char* text;
    } texts[] = {{3 * 3600 + 35 * 60, "03:35"}, {125, "02:05"}, {59, "59s"}, {3605, "01:00"}, {0, "00s"}, {-3, "00s"}};
    for (auto& c : texts) EXPECT_EQ(FormatCountdown(c.seconds), c.text) << c.seconds;

    // From 14:25 to 18:00 is 3 h 35 min, or 215 minutes. The total runs from the full hour 14:00,
    // which makes 240.
    const Countdown c = CountdownTo(18, DateTime::FromParts(2026, 3, 10, 14, 25));
    EXPECT_EQ(c.remaining, 215 * 60);
    EXPECT_EQ(c.total, 240 * 60);
    EXPECT_EQ(CountdownTo(6, DateTime::FromParts(2026, 3, 10, 14, 25)).remaining, (15 * 60 + 35) * 60)
        << "an end hour already past counts to tomorrow";
}

TEST(DungeonRulesTest, DailyCheck) {
    using Collection::DungeonConfig;
    // Raid 1 allows 2 + 1 = 3 a day and closes at 20:00. Raid 2 allows only 1 and is open from
    // 10:00 to 23:00.
    const DungeonConfig a{.id = 1, .turnAttackPerDay = 2, .extraTurn = 1, .openTime = 0, .endTime = 20};
    const DungeonConfig b{.id = 2, .turnAttackPerDay = 1, .extraTurn = 0, .openTime = 10, .endTime = 23};
    const DateTime noon = DateTime::FromParts(2026, 3, 10, 12, 0, 0, DateTimeKind::Local);
    auto entry = [](int id, int count, DateTime t) {
        // Entries go in as playable, so a false in the result must come from the check itself.
        return DungeonDataConfig{.countRaid = count, .idDungeonRaid = id, .LastTime = t, .canPlay = true};
    };
    // The times are picked around noon: 11 hours earlier is 1:00 the same day, while a day back
    // plus 11 hours is 23:00 yesterday, only 13 hours ago and still a reset. Nine hours later is
    // 21:00, when raid 1 has closed. Results follow the order of the opened raids, and duplicate
    // saved entries shrink to one.
    struct Case {
        const char* name;
        std::vector<DungeonConfig> opened;
        std::vector<DungeonDataConfig> saved;
        DateTime now;
        std::vector<std::pair<int, int>> want;  // id, count
        std::vector<bool> canPlay;
    } cases[] = {
        {"same day keeps the count", {a}, {entry(1, 3, noon.AddHours(-11))}, noon, {{1, 3}}, {false}},
        {"a later day resets", {a}, {entry(1, 3, noon.AddDays(-1).AddHours(11))}, noon, {{1, 0}}, {true}},
        {"outside its hours a raid has no entry", {a, b}, {entry(1, 1, noon), entry(2, 1, noon)}, noon.AddHours(9),
         {{2, 1}}, {false}},
        {"a newly unlocked raid gets a fresh entry", {a, b}, {entry(1, 1, noon)}, noon, {{1, 1}, {2, 0}}, {true, true}},
        {"a raid without an entry gets one, never two", {a, b}, {entry(2, 0, noon), entry(2, 0, noon)}, noon,
         {{1, 0}, {2, 0}}, {true, true}},
    };
    for (auto& c : cases) {
        const DungeonData out = DailyCheck(c.opened, {c.saved, 0}, c.now);
        // Fatal on purpose, as the loop below indexes the result by the expected size.
        ASSERT_EQ(out.dungeonData.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(out.dungeonData[i].idDungeonRaid, c.want[i].first) << c.name;
            EXPECT_EQ(out.dungeonData[i].countRaid, c.want[i].second) << c.name;
            EXPECT_EQ(out.dungeonData[i].canPlay, c.canPlay[i]) << c.name;
            // The check stamps every entry with the current time, even when it keeps the count.
            EXPECT_EQ(out.dungeonData[i].LastTime, c.now) << c.name;
        }
        // The check selects the last open raid, whatever was selected before; the input passes 0.
        EXPECT_EQ(out.idDungeonRaid, c.want.back().first) << c.name;
    }
}

}  // namespace
