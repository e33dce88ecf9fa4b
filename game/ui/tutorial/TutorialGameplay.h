#pragma once
// The battle tutorial: in a battle with the battle step not yet done it shows
// the chest hint at once and, after a second of game time, opens the overlay
// and freezes the battle. The overlay's controls move the step on.
#include <functional>

#include "engine/core/GameObject.h"
#include "game/userdata/SmallDocuments.h"

namespace Ui::Tutorial {

class TutorialGameplay : public Engine::ComponentT<TutorialGameplay> {
public:
    /// The live battle tutorial, or nullptr.
    static TutorialGameplay* Instance();

    /// The overlay (shown by OpenTutorial).
    Engine::Ref<Engine::GameObject> tutorial;
    /// The chest hint of the first battle.
    Engine::Ref<Engine::GameObject> chestTutorial;

    /// Shows the overlay; the battle stands still under it.
    void OpenTutorial();
    /// Hides the overlay; the battle runs on.
    void CloseTutorial();
    /// The menu tutorial continues with the chest.
    void EndTutorial();
    /// Moves the battle step on: 0 Moving, 1 Skill, 2 Timeout, 3 ClaimChest,
    /// 4 None, each with its analytics; other ids do nothing.
    void SetType(int id);
    /// Stores the battle step.
    void SetTypeTutorial(UserData::TutorialInGameType type);
    /// Opens the overlay after `time` milliseconds of game time (a pause stops the wait).
    Engine::Sequence OpenByTime(int time);
    /// Opens the overlay after `time` milliseconds of real time.
    Engine::Sequence OpenByDelayTime(int time);

    /// Runs when the overlay opens (the scene shows the card for the step).
    std::function<void()> onOpen;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Ui::Tutorial
