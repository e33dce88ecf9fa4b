#pragma once
#include <memory>
#include <optional>

#include "game/collection/BossConfig.h"
#include "game/collection/EnemySkillConfig.h"

namespace Gameplay::PlayCore {

class BossBase;

/// A boss's special skill, performed once per cast.
class IBossSkill {
public:
    virtual ~IBossSkill() = default;
    virtual void Executed(BossBase& bossStateBase) = 0;
};

/// The skill object for a skill id.
std::unique_ptr<IBossSkill> CreateBossSkill(Collection::EnemySkillID id);

/// Fires a skill bullet (from the object pool) at the boss's spawn marker.
class BulletSkill : public IBossSkill {
protected:
    /// The new bullet (nullptr when the boss has no skill bullet template).
    static Engine::GameObject* Fire(BossBase& boss, int timeEffect, std::optional<float> damage);
};

/// Slow bullet.
class Skill1 : public BulletSkill {
public:
    void Executed(BossBase& boss) override;
};

/// Freeze bullet (the record's strength makes it a freeze).
class Skill2 : public BulletSkill {
public:
    void Executed(BossBase& boss) override;
};

/// Poison bullet.
class Skill3 : public BulletSkill {
public:
    void Executed(BossBase& boss) override;
};

/// Splits the boss into two smaller copies.
class Skill4 : public IBossSkill {
public:
    static constexpr float kOffset = 1.0f;
    static constexpr float kScaleDivisor = 1.5f;
    void Executed(BossBase& boss) override;
    const std::optional<Collection::BossConfig>& Stats() const { return _stats; }

private:
    std::optional<Collection::BossConfig> _stats;
};

/// Ignores every hit for a while.
class Skill5 : public IBossSkill {
public:
    void Executed(BossBase& boss) override;
};

/// Heavy bullet hitting for baseAtk × effect.
class Skill6 : public BulletSkill {
public:
    void Executed(BossBase& boss) override;
};

}  // namespace Gameplay::PlayCore
