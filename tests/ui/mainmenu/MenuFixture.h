#pragma once
// A main-menu scene test: fresh globals, a data folder of its own, the menu
// scene registered on a 540 x 960 screen, frames and taps driven by the test.
#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/MainScene.h"
#include "tests/support/DataDirTest.h"

class MenuSceneFixture : public Support::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        world.AddOwnedSystem<Engine::InputSystem>();
        world.RegisterScene("MainScene", [this] { Game::Scenes::BuildMainScene(world); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    /// A real tap (down one frame, up the next), so the click lands inside a frame as in the game.
    void TapAt(Engine::Vec2 at) {
        Engine::Input::FingerDown(0, at);
        Frames(1);
        Engine::Input::FingerUp(0, at);
        Frames(2);
    }
    void Tap(Engine::GameObject* o) { TapAt(Engine::Ui::RectOf(o)->ScreenRect().Center()); }
    template <class T>
    T* Named(const char* name) {
        auto* o = world.Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    Engine::World world;
};
