/*
 * Collects mana and turns it into skill releases. Shots and hits feed EarnMana; CheckMana pays for
 * slot 0 when mana, cooldown and the release lock allow it, then calls ActiveSkill, which low
 * health also calls directly, without the checks. ActiveSkill starts the cooldown, applies the
 * effect and brings the next skill to slot 0. Effects with a duration run as sequences that undo
 * themselves when their time is up.
 */
#include "game/gameplay/player/PlayerController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "game/gameplay/player/PlayerHud.h"
#include "game/gameplay/player/TankReport.h"
#include "game/vfx/PlayerVfxController.h"

// Mana and skills: mana from shots and hits, the release of slot 0 (by a lift
// or at low health), the slots' turn and cooldowns, the skills' effects.
namespace Gameplay::PlayCore {

namespace Services = PlayerServices;

void PlayerController::AutoCooldownSkill() {
    if (!gameObject()->activeInHierarchy()) return;
    const float dt = Engine::Time::deltaTime();
    for (auto& s : playerSkillType) {
        // The flag is set from the time before the subtraction, so it stays true for the step that
        // uses up the cooldown and clears on the next one.
        s.isCooldown = s.currentTime > 0;
        if (s.currentTime > 0) s.currentTime -= dt;
    }
}

void PlayerController::EarnMana(int mana) {
    // Mana above the cap is lost: 95 plus 10 with a cap of 100 gives 100.
    currentMana = std::min(currentMana + mana, _manaConfig.manaMax);
    if (_info) _info->SetMana(currentMana);
}

void PlayerController::CheckMana() {
    const auto& s0 = playerSkillType[0];
    if (currentMana >= s0.mana && !(s0.currentTime > 0) && canBeReleaseSkill) {
        // Paid before ActiveSkill, because s0 refers to the slot and holds another skill's cost
        // once the slots have switched.
        currentMana -= s0.mana;
        ActiveSkill();
    }
}

void PlayerController::ActiveSkill() {
    auto& s0 = playerSkillType[0];
    const PlayerSkillType type = s0.playerSkillType;
    Services::ReportSkillUse(type);
    // Written before SwitchSkill so that the cooldown travels with its skill to the new slot.
    s0.currentTime = s0.baseCooldown;
    ++_skillsReleased;
    TankReport::Skills(_skillsReleased);
    Engine::Log::Info(Engine::LogLine() << "tank releases skill " << Collection::ToString(type));
    // The release reads the stats at index 0, so it must come before the switch.
    ReleaseSkill(type);
    SwitchSkill();
    if (_info) _info->SetMana(currentMana);
}

void PlayerController::ReleaseSkill(PlayerSkillType type) {
    const PlayerSkillStats stats = playerSkillStats.empty() ? PlayerSkillStats::Empty() : playerSkillStats[0];
    switch (type) {
        case PlayerSkillType::Immortal:
            PlayClip("Immortal");
            StartSequence(Immortality(stats.timeDuration));
            break;
        case PlayerSkillType::Heal:
            if (playerVfx) playerVfx->Healing();
            // At full health only the visual plays. Otherwise the heal is a share of full health,
            // capped there: 180 of 200 hp with a rating of 0.3 would reach 240 and stops at 200.
            if (_currentHealth < _heroConfig.hp) {
                PlayClip("Heal");
                _currentHealth = std::min(_heroConfig.hp, _currentHealth + _heroConfig.hp * stats.dmgRating);
                if (_info) _info->SetView(_currentHealth, _heroConfig.hp);
            }
            break;
        default:
            // Set first because InitEffectBullet picks its template by currentSkillType.
            currentSkillType = type;
            InitEffectBullet();
            StartSequence(WeaponMode(stats.timeDuration));
            break;
    }
}

Engine::Sequence PlayerController::Immortality(float seconds) {
    if (playerVfx) playerVfx->Immortal();
    canBeDamage = false;
    co_await Engine::Seconds(seconds);
    canBeDamage = true;
    if (playerVfx) playerVfx->DoneImmortal();
}

Engine::Sequence PlayerController::WeaponMode(float seconds) {
    co_await Engine::Seconds(seconds);
    currentSkillType = PlayerSkillType::Normal;
}

void PlayerController::SwitchSkill() {
    auto& s = playerSkillType;
    // Two swaps turn the slots by one: A, B, C becomes B, A, C and then B, C, A. A slot with 0
    // mana cost counts as empty and stays put, so with two skills A and B simply trade places.
    if (s[0].mana != 0 && s[1].mana != 0) std::swap(s[0], s[1]);
    if (s[1].mana != 0 && s[2].mana != 0) std::swap(s[1], s[2]);
    auto& st = playerSkillStats;
    while (st.size() < 3) st.push_back(PlayerSkillStats::Empty());
    // The stats turn in the same pattern, so that index 0 keeps describing the skill in slot 0.
    if (!st[0].IsEmpty() && !st[1].IsEmpty()) std::swap(st[0], st[1]);
    if (!st[1].IsEmpty() && !st[2].IsEmpty()) std::swap(st[1], st[2]);
    if (_info) {
        _info->SetSkill(s[0].currentTime, s[0].baseCooldown, s[0].playerSkillType);
        _info->SetManaMax(s[0].mana);
    }
}

// Lifts the release lock after 3 seconds; CheckMana refuses to release until then.
void PlayerController::CanReleaseSkill() { StartSequence(ReleaseLater(3)); }

Engine::Sequence PlayerController::ReleaseLater(float seconds) {
    co_await Engine::Seconds(seconds);
    canBeReleaseSkill = true;
}

}  // namespace Gameplay::PlayCore
