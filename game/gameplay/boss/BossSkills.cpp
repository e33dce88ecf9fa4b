/*
 * Turns a skill id into a skill object and carries out the skill on the boss that casts it. The
 * bullet skills share one path, Fire, which takes a pooled bullet, sizes it and loads it with the
 * boss's skill record; they differ in the extra arguments they pass. The other two act on the boss
 * itself: one makes it immortal for the record's time, one places weaker copies beside it. Skill4
 * also keeps the stats it worked out for its copies.
 */
#include <cmath>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/gameplay/boss/BossServices.h"
#include "game/gameplay/boss/IBossSkill.h"

namespace Gameplay::PlayCore {

using Collection::EnemySkillID;

// An id outside the listed cases falls through to Skill1, so the caller gets a usable object for
// any value.
std::unique_ptr<IBossSkill> CreateBossSkill(EnemySkillID id) {
    switch (id) {
        case EnemySkillID::S1: return std::make_unique<Skill1>();
        case EnemySkillID::S2: return std::make_unique<Skill2>();
        case EnemySkillID::S3: return std::make_unique<Skill3>();
        case EnemySkillID::S4: return std::make_unique<Skill4>();
        case EnemySkillID::S5: return std::make_unique<Skill5>();
        case EnemySkillID::S6: return std::make_unique<Skill6>();
    }
    return std::make_unique<Skill1>();
}

// Effect and duration come from the skill record for every bullet; the timeEffect argument is a
// separate value, which Skill3 fills with the record's countEffect and the others leave at 0. An
// empty damage means no override is passed. Callers must expect nullptr when there is no template
// or the pool gives nothing.
Engine::GameObject* BulletSkill::Fire(BossBase& boss, int timeEffect, std::optional<float> damage) {
    if (!boss.effectBulletBase) {
        Engine::Log::Warning(Engine::Log::Str("Boss \"", boss.bossId, "\" has no skill bullet template"));
        return nullptr;
    }
    const Engine::Vec2 at = boss.spawnBulletPosition ? boss.spawnBulletPosition->transform().position()
                                                     : boss.transform().position();
    // Pooled like the plain shots: a shell that misses goes back and is used again.
    auto* bullet = BossServices::TakeFromPool(boss.effectBulletBase, at);
    if (!bullet) return nullptr;
    // A pooled bullet may still carry the scale of its last use, so it returns to the template's
    // scale before SizeToCells works on it.
    bullet->transform().SetLocalScale(boss.effectBulletBase->transform().localScale());  // sized afresh
    BossServices::SizeToCells(bullet, 3);
    const auto& s = boss.SkillConfig();
    BossServices::SetSkillBullet(bullet, s.effect, s.timeEffect, timeEffect, damage);
    return bullet;
}

void Skill1::Executed(BossBase& boss) { Fire(boss, 0, std::nullopt); }

void Skill2::Executed(BossBase& boss) { Fire(boss, 0, std::nullopt); }

void Skill3::Executed(BossBase& boss) { Fire(boss, boss.SkillConfig().countEffect, std::nullopt); }

void Skill6::Executed(BossBase& boss) { Fire(boss, 0, boss.StatsConfig.baseAtk); }

void Skill5::Executed(BossBase& boss) { boss.StartImmortality(boss.SkillConfig().timeEffect); }

// Copies get half of baseHp (1000 becomes 500), no skill detail, path P0 and no experience. The
// stats are stored before the split check, so Stats() is filled even when no copy is made. A boss
// with a split count of 1 still splits and hands 2 to its copies; at 2 it stops.
void Skill4::Executed(BossBase& boss) {
    const auto& from = boss.StatsConfig;
    Collection::BossConfig stats;
    stats.bossId = from.bossId;
    stats.bossType = from.bossType;
    stats.baseAtk = from.baseAtk;
    stats.moveSpeed = from.moveSpeed;
    stats.atkSpeed = from.atkSpeed;
    stats.skillId = from.skillId;
    stats.baseHp = from.baseHp * 0.5f;
    stats.skillDetail.clear();
    stats.pathId = Collection::PathId::P0;
    stats.exp = 0;
    _stats = stats;
    if (boss.TimeSplit() > 1) return;

    Engine::GameObject* self = boss.gameObject();
    const Engine::Vec2 pos = self->transform().position();
    const Engine::Vec2 scale = self->transform().localScale();
    const auto skill = boss.SkillConfig();
    const int generation = boss.TimeSplit() + 1;
    BossServices::CountSplitCopies(2);  // the stage is won only once they are killed too
    // One copy goes a unit to each side; the number of offsets must match the 2 counted above. A
    // scale of 1.5 becomes 1.
    for (float offset : {-kOffset, kOffset}) {
        auto* copy = Engine::World::Get().Instantiate(*self, pos + Engine::Vec2{offset, 0}, self->parent());
        copy->transform().SetLocalScale(scale / kScaleDivisor);
        copy->SetActive(true);
        if (auto* b = copy->GetComponent<BossBase>()) b->SetSplitConfig(stats, skill, generation);
    }
}

}  // namespace Gameplay::PlayCore
