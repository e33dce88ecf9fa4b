// Two copies of a mirrored document that both moved on: which one is kept,
// and the "not in the cloud" mark that guards a local save.
#include "game/services/account/SyncProgress.h"
#include "game/services/cloud/LocalCloudSave.h"
#include "game/userdata/DocumentCodec.h"
#include "tests/account/SignInFixture.h"

#include <chrono>
#include <thread>

using namespace SignInTesting;
using UserData::UserDataBase;

namespace {

std::string SaveText(int highest, std::vector<std::pair<int, int>> tanks) {
    UserData::DataBase d = UserDataBase::NewPlayer();
    d.StageLevel.HighestLevel = highest;
    d.Experience.TankExperiences.clear();
    int id = 0;
    for (auto [level, exp] : tanks) d.Experience.TankExperiences.push_back({id++, level, exp});
    return UserData::ToText(d);
}

TEST(SyncRule, TheCopyWithMoreProgressIsKeptThenTheNewerSave) {
    using UserData::Document;
    struct Case {
        const char* name;
        Document doc;
        Account::SyncCopy local, cloud;
        bool keepLocal;
    };
    const Case cases[] = {
        {"a higher stage wins over more levels", Document::Data, {SaveText(3, {{1, 0}}), 1}, {SaveText(2, {{9, 0}}), 9}, true},
        {"a lower stage loses", Document::Data, {SaveText(2, {{9, 900}}), 9}, {SaveText(3, {{1, 0}}), 1}, false},
        {"same stage: more tank levels", Document::Data, {SaveText(4, {{2, 0}, {3, 0}}), 1}, {SaveText(4, {{4, 90}}), 9}, true},
        {"same levels: more experience", Document::Data, {SaveText(4, {{2, 10}}), 9}, {SaveText(4, {{2, 50}}), 1}, false},
        {"same progress: the newer save", Document::Data, {SaveText(4, {{2, 10}}), 5}, {SaveText(4, {{2, 10}}), 7}, false},
        {"same progress, same time: the local copy", Document::Data, {SaveText(4, {{2, 10}}), 7}, {SaveText(4, {{2, 10}}), 7}, true},
        {"a cloud copy that does not parse loses", Document::Data, {SaveText(1, {{1, 0}}), 1}, {"{broken", 9}, true},
        {"a local copy that does not parse loses", Document::Data, {"{broken", 9}, {SaveText(1, {{1, 0}}), 1}, false},
        {"the tutorial: the newer save", Document::Tutorial, {R"({"dataInGame":5,"dataMainMenu":5})", 3}, {R"({"dataInGame":0,"dataMainMenu":1})", 4}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Account::KeepLocal(c.doc, c.local, c.cloud), c.keepLocal) << c.name;
}

class SyncTest : public SignInFixture {
protected:
    void TearDown() override {
        Engine::Prefs::SetBackgroundWrites(false);
        Engine::Prefs::SetDurableHook(nullptr);
        Engine::Prefs::SetWriteObserver(nullptr);
        SignInFixture::TearDown();
    }
    /// Writes the player's save entry as another device would, on top of what the cloud holds.
    void OtherDeviceUploads(const std::string& id, const std::string& text) {
        Services::Cloud::LocalCloudSave other;
        std::optional<Services::Cloud::Snapshot> seen;
        other.Read(id, [&](auto s, auto) { seen = s; });
        other.Tick(0);
        ASSERT_TRUE(seen);
        bool written = false;
        other.Write(id, {{id, text}}, {{id, seen->versions.at(id)}}, [&](auto v, auto e) { written = v && !e; });
        other.Tick(0);
        ASSERT_TRUE(written);
    }
};

// A run killed right after the save document reached the disk (before its
// upload went out) must find its progress at the next sign-in, not the cloud's older copy.
TEST_F(SyncTest, ARunKilledRightAfterASaveKeepsItsProgressAtTheNextSignIn) {
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    const std::string cloudBefore = CloudEntries().at(Account()->id());
    Engine::Settings::Set("cloud.failWrite", "1");  // nothing of what follows reaches the cloud
    bool killed = false;
    Engine::Prefs::SetWriteObserver([&](const std::string& key) {
        if (key != "database" || killed) return;
        killed = true;  // what a process killed at this instant leaves behind
        fs::copy(DataFolder("phone"), DataFolder("killed"), fs::copy_options::recursive);
    });
    UserDataBase::AddCoin(777);
    ASSERT_TRUE(killed);
    Engine::Prefs::SetWriteObserver(nullptr);
    const std::string progressed = UserDataBase::GetDataJson();
    ASSERT_NE(progressed, cloudBefore);

    Engine::Settings::Clear();
    StartDevice("killed");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    EXPECT_EQ(UserDataBase::GetDataJson(), progressed) << "the cloud's older copy replaced the local progress";
    EXPECT_EQ(CloudEntries().at(Account()->id()), progressed);
}

TEST_F(SyncTest, AStaleUploadKeepsTheCopyWithMoreProgressOnBothSides) {
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    const std::string id = Account()->id();

    // Another device reached stage 6; this one, not knowing it, wins a little.
    const std::string further = SaveText(6, {{3, 40}});
    OtherDeviceUploads(id, further);
    const std::string mine = (UserDataBase::AddCoin(5), UserDataBase::GetDataJson());
    ASSERT_TRUE(FramesUntil([&] { return !Account::SyncMarks::IsUnsent("database"); }));
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 6) << "the further copy became the document";
    EXPECT_EQ(Account::SyncMarks::BeforeSync("database"), mine) << "the other one is kept aside";
    EXPECT_EQ(CloudEntries().at(id), UserDataBase::GetDataJson());

    // Now this device is ahead and the other one uploads an older game: this copy stays.
    UserDataBase::SetHighestLevel(9);
    ASSERT_TRUE(FramesUntil([&] { return !Account::SyncMarks::IsUnsent("database"); }));
    const std::string ahead = UserDataBase::GetDataJson();
    const std::string behind = SaveText(7, {{1, 0}});
    OtherDeviceUploads(id, behind);
    UserDataBase::AddCoin(1);
    ASSERT_TRUE(FramesUntil([&] { return !Account::SyncMarks::IsUnsent("database"); }));
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 9);
    EXPECT_EQ(Account::SyncMarks::BeforeSync("database"), behind);
    EXPECT_EQ(CloudEntries().at(id), UserDataBase::GetDataJson());
}

// Saves that reach the disk only as the run ends (a slow disk), with a slow
// cloud: the end of the run still sends them, the later one after the first is answered.
TEST_F(SyncTest, TheEndOfARunWaitsUntilTheLastSavesAreInTheCloud) {
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    Engine::Settings::Set("cloud.latency", "0.05");
    Engine::Prefs::SetBackgroundWrites(true);
    Engine::Prefs::SetDurableHook([](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    UserDataBase::AddCoin(5);
    UserDataBase::AddCoin(6);
    EXPECT_TRUE(Services::FlushUploads());
    EXPECT_FALSE(Account()->uploading());
    EXPECT_FALSE(Account::SyncMarks::IsUnsent("database"));
    Engine::Settings::Set("cloud.latency", "0");
    EXPECT_EQ(CloudEntries().at(Account()->id()), UserDataBase::GetDataJson());
}

}  // namespace
