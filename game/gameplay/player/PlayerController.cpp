#include "game/gameplay/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/vfx/PlayerVfxController.h"
#include "game/gameplay/player/BulletEffect.h"
#include "game/gameplay/player/PlayerHud.h"
#include "game/gameplay/player/PlayerSound.h"

namespace Gameplay::PlayCore {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vec2;
namespace Services = PlayerServices;

namespace {
Engine::InstanceSlot<PlayerController>& Slot() {
    static Engine::InstanceSlot<PlayerController> slot;
    return slot;
}

bool AnyTouchOverUi() {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::IsPointerOverUI(Input::GetTouch(i).position)) return true;
    return false;
}

// Rotation about z blended the way a normalised quaternion lerp does it
// (shortest way round).
float BlendAngle(float fromDeg, float toDeg, float f) {
    const float a = fromDeg * Engine::kDeg2Rad * 0.5f, b = toDeg * Engine::kDeg2Rad * 0.5f;
    float az = std::sin(a), aw = std::cos(a), bz = std::sin(b), bw = std::cos(b);
    if (az * bz + aw * bw < 0) {
        bz = -bz;
        bw = -bw;
    }
    const float z = az + (bz - az) * f, w = aw + (bw - aw) * f;
    float deg = 2.0f * std::atan2(z, w) * Engine::kRad2Deg;
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg;
}

float NormalizedAngle(float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
}
}  // namespace

PlayerController::PlayerController() = default;

PlayerController::PlayerController(const PlayerController& o)
    : Engine::ComponentT<PlayerController>(o),
      IHurt(),
      ISlow(),
      IPoison(),
      speed(o.speed),
      baseSpeed(o.baseSpeed),
      moveDirection(o.moveDirection),
      playerSkillStats(o.playerSkillStats),
      currentMana(o.currentMana),
      canBeDamage(o.canBeDamage),
      playerSkillType(o.playerSkillType),
      effectBullets(o.effectBullets),
      effectBulletPaths(o.effectBulletPaths),
      currentSkillType(o.currentSkillType),
      shoot(o.shoot),
      minX(o.minX),
      maxX(o.maxX),
      initBulletPosition(o.initBulletPosition),
      playerVfx(o.playerVfx),
      canBeReleaseSkill(o.canBeReleaseSkill),
      _timeAttack(o._timeAttack),
      _timeRotation(o._timeRotation) {}

PlayerController::~PlayerController() = default;

Engine::Event<>& PlayerController::PlayerIsDead() {
    static Engine::Event<> e;
    return e;
}

PlayerController* PlayerController::Current() { return Slot().Get(); }

void PlayerController::RemapReferences(const Engine::CloneMap& map) {
    initBulletPosition = map.Remap(initBulletPosition);
    playerVfx = map.Remap(playerVfx);
}

void PlayerController::Awake() {
    Slot().Set(this);
    _collider2D = GetComponent<Engine::Collider2D>();
    if (!_sound) _sound = std::make_unique<PlayerSound>(gameObject());
}

void PlayerController::OnDestroy() { Slot().Clear(this); }

void PlayerController::OnEnable() {}

void PlayerController::Start() {
    if (!_setupDone) Setup();
}

void PlayerController::Setup() {
    _setupDone = true;
    GetDataConfig();
    SetStat();
    SetDefaultMoving();
    SetSkillView();
    SetAllSound();
}

// ---- creation ----

void PlayerController::GetDataConfig() {
    _manaConfig = Services::ManaRules();
    GetSkillConfig();
    _level = Services::CurrentTank();
    _heroConfig = Services::TankLevels(_level.id).GetDataByLevel(_level.level);
    _camera = Engine::Camera::main();
    GetAllHeroSkill();
}

void PlayerController::GetSkillConfig() {
    _skillConfigs = Services::EquippedSkills();
    _skillIdentifies = Services::SkillIdentities().data;
    size_t slot = 0;
    for (const auto& card : _skillConfigs) {
        if (!card || slot >= playerSkillType.size()) continue;
        if (card->id < 0 || card->id >= static_cast<int>(_skillIdentifies.size())) {
            Engine::Log::Error(Engine::Log::Str("equipped skill card ", card->id, " has no skill identity row"));
            continue;
        }
        playerSkillType[slot].playerSkillType = _skillIdentifies[static_cast<size_t>(card->id)].skillType;
        playerSkillType[slot].level = card->level;
        ++slot;
    }
}

