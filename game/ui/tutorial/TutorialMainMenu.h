#pragma once
// The menu tutorial: after the first battle it walks the player through
// opening a chest, unlocking and upgrading a skill, upgrading the tank,
// fighting, the raids and the quests, driven by the stage reached. Each step
// shows hint objects over the real controls; the controls move it on.
#include "engine/core/GameObject.h"

namespace Ui::Tutorial {

class TutorialMainMenu : public Engine::ComponentT<TutorialMainMenu> {
public:
    static TutorialMainMenu* Instance();

    // Hint objects (set by the scene; hidden until a step shows them).
    Engine::Ref<Engine::GameObject> chest;
    Engine::Ref<Engine::GameObject> chestText;
    Engine::Ref<Engine::GameObject> dungeon;
    Engine::Ref<Engine::GameObject> skill;
    Engine::Ref<Engine::GameObject> skillUpgradeIcon;
    Engine::Ref<Engine::GameObject> tank;
    Engine::Ref<Engine::GameObject> tankUpgradeIcon;
    Engine::Ref<Engine::GameObject> fightIcon;
    Engine::Ref<Engine::GameObject> fight;

    /// Runs the step of the stored menu tutorial (when the menu is created).
    void HandleTutorial();
    /// A chest was opened: the skill step starts (at step UnlockSkill).
    void HandleSkill();
    /// A skill was upgraded: the tank step starts (at step UpgradeSkill).
    void HandleTank();
    /// The tank was upgraded: the fight step starts (at step UpgradeTank).
    void HandleFight();
    /// Sets the step: 0 UnlockSkill, 1 UnlockDungeon, 2 Quest, 3 None, 4 Tank, 5 Fight.
    void HandleEvent(int id);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Ui::Tutorial
