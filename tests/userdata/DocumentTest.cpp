// The stored text of every document, reading it back, and what happens to
// stored text that cannot be read.
#include <cstdlib>
#include <fstream>

#include "Fixture.h"
#include "game/userdata/DocumentCodec.h"

using namespace UserData;
using Engine::DateTime;
using Engine::DateTimeKind;

namespace {
// Holds the save documents to their exact stored text in both directions: a filled value must give
// the expected string, and that string must give back an equal value. The parser is tested
// directly through Parse and ParseText, while loading, synchronizing and saving go through
// UserDataBase and the preference store. UserDataBase loads its document on first use and then
// keeps it in memory, so tests that plant stored text unload the stores before reading. The last
// two tests form a pair, one starting the other in a second process to prove that nothing depends
// on memory.
const char* kNewPlayer =
    R"({"skill":{"equipped":[{"0":1,"1":1,"2":2},{"0":5,"1":1,"2":0},{"0":3,"1":1,"2":0}],"collected":[],"lock":[]},)"
    R"("stage":{"0":1,"1":1,"2":0},"chest":{"0":-1,"1":[],"2":0},"currency":{"0":0,"1":50},)"
    R"("exp":{"0":0,"1":[{"0":0,"1":1,"2":0}]},"level_progress":{"0":[]},)"
    R"("daily_checkin":{"0":1,"1":"2024-03-05T08:15:30.1234567Z"}})";

// Middle slot empty, chests with whole and fractional timers.
DataBase Full() {
    DataBase d;
    // The empty slot is written as null and not left out, so the third skill keeps its place.
    d.Skill.SkillEquipped = {SkillConfig{1, 3, 4}, std::nullopt, SkillConfig{3, 2, 0}};
    d.Skill.SkillCollected = {{5, 1, 7}, {2, 1, 3}};
    d.Skill.SkillLock = {{4, 0, 0}};
    d.StageLevel = {12, 1, 2};
    d.ChestCollect.IdClicked = 17;
    // The timers and times are picked for their text: 0.1f must come out as 0.1 without float
    // noise, whole numbers keep their .0, and 5000000 ticks of 100 ns become .5 while a single
    // tick becomes .0000001.
    d.ChestCollect.Chest = {
        {17, 1800.0f, Collection::ChestType::Golden, Utc(2024, 3, 5, 8, 0, 0)},
        {3, 1799.25f, Collection::ChestType::Wooden, Utc(2024, 3, 5, 8, 0, 0, 5000000)},
        {99, 0.1f, Collection::ChestType::Legendary, Utc(2024, 2, 29, 23, 59, 59, 9999999)},
        {42, 0.0f, Collection::ChestType::Epic, Utc(2023, 12, 31, 0, 0, 0, 1)},
    };
    d.ChestCollect.MaxChest = 9;
    // The negative amount has to survive both ways unchanged; neither writing nor reading may
    // clamp it to zero.
    d.Currency = {40, -15};
    d.Experience.ChooseId = 2;
    d.Experience.TankExperiences = {{0, 5, 120}, {1, 1, 0}, {2, 7, 3}, {3, 1, 0}};
    d.LevelProgress.LevelClaimed = {5, 10, 15};
    d.DailyCheckinData = {8, Utc(2024, 3, 4, 23, 0, 0)};
    return d;
}
// Keys are in a fixed order with no spaces, and enum values are stored as numbers, Golden as 3 for
// one. Comparisons with this text are exact, so a reordered or renamed key fails them.
const char* kFull =
    R"({"skill":{"equipped":[{"0":1,"1":3,"2":4},null,{"0":3,"1":2,"2":0}],)"
    R"("collected":[{"0":5,"1":1,"2":7},{"0":2,"1":1,"2":3}],"lock":[{"0":4,"1":0,"2":0}]},)"
    R"("stage":{"0":12,"1":1,"2":2},)"
    R"("chest":{"0":17,"1":[{"0":17,"1":1800.0,"2":3,"3":"2024-03-05T08:00:00Z"},)"
    R"({"0":3,"1":1799.25,"2":0,"3":"2024-03-05T08:00:00.5Z"},)"
    R"({"0":99,"1":0.1,"2":6,"3":"2024-02-29T23:59:59.9999999Z"},)"
    R"({"0":42,"1":0.0,"2":5,"3":"2023-12-31T00:00:00.0000001Z"}],"2":9},)"
    R"("currency":{"0":40,"1":-15},)"
    R"("exp":{"0":2,"1":[{"0":0,"1":5,"2":120},{"0":1,"1":1,"2":0},{"0":2,"1":7,"2":3},{"0":3,"1":1,"2":0}]},)"
    R"("level_progress":{"0":[5,10,15]},"daily_checkin":{"0":8,"1":"2024-03-04T23:00:00Z"}})";

// Uses EXPECT because the fatal ASSERT form cannot stand in a function that returns a value; after
// a failed parse the caller still gets a document, and the error text is in the report.
DataBase Parse(const std::string& text) {
    DataBase d;
    std::string error;
    EXPECT_EQ(ParseText(text, d, error), ParseOutcome::Ok) << error;
    return d;
}
}  // namespace

