#pragma once
// The battle tutorial's overlay: three cards over the frozen battle. The
// first shows a hand that holds and drags (the player does the same to go
// on), the second a hand that lifts (lifting goes on), the third the clock
// and a FIGHT button that closes the overlay.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ui/widgets/ControlId.h"

namespace Game::Scenes {
struct InGameScene;
}

namespace Ui::Tutorial {

class TutorialGameplay;

class BattleTutorialCards : public Engine::ComponentT<BattleTutorialCards> {
public:
    enum class Card { None, Moving, Skill, Timeout };

    /// The live overlay's cards, or nullptr.
    static BattleTutorialCards* Instance();

    Engine::Ref<TutorialGameplay> game;
    Engine::Ref<Engine::GameObject> moving;
    Engine::Ref<Engine::GameObject> skill;
    Engine::Ref<Engine::GameObject> timeout;
    /// The hand of the shown card.
    Engine::Ref<Engine::GameObject> movingHand;
    Engine::Ref<Engine::GameObject> skillHand;
    /// Screen pixels a finger must drag on the first card.
    float dragDistance = 60;

    /// Shows the card of the stored step.
    void ShowForStep();
    Card shown() const;
    /// Screen point of the shown card's hand (where a finger goes).
    Engine::Vec2 HandScreenPoint() const;

    // The shade's touches.
    void PressDown();
    void Dragged(float distance);
    void Lifted();
    /// The FIGHT button.
    void Fight();

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(Card card);
};

/// The first battle's chest hint: the full line until the overlay's FIGHT,
/// then only a chest in the top bar.
class FirstChestHint : public Engine::ComponentT<FirstChestHint> {
public:
    Engine::Ref<Engine::GameObject> banner;
    Engine::Ref<Engine::GameObject> badge;

    void OnEnable() override;
    void LateUpdate() override;
};

/// Builds the overlay and the chest hint into a battle scene.
void BuildBattleTutorial(Game::Scenes::InGameScene& scene);

/// FIGHT! on the time-limit card, for a driver.
namespace Controls {
inline const Widgets::ControlId Fight{"tutorial.fight"};
}  // namespace Controls

}  // namespace Ui::Tutorial