void PlayerController::GetAllHeroSkill() {
    playerSkillStats.clear();
    for (auto& slot : playerSkillType) {
        if (slot.playerSkillType == PlayerSkillType::Normal) continue;
        auto row = LoadSkillRow(slot.playerSkillType, slot.level);
        if (!row) {
            Engine::Log::Error(Engine::Log::Str("no skill row for ", Collection::ToString(slot.playerSkillType),
                                                " level ", slot.level));
            continue;
        }
        playerSkillStats.push_back(row->stats);
        slot.baseCooldown = row->timeCooldown;
        slot.mana = row->mana;
    }
    while (playerSkillStats.size() < 3) playerSkillStats.push_back(PlayerSkillStats::Empty());
}

void PlayerController::SetStat() {
    _timeAttack = _heroConfig.atkSpeed;
    _currentTime = 0;
    _currentHealth = _heroConfig.hp;
    canBeDamage = true;
    canBeReleaseSkill = true;
    baseSpeed = speed;
}

void PlayerController::OverrideHeroConfig(const Collection::HeroConfig& config) {
    _heroConfig = config;
    _timeAttack = config.atkSpeed;
    _currentHealth = config.hp;
}

void PlayerController::SetDefaultMoving() {
    if (!_camera) return;
    minX = _camera->ViewportToWorldPoint({0, 0}).x + 0.2f;
    maxX = _camera->ViewportToWorldPoint({1, 0}).x - 0.2f;
}

void PlayerController::SetSkillView() {
    _info = std::make_unique<PlayerHud>();
    _info->SetMaxHp(_currentHealth);
    const auto& s0 = playerSkillType[0];
    _info->SetSkill(s0.currentTime, s0.baseCooldown, s0.playerSkillType);
    _info->SetManaMax(s0.mana);
    _info->BindSwitchSkill([this] { SwitchSkill(); });
}

void PlayerController::SetAllSound() {
    if (!_sound) _sound = std::make_unique<PlayerSound>(gameObject());
    _sound->Load("Normal", "Sound/Normal");
    _clips["Normal"] = "Sound/Normal";
    for (const auto& slot : playerSkillType) {
        if (slot.playerSkillType == PlayerSkillType::Normal) continue;
        const std::string name = Collection::ToString(slot.playerSkillType);
        _sound->Load(name, "Sound/" + name);
        _clips[name] = "Sound/" + name;
    }
}

void PlayerController::HandleAnimationStateEvent(Engine::TrackEntry&, const Engine::EventData&) {}
void PlayerController::SetAnimation(const std::string&) {}

// ---- control loop ----

void PlayerController::Update() {
    if (Services::GameIsRunning()) {
        MovingStep();
        AutoCooldownSkill();
    }
    ClampPosition();
}

void PlayerController::FixedUpdate() {
    if (Services::GameIsRunning()) AttackStep();
}

void PlayerController::ClampPosition() {
    auto& tr = transform();
    Vec2 p = tr.position();
    if (minX <= maxX) p.x = std::clamp(p.x, minX, maxX);
    tr.SetPosition(p);
}

void PlayerController::MovingStep() {
    if (Input::touchCount() == 0) {
        ResetBodyTurn();
        return;
    }
    if (AnyTouchOverUi()) return;
    const Engine::Touch& touch = Input::GetTouch(0);
    Engine::Camera* cam = _camera ? _camera : Engine::Camera::main();
    // A finger held still keeps pulling the tank until it is under it.
    const bool held = touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
    if (held && cam) {
        const float targetX = cam->ScreenToWorldPoint(touch.position).x;
        auto& tr = transform();
        Vec2 p = tr.position();
        moveDirection = {targetX, p.y};
        const float k = std::clamp(speed * Engine::Time::deltaTime(), 0.0f, 1.0f);
        p.x += (targetX - p.x) * k;
        tr.SetPosition(p);
        Engine::RunReport::SetNumber("tankX", std::round(p.x * 100) / 100);
        if (auto* body = TurnBody()) {
            if (auto* anim = body->GetComponent<Engine::SkeletonAnimation>()) {
                auto cur = anim->GetCurrent(1);
                if (!cur || cur->animationName != "move body") anim->SetAnimation(1, "move body", true);
            }
        }
        if (p.x > targetX) {
            if (!_isLeft) {
                _t = 0;
                _isLeft = true;
            }
            TurnBodyToward(90);
        } else if (p.x < targetX) {
            if (_isLeft) {
                _t = 0;
                _isLeft = false;
            }
            TurnBodyToward(270);
        }
    } else if (touch.phase == TouchPhase::Ended) {
        CheckMana();
        _t = 0;
        if (auto* body = TurnBody())
            if (auto* anim = body->GetComponent<Engine::SkeletonAnimation>()) anim->SetAnimation(1, "idle body", true);
    }
}

void PlayerController::ResetBodyTurn() {
    Engine::GameObject* body = TurnBody();
    if (body && NormalizedAngle(body->transform().localRotation()) != 0)
        TurnBodyToward(0);
    else
        _t = 0;
}

