#pragma once
// A world with everything the game installs (scenes, battle parts, the
// tutorials), a data folder of its own, a 540 x 960 screen, analytics kept in
// memory and the tutorial document's writes recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/Game.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/userdata/StoreEvents.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"
#include "tests/support/DataDirTest.h"

namespace TutorialTest {

/// Keeps the tutorial events as "start tutorial_moving" / "finish ...".
class KeptAnalytics : public Services::Analytics::AnalyticsService {
public:
    explicit KeptAnalytics(std::vector<std::string>* out) : _out(out) {}
    Services::Analytics::Readiness CheckDependencies() override {
        return {Services::Analytics::Readiness::State::Available, ""};
    }
    void Send(const std::string& name, const std::string& param, const std::string& value) override {
        if (name != "tutorial") return;
        _out->push_back((param == "total_start" ? "start " : param == "total_finish" ? "finish " : param + " ") + value);
    }

private:
    std::vector<std::string>* _out;
};

class Fixture : public Support::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        world.AddOwnedSystem<Engine::InputSystem>();
        Engine::Options options;
        options.headless = true;
        Game::Install(world, options);
        Services::Analytics::SetService(std::make_unique<KeptAnalytics>(&events));
        Services::Analytics::AnalyticsInit::Initialize();
        UserData::StoreEvents::Saved().Subscribe(this, [this](UserData::Document doc, const std::string& text) {
            if (doc == UserData::Document::Tutorial) saves.push_back(text);
        });
    }
    void TearDown() override {
        UserData::StoreEvents::Saved().Unsubscribe(this);
        Services::Analytics::SetService(nullptr);
        Services::Analytics::AnalyticsInit::Shutdown();
        DataDirTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    /// Frames of real time (game time follows the time scale).
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    /// A real tap (down one frame, up the next).
    void TapAt(Engine::Vec2 at) {
        Engine::Input::FingerDown(0, at);
        Frames(1);
        Engine::Input::FingerUp(0, at);
        Frames(2);
    }
    void Tap(Engine::GameObject* o) {
        ASSERT_TRUE(o);
        TapAt(Engine::Ui::RectOf(o)->ScreenRect().Center());
    }
    /// The tutorial document as stored.
    static std::string Stored() { return Engine::Prefs::GetString("Tutorial"); }
    /// A player past both tutorials.
    static void TutorialsDone() {
        UserData::TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None);
        UserData::TutorialDataBase::SetTutorialMainMenu(UserData::TutorialMainMenuType::None);
    }
    /// Takes the events and saves seen so far.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    std::vector<std::string> TakeSaves() { return std::exchange(saves, {}); }

    Engine::World world;
    std::vector<std::string> events;
    std::vector<std::string> saves;
};

}  // namespace TutorialTest
