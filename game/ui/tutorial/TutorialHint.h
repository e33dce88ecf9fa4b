#pragma once
// A hint over a real control: a hand whose fingertip taps the control, with
// an optional line of text beside it. It finds the control again every frame
// (pages are built again when the save changes) and hides its hand while the
// control is not on screen, or while a popup it is not part of is open; its
// line shows only on its own page, where it covers no text or control.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace Engine::Ui {
class Text;
}

namespace Ui::Tutorial {

class TutorialHint : public Engine::ComponentT<TutorialHint> {
public:
    /// The control pointed at now (nullptr: none on screen).
    std::function<Engine::GameObject*()> target;
    /// Holds the hand and the text; placed at the control's centre.
    Engine::Ref<Engine::GameObject> body;
    /// The hand (moved by its tap motion); turned to point down at controls
    /// low on the screen.
    Engine::Ref<Engine::GameObject> hand;
    Engine::Ref<Engine::Ui::Text> text;
    Engine::Ref<Engine::GameObject> bubble;
    /// The bubble stays at this offset from the control (text-only hints).
    bool fixedBubble = false;
    /// An arrow marking a control; it gives way to a hand on the same control.
    bool arrow = false;
    /// The line shows only while this holds (its page is on screen); none: always.
    std::function<bool()> onItsPage;

    /// The control pointed at in the last frame (nullptr: none).
    Engine::GameObject* pointedAt() const;

    void LateUpdate() override;
    void OnEnable() override;

private:
    /// The height (from the hand) nearest to `wanted` where the line covers no
    /// text or control of the screen, nor the control it points at.
    float ClearOf(Engine::GameObject* at, Engine::Vec2 wanted);

    uint64_t _pointed = 0;
    uint64_t _clearFor = 0;
    Engine::Rect _clearAt{};
    float _clearY = 0;
    int _sinceScan = 0;
};

struct HintSetup {
    std::string name{};
    /// The line beside the hand (none: no bubble).
    std::string text{};
    std::function<Engine::GameObject*()> target{};
    /// A hand that taps the control; false: a small arrow bobbing over it.
    bool hand = true;
    /// No hand and no arrow: only the line, placed at `textAt` from the control's centre.
    bool textOnly = false;
    Engine::Vec2 textAt{};
    Engine::Vec2 textBox{560, 150};
    /// The hint's own page is on screen: elsewhere only its hand (on the tab) shows.
    std::function<bool()> onItsPage = {};
};
/// A hint object under `parent` (a stretched rectangle over the screen), hidden.
TutorialHint* MakeHint(Engine::GameObject* parent, const HintSetup& setup);

/// The first active object named `name` whose rectangle lies on screen.
Engine::GameObject* FindOnScreen(const std::string& name);

}  // namespace Ui::Tutorial