void PlayerController::TurnBodyToward(float targetZ) {
    Engine::GameObject* body = TurnBody();
    if (!body) return;
    auto& tr = body->transform();
    const float current = NormalizedAngle(tr.localRotation());
    if (current == NormalizedAngle(targetZ)) return;  // already there
    _t += Engine::Time::deltaTime();
    const float f = 1.0f - std::fabs(std::fmod(_t / _timeRotation, 2.0f) - 1.0f);
    tr.SetLocalRotation(BlendAngle(current, targetZ, f));
}

void PlayerController::AttackStep() {
    if (Input::touchCount() > 0) {
        if (AnyTouchOverUi()) return;
        if (_currentTime <= 0 && _currentTrack) {
            BeforeShot();
            SetAnimation("shoot");
            _currentTime = _timeAttack;
        } else if (_currentTrack && _currentTrack->IsComplete()) {
            SetAnimation("idle");
        }
    }
    _currentTime -= Engine::Time::fixedDeltaTime();
}

void PlayerController::AutoCooldownSkill() {
    if (!gameObject()->activeInHierarchy()) return;
    const float dt = Engine::Time::deltaTime();
    for (auto& s : playerSkillType) {
        s.isCooldown = s.currentTime > 0;
        if (s.currentTime > 0) s.currentTime -= dt;
    }
}

// ---- mana and skills ----

void PlayerController::EarnMana(int mana) {
    currentMana = std::min(currentMana + mana, _manaConfig.manaMax);
    if (_info) _info->SetMana(currentMana);
}

void PlayerController::CheckMana() {
    const auto& s0 = playerSkillType[0];
    if (currentMana >= s0.mana && !(s0.currentTime > 0) && canBeReleaseSkill) {
        currentMana -= s0.mana;
        ActiveSkill();
    }
}

void PlayerController::ActiveSkill() {
    auto& s0 = playerSkillType[0];
    const PlayerSkillType type = s0.playerSkillType;
    Services::ReportSkillUse(type);
    s0.currentTime = s0.baseCooldown;
    ++_skillsReleased;
    Engine::RunReport::SetNumber("tankSkills", static_cast<double>(_skillsReleased));
    Engine::Log::Info(Engine::LogLine() << "tank releases skill " << Collection::ToString(type));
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
            if (_currentHealth < _heroConfig.hp) {
                PlayClip("Heal");
                _currentHealth = std::min(_heroConfig.hp, _currentHealth + _heroConfig.hp * stats.dmgRating);
                if (_info) _info->SetView(_currentHealth, _heroConfig.hp);
            }
            break;
        default:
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
    if (s[0].mana != 0 && s[1].mana != 0) std::swap(s[0], s[1]);
    if (s[1].mana != 0 && s[2].mana != 0) std::swap(s[1], s[2]);
    auto& st = playerSkillStats;
    while (st.size() < 3) st.push_back(PlayerSkillStats::Empty());
    if (!st[0].IsEmpty() && !st[1].IsEmpty()) std::swap(st[0], st[1]);
    if (!st[1].IsEmpty() && !st[2].IsEmpty()) std::swap(st[1], st[2]);
    if (_info) {
        _info->SetSkill(s[0].currentTime, s[0].baseCooldown, s[0].playerSkillType);
        _info->SetManaMax(s[0].mana);
    }
}

// ---- bullets ----

Engine::GameObject* PlayerController::FindBulletTemplate(PlayerSkillType type) const {
    for (const auto& path : effectBulletPaths) {
        Engine::GameObject* t = Engine::Resources::LoadTemplate(path);
        if (!t) continue;
        auto* b = t->GetComponent<Skill::PlayerSkill::BulletEffect>();
        if (b && b->bulletType == type) return t;
    }
    for (auto* t : effectBullets) {
        if (!t) continue;
        auto* b = t->GetComponent<Skill::PlayerSkill::BulletEffect>();
        if (b && b->bulletType == type) return t;
    }
    return nullptr;
}

Vec2 PlayerController::BulletOrigin() const {
    return initBulletPosition ? initBulletPosition->transform().position() : transform().position();
}

Engine::GameObject* PlayerController::SpawnBullet(Engine::GameObject* templ, Vec2 position, float damage) {
    if (!templ) return nullptr;
    // Bullets come from the battle's pool (they go back there when spent).
    auto* pool = Manager::ObjectPoolManager::Instance();
    Engine::GameObject* obj =
        pool ? pool->GetObjectFromPool(templ, position) : Engine::World::Get().Instantiate(*templ, position);
    if (!obj) return nullptr;
    if (auto* b = obj->GetComponent<Skill::PlayerSkill::BulletEffect>()) b->Damage = damage;
    ++_bulletsFired;
    Engine::RunReport::SetNumber("tankBullets", static_cast<double>(_bulletsFired));
    return obj;
}

