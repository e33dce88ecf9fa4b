#include "game/gameplay/player/EnemyLink.h"

#include "game/vfx/VfxController.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/gameplay/boss/BossMovingBase.h"
#include "game/gameplay/enemy/Enemy.h"
#include "game/gameplay/player/BulletSoundController.h"
#include "game/gameplay/player/PlayerController.h"

namespace Gameplay::Skill::PlayerSkill::EnemyLink {

using namespace Gameplay::PlayCore;

namespace {
// The creep's or boss's list of attached status visuals.
std::vector<Engine::GameObject*>* EffectsListOf(Engine::GameObject* enemy, bool boss) {
    if (boss) {
        auto* b = enemy->GetComponent<BossBase>();
        return b ? &b->effects : nullptr;
    }
    auto* c = enemy->GetComponent<Enemy>();
    return c ? &c->effects : nullptr;
}

}  // namespace

namespace {
// A creep is an Enemy; any other target with its own slow or poison that is
// neither a boss nor the tank counts as one too.
bool IsOtherTarget(Engine::GameObject* obj) {
    return !obj->GetComponent<BossBase>() && !obj->GetComponent<BossMovingBase>() &&
           !obj->GetComponent<PlayerController>();
}
}  // namespace

ISlow* CreepSlow(Engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* e = obj->GetComponent<Enemy>()) return e;
    return IsOtherTarget(obj) ? obj->GetComponent<ISlow>() : nullptr;
}
IPoison* CreepPoison(Engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* e = obj->GetComponent<Enemy>()) return e;
    return IsOtherTarget(obj) ? obj->GetComponent<IPoison>() : nullptr;
}
ISlow* BossSlow(Engine::GameObject* obj) { return obj ? obj->GetComponent<BossMovingBase>() : nullptr; }
IPoison* BossPoison(Engine::GameObject* obj) { return obj ? obj->GetComponent<BossBase>() : nullptr; }
IHurt* Hurt(Engine::GameObject* obj) { return obj ? obj->GetComponent<IHurt>() : nullptr; }

void AttachVisual(Engine::GameObject* enemy, bool boss, const std::string& key, float seconds) {
    auto* vfx = VFX::VfxController::Instance();
    if (!vfx || !enemy) return;
    Engine::GameObject* effect = vfx->GetEffect(key);
    if (!effect) return;
    effect->SetParent(enemy, false);
    effect->transform().SetLocalPosition({0, 0});
    if (auto* list = EffectsListOf(enemy, boss)) {
        // Forget visuals that went back to the pool since (another enemy may hold them now).
        std::erase_if(*list, [enemy](Engine::GameObject* e) { return !VFX::VfxController::IsHeldBy(enemy, e); });
        list->push_back(effect);
    }
    vfx->ReturnEffect(effect, seconds);
}

void PlayEnemyHitSound() {
    if (auto* s = BulletSoundController::Instance()) s->EnemyEarnDamage();
}

}  // namespace Gameplay::Skill::PlayerSkill::EnemyLink
