/*
 * Gives ranged bosses their plain shot: where a bone lies in the world, and a pooled bullet loaded
 * with the boss's base attack.
 */
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/gameplay/boss/BossServices.h"

namespace Gameplay::PlayCore {

// The bone's offset is added to the boss's position as it is; without a skeleton the result is the
// boss's own position.
Engine::Vec2 RangeBoss::SpawnPoint(const char* bone) const {
    Engine::Vec2 local = animationKey ? animationKey->BoneSkeletonPosition(bone) : Engine::Vec2{};
    return transform().position() + local;
}

Engine::GameObject* RangeBoss::FireShot(Engine::Vec2 at) {
    if (!bullet) {
        Engine::Log::Warning(Engine::Log::Str("Boss \"", bossId, "\" has no bullet template"));
        return nullptr;
    }
    auto* shot = BossServices::TakeFromPool(bullet, at);
    BossServices::PlayShotSound(AudioClips["Normal"]);
    if (!shot) return nullptr;
    shot->transform().SetPosition(at);
    BossServices::SetBulletDamage(shot, StatsConfig.baseAtk);
    return shot;
}

}  // namespace Gameplay::PlayCore
