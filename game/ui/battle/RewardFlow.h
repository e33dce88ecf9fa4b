#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine::Ui {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::Ui

namespace Ui::Battle {

/// The victory screen's reward motion, in real time (the game stands still
/// behind it): the experience and the coins count up from zero, then the chest
/// and the coins fly off to the corner where the menu's currency bar sits. A
/// chest that cannot be kept (every slot taken) stays, and its notice blinks.
/// Only looks: what is credited is decided by the claim.
class RewardFlow : public Engine::ComponentT<RewardFlow> {
public:
    Engine::Ref<Engine::Ui::Text> expText;
    Engine::Ref<Engine::Ui::Text> coinText;  // optional: shown only when coins were won
    Engine::Ref<Engine::Ui::Image> chestIcon;
    Engine::Ref<Engine::Ui::Text> chestNote;
    /// The flying copies (inactive until they fly), under a full-screen parent.
    Engine::Ref<Engine::Ui::Image> flyChest;
    std::vector<Engine::Ref<Engine::Ui::Image>> flyCoins;
    /// Where they fly to, in their parent's space (the currency bar's coin pill);
    /// its height is set from the top of the screen when the flow plays.
    Engine::Vec2 target{-250, 880};
    float targetFromTop = 80;

    float delay = 0.6f;  // while the board grows in
    float countSeconds = 1.0f;
    float flySeconds = 0.6f;

    void Play(int exp, int coins, bool chestKept);
    float elapsed() const { return _time; }
    bool playing() const { return _playing; }
    int shownExp() const { return _shownExp; }

    /// The count at `t` (0..1) of the way: eased out, 0 at the start, exactly `total` at the end.
    static int CountAt(int total, float t);
    static std::string ExpLine(int exp) { return "+ " + std::to_string(exp) + " EXP"; }
    static std::string CoinLine(int coins) { return "+ " + std::to_string(coins); }

    /// Advances by `dt` real seconds.
    void Step(float dt);
    void Update() override;

private:
    void Fly(Engine::Ui::Image* flyer, Engine::Vec2 from, float t, float endScale);
    bool _playing = false;
    float _time = 0;
    int _exp = 0, _coins = 0, _shownExp = -1, _shownCoins = -1;
    bool _chestKept = true;
    Engine::Vec2 _chestFrom;
};

}  // namespace Ui::Battle
