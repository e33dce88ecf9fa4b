#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "game/collection/BossConfig.h"
#include "game/collection/EnemySkillConfig.h"
#include "game/gameplay/DamageInterfaces.h"
#include "game/gameplay/boss/IBossSkill.h"

namespace Engine {
class AudioClip;
class Collider2D;
}  // namespace Engine

namespace Gameplay::PlayCore {

/// Every boss: its record, health, contact damage, skill schedule and
/// skills, poison, death and kill report.
class BossBase : public Engine::ComponentT<BossBase>, public IHurt, public IPoison {
public:
    static constexpr const char* kIdleAnimation = "animation";
    static constexpr const char* kSkillAnimation = "skill";
    static constexpr const char* kDieAnimation = "die";
    static constexpr const char* kSkillEvent = "skill";
    static constexpr float kDeathDelay = 0.7f;
    /// Folder of the skill bullet templates (followed by "slow", "poison", ...).
    static constexpr const char* kSkillBulletFolder = "Prefabs/EnemyBullet/";

    BossBase() = default;
    BossBase(const BossBase& o);
    ~BossBase() override;

    // Set in the template.
    std::string bossId;
    /// Where skill bullets appear (a child of the boss).
    Engine::Ref<Engine::GameObject> spawnBulletPosition;

    // Set at creation (and by a split).
    Collection::BossConfig StatsConfig;
    bool CanBeDamage = true;
    Engine::GameObject* effectBulletBase = nullptr;
    /// "Normal" and "Skill".
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> AudioClips;
    Engine::Ref<Engine::SkeletonAnimation> animationKey;
    /// Status visuals attached by the player's skills.
    std::vector<Engine::GameObject*> effects;

    int TimeSplit() const { return _timeSplit; }
    const Collection::EnemySkillConfig& SkillConfig() const { return _skillConfig; }
    float CurrentHp() const { return _currentHp; }
    float CurrentDamage() const { return _currentDamage; }
    float CurrentCooldownSkill() const { return _currentCooldownSkill; }
    IBossSkill* BossSkill() const { return _bossSkill.get(); }
    bool IsDying() const { return _isDying; }
    /// Bosses active in the scene (a boss and its split copies share one bar).
    static int ActiveCount();
    /// The shared bar shows the fight's health left over its full health, summed
    /// over the bosses and copies on the field and those that fell in this fight.
    static void RefreshBossBar();

    // Damage interfaces.
    void EarnDamage(float damage) override;
    void PoisonEffect(int countEffect, float perEffectTime, float poisonEffectDamage) override;

    /// Sets health and attack to the boss table record's times the ratios (a raid's own weight).
    void Strengthen(float hpRatio, float atkRatio);

    /// Turns a fresh copy into a split of generation `timeSplit`.
    void SetSplitConfig(const Collection::BossConfig& stats, const Collection::EnemySkillConfig& skill,
                        int timeSplit);
    /// Counts the cooldown down by the frame time and casts when it runs out.
    void AutoCooldownSkill();
    /// Plays the skill sound and the "skill" animation; its event performs the skill.
    void CastSkill();
    /// Hits and poison ticks are ignored for `seconds` (whole seconds).
    void StartImmortality(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnCloned() override;

protected:
    virtual void OnSkeletonEvent(Engine::TrackEntry& entry, const Engine::EventData& e);
    virtual void OnAnimationComplete(Engine::TrackEntry& entry);

private:
    void Die();
    void CheckSplit();
    Engine::Sequence DeathSequence();
    Engine::Sequence PoisonSequence(int countEffect, float perEffectTime, float poisonEffectDamage);
    Engine::Sequence ImmortalSequence(float seconds);

    float _currentHp = 0;
    float _currentDamage = 0;
    std::unique_ptr<IBossSkill> _bossSkill;
    float _currentCooldownSkill = 0;
    int _timeSplit = 0;
    Collection::EnemySkillConfig _skillConfig;
    const Engine::EventData* _eventData = nullptr;
    float _minX = -1e9f, _maxX = 1e9f;
    bool _isDying = false;
    bool _splitCast = false;
    bool _counted = false;
    Engine::SkeletonAnimation* _subscribed = nullptr;
};

/// A boss that fights by contact only.
class MeleeBoss : public Engine::ComponentT<MeleeBoss, BossBase> {};

/// A boss that also shoots plain bullets.
class RangeBoss : public Engine::ComponentT<RangeBoss, BossBase> {
public:
    /// Template of its normal shots.
    Engine::GameObject* bullet = nullptr;

    /// A plain bullet from the pool at `at`, hitting for the record's baseAtk.
    Engine::GameObject* FireShot(Engine::Vec2 at);
    /// The boss's position plus a bone's position in skeleton space.
    Engine::Vec2 SpawnPoint(const char* bone) const;
};

}  // namespace Gameplay::PlayCore
