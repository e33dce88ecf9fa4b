#pragma once
// Three small animation helpers of the tutorial and notice objects: a looping
// tap-here motion, a sliding notice text and a back-and-forth mover. All run
// on unscaled time, so they move while the battle stands still.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace Engine::Ui {
class RectTransform;
class Text;
}  // namespace Engine::Ui

namespace Ui::Tutorial {

/// While its object is active, its rectangle moves towards `endPos` in
/// `duration` seconds and back, forever (ease-in-out-sine). When the object
/// is switched off the motion is rewound to the start and dropped.
class TutorialTapClaim : public Engine::ComponentT<TutorialTapClaim> {
public:
    Engine::Vec2 endPos{};
    float duration = 1.5f;
    /// The running motion (none while inactive).
    Engine::TweenPtr tweener;

    void OnEnable() override;
    void OnDisable() override;
};

/// A notice that slides from `startPos` to `endPos` (vertical positions) in
/// `timeMoving` seconds, then hides. Also the adverts' "no advert" notice.
class TutorialPopupTextView : public Engine::ComponentT<TutorialPopupTextView> {
public:
    Engine::Ref<Engine::Ui::Text> infoTut;
    Engine::Ref<Engine::GameObject> objectToMove;
    float startPos = 0;
    float endPos = 0;
    float timeMoving = 1.5f;

    /// Shows `info` and starts a slide; a call during a slide starts a second one.
    void Moving(const std::string& info);


private:
    Engine::Sequence Slide();
};

/// Moves its rectangle sideways between `fromPos` and `toPos` at `duration`
/// units a second, turning at the ends (at 50 units a second after a turn).
class MovingUI : public Engine::ComponentT<MovingUI> {
public:
    Engine::Ref<Engine::Ui::RectTransform> rectTransform;
    float fromPos = 0;
    float toPos = 0;
    float duration = 50;

    void Update() override;
};

}  // namespace Ui::Tutorial
