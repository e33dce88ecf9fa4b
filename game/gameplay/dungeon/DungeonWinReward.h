#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "game/collection/ChestInfo.h"
#include "game/ui/Popup.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui
namespace Ui::Battle {
class GameWinPopupAnim;
}

namespace Gameplay::PlayDungeon {

/// The raid's victory popup: the raid's chest, and Claim, which adds it to
/// the chest slots and goes back to the main menu.
class DungeonWinReward : public Engine::ComponentT<DungeonWinReward, Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::Image> iconChest;
    Engine::Ref<Engine::Ui::Text> chestName;
    Engine::Ref<Engine::Ui::Button> claim;
    /// "+ N EXP" of the boss.
    Engine::Ref<Engine::Ui::Text> expClaim;

    /// Adds a chest of `chestInfo`'s kind with its full timer (starting now) and loads "MainScene".
    void Claim(const Collection::ChestInfo& chestInfo);
    void SetExp(int exp);
    /// The raid's chest, when its record was found.
    const std::optional<Collection::ChestInfo>& chest() const { return _chest; }
    bool claimed() const { return _claimed; }

    bool ClosesOnBack() const override { return false; }

protected:
    void Setup() override;

private:
    std::optional<Collection::ChestInfo> _chest;
    bool _claimed = false;
};

/// Builds the victory popup (hidden) and its opening motion under `canvas`.
DungeonWinReward* MakeDungeonWinReward(Engine::GameObject* canvas, Ui::Battle::GameWinPopupAnim** animOut);

}  // namespace Gameplay::PlayDungeon
