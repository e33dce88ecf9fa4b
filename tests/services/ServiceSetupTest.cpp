// Services are chosen in one place by the run settings; null versions do nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/services/ServiceSetup.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/cloud/LocalCloudSave.h"
#include "game/services/purchases/LocalPurchaseService.h"
#include "game/services/rating/ReviewProvider.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a private folder and empty settings, and takes down every service it may have
// installed.
class ServicesTest : public ::testing::Test {
protected:
    // Process id and test name together make the folder unique, even when tests run side by side.
    // Leftovers of an earlier run are removed before the data folder is pointed there.
    ServicesTest() {
        dir = fs::temp_directory_path() / ("tf_services_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Engine::Prefs::SetDataDir((dir / "data").string());
        Engine::Settings::Clear();
    }
    // The services are global and would carry over into the next test. They are replaced before
    // the folder is deleted, so none is left working on it.
    ~ServicesTest() override {
        Engine::Settings::Clear();
        Ads::SetService(nullptr);
        Services::Purchases::SetService(nullptr);
        Services::Cloud::SetService(nullptr);
        Services::Rating::SetService(nullptr);
        Services::Analytics::SetService(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Casting the address gives null for another type, where casting the reference would throw. That
// lets a wrong service fail as an ordinary expectation.
template <class T, class S>
bool Is(S& service) {
    return dynamic_cast<T*>(&service) != nullptr;
}
}  // namespace

TEST_F(ServicesTest, SettingsChooseNullOrLocalForEachService) {
    for (const char* name : {"ads", "purchases", "cloud", "rating", "analytics"})
        Engine::Settings::Set(std::string("services.") + name, "null");
    {
        // The world ends with this block and the checks come after it, so the chosen services have
        // to outlive the world they were installed with.
        Engine::World world;
        Services::Install(world);
    }
    EXPECT_TRUE(Is<Ads::NullAdService>(Ads::Service()));
    EXPECT_TRUE(Is<Services::Purchases::NullPurchaseService>(Services::Purchases::Service()));
    EXPECT_TRUE(Is<Services::Cloud::NullCloudSave>(Services::Cloud::Service()));
    EXPECT_TRUE(Is<Services::Rating::NullReviewService>(Services::Rating::Service()));
    EXPECT_TRUE(Is<Services::Analytics::NullAnalyticsService>(Services::Analytics::Service()));

    Engine::Settings::Clear();
    // A misspelt value must not switch adverts off silently: the local service is used and a
    // single error names the setting. The other services have no setting and also become local.
    Engine::Settings::Set("services.ads", "nul");
    // Started before Install, because the error is logged while the services are being chosen.
    Engine::LogCapture log;
    {
        Engine::World world;
        Services::Install(world);
    }
    EXPECT_TRUE(Is<Ads::LocalAdService>(Ads::Service()));
    EXPECT_TRUE(Is<Services::Purchases::LocalPurchaseService>(Services::Purchases::Service()));
    EXPECT_TRUE(Is<Services::Analytics::LocalAnalyticsService>(Services::Analytics::Service()));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("services.ads"));
}

TEST_F(ServicesTest, WithoutAdvertsNothingIsEverAvailableAndNothingFails) {
    Ads::SetService(std::make_unique<Ads::NullAdService>());
    Engine::LogCapture log;
    Ads::RewardedAdController::LoadAd();
    // A full minute passes, so an advert that would merely load slowly would show up as available
    // too.
    Ads::Service().Tick(60);
    EXPECT_FALSE(Ads::RewardedAdController::IsAvailableAd());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    Ads::RewardedAdController::DestroyAd();
}

TEST_F(ServicesTest, LocalCloudIsAFolderTwoDevicesCanShare) {
    using namespace Services::Cloud;
    // Both cloud objects below work on this folder, which is the only thing they share.
    Engine::Settings::Set("cloud.dir", (dir / "cloud").string());
    LocalCloudSave cloud;
    // Begins with an error inside, so finding it empty later proves both that the reply came and
    // that it reported success.
    std::optional<CloudError> writeError{CloudError{}};
    // The player id holds slashes and dots that would lead out of the folder if used as a path.
    // The write carries two entries and names no expected versions.
    cloud.Write("player/../1", {{"player/../1", "{\"a\":1}"}, {"player/../1 Tutorial", "{}"}}, {},
                [&](std::optional<Versions>, std::optional<CloudError> e) { writeError = e; });
    EXPECT_TRUE(writeError);  // replies arrive on the next tick, not inside the call
    cloud.Tick(0);
    EXPECT_FALSE(writeError);
    // Counts only what lies directly in the cloud folder: both entries of the player must end up
    // under one name there.
    ASSERT_EQ(std::distance(fs::directory_iterator(dir / "cloud"), fs::directory_iterator()), 1);

    LocalCloudSave otherDevice;
    std::optional<Snapshot> read;
    // Nothing was written through this object, so whatever it returns must have come from the
    // folder.
    otherDevice.Read("player/../1", [&](std::optional<Snapshot> e, std::optional<CloudError>) { read = e; });
    otherDevice.Tick(0);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries.at("player/../1"), "{\"a\":1}");
    EXPECT_EQ(read->entries.size(), 2u);

    // A write naming a version the cloud has moved past is refused with the cloud's copy.
    const std::string seen = read->versions.at("player/../1");
    std::optional<CloudError> stale;
    // Both writes name the same version. The first stores 2 and moves the version on, so the
    // second, with 3, is out of date. Each reply overwrites the variable, which leaves the second
    // one's refusal in it.
    for (int i = 0; i < 2; ++i)
        otherDevice.Write("player/../1", {{"player/../1", "{\"a\":" + std::to_string(2 + i) + "}"}},
                          {{"player/../1", seen}}, [&](std::optional<Versions>, std::optional<CloudError> e) { stale = e; });
    otherDevice.Tick(0);
    ASSERT_TRUE(stale && stale->current);
    EXPECT_EQ(stale->name, "Stale");
    // The refusal brings along the value 2 from the accepted write, so the caller can merge
    // without another read. The refused 3 was not stored.
    EXPECT_EQ(stale->current->entries.at("player/../1"), "{\"a\":2}");

    Engine::Settings::Set("cloud.failRead", "1");
    // Failures wait for the latency as well: nothing after 0.4 s, and the error once 0.6 s have
    // passed.
    Engine::Settings::Set("cloud.latency", "0.5");
    std::optional<CloudError> readError;
    otherDevice.Read("player/../1", [&](std::optional<Snapshot>, std::optional<CloudError> e) { readError = e; });
    otherDevice.Tick(0.4f);
    EXPECT_FALSE(readError);
    otherDevice.Tick(0.2f);
    EXPECT_TRUE(readError);
}
