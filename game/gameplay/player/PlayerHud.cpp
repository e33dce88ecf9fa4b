/*
 * Passes the tank's health, mana and skill numbers to the battle HUD and the HUD's switch-skill
 * click back to the tank. The constructor looks the HUD up once and stores its pointer with its
 * object id. Later calls go through Impl::Get, which returns the pointer only while that id is
 * alive in the world. A null _impl means no HUD existed at construction, and there is no second
 * search, so the HUD has to be in the scene first.
 */
#include "game/gameplay/player/PlayerHud.h"

#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/ui/battle/HpInfo.h"

namespace Gameplay::PlayCore {

struct PlayerHud::Impl {
    Ui::Battle::HpInfo* info = nullptr;
    uint64_t id = 0;
    Engine::SubscriptionId switchSub = 0;
    // The HUD may be gone before the tank (scene change): check it is alive.
    Ui::Battle::HpInfo* Get() const {
        if (!info || !Engine::World::Exists() || !Engine::World::Get().IsAlive(id)) return nullptr;
        return info;
    }
};

PlayerHud::PlayerHud() {
    Ui::Battle::HpInfo* info = Ui::Battle::HpInfo::Instance();
    if (!info && Engine::World::Exists()) info = Engine::World::Get().FindObjectOfType<Ui::Battle::HpInfo>(true);
    if (!info) return;
    _impl = new Impl;
    _impl->info = info;
    _impl->id = info->gameObject()->Id();
}

// The HUD can outlive the tank, so the click handler comes off here; otherwise the button would go
// on calling onSwitch for a destroyed owner.
PlayerHud::~PlayerHud() {
    if (_impl && _impl->switchSub)
        if (auto* info = _impl->Get())
            if (info->switchSkill) info->switchSkill->onClick.Unsubscribe(_impl->switchSub);
    delete _impl;
}

bool PlayerHud::Found() const { return _impl && _impl->Get(); }

void PlayerHud::SetMaxHp(float maxHp) {
    if (auto* i = _impl ? _impl->Get() : nullptr) i->SetMaxHp(maxHp);
}
void PlayerHud::SetView(float currentHp, float maxHp) {
    if (auto* i = _impl ? _impl->Get() : nullptr) i->SetView(currentHp, maxHp);
}
void PlayerHud::SetMana(int mana) {
    if (auto* i = _impl ? _impl->Get() : nullptr) i->SetMana(mana);
}
void PlayerHud::SetManaMax(int manaMax) {
    if (auto* i = _impl ? _impl->Get() : nullptr) i->SetManaMax(manaMax);
}
void PlayerHud::SetSkill(float currentTime, float maxTime, Collection::PlayerSkillType type) {
    if (auto* i = _impl ? _impl->Get() : nullptr) i->SetSkill(currentTime, maxTime, static_cast<int>(type));
}
// Bind once per PlayerHud: switchSub holds a single id, the one the destructor unsubscribes.
void PlayerHud::BindSwitchSkill(std::function<void()> onSwitch) {
    auto* i = _impl ? _impl->Get() : nullptr;
    if (!i || !i->switchSkill) return;
    _impl->switchSub = i->switchSkill->onClick.Subscribe(std::move(onSwitch));
}

}  // namespace Gameplay::PlayCore
