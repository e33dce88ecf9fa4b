/*
 * Runs a boss from activation to death: health, the shared health bar, contact damage, the skill
 * cycle and timed effects. Awake loads the records and subscribes to the skeleton, then OnEnable
 * resets the fighting state from them. A cast only starts an animation; the skill itself acts when
 * that animation's event arrives. Hits and poison pass through EarnDamage, which leads on to the
 * split check or to Die. The bosses share `g_live` and `g_leftMax`, which enabling and disabling
 * must keep in step.
 */
#include "game/gameplay/boss/BossBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/collection/BossConfig.h"
#include "game/collection/EnemySkillConfig.h"
#include "game/vfx/VfxController.h"
#include "game/vfx/VfxImpact.h"
#include "game/gameplay/boss/BossServices.h"

namespace Gameplay::PlayCore {

using Collection::EnemySkillID;

namespace {
// Bosses on the field (a boss and its split copies fight as one), and the
// full health of those of the same fight that have already left it.
std::vector<BossBase*> g_live;
float g_leftMax = 0;

void Forget(BossBase* b) { std::erase(g_live, b); }

const char* SkillSoundPath(EnemySkillID id) {
    switch (id) {
        case EnemySkillID::S1: return "Sound/EnemySlow";
        case EnemySkillID::S2: return "Sound/EnemyFreeze";
        case EnemySkillID::S3: return "Sound/EnemyPoison";
        case EnemySkillID::S4: return "Sound/EnemySplit";
        case EnemySkillID::S5: return "Sound/EnemyImmortal";
        case EnemySkillID::S6: return "Sound/EnemyDestroy";
    }
    return "Sound/EnemySlow";
}
}  // namespace

int BossBase::ActiveCount() { return static_cast<int>(g_live.size()); }

void BossBase::RefreshBossBar() {
    // One bar for the fight: the health left of every boss and copy over their
    // full health, so a split adds its copies instead of refilling the bar.
    float current = 0, max = g_leftMax;
    for (auto* b : g_live) {
        // The last hit can push health below 0; unclamped, it would eat into the share of the
        // other bosses.
        current += std::max(b->_currentHp, 0.0f);
        max += b->StatsConfig.baseHp;
    }
    if (max > 0) BossServices::SetBossBar(current, max);
}

// A copy starts without effects, skill object, subscriptions or dying state:
// its own creation and activation set them.
BossBase::BossBase(const BossBase& o)
    : Engine::ComponentT<BossBase>(o),
      bossId(o.bossId),
      spawnBulletPosition(o.spawnBulletPosition),
      StatsConfig(o.StatsConfig),
      CanBeDamage(o.CanBeDamage),
      effectBulletBase(o.effectBulletBase),
      AudioClips(o.AudioClips),
      animationKey(o.animationKey),
      _currentHp(o._currentHp),
      _currentDamage(o._currentDamage),
      _currentCooldownSkill(o._currentCooldownSkill),
      _timeSplit(o._timeSplit),
      _skillConfig(o._skillConfig),
      _minX(o._minX),
      _maxX(o._maxX) {}

BossBase::~BossBase() {
    // Covers a boss destroyed while still counted, whose pointer would otherwise dangle in
    // `g_live`.
    if (_counted) Forget(this);
}

void BossBase::OnCloned() {
    effects.reserve(kStatusVisualRoom);
    // The room comes on top of the children the copy already has: 3 children reserve 11.
    gameObject()->ReserveChildren(gameObject()->children().size() + kStatusVisualRoom);
}

void BossBase::Awake() {
    if (!animationKey) animationKey = gameObject()->GetComponentInChildren<Engine::SkeletonAnimation>(true);
    if (animationKey) {
        animationKey->EnsureLoaded();
        // Remembers which skeleton was subscribed to, so OnDestroy detaches from that one even if
        // `animationKey` has changed since. The handlers capture `this` and must not outlive the
        // boss.
        _subscribed = animationKey;
        animationKey->onEvent.Subscribe(this, [this](Engine::TrackEntry& entry, const Engine::EventData& e) {
            OnSkeletonEvent(entry, e);
        });
        animationKey->onComplete.Subscribe(this, [this](Engine::TrackEntry& entry) { OnAnimationComplete(entry); });
        _eventData = animationKey->FindEvent(kSkillEvent);
    }

    // The order matters: the skill is looked up through the `skillId` of the stats loaded here. A
    // missing record is only logged, and the values already held stay.
    if (auto rec = Collection::BossDataCollection::Get().GetBossConfigWithId(bossId))
        StatsConfig = *rec;
    else
        Engine::Log::Error(Engine::Log::Str("No boss record for \"", bossId, "\""));
    if (auto skill = Collection::EnemySkillCollection::Get().GetBossConfigWithId(StatsConfig.skillId))
        _skillConfig = *skill;
    else
        Engine::Log::Error(Engine::Log::Str("No boss skill record for skill ", static_cast<int>(StatsConfig.skillId)));

    // Splits and immortality fire nothing; the other kinds need their bullet.
    const auto kind = _skillConfig.skillName;
    // A copy brings its source's template along, which must not remain for a kind that fires
    // nothing.
    effectBulletBase = nullptr;
    if (kind != Collection::EnemySkillType::Splits && kind != Collection::EnemySkillType::Immortal)
        effectBulletBase = Engine::Resources::LoadTemplate(std::string(kSkillBulletFolder) +
                                                           Collection::EnemySkillTypeName(kind));

    AudioClips["Normal"] = Engine::AudioClip::Load("Sound/EnemyNormal");
    AudioClips["Skill"] = Engine::AudioClip::Load(SkillSoundPath(_skillConfig.skillId));

    if (auto* cam = Engine::Camera::main()) {
        const Engine::Rect view = cam->WorldRect();
        _minX = view.x;
        _maxX = view.x + view.w;
    }
}

void BossBase::OnEnable() {
    // Tested before this boss is added: an empty list means the first boss of a fight, while a
    // copy enabled in mid-fight joins the running bar.
    if (g_live.empty()) {
        g_leftMax = 0;  // a new fight
        BossServices::ShowBossBar();
    }
    if (!_counted) {
        _counted = true;
        g_live.push_back(this);
    }
    CanBeDamage = true;
    _isDying = false;
    _splitCast = false;
    // The first timed cast therefore comes a full cooldown after enabling.
    _currentCooldownSkill = _skillConfig.timeCooldown;
    _bossSkill = CreateBossSkill(_skillConfig.skillId);
    _currentHp = StatsConfig.baseHp;
    _currentDamage = StatsConfig.baseAtk;
    RefreshBossBar();
}

void BossBase::OnDisable() {
    if (_counted) {
        _counted = false;
        Forget(this);
        // Its full health stays in the bar's maximum. When a boss of 100 leaves and a copy has 50
        // of 50 left, the bar shows 50 of 150 instead of jumping to full.
        g_leftMax += StatsConfig.baseHp;
    }
    // The bar stays while another boss (a split copy) fights on.
    if (g_live.empty()) {
        g_leftMax = 0;
        BossServices::HideBossBar();
    } else {
        RefreshBossBar();
    }
}

void BossBase::OnDestroy() {
    if (_subscribed) {
        _subscribed->onEvent.Unsubscribe(this);
        _subscribed->onComplete.Unsubscribe(this);
        _subscribed = nullptr;
    }
}

void BossBase::Update() {
    auto& t = transform();
    Engine::Vec2 p = t.position();
    // The limits are the left and right edges of the camera view taken in Awake; the boss's centre
    // is held between them.
    const float x = Engine::Mathf::Clamp(p.x, _minX, _maxX);
    if (x != p.x) t.SetPosition({x, p.y});
    if (!_isDying) AutoCooldownSkill();
}

void BossBase::AutoCooldownSkill() {
    if (_skillConfig.skillId == EnemySkillID::S4) return;  // splits are cast by health
    _currentCooldownSkill -= Engine::Time::deltaTime();
    if (_currentCooldownSkill > 0) return;
    CastSkill();
    // Starts again from the full cooldown and drops any overshoot: with 0.01 s left and a frame of
    // 0.02 s, the cast happens and the next wait is not shortened by 0.01 s.
    _currentCooldownSkill = _skillConfig.timeCooldown;
}

void BossBase::CastSkill() {
    BossServices::PlaySkillSound(AudioClips["Skill"]);
    // Without a skeleton only the sound plays, because `Executed` is reached here solely through
    // the skeleton's event.
    if (animationKey) animationKey->SetAnimation(0, kSkillAnimation, false);
}

void BossBase::OnSkeletonEvent(Engine::TrackEntry&, const Engine::EventData& e) {
    // An event found in Awake is matched by address, without comparing text; the name is used only
    // if that lookup found nothing.
    const bool isSkill = _eventData ? &e == _eventData : e.name == kSkillEvent;
    if (isSkill && !_isDying && _bossSkill) _bossSkill->Executed(*this);
}

void BossBase::OnAnimationComplete(Engine::TrackEntry& entry) {
    // The dying test keeps the idle animation from replacing the death animation if a skill
    // animation completes late.
    if (entry.trackIndex == 0 && entry.animationName == kSkillAnimation && animationKey && !_isDying)
        animationKey->SetAnimation(0, kIdleAnimation, false);
}

void BossBase::OnTriggerEnter2D(Engine::Collider2D* other) {
    // Die sets `_currentDamage` to 0, so touching a boss that is waiting to leave does no harm.
    if (!other || !other->gameObject()->CompareTag("Player") || _currentDamage <= 0) return;
    if (auto* hurt = other->gameObject()->GetComponent<IHurt>()) hurt->EarnDamage(_currentDamage);
}

void BossBase::EarnDamage(float damage) {
    // Immortality clears `CanBeDamage`, and Die sets both flags. Hits during the death delay are
    // dropped here, so a boss dies and reports its kill once per activation.
    if (!CanBeDamage || _isDying) return;
    _currentHp -= damage;
    RefreshBossBar();
    VFX::ImpactController::Hit(gameObject(), damage, VFX::HitSize::Boss);
    if (_currentHp <= 0) {
        Die();
        VFX::ImpactController::Killed(gameObject(), VFX::HitSize::Boss);
    } else {
        CheckSplit();
    }
}

void BossBase::CheckSplit() {
    // A splitting boss casts once, when its health first falls to half.
    if (_skillConfig.skillId != EnemySkillID::S4 || _splitCast || _timeSplit > 1) return;
    // With 200 base health the cast comes at 100 or less, so a single hit from 120 down to 30 also
    // triggers it.
    if (_currentHp > StatsConfig.baseHp * 0.5f) return;
    _splitCast = true;
    CastSkill();
}

// Contact damage, incoming hits and casting stop at once, but the object stays active for
// `kDeathDelay` so the death animation can be seen.
void BossBase::Die() {
    _isDying = true;
    VFX::VfxController::ReturnHeldBy(gameObject(), effects);
    if (animationKey) animationKey->SetAnimation(0, kDieAnimation, false);
    CanBeDamage = false;
    _currentDamage = 0;
    StartSequence(DeathSequence());
}

Engine::Sequence BossBase::DeathSequence() {
    co_await Engine::Seconds(kDeathDelay);
    // Runs for split copies too, so each one pays the experience in its own stats.
    BossServices::ReportKill(StatsConfig.exp);
    // A split copy was made for this fight, not taken from the pool.
    if (_timeSplit > 0) Engine::World::Get().Destroy(gameObject());
    else BossServices::ReturnOrDestroy(gameObject());
}

void BossBase::PoisonEffect(int countEffect, float perEffectTime, float poisonEffectDamage) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    StartSequence(PoisonSequence(countEffect, perEffectTime, poisonEffectDamage));
}

