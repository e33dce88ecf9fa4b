#pragma once
// Runs the skills tab: builds the equipped, owned and locked rows from the
// save, opens the tooltip, upgrades, uses and removes skills, and the swap
// mode in which an owned skill replaces an equipped one.
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class AudioSource;
}
namespace Engine::Ui {
class Button;
class ScrollRect;
}  // namespace Engine::Ui

namespace Ui::Skill {

class SkillCollectController;
class SkillEquippedController;
class SkillEquipView;
class SkillLockController;
class UpgradeToolTip;

class SkillContainer : public Engine::ComponentT<SkillContainer> {
public:
    /// The live skills tab, or nullptr.
    static SkillContainer* Instance();

    SkillEquippedController* skillEquipped = nullptr;
    SkillCollectController* skillCollect = nullptr;
    SkillLockController* skillLock = nullptr;
    UpgradeToolTip* upgradeToolTip = nullptr;
    /// Shown while the player picks a place to replace (swap mode).
    Engine::GameObject* fullSkill = nullptr;
    Engine::Ui::Button* cancelSwap = nullptr;
    Engine::Ui::ScrollRect* skillScroll = nullptr;  // optional
    Engine::AudioSource* source = nullptr;          // optional
    std::string successSound = "Sound/Heal";
    std::string failedSound = "Sound/PlayerHit";

    /// Builds the rows from the save and wires the buttons.
    void Init();
    /// Reads the save again and rebuilds the three rows (the tooltip and swap
    /// mode stay on the same skill).
    void ResetView();
    void SetEquipped();
    void SetCollect();
    void SetLock();
    /// Whether some equipped or owned card can be upgraded now.
    bool CheckCanUpgrade() const;
    /// The tab's notice follows the rule; kept for callers that changed coins.
    void SetCanUpgrade();
    /// Redraws the upgrade mark of every equipped and owned card.
    void CheckAllSkillCanUpgrade();
    /// Fills the tooltip's figures for its card.
    void ShowSkill();
    /// The tooltip's use/remove button.
    void SwapSkill();
    /// Swap mode: place `index` (0 to 2) takes the tooltip's card.
    void SwapSkill(int index);
    /// Leaves swap mode without changing anything.
    void CancelSwap();
    /// The tooltip's upgrade button.
    void UpgradeSkill();
    bool inSwapMode() const { return _swapId != 0; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnCardMade(SkillEquipView* card);
    void OnCardPressed(SkillEquipView* card);
    void Play(const std::string& clip);
    SkillEquipView* CardOf(int id) const;
    int _swapId = 0;  // the owned skill being placed; 0 outside swap mode
    bool _dirty = false;
    bool _subscribed = false;
};

}  // namespace Ui::Skill