TEST_F(UserDataTest, NewPlayerDocumentTextAndNothingWrittenUntilAChange) {
    // The check-in time in the expected text is the fixture's fixed clock, down to the 1234567
    // ticks, so this equality depends on that clock.
    EXPECT_EQ(UserDataBase::GetDataJson(), kNewPlayer);
    EXPECT_EQ(UserDataBase::GetCoin(), 50);
    EXPECT_FALSE(Engine::Prefs::HasKey("database"));
    // Adding nothing still counts as a change and writes the document.
    UserDataBase::AddCoin(0);
    EXPECT_EQ(Stored("database"), kNewPlayer);
}

TEST_F(UserDataTest, FullDocumentTextRoundTripsExactly) {
    EXPECT_EQ(ToText(Full()), kFull);
    const DataBase back = Parse(kFull);
    EXPECT_EQ(back, Full());
    // The Z at the end of the stored time has to bring back the UTC kind.
    EXPECT_EQ(back.ChestCollect.Chest[2].TimeOff.Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(back.Skill.SkillEquipped[1].has_value());
}

TEST_F(UserDataTest, SmallDocumentTexts) {
    EXPECT_EQ(ToText(SoundAndMusic{true, false}), R"({"sound":true,"music":false})");
    EXPECT_EQ(ToText(TutorialData{TutorialInGameType::Skill, TutorialMainMenuType::UpgradeTank}),
              R"({"dataInGame":2,"dataMainMenu":10})");
    // A local time carries the offset of the fixture's clock, +07:00, where a UTC time ends in Z.
    EXPECT_EQ(ToText(OfflineRewardData{DateTime::FromParts(2024, 3, 5, 15, 15, 30, DateTimeKind::Local, 5000000)}),
              R"({"0":"2024-03-05T15:15:30.5+07:00"})");
    DungeonData dungeon{{{2, 1, DateTime::FromParts(2024, 3, 5, 15, 0, 0, DateTimeKind::Local), true}}, 1};
    EXPECT_EQ(ToText(dungeon), R"({"0":[{"0":2,"1":1,"2":"2024-03-05T15:00:00+07:00","3":true}],"1":1})");
    DungeonData back;
    std::string error;
    ASSERT_EQ(ParseText(ToText(dungeon), back, error), ParseOutcome::Ok) << error;
    EXPECT_EQ(back, dungeon);
}

TEST_F(UserDataTest, MissingMembersStayEmptyAndUnknownMembersAreSkipped) {
    // Gaps are not filled with a new player's values: the third slot stays empty here although a
    // new player has skill 3 in it. A null member such as stage counts as missing, and unknown
    // keys are passed over at the top level as well as inside a member.
    const DataBase d = Parse(
        R"({"future":{"x":[1,2]},"currency":{"1":7,"9":"extra"},"skill":{"equipped":[null,{"0":2}]},)"
        R"("chest":{"1":[{"0":4,"1":60}]},"stage":null})");
    EXPECT_EQ(d.Currency, (Currency{0, 7}));
    EXPECT_FALSE(d.Skill.SkillEquipped[0]);
    EXPECT_EQ(d.Skill.SkillEquipped[1], (SkillConfig{2, 0, 0}));
    EXPECT_FALSE(d.Skill.SkillEquipped[2]);  // three slots even when fewer are stored
    EXPECT_TRUE(d.Skill.SkillCollected.empty());
    EXPECT_EQ(d.StageLevel, StageLevel{});
    ASSERT_EQ(d.ChestCollect.Chest.size(), 1u);
    EXPECT_EQ(d.ChestCollect.Chest[0].TimeClaim, 60.0f);
    EXPECT_EQ(d.ChestCollect.Chest[0].TimeOff, DateTime());
    EXPECT_EQ(d.ChestCollect.IdClicked, 0);
    EXPECT_EQ(d.DailyCheckinData, DailyCheckinData{});
}

TEST_F(UserDataTest, ASkillBeyondTheThreeSlotsStaysOwned) {
    // The fourth equipped entry has no slot, so it moves to the end of the collected list: skill 5
    // stays first and skill 4 follows with its level 2 intact.
    const DataBase d =
        Parse(R"({"skill":{"equipped":[{"0":1},{"0":2},{"0":3},{"0":4,"1":2}],"collected":[{"0":5,"1":1}]}})");
    EXPECT_EQ(d.Skill.SkillEquipped[2]->ID, 3);
    ASSERT_EQ(d.Skill.SkillCollected.size(), 2u);
    EXPECT_EQ(d.Skill.SkillCollected[1], (SkillConfig{4, 2, 0}));
}

TEST_F(UserDataTest, NullOrAbsentStoredTextIsANewPlayer) {
    for (const char* stored : {"", "null", " null\n"}) {
        // The document in memory has to go first, or the next read would not look at the stored
        // text.
        UserDataBase::Unload();
        Engine::Prefs::SetString("database", stored);
        EXPECT_EQ(UserDataBase::GetDataJson(), kNewPlayer) << stored;
        // Starting as a new player leaves the stored text as it was; loading alone writes nothing.
        EXPECT_EQ(Stored("database"), stored);
        EXPECT_TRUE(KeptAside("database").empty());
    }
}

TEST_F(UserDataTest, UnreadableStoredTextIsKeptAsideAndTheGameStarts) {
    const std::string full = kFull;
    // Three kinds of damage: text cut short or not JSON at all, JSON whose top level is not an
    // object, and members of the wrong type. Numbers are strict as well: 1.5 is no whole amount,
    // and 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits.
    const std::string broken[] = {
        full.substr(0, full.size() / 2),                  // truncated
        "{\"currency\":{\"0\":1,",                        // truncated small
        "not json",
        "[]",
        "42",
        R"({"currency":"lots"})",
        R"({"currency":{"1":"50"}})",
        R"({"currency":{"1":1.5}})",
        R"({"currency":{"1":4294967296}})",
        R"({"skill":{"equipped":{"0":1}}})",
        R"({"chest":{"1":[{"3":"yesterday"}]}})",
        R"({"chest":{"1":[5]}})",
        R"({"level_progress":{"0":["10"]}})",
    };
    int n = 0;
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        // Clears the files kept aside by the previous case, which would otherwise upset the count
        // of one below; the unload then drops the document still in memory.
        fs::remove_all(dir);
        UnloadAll();
        Engine::Prefs::SetString("database", text);
        // Has to be in place before GetDataJson, since that call does the loading and logs the
        // error.
        Engine::LogCapture log;
        EXPECT_EQ(UserDataBase::GetDataJson(), kNewPlayer);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("\"database\" is unreadable"));
        auto kept = KeptAside("database");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(log.Contains(kept[0].string()));
        // Read in binary so that the comparison covers the bytes as they were stored.
        std::ifstream in(kept[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
        // Moved aside, not copied: nothing is left under the key until the first change.
        EXPECT_EQ(Stored("database"), "<absent>");
        UserDataBase::AddCoin(1);
        EXPECT_EQ(UserDataBase::GetCoin(), 51);
        // Saving over the freed key must not put a second file aside.
        EXPECT_EQ(KeptAside("database").size(), 1u);
        ++n;
    }
    EXPECT_EQ(n, static_cast<int>(std::size(broken)));
}

TEST_F(UserDataTest, SynchronizeStoresTheCompactFormOfAReorderedText) {
    // Gives the local document a value that must vanish: the result has 7 gems, not 10, as the
    // incoming text replaces and does not add.
    UserDataBase::AddGem(3);
    const std::string reordered = R"({ "currency" : { "1" : 900, "0" : 7 },
        "stage": {"2":0,"0":4,"1":1}, "exp": {"1":[{"2":5,"1":2,"0":1}],"0":1} })";
    UserDataBase::SynchronizeData(reordered);
    // Starts from an empty document and not from a new player, because members absent from the
    // incoming text end up empty and do not keep their local values.
    DataBase expected;
    expected.Currency = {7, 900};
    expected.StageLevel = {4, 1, 0};
    expected.Experience = {1, {{1, 2, 5}}};
    EXPECT_EQ(UserDataBase::Data(), expected);
    // What is stored is written anew from the parsed document, so the spaces and key order of the
    // incoming text are gone.
    EXPECT_EQ(Stored("database"), ToText(expected));
    EXPECT_EQ(UserDataBase::GetDataJson(), ToText(expected));
}

