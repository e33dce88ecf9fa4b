/*
 * Runs the victory reward motion from one clock, _time. Play must come first: it resets the clock,
 * stores the totals, works out the flight's start and height, and takes a zero-length step so the
 * texts are right at once. After that Update feeds unscaled time to Step, which counts through
 * CountAt and moves the images through Fly.
 */
#include "game/ui/battle/RewardFlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Ui::Battle {

int RewardFlow::CountAt(int total, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return total;
    // Cubic ease-out: at t = 0.5 this is 1 - 0.125 = 0.875, so a total of 200 shows 175.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    return static_cast<int>(std::floor(static_cast<float>(total) * eased));
}

void RewardFlow::Play(int exp, int coins, bool chestKept) {
    _playing = true;
    _time = 0;
    _exp = exp;
    _coins = coins;
    _chestKept = chestKept;
    // -1 matches no count of a non-negative reward, so the first Step writes both texts even when
    // they show 0.
    _shownExp = _shownCoins = -1;
    if (coinText) coinText->gameObject()->SetActive(coins > 0);
    if (chestIcon && flyChest) {
        // The copy takes off from where the chest sits on screen.
        auto* from = Engine::Ui::RectOf(chestIcon->gameObject());
        auto* parent = Engine::Ui::RectOf(flyChest->gameObject())->parentRect();
        Engine::Rect r = from->ScreenRect();
        _chestFrom = parent ? parent->ScreenToLocal(r.Center()) : Engine::Vec2{};
        flyChest->sprite = chestIcon->sprite;
        // The coin pill sits this far below the top of the screen in the menu.
        if (parent) target.y = parent->size().y / 2 - targetFromTop;
    }
    Step(0);
}

void RewardFlow::Fly(Engine::Ui::Image* flyer, Engine::Vec2 from, float t, float endScale) {
    if (!flyer) return;
    // Active strictly between 0 and 1, so a flyer hides itself once it arrives.
    bool on = t > 0 && t < 1;
    if (flyer->gameObject()->activeSelf() != on) flyer->gameObject()->SetActive(on);
    if (!on) return;
    // Eased in, along a slight arc.
    float e = t * t * (3 - 2 * t);
    Engine::Vec2 p = from + (target - from) * e;
    // The sideways bow peaks at 120 halfway and fades to nothing at both ends.
    p.x += Engine::Mathf::Sin(t * 3.14159265f) * 120 * (from.x < target.x ? -1.0f : 1.0f);
    auto* rt = Engine::Ui::RectOf(flyer->gameObject());
    rt->anchoredPosition = p;
    float s = 1 + (endScale - 1) * e;
    rt->SetLocalScale({s, s});
}

void RewardFlow::Step(float dt) {
    if (!_playing) return;
    _time += dt;
    // Negative during the delay, which CountAt turns into 0. By default the count runs from 0.6 s
    // to 1.6 s and the flight starts at 1.65 s.
    float count = countSeconds > 0 ? (_time - delay) / countSeconds : 1;
    int exp = CountAt(_exp, count), coins = CountAt(_coins, count);
    if (exp != _shownExp && expText) expText->SetText(ExpLine(exp));
    if (coins != _shownCoins && coinText) coinText->SetText(CoinLine(coins));
    _shownExp = exp;
    _shownCoins = coins;

    float flyStart = delay + countSeconds + 0.05f;
    float t = flySeconds > 0 ? (_time - flyStart) / flySeconds : 1;
    if (_chestKept) {
        // A copy flies to the slots; the chest itself stays on the screen with what the battle paid.
        Fly(flyChest, _chestFrom, t, 0.3f);
    } else if (chestNote && t > 0) {
        // The chest stays: its notice blinks while the coins go.
        float blink = 0.5f + 0.5f * Engine::Mathf::Cos((_time - flyStart) * 2 * 3.14159265f * 2);
        // Two blinks a second, with alpha between 0.45 and 1.
        chestNote->color = chestNote->color.WithAlpha(0.45f + 0.55f * blink);
    }
    for (size_t i = 0; i < flyCoins.size(); ++i) {
        bool flies = _coins > 0;
        float ti = flySeconds > 0 ? (_time - flyStart - 0.06f * static_cast<float>(i)) / flySeconds : 1;
        // Each coin leaves 0.06 s after the one before. Four coins start at offsets -80, -40, 0
        // and 40.
        Engine::Vec2 spread{(static_cast<float>(i) - flyCoins.size() / 2.0f) * 40, 0};
        Fly(flyCoins[i], flies ? _chestFrom + spread : target, flies ? ti : 1, 0.6f);
    }
    // Waits for the last coin too: five coins at 0.6 s each end the flow at t = 1.5. A chest that
    // is not kept leaves _playing set, so its notice goes on blinking.
    if (t >= 1 + 0.06f * static_cast<float>(flyCoins.size()) / std::max(0.01f, flySeconds) && _chestKept) {
        _playing = false;
        if (chestNote) chestNote->color = chestNote->color.WithAlpha(1);
    }
}

void RewardFlow::Update() { Step(Engine::Time::unscaledDeltaTime()); }

}  // namespace Ui::Battle
