/*
 * Gives each UI test a fresh world with input, the UI system and one root canvas, plus helpers
 * that act as fingers. Each touch helper queues its event and then steps a frame, so a test can
 * check the result right after the call. Input is global, so it is reset both before and after.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

/// A world with input and UI on a 540x960 screen (canvas 1080x1920, scale 0.5).
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        world.AddOwnedSystem<Engine::InputSystem>();
        Engine::Ui::UiSystem::Ensure(world);
        canvas = Engine::Ui::MakeCanvas("Canvas");
        root = canvas->gameObject();
    }
    void TearDown() override { Engine::Input::Reset(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    // Screen pixels.
    void Down(Engine::Vec2 p, int finger = 0) {
        Engine::Input::FingerDown(finger, p);
        Frame();
    }
    void MoveTo(Engine::Vec2 p, int finger = 0) {
        Engine::Input::FingerMove(finger, p);
        Frame();
    }
    void Up(Engine::Vec2 p, int finger = 0) {
        Engine::Input::FingerUp(finger, p);
        Frame();
    }
    void Tap(Engine::Vec2 p) {
        Down(p);
        Up(p);
    }
    /// Drags in `steps` moves and lifts.
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int steps = 6, bool lift = true) {
        Down(from);
        // Starts at 1 because Down already covers `from`; with 6 steps the first move goes a sixth
        // of the way and the last lands on `to`.
        for (int i = 1; i <= steps; ++i) MoveTo(Engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        if (lift) Up(to);
    }
    Engine::World world;
    Engine::Ui::Canvas* canvas = nullptr;
    Engine::GameObject* root = nullptr;
};
