// The sign-in flows against a real tankfall-cloud on loopback.
#include "tests/account/SignInFixture.h"
#include "tests/cloud/GameProcess.h"
#include "tests/cloud/ServerProcess.h"

using namespace SignInTesting;
using UserData::TutorialDataBase;
using UserData::UserDataBase;

namespace {

// Adds a server process of its own to the sign-in fixture, with the database under the fixture's
// root, so that several devices in one test share the same stored accounts.
class HttpSignInTest : public SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        _server = std::make_unique<ServerProcess>(_root / "server.db");
        ASSERT_TRUE(_server->Running());
    }
    void TearDown() override {
        // The device stops while its server still answers, and the server ends before the base
        // class tears down the rest.
        StopDevice();
        _server.reset();
        SignInFixture::TearDown();
    }
    void StartHttpDevice(const std::string& name) {
        // The settings come before StartDevice so that the device starts out with the HTTP service
        // and this test's port.
        Engine::Settings::Set("services.cloud", "http");
        Engine::Settings::Set("cloud.url", "http://127.0.0.1:" + std::to_string(_server->Port()));
        StartDevice(name);
    }
    // Steps the world until the condition holds, at most 2000 times. That is about 33 s of game
    // time but only some 4 s of sleeping; the sleep gives the server process real time to answer.
    bool Wait(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            _world->Step(1.0 / 60);
            ::usleep(2000);
        }
        return done();
    }
    std::unique_ptr<ServerProcess> _server;
};

TEST_F(HttpSignInTest, NewPlayerThenSecondDeviceThroughTheServer) {
    Engine::LogCapture log;
    StartHttpDevice("phone");
    ASSERT_TRUE(Wait([&] { return InMenu(); })) << log.Text();
    EXPECT_TRUE(log.Contains("First Time Data"));
    UserDataBase::AddCoin(900);
    const std::string id = Account::AccountLogin::Instance()->id();
    // The coins reach the server some steps after AddCoin. Without this wait the server could
    // still hold the earlier save.
    ASSERT_TRUE(Wait([&] { return !Account::SyncMarks::IsUnsent("database"); }));
    const std::string phoneSave = UserDataBase::GetDataJson();

    // The server holds exactly what the phone has.
    auto client = _server->Client(id, Services::SignIn::LocalSignInService::LoadOrCreateIdentity()->credential);
    auto got = client.Get("/v1/entries");
    ASSERT_TRUE(got);
    ASSERT_EQ(got->status, 200);
    const auto entries = nlohmann::json::parse(got->body)["entries"];
    EXPECT_EQ(entries[id], phoneSave);
    EXPECT_EQ(entries[Account::AccountLogin::TutorialKey(id)], TutorialDataBase::GetDataJson());

    // The tablet gets the identity but no save, so matching data can only have come from the
    // server.
    fs::create_directories(DataFolder("tablet"));
    fs::copy_file(DataFolder("phone") / "identity.json", DataFolder("tablet") / "identity.json");
    StartHttpDevice("tablet");
    ASSERT_TRUE(Wait([&] { return InMenu(); }));
    EXPECT_EQ(UserDataBase::GetDataJson(), phoneSave);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(HttpSignInTest, AnotherPlayersCredentialIsRefusedAndShowsTheErrorPopup) {
    StartHttpDevice("phone");
    ASSERT_TRUE(Wait([&] { return InMenu(); }));
    // Someone with the same id but another secret.
    fs::create_directories(DataFolder("thief"));
    auto identity = nlohmann::json::parse(std::ifstream(DataFolder("phone") / "identity.json"));
    identity["credential"] = "a-guessed-credential-0000000000000000";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // device starts.
    std::ofstream(DataFolder("thief") / "identity.json") << identity.dump();
    StartHttpDevice("thief");
    ASSERT_TRUE(Wait([] { return Account::SignInErrorPopup::Instance() && Account::SignInErrorPopup::Instance()->isOpen(); }));
    EXPECT_FALSE(InMenu());
    EXPECT_NE(std::find(events.begin(), events.end(), "login/total_login=fail: 401 - NotAuthorized"), events.end());
}

}  // namespace

namespace {

using Json = nlohmann::json;

// Two data folders, one server, both play: the tablet here, the phone as the
// game binary. Whichever copy has further progress is kept on both, and the
// other one is kept aside.
TEST_F(HttpSignInTest, TwoDevicesBothPlayAndTheFurtherProgressIsKeptOnBoth) {
    StartHttpDevice("tablet");
    ASSERT_TRUE(Wait([&] { return InMenu(); }));
    fs::create_directories(DataFolder("phone"));
    fs::copy_file(DataFolder("tablet") / "identity.json", DataFolder("phone") / "identity.json");
    auto playPhone = [&] {
        return RunGame({"--headless", "--autoplay", "--data-dir", DataFolder("phone").string(), "--set",
                        "services.cloud=http", "--set", "cloud.url=" + _server->Url()},
                       _root / "phone.err");
    };
    // The phone wins its first battle and uploads it while the tablet sits in the menu.
    GameRun phone = playPhone();
    ASSERT_EQ(phone.exitCode, 0) << phone.messages;
    const std::string phoneSave = StoredPref(DataFolder("phone"), "database");
    ASSERT_EQ(Json::parse(phoneSave)["stage"]["0"], 2);

    // The tablet, not knowing it, gets further (stage 5): its upload is stale, and it has more progress.
    UserDataBase::SetHighestLevel(5);
    const Json identity = Json::parse(std::ifstream(DataFolder("tablet") / "identity.json"));
    auto serverSave = [&] {
        auto r = _server->Client(identity["id"], identity["credential"]).Get("/v1/entries");
        const Json entries = r && r->status == 200 ? Json::parse(r->body)["entries"] : Json::object();
        return entries.value(Account()->id(), std::string());
    };
    ASSERT_TRUE(Wait([&] { return !Account::SyncMarks::IsUnsent("database") && serverSave() == UserDataBase::GetDataJson(); }));
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 5);
    EXPECT_EQ(Account::SyncMarks::BeforeSync("database"), phoneSave) << "the phone's copy is kept aside";

    // The phone plays again: it signs in, takes the further copy, and keeps its own aside.
    phone = playPhone();
    ASSERT_EQ(phone.exitCode, 0) << phone.messages;
    EXPECT_GE(Json::parse(StoredPref(DataFolder("phone"), "database"))["stage"]["0"].get<int>(), 5);
    EXPECT_EQ(StoredPref(DataFolder("phone"), "database.before-sync"), phoneSave);
    EXPECT_NE(phone.messages.find("Received Data base"), std::string::npos);
}

}  // namespace