// The tick is fixed before the loop: 80 health left and a factor of 0.05 take 4 each time, so 3
// ticks take 12 even as health falls. The first tick lands at once, before any wait.
Engine::Sequence BossBase::PoisonSequence(int countEffect, float perEffectTime, float poisonEffectDamage) {
    // A fraction of the health left when the poison starts.
    const float tick = _currentHp * poisonEffectDamage;
    // Only whole seconds count: 1.5 waits 1 s, and 0.5 waits not at all, so its ticks all land
    // together.
    const double wait = std::trunc(perEffectTime);
    for (int i = 0; i < countEffect; ++i) {
        // A tick that falls in an immortal phase is used up without effect, since EarnDamage
        // ignores it.
        EarnDamage(tick);
        if (wait > 0) co_await Engine::Seconds(wait);
    }
}

void BossBase::StartImmortality(float seconds) {
    CanBeDamage = false;
    StartSequence(ImmortalSequence(seconds));
}

Engine::Sequence BossBase::ImmortalSequence(float seconds) {
    // Whole seconds only here as well: 2.7 protects for 2 s.
    co_await Engine::Seconds(std::trunc(seconds));
    // A boss that died meanwhile stays out of reach.
    if (!_isDying) CanBeDamage = true;
}

void BossBase::Strengthen(float hpRatio, float atkRatio) {
    const auto rec = Collection::BossDataCollection::Get().GetBossConfigWithId(StatsConfig.bossId);
    if (!rec) return;
    // Scales the table's record, not the current stats, so calls do not build up: 100 health
    // strengthened by 1.5 twice is 150, not 225. OnEnable later fills health from these scaled
    // stats.
    StatsConfig.baseHp = rec->baseHp * hpRatio;
    StatsConfig.baseAtk = rec->baseAtk * atkRatio;
    _currentHp = StatsConfig.baseHp;
    // A dying boss keeps the 0 that Die set, or it would hurt on contact again.
    if (!_isDying) _currentDamage = StatsConfig.baseAtk;
    RefreshBossBar();
}

// Gives a split copy its own stats, skill and split count in place of the table values. It must
// follow the copy's Awake, which would otherwise overwrite the stats and the skill with the
// records.
void BossBase::SetSplitConfig(const Collection::BossConfig& stats, const Collection::EnemySkillConfig& skill,
                              int timeSplit) {
    StatsConfig = stats;
    _skillConfig = skill;
    _timeSplit = timeSplit;
    _currentCooldownSkill = skill.timeCooldown;
    _bossSkill = CreateBossSkill(skill.skillId);
    _currentHp = stats.baseHp;
    RefreshBossBar();
}

}  // namespace Gameplay::PlayCore
