#pragma once
#include <functional>

#include "game/common/Types.h"

namespace Gameplay::PlayCore {

/// The tank's view of the battle HUD (health, mana, slot-0 skill, the
/// switch-skill button). Without a HUD in the scene every call does nothing.
class PlayerHud {
public:
    /// Finds the scene's HUD.
    PlayerHud();
    ~PlayerHud();
    bool Found() const;

    void SetMaxHp(float maxHp);
    void SetView(float currentHp, float maxHp);
    void SetMana(int mana);
    void SetManaMax(int manaMax);
    void SetSkill(float currentTime, float maxTime, Collection::PlayerSkillType type);
    /// Runs `onSwitch` when the HUD's switch-skill button is clicked.
    void BindSwitchSkill(std::function<void()> onSwitch);

private:
    struct Impl;
    Impl* _impl = nullptr;
};

}  // namespace Gameplay::PlayCore
