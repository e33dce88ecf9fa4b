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
    Engine::Ui::Image* chestIcon = nullptr;
    Engine::Ui::Text* chestName = nullptr;
    Engine::Ui::Text* expClaim = nullptr;
    /// Tells the player when the chest cannot be kept (every slot is taken).
    Engine::Ui::Text* chestNote = nullptr;
    Engine::Ui::Button* buttonClaim = nullptr;
    /// Chest sprites are named by the chest's technical name.
    std::string spriteAtlas;
    PauseMenu* pauseMenu = nullptr;
    GameType gameType = GameType::Campaign;
    Services::Rating::AppRating* appRating = nullptr;
    GameWinPopupAnim* popupAnim = nullptr;
    /// Counts the rewards up and flies them off once the screen is revealed (looks only).
    RewardFlow* rewardFlow = nullptr;
    /// Played when the battle scene has no effect service of its own.
    std::vector<Engine::ParticleSystem*> confetti;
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
    void RemapReferences(const Engine::CloneMap& map) override;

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
