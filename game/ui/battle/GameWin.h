#pragma once
#include <optional>
#include <vector>

#include "game/collection/ChestInfo.h"
#include "game/common/Types.h"
#include "game/ui/Popup.h"

namespace Engine {
class ParticleSystem;
}

namespace Engine::Ui {
class Button;
class Image;
class Text;
}

namespace Services::Rating {
class AppRating;
}

namespace Ui::Battle {

class PauseMenu;
class GameWinPopupAnim;
class RewardFlow;

/// The campaign victory screen: the experience and the chest won; revealed
/// after the interstitial pacing and the confetti; claim credits the chest,
/// the experience, the next stage and a newly unlocked tank.
class GameWin : public Engine::ComponentT<GameWin, Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::Image> chestIcon;
    Engine::Ref<Engine::Ui::Text> chestName;
    Engine::Ref<Engine::Ui::Text> expClaim;
    /// Tells the player when the chest cannot be kept (every slot is taken).
    Engine::Ref<Engine::Ui::Text> chestNote;
    Engine::Ref<Engine::Ui::Button> buttonClaim;
    /// Chest sprites are named by the chest's technical name.
    std::string spriteAtlas;
    Engine::Ref<PauseMenu> pauseMenu;
    GameType gameType = GameType::Campaign;
    Engine::Ref<Services::Rating::AppRating> appRating;
    Engine::Ref<GameWinPopupAnim> popupAnim;
    /// Counts the rewards up and flies them off once the screen is revealed (looks only).
    Engine::Ref<RewardFlow> rewardFlow;
    /// Played when the battle scene has no effect service of its own.
    std::vector<Engine::Ref<Engine::ParticleSystem>> confetti;
    int level = 0;

    /// The battle is won (listener of the hub's VictoryGame).
    void SetExp(int exp);
    void ActionClaim();
    void Active() override;

    const std::optional<Collection::ChestInfo>& chestInfo() const { return _chestInfo; }
    int exp() const { return _exp; }
    bool revealed() const { return _revealed; }
    bool claimed() const { return _claimed; }

    /// A results screen keeps the back key: the battle has ended behind it.
    bool ClosesOnBack() const override { return false; }
    void OnDestroy() override;

protected:
    void Setup() override;

private:
    Engine::Sequence Reveal();
    Engine::Sequence ShowClaimLater();
    Engine::Sequence PauseLater();
    void FinishVictory();
    std::optional<Collection::ChestInfo> _chestInfo;
    int _exp = 0;
    bool _revealed = false;
    bool _claimed = false;
    bool _won = false;
};

}  // namespace Ui::Battle
