// The sign-in scene: sign-in, cloud login, reconciling the two mirrored
// documents, the loading bar, uploads during play, the error popup.
#include <sys/stat.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/Selectable.h"
#include "game/services/account/SyncMarks.h"
#include "tests/account/SignInFixture.h"

using namespace SignInTesting;
using Account::AccountLogin;
using UserData::TutorialDataBase;
using UserData::UserDataBase;

namespace {

/// Index of the first log line containing `what` at or after `from` (npos when none).
size_t Find(const std::string& log, const std::string& what, size_t from = 0) { return log.find(what, from); }

class SignInTest : public SignInFixture {};

// Covers a first run with an empty cloud. The log capture is created before the device starts, so
// that messages from startup are in it.
TEST_F(SignInTest, NewPlayerUploadsSaveThenTutorialThenLoadsTheMenuOnce) {
    Engine::LogCapture log;
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    // Half a second more, in which a second menu load would show up.
    Frames(30);
    EXPECT_EQ(menuLoads, 1);

    const std::string& text = log.Text();
    // Each search starts at the previous hit, so finding all four messages proves their order. A
    // miss returns npos, and searching from npos misses again, so the first failed expectation
    // names the step to look at.
    const size_t first = Find(text, "First Time Data");
    const size_t save = Find(text, "success send first data", first);
    const size_t tutorial = Find(text, "success send tutorial", save);
    const size_t scene = Find(text, "Loading Scene", tutorial);
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(save, std::string::npos) << "the save document goes up first";
    EXPECT_NE(tutorial, std::string::npos) << "then the tutorial document";
    EXPECT_NE(scene, std::string::npos) << "then the menu loads";

    const auto entries = CloudEntries();
    const std::string id = Account()->id();
    // One entry per document: the save under the plain player id, the tutorial under the key
    // derived from it.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at(id), UserDataBase::GetDataJson());
    EXPECT_EQ(entries.at(AccountLogin::TutorialKey(id)), TutorialDataBase::GetDataJson());
    EXPECT_EQ(std::count(events.begin(), events.end(), "login/total_login=success"), 1);
    EXPECT_FALSE(Account()->background->activeSelf()) << "the loading screen is gone";

    struct stat st {};
    ASSERT_EQ(::stat((DataFolder("phone") / "identity.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600) << "the player's secret is readable by its owner only";
    EXPECT_FALSE(log.Contains(Services::SignIn::LocalSignInService::LoadOrCreateIdentity()->credential));
}

TEST_F(SignInTest, ASecondDeviceTakesBothCloudCopies) {
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    UserDataBase::AddCoin(777);
    TutorialDataBase::SetTutorialMainMenu(UserData::TutorialMainMenuType::None);
    // Gives the uploads time to reach the cloud before starting the tablet stops the phone.
    Frames(10);
    const std::string phoneSave = UserDataBase::GetDataJson();
    const std::string phoneTutorial = TutorialDataBase::GetDataJson();

    // The same player on a tablet: its own data folder, the same identity and cloud.
    fs::create_directories(DataFolder("tablet"));
    // Without this file the tablet would start with an identity of its own and not find the
    // phone's cloud copies.
    fs::copy_file(DataFolder("phone") / "identity.json", DataFolder("tablet") / "identity.json");
    Engine::LogCapture log;
    StartDevice("tablet");
    // Read before a frame runs, because the sync is about to replace this text.
    const std::string tabletDefaults = UserDataBase::GetDataJson();
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    EXPECT_EQ(menuLoads, 1);
    EXPECT_TRUE(log.Contains("Received Data base"));
    EXPECT_TRUE(log.Contains("Received Data Tutorial"));
    // The two Contains checks above matter here: a missing second message gives npos, which would
    // pass this comparison.
    EXPECT_LT(Find(log.Text(), "Received Data base"), Find(log.Text(), "Received Data Tutorial"));
    EXPECT_EQ(UserDataBase::GetDataJson(), phoneSave);
    EXPECT_EQ(TutorialDataBase::GetDataJson(), phoneTutorial);
    EXPECT_EQ(Account::SyncMarks::BeforeSync("database"), tabletDefaults) << "the replaced local text is kept aside";
}

TEST_F(SignInTest, SaveEntryWithoutTutorialEntryUploadsTheLocalTutorialBeforeTheMenu) {
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    const std::string id = Account()->id();
    // Taken while the device is up; the cloud file is rewritten after StopDevice so that the first
    // run cannot write over it.
    const std::string save = UserDataBase::GetDataJson();
    StopDevice();
    // A cloud that only ever got the save document.
    const fs::path cloudFile = *fs::directory_iterator(_root / "cloud");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // device starts.
    std::ofstream(cloudFile) << nlohmann::json({{id, save}}).dump();

    Engine::LogCapture log;
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    EXPECT_EQ(menuLoads, 1);
    EXPECT_LT(Find(log.Text(), "success send tutorial"), Find(log.Text(), "Loading Scene"));
    EXPECT_EQ(CloudEntries().count(AccountLogin::TutorialKey(id)), 1u);
}

TEST_F(SignInTest, LoadingBarFollowsTheSceneLoad) {
    EXPECT_FLOAT_EQ(AccountLogin::LoadBarValue(0), 0.8f);
    // The three points fit 0.8 + min(p / 0.9, 1): 0.45 is halfway to 0.9 and gives 1.3, and 1 is
    // capped at 1.8.
    EXPECT_FLOAT_EQ(AccountLogin::LoadBarValue(0.45f), 1.3f);
    EXPECT_FLOAT_EQ(AccountLogin::LoadBarValue(1), 1.8f);
    // A failed silent sign-in makes the flow wait at the manual screen, so the bar can be checked
    // at 0 before a button is pressed. The latency keeps the cloud step from finishing within the
    // two frames after the press.
    Engine::Settings::Set("signin.failSilent", "1");
    Engine::Settings::Set("cloud.latency", "0.5");
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([] { return Services::SignIn::LocalSignInService::ScreenShown(); }));
    EXPECT_EQ(Account()->info->text, "Logging in...");
    EXPECT_FLOAT_EQ(Account()->progress->value(), 0);
    Services::SignIn::LocalSignInService::PressSignIn();
    Frames(2);
    EXPECT_FLOAT_EQ(Account()->progress->value(), 0.2f);
    EXPECT_EQ(Account()->info->text, "Loading basic parameters...");
    // At least 0.8, not exactly: the value may have moved on by the frame that is tested.
    ASSERT_TRUE(FramesUntil([&] { return Account()->progress->value() >= 0.8f; }));
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    EXPECT_EQ(Account()->info->text, "Synchronizing data...");
    EXPECT_FLOAT_EQ(Account()->progress->value(), 1.8f);
}

// Checks that cancelling is no way past the sign-in: the screen comes back, and the menu loads
// once the player accepts.
TEST_F(SignInTest, SilentSignInFailuresFallBackToTheManualScreenUntilThePlayerSignsIn) {
    Engine::Settings::Set("signin.failSilent", "1");
    Engine::LogCapture log;
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([] { return Services::SignIn::LocalSignInService::ScreenShown(); }));
    EXPECT_TRUE(log.Contains("Sign In Failed"));
    Services::SignIn::LocalSignInService::PressCancel();  // cancelled: offered again
    ASSERT_TRUE(FramesUntil([] { return Services::SignIn::LocalSignInService::ScreenShown(); }));
    EXPECT_EQ(Account()->info->text, "Logging in...");
    EXPECT_FALSE(InMenu());
    Services::SignIn::LocalSignInService::PressSignIn();
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    EXPECT_TRUE(log.Contains("Sign In Success"));
}

TEST_F(SignInTest, CloudLoginFailureReportsAndOpensTheErrorPopup) {
    Engine::Settings::Set("cloud.failLogin", "1");
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([] { return Account::SignInErrorPopup::Instance() && Account::SignInErrorPopup::Instance()->isOpen(); }));
    EXPECT_EQ(std::count(events.begin(), events.end(), "login/total_login=fail: 401 - NotAuthorized"), 1);
    // One second for a wrongly started menu load to appear.
    Frames(60);
    EXPECT_FALSE(InMenu()) << "the loading screen stays";
}

// A failed upload in the menu, then RECONNECT: the whole sign-in runs again,
// and the local save (newer than the cloud's) goes up instead of being replaced.
TEST_F(SignInTest, ReconnectAfterAFailedUploadRunsTheSignInAgainAndKeepsLocalProgress) {
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    // Set after the first sync has brought up the menu, so that the upload triggered by AddCoin is
    // the one that fails.
    Engine::Settings::Set("cloud.failWrite", "1");
    UserDataBase::AddCoin(1234);
    auto* popup = Account::SignInErrorPopup::Instance();
    ASSERT_TRUE(FramesUntil([&] { return popup->isOpen(); }));
    EXPECT_TRUE(Account::SyncMarks::IsUnsent("database"));
    const std::string local = UserDataBase::GetDataJson();

    Engine::Settings::Set("cloud.failWrite", "0");
    // A fresh capture, so the success message checked below cannot be the one from the first
    // sign-in.
    Engine::LogCapture log;
    popup->reload->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "login/total_login=reconnect"), 1);
    // There is no StopDevice in between, so the count goes on from 1; waiting for 2 rules out the
    // menu from before the reconnect.
    ASSERT_TRUE(FramesUntil([&] { return menuLoads == 2 && _world->ActiveSceneName() == "MainScene"; }));
    EXPECT_TRUE(log.Contains("Sign In Success")) << "signed in again from the start";
    EXPECT_EQ(UserDataBase::GetDataJson(), local);
    EXPECT_EQ(CloudEntries().at(Account()->id()), local);
    EXPECT_FALSE(Account::SyncMarks::IsUnsent("database"));
}

