#pragma once
#include "game/common/Types.h"
#include "game/ui/Popup.h"

namespace Engine::Ui {
class Button;
class Text;
}

namespace Ui::Battle {

class PauseMenu;

/// The defeat screen: the experience earned, one revive per battle (5 gems or
/// a rewarded advert), or continue: credit the experience and go back to the
/// main menu once the interstitial pacing is done.
class GameOver : public Engine::ComponentT<GameOver, Ui::Popup> {
public:
    static constexpr int kReviveGems = 5;

    Engine::Ref<Engine::Ui::Button> buttonReload;
    Engine::Ref<Engine::Ui::Text> expClaim;
    /// Why the battle was lost (knocked out or out of time).
    Engine::Ref<Engine::Ui::Text> reasonText;
    Engine::Ref<Engine::GameObject> revengeField;
    Engine::Ref<Engine::Ui::Button> revengeGem;
    Engine::Ref<Engine::Ui::Button> revengeAds;
    /// Says why the gem revive cannot be bought (on the revive panel).
    Engine::Ref<Engine::Ui::Text> reviveNote;
    Engine::Ref<PauseMenu> pauseMenu;
    GameType gameType = GameType::Campaign;
    int level = 0;

    /// The battle is lost (listener of the hub's FinishGame).
    void ShowGameOver(int exp);
    /// The time limit's call after a defeat: opens the screen; no revive when time ran out.
    void ActiveGameLose(bool isTimeLimit);
    void ActionReload();
    void LoadAd();
    void RevengeGem();
    void RevengeAds();

    int exp() const { return _exp; }
    int timeRevenge() const { return _timeRevenge; }
    bool reviveOffered() const;
    /// The gem revive is shown greyed out: the player has fewer than kReviveGems.
    bool gemReviveUnaffordable() const { return _gemUnaffordable; }
    /// Continue has been pressed and waits for the interstitial.
    bool reloading() const { return _reloading; }

    /// A results screen keeps the back key: the battle has ended behind it.
    bool ClosesOnBack() const override { return false; }
    void OnDestroy() override;

protected:
    void Setup() override;

private:
    Engine::Sequence PauseLater();
    Engine::Sequence ReloadWhenWatched();
    void ReviveTank();
    /// Greys the gem button out (still tappable, to say why) when gems are short.
    void ShowGemAffordability();
    int _exp = 0;
    int _timeRevenge = 0;
    bool _reloading = false;
    bool _gemUnaffordable = false;
    Engine::SequenceId _pauseLater = 0;
};

}  // namespace Ui::Battle