void PlayerController::FireNormal(Vec2 position, float damage) {
    Engine::GameObject* templ = FindBulletTemplate(PlayerSkillType::Normal);
    if (!templ) return;
    SpawnBullet(templ, position, damage);
    EarnMana(_manaConfig.manaPerShot);
    PlayClip("Normal");
}

void PlayerController::InitNormalBullet() { FireNormal(BulletOrigin(), static_cast<float>(_heroConfig.atk)); }

void PlayerController::InitEffectBullet() {
    if (currentSkillType != PlayerSkillType::Freeze && currentSkillType != PlayerSkillType::Slow &&
        currentSkillType != PlayerSkillType::Poison)
        return;
    Engine::GameObject* templ = FindBulletTemplate(currentSkillType);
    if (!templ) return;
    Engine::GameObject* obj = SpawnBullet(templ, BulletOrigin(), 0);
    Services::SizeToCells(obj, 3, 3);
    const PlayerSkillStats stats = playerSkillStats.empty() ? PlayerSkillStats::Empty() : playerSkillStats[0];
    for (auto& c : obj->Components())
        if (auto* skill = dynamic_cast<Skill::PlayerSkill::ISkill*>(c.get())) skill->SetData(_heroConfig, stats);
    PlayClip(Collection::ToString(currentSkillType));
}

int PlayerController::soundPlays(const std::string& clip) const { return _sound ? _sound->PlayCount(clip) : 0; }

void PlayerController::PlayClip(const std::string& name) {
    if (_sound) _sound->Play(name);
}

// ---- damage and status ----

void PlayerController::EarnDamage(float damage) {
    Services::PlayExplosionAt(transform().position());
    if (canBeDamage) {
        _currentHealth -= damage;
        if (_info) _info->SetView(_currentHealth, _heroConfig.hp);
        EarnMana(_manaConfig.manaPerHurt);
        const float hp = _heroConfig.hp;
        if (_currentHealth > 0 && _currentHealth <= 0.5f * hp && _countPassiveActive == 0) {
            ActiveSkill();
            _countPassiveActive = 1;
        }
        if (_currentHealth > 0 && _currentHealth <= 0.2f * hp && _countPassiveActive == 1) {
            ActiveSkill();
            _countPassiveActive = 2;
        }
    }
    if (_currentHealth <= 1 && gameObject()->activeInHierarchy() && canBeDamage) {
        canBeDamage = false;
        _countPassiveActive = 0;
        StopAllSequences();
        Engine::Log::Info("tank destroyed");
        Services::FinishGameAsDefeat();
        Services::StopGame();
        PlayerIsDead().Invoke();
        gameObject()->SetActive(false);
    }
}

void PlayerController::SlowDetect(float time, float slowEffect) {
    if (!gameObject()->activeInHierarchy()) return;
    speed = baseSpeed * (1 + slowEffect);
    StartSequence(Slowing(WholeSeconds(time)));
}

Engine::Sequence PlayerController::Slowing(float seconds) {
    if (seconds > 0) co_await Engine::Seconds(seconds);
    speed = baseSpeed;
}

void PlayerController::PoisonEffect(int countEffect, float perEffectTime, float poisonEffectDamage) {
    if (!gameObject()->activeInHierarchy()) return;
    StartSequence(Poisoning(countEffect, WholeSeconds(perEffectTime), _heroConfig.hp * poisonEffectDamage));
}

Engine::Sequence PlayerController::Poisoning(int countEffect, float wait, float tick) {
    for (int i = 0; i < countEffect; ++i) {
        if (!gameObject()->activeInHierarchy()) co_return;
        EarnDamage(tick);
        if (wait > 0) co_await Engine::Seconds(wait);
    }
}

void PlayerController::Respawn(float healRating) {
    // Death cancelled the timers that would have ended its status effects: a
    // slow or freeze, a bullet skill's weapon mode, the skill lock of a pause.
    speed = baseSpeed;
    currentSkillType = PlayerSkillType::Normal;
    canBeReleaseSkill = true;
    if (playerVfx) playerVfx->DoneImmortal();
    canBeDamage = true;
    _currentHealth = _heroConfig.hp * healRating;
    if (_info) _info->SetView(_currentHealth, _heroConfig.hp);
    StartSequence(Immortality(3));
}

void PlayerController::CanReleaseSkill() { StartSequence(ReleaseLater(3)); }

Engine::Sequence PlayerController::ReleaseLater(float seconds) {
    co_await Engine::Seconds(seconds);
    canBeReleaseSkill = true;
}

}  // namespace Gameplay::PlayCore
