/*
 * Runs one or more game devices, one after another, inside a single test process. StartDevice
 * points the preferences at a folder under _root, keeps the cloud folder shared, installs the
 * services and loads the login scene; the test then steps frames by hand until the menu stub has
 * loaded. StopDevice takes down the world, the services and the loaded user data, which are
 * otherwise shared by the whole process. Analytics lands in the events vector, which StopDevice
 * does not empty, so it spans the devices of a test.
 */
#pragma once
// A "device": a data folder, the stores, the services and a world that starts
// in "testLogin". The main menu is a stub that counts its loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/scenes/LoginScene.h"
#include "game/services/ServiceSetup.h"
#include "game/services/account/AccountLogin.h"
#include "game/services/account/SignInErrorPopup.h"
#include "game/services/account/SyncMarks.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/cloud/CloudSave.h"
#include "game/services/signin/LocalSignInService.h"
#include "game/services/signin/SignInService.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace SignInTesting {

namespace fs = std::filesystem;

/// Keeps every analytics event as "name/parameter=value".
class RecordedAnalytics : public Services::Analytics::AnalyticsService {
public:
    // Keeps only the pointer, so the vector must outlive this object; the fixture hands in its own
    // member.
    explicit RecordedAnalytics(std::vector<std::string>* out) : _out(out) {}
    Services::Analytics::Readiness CheckDependencies() override {
        return {Services::Analytics::Readiness::State::Available, ""};
    }
    void Send(const std::string& name, const std::string& param, const std::string& value) override {
        _out->push_back(name + "/" + param + "=" + value);
    }

private:
    std::vector<std::string>* _out;
};

// The process id keeps apart test programs that run at the same time, and the random number keeps
// apart folders made within one process.
inline fs::path UniqueFolder(const std::string& what) {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() /
                   ("tankfall-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

class SignInFixture : public ::testing::Test {
protected:
    // No device is started here; a test calls StartDevice itself, with a folder name of its
    // choice.
    void SetUp() override {
        _root = UniqueFolder("signin");
        Engine::Screen::SetSize(540, 960);
        Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets"});
    }
    void TearDown() override {
        // The device stops before its folder is removed, so the world is not torn down over
        // deleted data.
        StopDevice();
        Engine::Settings::Clear();
        Engine::Prefs::SetDataDir("");
        fs::remove_all(_root);
    }

    /// Starts a device (a fresh process on data folder `name`), sharing the cloud folder.
    void StartDevice(const std::string& name) {
        // Also sets menuLoads back to 0, so InMenu cannot be true from the menu of the device
        // before.
        StopDevice();
        // Both folders are set before the services are installed and the scene loads. A device
        // must not be named "cloud", as its data would then share the cloud's folder.
        Engine::Settings::Set("cloud.dir", (_root / "cloud").string());
        Engine::Prefs::SetDataDir((_root / name).string());
        UserData::UserDataBase::Unload();
        UserData::TutorialDataBase::Unload();
        Engine::Input::Reset();
        _world = std::make_unique<Engine::World>();
        _world->AddOwnedSystem<Engine::InputSystem>();
        Services::Install(*_world);
        // Placed after Install and before Initialize, so that the recorder is the service in place
        // when analytics starts.
        Services::Analytics::SetService(std::make_unique<RecordedAnalytics>(&events));
        Services::Analytics::AnalyticsInit::Initialize();
        _world->RegisterScene("testLogin", [this] { Game::Scenes::BuildLoginScene(*_world); });
        _world->RegisterScene("MainScene", [this] {
            ++menuLoads;
            _world->CreateObject("MenuStub");
        });
        _world->LoadScene("testLogin");
    }
    void StopDevice() {
        // The world goes while the services are still installed, so objects that use them as they
        // are destroyed still find them.
        _world.reset();
        Services::Cloud::SetService(nullptr);
        Services::SignIn::SetService(nullptr);
        Services::Analytics::SetService(nullptr);
        UserData::UserDataBase::Unload();
        UserData::TutorialDataBase::Unload();
        menuLoads = 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _world->Step(1.0 / 60);
    }
    /// Runs frames until `done` holds (at most `limit` frames).
    template <class F>
    bool FramesUntil(F done, int limit = 600) {
        // The condition is checked before each step and once more after the last, so one that
        // already holds costs no frame and one met on the final frame still counts. The default
        // 600 frames are 10 seconds of game time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            _world->Step(1.0 / 60);
        }
        return done();
    }
    bool InMenu() const { return _world->ActiveSceneName() == "MainScene" && menuLoads > 0; }
    Account::AccountLogin* Account() const { return Account::AccountLogin::Instance(); }
    /// The cloud entries of the signed-in player, read straight through the service.
    Services::Cloud::Entries CloudEntries() {
        // Needs a signed-in account, because its id is used at once. A failed read, or one not
        // answered within 300 frames, gives back empty entries.
        Services::Cloud::Entries out;
        bool done = false;
        Services::Cloud::Service().Read(Account()->id(), [&](auto entries, auto) {
            if (entries) out = entries->entries;
            done = true;
        });
        FramesUntil([&] { return done; }, 300);
        return out;
    }
    fs::path DataFolder(const std::string& name) const { return _root / name; }

    fs::path _root;
    std::unique_ptr<Engine::World> _world;
    std::vector<std::string> events;
    int menuLoads = 0;
};

}  // namespace SignInTesting
