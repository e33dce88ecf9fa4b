/*
 * Covers the sound, tutorial, offline-reward and dungeon stores, each kept under its own key. The
 * tests read the defaults, change them through setters and compare the exact stored text; Unload
 * then forces the next getter to read that text back. Reading the sound and tutorial defaults
 * writes nothing, whereas the first read of the offline-reward time stores it.
 */
#include "Fixture.h"

using namespace UserData;

TEST_F(UserDataTest, SoundSwitchesDefaultOnAndAreWrittenOnlyWhenChanged) {
    EXPECT_TRUE(SoundDataBase::GetSound());
    EXPECT_TRUE(SoundDataBase::GetMusic());
    EXPECT_FALSE(Engine::Prefs::HasKey("sound"));
    SoundDataBase::SetMusic(false);
    EXPECT_EQ(Stored("sound"), R"({"sound":true,"music":false})");
    SoundDataBase::Unload();
    EXPECT_FALSE(SoundDataBase::GetMusic());
}

TEST_F(UserDataTest, TutorialStartsAtFirstPlayOnBothTracks) {
    EXPECT_EQ(TutorialDataBase::GetDataJson(), R"({"dataInGame":5,"dataMainMenu":5})");
    EXPECT_FALSE(Engine::Prefs::HasKey("Tutorial"));
    TutorialDataBase::SetTutorialMainMenu(TutorialMainMenuType::UpgradeSkill);
    TutorialDataBase::SetTutorialInGame(TutorialInGameType::None);
    // Both tracks share one document, so each setter has to keep the other's value.
    EXPECT_EQ(Stored("Tutorial"), R"({"dataInGame":0,"dataMainMenu":9})");
}

TEST_F(UserDataTest, OfflineRewardIsWrittenWithLocalTimeOnFirstUse) {
    const auto t = OfflineRewardDataBase::GetTimeOff();
    EXPECT_EQ(t.Kind(), Engine::DateTimeKind::Local);
    EXPECT_EQ(Stored("OfflineReward"), R"({"0":"2024-03-05T15:15:30.1234567+07:00"})");
    clock.Advance(3600);
    OfflineRewardDataBase::Unload();
    EXPECT_EQ(OfflineRewardDataBase::GetTimeOff(), t);  // stored time, not now
    OfflineRewardDataBase::SetTimeOff();
    EXPECT_EQ(Stored("OfflineReward"), R"({"0":"2024-03-05T16:15:30.1234567+07:00"})");
}

TEST_F(UserDataTest, RaidAllowanceCountsTheSelectedRaid) {
    EXPECT_TRUE(DungeonDataBase::GetDungeonData().dungeonData.empty());
    EXPECT_EQ(DungeonDataBase::GetIdRaid(), 0);
    EXPECT_EQ(DungeonDataBase::GetDungeonDataConfig(), nullptr);
    DungeonDataBase::SetTimeRaid();  // no entry: unchanged, still written
    EXPECT_EQ(Stored("Dungeon"), R"({"0":[],"1":0})");

    const auto now = Engine::DateTime::Now();
    // Raid 2 is selected and two entries carry that id. The first of them goes from count 1 to 2,
    // the other stays at 0.
    DungeonDataBase::SetDungeonData({{{0, 1, now, true}, {1, 2, now, true}, {0, 2, now, false}}, 2});
    DungeonDataBase::SetTimeRaid();
    EXPECT_EQ(DungeonDataBase::GetDungeonDataConfig()->countRaid, 2);
    EXPECT_EQ(DungeonDataBase::GetDungeonData().dungeonData[2].countRaid, 0);  // only the first entry
    DungeonDataBase::SetIdDungeonRaid(1);
    EXPECT_EQ(DungeonDataBase::GetDungeonDataConfig()->idDungeonRaid, 1);

    // Cleared so that a write by the next call would show.
    Engine::Prefs::DeleteKey("Dungeon");
    DungeonDataBase::SetDungeonById({5, 9, now, true});  // no such raid: nothing, nothing written
    EXPECT_FALSE(Engine::Prefs::HasKey("Dungeon"));
    DungeonDataBase::Unload();
    // Valid JSON, but not a valid entry: the list falls back to empty and the stored text is kept
    // aside.
    Engine::Prefs::SetString("Dungeon", "{\"0\":[{\"2\":7}]}");
    Engine::LogCapture log;
    EXPECT_TRUE(DungeonDataBase::GetDungeonData().dungeonData.empty());
    EXPECT_EQ(KeptAside("Dungeon").size(), 1u);
}
