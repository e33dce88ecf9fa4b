// Player progress operations: what each changes, and which of them write the document.
#include <algorithm>
#include <functional>
#include <set>

#include "Fixture.h"
#include "engine/core/Random.h"
#include "game/collection/ChestInfo.h"
#include "game/userdata/DocumentCodec.h"

using namespace UserData;
using U = UserDataBase;
using Collection::ChestType;

namespace {
// The fixed TimeOff in the past lets a test see when an operation replaces it with the current
// time.
ChestData Chest(int id, float time = 600) { return {id, time, ChestType::Bronze, Utc(2024, 3, 1, 0, 0, 0)}; }
// Fills all the slots a new player has, with ids that stay clear of the 5 and 6 used by the cases
// below.
void FourChests() {
    for (int id : {11, 12, 13, 14}) U::AddChest(Chest(id));
}
// A kind carries no id and no start time; AddRandomChest has to supply both.
Collection::ChestInfo ChestKind() {
    Collection::ChestInfo info;
    info.chestType = ChestType::Diamond;
    info.timeCountDown = 3600;
    return info;
}
}  // namespace

// Runs each operation alone on a fresh document and looks at whether the "database" key appears.
// An operation that changes nothing may still save, as adding a fifth chest does, but one that
// does not save must leave the document untouched.
TEST_F(UserDataTest, SaveRulesOfEveryOperation) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::function<void()> op;
        // Whether op must write the document, even if it leaves the contents as they were.
        bool saves;
    };
    auto none = [] {};
    const Case cases[] = {
        {"getters", none,
         [] {
             // One case covers all these getters, so a write by any one of them fails it. They run
             // on a document that was just loaded, which shows that reading a new player's data
             // stores nothing.
             U::GetSkillData(), U::GetSkillEquip(), U::GetSkillEquipById(1), U::GetSkillCollectById(1);
             U::GetStageHighestLevel(), U::GetCurrentLevel(), U::GetCountEndGameTimes();
             U::GetChestCollect(), U::GetChestClicked(), U::GetCountChest(), U::GetMaxChest();
             U::GetCurrency(), U::GetGem(), U::GetCoin();
             U::GetCurrentTank(), U::GetCurrentTankId(), U::GetCurrentExperienceLevel(), U::GetCurrentExperience();
             U::GetExpTankById(0), U::GetAllTank(), U::GetAllLevelProgressClaimed();
             U::GetDailyData(), U::GetLastDay(), U::GetDataJson();
         },
         false},
        {"SetSkillData", none, [] { U::SetSkillData({}); }, true},
        {"SetOneSkill", none, [] { U::SetOneSkill({1, 2, 0}); }, true},
        {"SetOneSkill unknown", none, [] { U::SetOneSkill({4, 2, 0}); }, false},
        {"AddSkillLock", none, [] { U::AddSkillLock({2, 0, 0}); }, true},
        {"AddSkillLock owned", none, [] { U::AddSkillLock({1, 0, 0}); }, true},
        {"UnlockSkill", none, [] { U::UnlockSkill(2, 1); }, true},
        {"LevelUpSkillById", none, [] { U::LevelUpSkillById(1, true, 0); }, true},
        {"LevelUpSkillById unknown", none, [] { U::LevelUpSkillById(1, false, 0); }, true},
        {"SetEquipToCollect", none, [] { U::SetEquipToCollectSkillById(5); }, true},
        {"SetEquipToCollect unknown", none, [] { U::SetEquipToCollectSkillById(2); }, true},
        {"SetCollectToEquip", [] { U::SetEquipToCollectSkillById(5); }, [] { U::SetCollectToEquipSkillById(5); }, true},
        {"SetCollectToEquip no free slot", [] { U::UnlockSkill(2, 0); }, [] { U::SetCollectToEquipSkillById(2); },
         false},
        {"SetCollectToEquip not collected", [] { U::SetEquipToCollectSkillById(5); },
         [] { U::SetCollectToEquipSkillById(2); }, false},
        {"SwapCollectAndEquip", [] { U::UnlockSkill(2, 0); }, [] { U::SwapCollectAndEquip(5, 2); }, true},
        {"SwapCollectAndEquip unknown", [] { U::UnlockSkill(2, 0); }, [] { U::SwapCollectAndEquip(4, 2); }, false},
        {"SetStageHighestLevel", none, [] { U::SetStageHighestLevel(); }, true},
        {"SetHighestLevel", none, [] { U::SetHighestLevel(9); }, true},
        {"SetCurrentLevel", none, [] { U::SetCurrentLevel(9); }, true},
        {"SetCountEndGameTimes", none, [] { U::SetCountEndGameTimes(); }, true},
        {"ResetCountEndGameTimes", none, [] { U::ResetCountEndGameTimes(); }, true},
        {"SetChestClick", [] { U::AddChest(Chest(5)); }, [] { U::SetChestClick(5); }, true},
        {"SetChestClick while running", [] { U::AddChest(Chest(5)), U::AddChest(Chest(6)), U::SetChestClick(5); },
         [] { U::SetChestClick(6); }, false},
        {"SetChestClick unknown", none, [] { U::SetChestClick(5); }, false},
        {"AddChest", none, [] { U::AddChest(Chest(5)); }, true},
        {"AddChest fifth", FourChests, [] { U::AddChest(Chest(5)); }, true},
        {"AddRandomChest", none, [] { U::AddRandomChest(Chest(0)); }, true},
        {"AddRandomChest fifth", FourChests, [] { U::AddRandomChest(Chest(0)); }, false},
        {"AddRandomChest kind", none, [] { U::AddRandomChest(ChestKind()); }, true},
        {"AddRandomChest kind fifth", FourChests, [] { U::AddRandomChest(ChestKind()); }, false},
        {"RemoveChest unknown", none, [] { U::RemoveChest(5); }, true},
        {"SetMaxChests", none, [] { U::SetMaxChests(); }, true},
        {"AddGem", none, [] { U::AddGem(-40); }, true},
        {"AddCoin", none, [] { U::AddCoin(0); }, true},
        {"SetChooseTank", none, [] { U::SetChooseTank(3); }, true},
        {"AddNewTank owned", none, [] { U::AddNewTank(0); }, true},
        {"SetCurrentExperienceLevel not owned", [] { U::SetChooseTank(3); },
         [] { U::SetCurrentExperienceLevel(2); }, true},
        {"AddCurrentExperienceExp", none, [] { U::AddCurrentExperienceExp(5); }, true},
        {"SetCurrentExperienceExp not owned", [] { U::SetChooseTank(3); }, [] { U::SetCurrentExperienceExp(5); },
         true},
        {"SetExperienceTankById", none, [] { U::SetExperienceTankById({0, 2, 1}); }, true},
        {"SetExperienceTankById unknown", none, [] { U::SetExperienceTankById({3, 2, 1}); }, false},
        {"AddLevelCampaignClaimed", none, [] { U::AddLevelCampaignClaimed(10); }, true},
        {"AddLevelCampaignClaimed again", [] { U::AddLevelCampaignClaimed(10); },
         [] { U::AddLevelCampaignClaimed(10); }, false},
        {"SetLastDay", none, [] { U::SetLastDay(); }, true},
        {"SetLoopAgain", none, [] { U::SetLoopAgain(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The document is static and outlives a case, so both the copy in memory and the files
        // must go before setup builds the next state.
        U::Unload();
        fs::remove_all(dir);
        c.setup();
        // Taken after setup and before op, so that a difference can only come from op.
        const std::string before = ToText(U::Data());
        // Setup may have saved too. Without this the key would already exist and every case with
        // such a setup would look as if op had saved.
        Engine::Prefs::DeleteKey("database");
        c.op();
        EXPECT_EQ(Engine::Prefs::HasKey("database"), c.saves);
        if (c.saves) {
            // Comparing with the live document catches an operation that saves first and changes
            // afterwards.
            EXPECT_EQ(Stored("database"), U::GetDataJson());
        } else {
            // A change left only in memory would be lost at the next start unless something else
            // happened to save.
            EXPECT_EQ(ToText(U::Data()), before) << "changed without saving";
        }
    }
}

// The target depends on where the skill is: a locked one moves to the collected list at level 1,
// while an owned one gains cards in place.
TEST_F(UserDataTest, UnlockSkillAddsCardsWhereverTheSkillIs) {
    U::AddSkillLock({2, 0, 0});
    U::AddSkillLock({4, 0, 0});
    U::UnlockSkill(2, 3);
    EXPECT_EQ(U::GetSkillData().SkillLock, (std::vector<SkillConfig>{{4, 0, 0}}));
    EXPECT_EQ(U::GetSkillData().SkillCollected, (std::vector<SkillConfig>{{2, 1, 3}}));
    // Already collected with 3 cards, so 4 more make 7 and no second entry appears.
    U::UnlockSkill(2, 4);
    EXPECT_EQ(U::GetSkillCollectById(2)->CurrentCard, 7);
    // Skill 1 starts equipped with 2 cards, so 5 more make 7 there.
    U::UnlockSkill(1, 5);
    EXPECT_EQ(U::GetSkillEquipById(1)->CurrentCard, 7);
    U::AddSkillLock({1, 0, 0});  // owned: never also locked
    EXPECT_EQ(U::GetSkillData().SkillLock.size(), 1u);
}

TEST_F(UserDataTest, EquipUnequipAndSwapKeepEachSkillInOneList) {
    U::SetEquipToCollectSkillById(5);  // the middle slot
    EXPECT_FALSE(U::GetSkillEquip()[1]);
    // An emptied slot is stored as null rather than left out, which keeps skill 3 in the third
    // place when the document is read back.
    EXPECT_NE(Stored("database").find(R"("equipped":[{"0":1,"1":1,"2":2},null,{"0":3)"), std::string::npos);
    EXPECT_EQ(U::GetSkillData().SkillCollected, (std::vector<SkillConfig>{{5, 1, 0}}));
    // The middle slot is the only free one, so the skill returns to where it was.
    U::SetCollectToEquipSkillById(5);
    EXPECT_EQ(U::GetSkillEquip()[1], (SkillConfig{5, 1, 0}));
    EXPECT_TRUE(U::GetSkillData().SkillCollected.empty());

    U::UnlockSkill(2, 3);
    // The equipped id comes first and the collected id second. Skill 2 takes over slot 0, and
    // skill 1 goes to the collected list with its level and 2 cards intact.
    U::SwapCollectAndEquip(1, 2);
    EXPECT_EQ(U::GetSkillEquip()[0], (SkillConfig{2, 1, 3}));
    EXPECT_EQ(U::GetSkillData().SkillCollected, (std::vector<SkillConfig>{{1, 1, 2}}));

    // The flag picks the list to search, false for collected and true for equipped. The last
    // argument is the card count to leave, not the amount to spend: skill 2 goes from 3 cards to
    // 1.
    U::LevelUpSkillById(1, false, 0);
    U::LevelUpSkillById(2, true, 1);
    EXPECT_EQ(*U::GetSkillCollectById(1), (SkillConfig{1, 2, 0}));
    EXPECT_EQ(*U::GetSkillEquipById(2), (SkillConfig{2, 2, 1}));
}

// Empty places with nothing owned to fill them get starting skills not yet
// owned; a player with a skill to equip is left to equip it.
TEST_F(UserDataTest, EmptySkillPlacesWithNothingToEquipGetStartingSkills) {
    SkillData sparse;
    // Skill 1 sits in the middle at level 4 and nothing is collected, so the two outer places are
    // empty with no owned skill to fill them.
    sparse.SkillEquipped = {std::nullopt, SkillConfig{1, 4, 0}, std::nullopt};
    U::SetSkillData(sparse);
    // The result tells whether a place was filled. The added skills start at level 1 with no
    // cards, and skill 1 keeps its level 4.
    EXPECT_TRUE(U::FillEmptySkillPlaces());
    EXPECT_EQ(U::GetSkillEquip()[0], (SkillConfig{5, 1, 0})) << "skill 1 is owned: the next starting skill";
    EXPECT_EQ(U::GetSkillEquip()[1], (SkillConfig{1, 4, 0}));
    EXPECT_EQ(U::GetSkillEquip()[2], (SkillConfig{3, 1, 0}));
    EXPECT_NE(Stored("database").find(R"("equipped":[{"0":5,"1":1,"2":0})"), std::string::npos) << "saved";
    EXPECT_FALSE(U::FillEmptySkillPlaces()) << "full";

    // Skill 1 is now collected, so an owned skill is available and the empty place must stay
    // empty.
    U::SetEquipToCollectSkillById(1);
    EXPECT_FALSE(U::FillEmptySkillPlaces()) << "the owned skill can be equipped by hand";
    EXPECT_FALSE(U::GetSkillEquip()[1]);
}

// Mixes operations in random order and checks after each step that the document still keeps its
// rules: one list per skill, at most four chests with unique ids, a clicked id that exists, and no
// repeated tank or milestone.
TEST_F(UserDataTest, RandomOperationsKeepTheDocumentInvariants) {
    Engine::LogCapture log;
    // A fixed seed makes the step number in a failure message enough to reach the same state
    // again.
    Engine::Random::Seed(7);
    for (int step = 0; step < 3000; ++step) {
        // The upper bound is exclusive, so ids run from 1 to 5. That covers the three starting
        // skills 1, 5 and 3 as well as 2 and 4, which are not owned at first, so operations meet
        // both known and unknown ids.
        const int id = Engine::Random::Range(1, 6);
        const int other = Engine::Random::Range(1, 6);
        switch (Engine::Random::Range(0, 12)) {
            case 0: U::UnlockSkill(id, 1); break;
            case 1: U::AddSkillLock({id, 0, 0}); break;
            case 2: U::SetEquipToCollectSkillById(id); break;
            case 3: U::SetCollectToEquipSkillById(id); break;
            case 4: U::SwapCollectAndEquip(id, other); break;
            // The id 0 is a placeholder that AddRandomChest replaces; the check for ids from 1 to
            // 99 below would catch it if it were kept.
            case 5: U::AddRandomChest(Chest(0)); break;
            case 6: U::AddChest(Chest(Engine::Random::Range(1, 100))); break;
            // The count is checked first because taking element 0 of an empty list is undefined.
            case 7: if (U::GetCountChest() > 0) U::RemoveChest(U::GetChestCollect().Chest[0].Id); break;
            // With no chest to pick, a skill id stands in, which exercises a click on a chest that
            // is not there.
            case 8: U::SetChestClick(U::GetCountChest() > 0 ? U::GetChestCollect().Chest.back().Id : id); break;
            case 9: U::AddNewTank(id); break;
            case 10: U::AddLevelCampaignClaimed(id * 5); break;
            case 11: U::SetOneSkill({id, 3, 1}); break;
        }
        const auto& skill = U::GetSkillData();
        // A multiset keeps repeats, so a skill that is both locked and equipped counts 2 and fails
        // the check.
        std::multiset<int> skills;
        for (const auto& s : skill.SkillEquipped)
            if (s) skills.insert(s->ID);
        for (const auto& s : skill.SkillCollected) skills.insert(s.ID);
        for (const auto& s : skill.SkillLock) skills.insert(s.ID);
        for (int s : skills) ASSERT_EQ(skills.count(s), 1u) << "skill " << s << " at step " << step;

        const auto& chests = U::GetChestCollect();
        ASSERT_LE(chests.Chest.size(), 4u);
        std::set<int> ids;
        for (const auto& c : chests.Chest) {
            ASSERT_TRUE(c.Id >= 1 && c.Id <= 99);
            // The second member of the insert result is false when the id was already in the set.
            ASSERT_TRUE(ids.insert(c.Id).second);
        }
        // Either no chest is running, marked by -1, or the running one is still in the list, so
        // removing it must also clear the mark.
        ASSERT_TRUE(chests.IdClicked == -1 || ids.count(chests.IdClicked)) << "step " << step;

        std::set<int> tanks;
        for (const auto& t : U::GetAllTank()) ASSERT_TRUE(tanks.insert(t.Id).second);
        const auto& claimed = U::GetAllLevelProgressClaimed();
        ASSERT_EQ(std::set<int>(claimed.begin(), claimed.end()).size(), claimed.size());
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    // Holds even if the last step saved nothing, because an operation that does not save must not
    // change the document either.
    EXPECT_EQ(ToText(U::Data()), Stored("database"));
}

TEST_F(UserDataTest, ChestSlots) {
    FourChests();
    // With four chests held, a new id is dropped without an error and the count stays at 4.
    U::AddChest(Chest(5));
    EXPECT_EQ(U::GetCountChest(), 4);
    U::AddChest(Chest(13, 1800));  // replaced in place even when full
    EXPECT_EQ(U::GetChestCollect().Chest[2], Chest(13, 1800));
    // The time is stored in the float format with its ".0", and the chest type as a number.
    EXPECT_NE(Stored("database").find(R"({"0":13,"1":1800.0,"2":1,)"), std::string::npos);

    // A click starts the countdown: TimeOff moves from the fixed date in March to the current
    // time, while TimeClaim keeps its full 600 seconds.
    U::SetChestClick(12);
    EXPECT_EQ(U::GetChestClicked(), 12);
    EXPECT_EQ(U::GetChestCollect().Chest[1].TimeOff, Engine::DateTime::UtcNow());
    EXPECT_EQ(U::GetChestCollect().Chest[1].TimeClaim, 600.0f);
    // An id that is not held removes no chest but still clears the running one, so the clicked id
    // drops from 12 to -1 while the count stays at 4. That is why this call counts as saving in
    // the table of save rules.
    U::RemoveChest(77);
    EXPECT_EQ(U::GetChestClicked(), -1);
    EXPECT_EQ(U::GetCountChest(), 4);
    U::RemoveChest(12);
    EXPECT_EQ(U::GetCountChest(), 3);
}

TEST_F(UserDataTest, RandomChestIdsComeFromTheSeededSource) {
    // Each draw starts with empty slots and the same seed. Chests left from an earlier draw would
    // fill the slots and leave no room for new ones.
    auto draw = [this] {
        U::Unload();
        fs::remove_all(dir);
        Engine::Random::Seed(123);
        for (int i = 0; i < 4; ++i) U::AddRandomChest(ChestKind());
        std::vector<int> ids;
        for (const auto& c : U::GetChestCollect().Chest) ids.push_back(c.Id);
        return ids;
    };
    const auto ids = draw();
    EXPECT_EQ(ids.size(), 4u);
    // The same seed must give the same ids in the same order, so no other source of chance may
    // take part in choosing them.
    EXPECT_EQ(draw(), ids);
    // Bound after the last draw, since draw unloads the document this reference points into.
    const ChestData& c = U::GetChestCollect().Chest[0];
    EXPECT_EQ(c.ChestType, ChestType::Diamond);
    EXPECT_EQ(c.TimeClaim, 3600.0f);
    EXPECT_EQ(c.TimeOff, Engine::DateTime::UtcNow());
    // The kind decides how the time is written: a Utc value ends in Z, a local one in the device's
    // offset.
    EXPECT_EQ(c.TimeOff.Kind(), Engine::DateTimeKind::Utc);
}

TEST_F(UserDataTest, TanksAndExperience) {
    U::AddCurrentExperienceExp(30);
    // Tank 0 is already owned, so adding it again must not reset the 30 points just earned.
    U::AddNewTank(0);
    EXPECT_EQ(*U::GetCurrentTank(), (Experience{0, 1, 30}));
    U::AddNewTank(2);
    // The SetCurrent calls act on the chosen tank, so tank 2 has to be chosen before its points
    // and level are set.
    U::SetChooseTank(2);
    U::SetCurrentExperienceExp(70);
    U::SetCurrentExperienceLevel(3);
    EXPECT_EQ(*U::GetExpTankById(2), (Experience{2, 3, 70}));
    EXPECT_EQ(U::GetCurrentExperienceLevel(), 3);
    // Goes by the id inside the value, so tank 0 changes although tank 2 is chosen.
    U::SetExperienceTankById({0, 4, 1});
    EXPECT_EQ(*U::GetExpTankById(0), (Experience{0, 4, 1}));
    // Choosing a tank that is not owned is accepted but adds none. The getters then answer with
    // nullptr or -1, which callers have to handle.
    U::SetChooseTank(9);
    EXPECT_EQ(U::GetCurrentTank(), nullptr);
    EXPECT_EQ(U::GetCurrentExperience(), -1);
    EXPECT_EQ(U::GetCurrentExperienceLevel(), -1);
    EXPECT_EQ(U::GetAllTank().size(), 2u);
}

TEST_F(UserDataTest, MilestonesStageAndDailyCheckinCounters) {
    U::AddLevelCampaignClaimed(10);
    U::AddLevelCampaignClaimed(5);
    U::AddLevelCampaignClaimed(10);
    // Milestones keep the order in which they were claimed, and the second 10 is ignored.
    EXPECT_EQ(U::GetAllLevelProgressClaimed(), (std::vector<int>{10, 5}));

    // These setters take no value and count up by one: the stage goes from 1 to 2, and two calls
    // bring the end-game counter to 2.
    U::SetStageHighestLevel();
    U::SetCountEndGameTimes();
    U::SetCountEndGameTimes();
    EXPECT_EQ(U::GetStageHighestLevel(), 2);
    EXPECT_EQ(U::GetCountEndGameTimes(), 2);
    U::ResetCountEndGameTimes();
    EXPECT_EQ(U::GetCountEndGameTimes(), 0);

    U::GetDailyData().CurrentDayCount = 7;
    clock.Advance(86400 * 1.5);
    // Adds one check-in however much time has passed: after a day and a half the count goes from 7
    // to 8, without wrapping at a week.
    U::SetLastDay();
    EXPECT_EQ(U::GetDailyData().CurrentDayCount, 8);
    EXPECT_EQ(U::GetLastDay(), Engine::DateTime::UtcNow());
    EXPECT_EQ(U::GetLastDay().Kind(), Engine::DateTimeKind::Utc);
    clock.Advance(86400);
    // Restarts the count at 1 rather than 0 and also moves the date to now. The two advances add
    // up to two and a half days, which takes 5 March 08:15:30 to 7 March 20:15:30.
    U::SetLoopAgain();
    EXPECT_EQ(U::GetDailyData().CurrentDayCount, 1);
    EXPECT_NE(Stored("database").find(R"("daily_checkin":{"0":1,"1":"2024-03-07T20:15:30.1234567Z"})"),
              std::string::npos);
}

TEST_F(UserDataTest, GettersHandOutTheLiveDocument) {
    // Assigning through the returned reference changes the document itself but does not save it,
    // so the caller has to call Save.
    U::GetCurrency().Coin = 999;
    EXPECT_EQ(U::GetCoin(), 999);
    EXPECT_FALSE(Engine::Prefs::HasKey("database"));
    U::Save();
    // Drops the copy in memory, so the next read has to come from the stored text and proves that
    // Save wrote the 999.
    U::Unload();
    EXPECT_EQ(U::GetCoin(), 999);
}