TEST_F(UserDataTest, SynchronizeWithNullOrBrokenTextKeepsTheLocalDocument) {
    UserDataBase::AddGem(3);
    const std::string good = Stored("database");
    for (const char* cloud : {"null", "", "{\"currency\":", "[1]"}) {
        SCOPED_TRACE(cloud);
        UserDataBase::SynchronizeData(cloud);
        EXPECT_EQ(UserDataBase::GetGem(), 3);
        EXPECT_EQ(Stored("database"), good);
    }
    // Null and empty text mean that there is no cloud document and leave no file. The second
    // broken text must not replace the file of the first.
    EXPECT_EQ(KeptAside("database").size(), 2u);  // the two unreadable cloud texts

    TutorialDataBase::SetTutorialInGame(TutorialInGameType::Moving);
    TutorialDataBase::SynchronizeData("null");
    EXPECT_EQ(TutorialDataBase::GetTutorialInGame(), TutorialInGameType::Moving);
    // The keys arrive in the opposite order and are stored in the fixed one.
    TutorialDataBase::SynchronizeData(R"({"dataMainMenu":7, "dataInGame":0})");
    EXPECT_EQ(Stored("Tutorial"), R"({"dataInGame":0,"dataMainMenu":7})");
}

// Run by SaveThenLoadInANewProcess in a child process: prints the loaded document.
TEST_F(UserDataTest, DISABLED_ChildLoadsAndReports) {
    const char* data = std::getenv("TF_USERDATA_CHILD_DIR");
    const char* out = std::getenv("TF_USERDATA_CHILD_OUT");
    ASSERT_TRUE(data && out);
    // The fixture has already pointed the store at this process's own folder and unloaded
    // everything, so the first Data() after this line reads the parent's files.
    Engine::Prefs::SetDataDir(data);
    const DataBase& d = UserDataBase::Data();
    // Ticks and kind go on a line of their own ahead of the document, so the parent can compare
    // them without going through the parser.
    std::ofstream(out) << d.ChestCollect.Chest[1].TimeOff.Ticks() << " "
                       << static_cast<int>(d.ChestCollect.Chest[1].TimeOff.Kind()) << "\n"
                       << ToText(d);
}

