/*
 * Scales and shifts the fill child to show health, and toggles the bar's object.
 */
#include "game/gameplay/enemy/CreepHpBar.h"

#include "engine/core/Math.h"

namespace Gameplay::PlayCore {

void CreepHpBar::SetValue(float v) {
    _value = Engine::Mathf::Clamp01(v);
    if (!fill) return;
    auto& t = fill->transform();
    t.SetLocalScale({_value, t.localScale().y});
    // Scaling keeps the centre, so this shift holds the left edge: width 1 at 0.25 gives x =
    // -0.375.
    t.SetLocalPosition({-(1 - _value) * width / 2, t.localPosition().y});
}

void CreepHpBar::Show() { gameObject()->SetActive(true); }
void CreepHpBar::Hide() { gameObject()->SetActive(false); }
bool CreepHpBar::IsShown() const { return gameObject()->activeSelf(); }

}  // namespace Gameplay::PlayCore