TEST_F(SignInTest, AnUnsentSaveSurvivesARestartAndReachesTheCloud) {
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    const std::string cloudBefore = CloudEntries().at(Account()->id());
    Engine::Settings::Set("cloud.failWriteAfter", "0");
    UserDataBase::AddCoin(4321);
    Frames(10);
    const std::string local = UserDataBase::GetDataJson();
    // Guards the test itself: with equal texts the checks after the restart would pass even if the
    // cloud copy had won.
    ASSERT_NE(local, cloudBefore);

    Engine::Settings::Clear();  // a new run with the cloud reachable again
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    EXPECT_EQ(UserDataBase::GetDataJson(), local) << "the cloud's older copy did not replace it";
    EXPECT_EQ(CloudEntries().at(Account()->id()), local);
}

TEST_F(SignInTest, ACloudCopyThatDoesNotParseNeverReplacesTheLocalSave) {
    StartDevice("phone");
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    // The coins set the local save apart from a default one, so a fallback to defaults would fail
    // the test too.
    UserDataBase::AddCoin(50);
    Frames(10);
    const std::string id = Account()->id();
    const std::string local = UserDataBase::GetDataJson();
    StopDevice();
    const fs::path cloudFile = *fs::directory_iterator(_root / "cloud");
    // The file itself is valid JSON, since dump escapes the inner text; just the save document
    // inside it is broken, and the tutorial entry is an empty object.
    std::ofstream(cloudFile) << nlohmann::json({{id, "{not json"}, {AccountLogin::TutorialKey(id), "{}"}}).dump();

    StartDevice("phone");
    // The bad copy must not block the sign-in either.
    ASSERT_TRUE(FramesUntil([&] { return InMenu(); }));
    EXPECT_EQ(UserDataBase::GetDataJson(), local);
}

}  // namespace
