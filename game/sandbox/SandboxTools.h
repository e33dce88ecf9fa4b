#pragma once
// The developer tools of the sandbox scenes: an animation viewer for bosses
// and creeps, a stage picker, an experience button, a bone check, a chest
// preview and an on-screen clock.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {
class SkeletonAnimation;
namespace Ui {
class Button;
class Text;
}  // namespace Ui
}  // namespace Engine

namespace Sandbox {

class Picker;

/// Plays any animation of any boss or creep skeleton.
class SandBoxEnemy : public Engine::ComponentT<SandBoxEnemy> {
public:
    std::vector<Engine::SkeletonAnimation*> bosses;
    std::vector<Engine::SkeletonAnimation*> creep;
    Picker* bossId = nullptr;
    Picker* bossAnimation = nullptr;
    Picker* creepId = nullptr;
    Picker* creepAnimation = nullptr;

    /// The animation names offered for `skeletons`: `preferred` first, then the
    /// other names the skeletons have; only names some skeleton has.
    static std::vector<std::string> AnimationNames(const std::vector<Engine::SkeletonAnimation*>& skeletons,
                                                   const std::vector<std::string>& preferred);

    /// Only the boss at `index` stays shown.
    void ChooseBoss(int index);
    void ChooseEnemy(int index);
    /// Every shown boss plays the chosen animation on track 0, looping.
    void ChooseAnimationBoss(int index);
    void ChooseAnimationEnemy(int index);

    void Start() override;
};

/// Rewrites the highest stage and reloads the battle.
class SandBoxLevel : public Engine::ComponentT<SandBoxLevel> {
public:
    Picker* dropdown = nullptr;
    Engine::Ui::Button* reload = nullptr;
    Engine::Ui::Text* currentLevel = nullptr;

    void Start() override;
};

/// Adds experience to the tank in use.
class SandBoxTankLevel : public Engine::ComponentT<SandBoxTankLevel> {
public:
    int exp = 100;
    void AddExp();
};

/// Marks the buff bones of a skeleton with copies of `test`.
class SandBoxSkeleton : public Engine::ComponentT<SandBoxSkeleton> {
public:
    Engine::SkeletonAnimation* skeletonAnimation = nullptr;
    Engine::GameObject* test = nullptr;
    void Start() override;
};

/// Opens the chest skeleton once in the bronze skin.
class SandBoxChest : public Engine::ComponentT<SandBoxChest> {
public:
    Engine::SkeletonAnimation* chest = nullptr;
    void Start() override;
};

/// The local date and time, and the frame rate, every frame.
class FPSDisplay : public Engine::ComponentT<FPSDisplay> {
public:
    Engine::Ui::Text* displayText = nullptr;
    void Update() override;

private:
    double _smoothed = 0;
};

}  // namespace Sandbox