TEST_F(UserDataTest, SaveThenLoadInANewProcessGivesAnEqualDocument) {
    // Assigning through the reference changes memory only; the Save after it is what puts the
    // document on disk for the child.
    UserDataBase::Data() = Full();
    UserDataBase::Save();
    const fs::path out = dir / "child.txt";
    // The /proc path names the running test program itself, so the child is the same build. Its
    // fixture makes and removes a folder named after its own process id and test, which leaves
    // this test's folder alone.
    const std::string cmd = "TF_USERDATA_CHILD_DIR='" + dir.string() + "' TF_USERDATA_CHILD_OUT='" + out.string() +
                            "' /proc/" + std::to_string(::getpid()) +
                            "/exe --gtest_also_run_disabled_tests "
                            "--gtest_filter=UserDataTest.DISABLED_ChildLoadsAndReports > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    int64_t ticks = 0;
    int kind = 0;
    in >> ticks >> kind;
    // Skips the line break after the kind, which would otherwise be the first character of the
    // text and spoil the comparison.
    in.ignore(1);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(ticks, Full().ChestCollect.Chest[1].TimeOff.Ticks());
    EXPECT_EQ(kind, static_cast<int>(DateTimeKind::Utc));
    EXPECT_EQ(text, kFull);
    EXPECT_EQ(Parse(text), Full());
}
