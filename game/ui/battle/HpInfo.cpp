/*
 * Shows the tank's health, mana and skill cooldown. HpInfo registers itself as the scene's
 * instance and forwards each call to its TankHpInfo panel, dropping the call when no panel is set.
 * The panel remembers the last mana, skill cost and cooldown, because the ready marker depends on
 * all three and is decided both in SetMana and in Update.
 */
#include "game/ui/battle/HpInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/battle/BattleUiServices.h"
#include "game/ui/theme/Theme.h"

namespace Ui::Battle {

namespace {
Engine::InstanceSlot<HpInfo>& HpInfoSlot() {
    static Engine::InstanceSlot<HpInfo> slot;
    return slot;
}
}  // namespace

std::string TankHpInfo::FormatNumber(float v) {
    char buf[64];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // float, with no trailing zeros and no locale. It adds no terminator, so the string is built
    // from the returned end pointer.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string TankHpInfo::ManaLine(float mana, float cost) {
    std::string line;
    WriteManaLine(mana, cost, line);
    return line;
}

void TankHpInfo::WriteManaLine(float mana, float cost, std::string& out) {
    // Both numbers, but not as a fraction: "100/45" reads as mana beyond its limit.
    // Written into the caller's string: a label keeps its buffer from shot to shot.
    char a[32], b[32];
    auto ra = std::to_chars(a, a + sizeof a, mana);
    auto rb = std::to_chars(b, b + sizeof b, cost);
    out.assign("MANA ").append(a, ra.ptr).append(" \u00B7 SKILL COST ").append(b, rb.ptr);
}

// Start calls SetMana, which caps the bar at this ceiling, so it is read earlier, in Awake.
void TankHpInfo::Awake() { _manaStatic = BattleUiServices::ManaCeiling(); }

void TankHpInfo::Start() { SetMana(0); }

void TankHpInfo::SetMaxHp(float maxHp) {
    if (hpText) hpText->SetText(FormatNumber(maxHp) + "/" + FormatNumber(maxHp));
}

// The lower limit is tested first and both limits are inclusive; a share exactly on the red limit
// is red. With the tests swapped, red would never be reached.
TankHpInfo::HpLook TankHpInfo::LookFor(float share) {
    namespace T = ::Ui::Theme::Battle;
    if (share <= T::HpRedBelow) return {"battle_bar_hp_red", true};
    if (share <= T::HpAmberBelow) return {"battle_bar_hp_amber", false};
    return {"battle_bar_hp", false};
}

float TankHpInfo::PulseAt(float seconds) {
    namespace T = ::Ui::Theme::Battle;
    // The wave runs from 1 down to 0 and back: at 0 seconds the brightness is 1, and half a pulse
    // later it is 1 minus HpPulseDepth.
    float wave = 0.5f + 0.5f * Engine::Mathf::Cos(seconds * T::HpPulseHz * 2 * 3.14159265f);
    return 1 - T::HpPulseDepth * (1 - wave);
}

void TankHpInfo::SetView(float currentHp, float maxHp) {
    if (hp) hp->SetValue(maxHp > 0 ? currentHp / maxHp : 0);
    _look = LookFor(maxHp > 0 ? currentHp / maxHp : 0);
    if (hpFill) {
        if (hpFill->sprite != _look.sprite) hpFill->sprite = _look.sprite;
        // Clears the grey the pulse may have left behind; while the bar is red, Update sets the
        // colour.
        if (!_look.pulse) hpFill->color = Engine::Color::White();
    }
    // The fraction is cut off, so 37.9 of 100 reads "37/100", and health below zero reads 0.
    long long whole = currentHp <= 0 ? 0 : static_cast<long long>(currentHp);
    if (hpText) hpText->SetText(std::to_string(whole) + "/" + FormatNumber(maxHp));
}

void TankHpInfo::SetMana(int mana) {
    _currentMana = static_cast<float>(mana);
    if (manaView) {
        auto* rect = Engine::Ui::RectOf(manaView->gameObject());
        Engine::Vec2 size = rect->size();
        // With sizeMana 30, 50 mana is 300 wide. Mana above the ceiling no longer widens the bar,
        // though the label still shows the full number.
        rect->SetSize({sizeMana * std::min(static_cast<float>(mana), _manaStatic) / 5, size.y});
    }
    if (manaText) WriteManaLine(_currentMana, _manaMax, manaText->text);
    SetReady(_manaMax <= static_cast<float>(mana) && _currentTime <= 0);
}

void TankHpInfo::SetManaMax(int manaMax) {
    _manaMax = static_cast<float>(manaMax);
    // The text shows the new cost at once; the ready marker waits for the next SetMana.
    if (manaText) WriteManaLine(_currentMana, _manaMax, manaText->text);
}

// An empty icon keeps the current sprite, while both times are replaced in any case.
void TankHpInfo::SetSkill(float currentTime, float maxTime, const std::string& icon) {
    if (skillIcon && !icon.empty()) skillIcon->sprite = icon;
    _currentTime = currentTime;
    _maxTime = maxTime;
}

bool TankHpInfo::readyShown() const { return fill && fill->activeSelf(); }

void TankHpInfo::SetReady(bool ready) {
    if (fill && fill->activeSelf() != ready) fill->SetActive(ready);
}

void TankHpInfo::Update() {
    if (hpFill && _look.pulse) {
        // Unscaled time keeps the red bar pulsing while the game is frozen; the cooldown below
        // uses deltaTime instead.
        float k = PulseAt(Engine::Time::unscaledTime());
        hpFill->color = {k, k, k, 1};
    }
    // Without a cooldown length there is nothing to divide by, and the marker stays as SetMana
    // left it.
    if (_maxTime <= 0) return;
    if (_currentTime <= 0) {
        if (skillCooldown) skillCooldown->SetFillAmount(0);
        SetReady(_manaMax <= _currentMana);
    } else {
        // The fill is the share still to wait: 2 seconds left of 8 gives 0.25.
        if (skillCooldown) skillCooldown->SetFillAmount(_currentTime / _maxTime);
        SetReady(false);
    }
    // Subtracted after drawing, so the frame shows the time before this step. It runs on below
    // zero, which the checks treat as finished.
    _currentTime -= Engine::Time::deltaTime();
}

HpInfo* HpInfo::Instance() { return HpInfoSlot().Get(); }

void HpInfo::Awake() { HpInfoSlot().Set(this); }
void HpInfo::OnDestroy() { HpInfoSlot().Clear(this); }

void HpInfo::SetMaxHp(float maxHp) {
    if (tankHpInfo) tankHpInfo->SetMaxHp(maxHp);
}
void HpInfo::SetView(float currentHp, float maxHp) {
    if (tankHpInfo) tankHpInfo->SetView(currentHp, maxHp);
}
void HpInfo::SetMana(int mana) {
    if (tankHpInfo) tankHpInfo->SetMana(mana);
}
void HpInfo::SetManaMax(int manaMax) {
    if (tankHpInfo) tankHpInfo->SetManaMax(manaMax);
}
void HpInfo::SetSkill(float currentTime, float maxTime, int idIcon) {
    // With the default prefix, skill number 3 asks for the sprite "battle_skill_3".
    if (tankHpInfo) tankHpInfo->SetSkill(currentTime, maxTime, iconSkillCollect + std::to_string(idIcon));
}

}  // namespace Ui::Battle
