/*
 * Builds the tank's battle state and carries it through damage, death and respawn. Awake makes the
 * tank the current one and hooks up its intent feed; Start then runs Setup, whose steps go from
 * data to stats, movement, HUD and sounds, later ones reading what earlier ones filled in. Hits
 * and poison ticks both go through EarnDamage, which lowers health, earns mana, releases skills at
 * low health and finally ends the battle. Respawn puts back the state that death left
 * half-finished, because death cancels the running sequences.
 */
#include "game/gameplay/player/PlayerController.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/vfx/PlayerVfxController.h"
#include "game/gameplay/player/PlayerHud.h"
#include "game/gameplay/player/PlayerSound.h"

namespace Gameplay::PlayCore {

using Engine::Vec2;
namespace Services = PlayerServices;

namespace {
Engine::InstanceSlot<PlayerController>& PlayerControllerSlot() {
    static Engine::InstanceSlot<PlayerController> slot;
    return slot;
}
}  // namespace

PlayerController::PlayerController() = default;

// Copies the template's settings but not the running state: health, shot timer, HUD, sounds and
// _setupDone start fresh, so a copy still runs its own Setup. A new template field must be added
// to this list or copies will keep its default.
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
      _bodyTurn(o._bodyTurn.seconds()) {}

PlayerController::~PlayerController() = default;

Engine::Event<>& PlayerController::PlayerIsDead() {
    static Engine::Event<> e;
    return e;
}

PlayerController* PlayerController::Current() { return PlayerControllerSlot().Get(); }

void PlayerController::Awake() {
    PlayerControllerSlot().Set(this);
    _intentFeed = &TankIntentFeed::Ensure(*gameObject()->world());
    _collider2D = GetComponent<Engine::Collider2D>();
    if (!_sound) _sound = std::make_unique<PlayerSound>(gameObject());
}

void PlayerController::OnDestroy() { PlayerControllerSlot().Clear(this); }

const TankIntent& PlayerController::intent() const {
    // Before Awake there is no feed, so callers get a default intent rather than a null reference.
    static const TankIntent none;
    return _intentFeed ? _intentFeed->intent() : none;
}

void PlayerController::OnEnable() {}

void PlayerController::Start() {
    // The flag keeps Start from repeating a Setup that was already called directly, which would
    // reset health and cooldowns.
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
    // Must follow GetSkillConfig, which fills in the skill types and levels this step looks up.
    GetAllHeroSkill();
}

void PlayerController::GetSkillConfig() {
    _skillConfigs = Services::EquippedSkills();
    _skillIdentifies = Services::SkillIdentities().data;
    size_t slot = 0;
    for (const auto& card : _skillConfigs) {
        // A skipped card does not advance the slot, so skills pack to the front: with no card
        // first and then cards A and B, A lands in slot 0 and B in slot 1.
        if (!card || slot >= playerSkillType.size()) continue;
        // The card id is used as an index into the identity rows, so it must be in range.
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
        // Normal marks a slot without a skill.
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
    // Keeps the speed without slow; Respawn returns to it.
    baseSpeed = speed;
}

void PlayerController::OverrideHeroConfig(const Collection::HeroConfig& config) {
    _heroConfig = config;
    _timeAttack = config.atkSpeed;
    _currentHealth = config.hp;
}

void PlayerController::SetSkillView() {
    _info = std::make_unique<PlayerHud>();
    // Current health works as the maximum here because SetStat has just filled it up.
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

// ---- damage and status ----

void PlayerController::EarnDamage(float damage) {
    // The explosion plays even when the tank is immune and loses no health.
    Services::PlayExplosionAt(transform().position());
    if (canBeDamage) {
        _currentHealth -= damage;
        if (_info) _info->SetView(_currentHealth, _heroConfig.hp);
        EarnMana(_manaConfig.manaPerHurt);
        const float hp = _heroConfig.hp;
        // Low health releases slot 0 without checking or spending mana, once at half health and
        // once at a fifth. With 100 hp the limits are 50 and 20. A single hit from 60 to 15 can
        // trigger both, since the first release sets the count to 1 before the second test reads
        // the health again, unless a heal has lifted it above 20.
        if (_currentHealth > 0 && _currentHealth <= 0.5f * hp && _countPassiveActive == 0) {
            ActiveSkill();
            _countPassiveActive = 1;
        }
        if (_currentHealth > 0 && _currentHealth <= 0.2f * hp && _countPassiveActive == 1) {
            ActiveSkill();
            _countPassiveActive = 2;
        }
    }
    // The tank dies at 1 health or less, not at 0, so a remainder of 0.5 counts as dead. Clearing
    // canBeDamage first keeps a further hit from ending the battle twice.
    if (_currentHealth <= 1 && gameObject()->activeInHierarchy() && canBeDamage) {
        canBeDamage = false;
        // A respawned tank gets both low-health releases again.
        _countPassiveActive = 0;
        StopAllSequences();
        Engine::Log::Info("tank destroyed");
        Services::FinishGameAsDefeat();
        Services::StopGame();
        PlayerIsDead().Invoke();
        gameObject()->SetActive(false);
    }
}

void PlayerController::PoisonEffect(int countEffect, float perEffectTime, float poisonEffectDamage) {
    if (!gameObject()->activeInHierarchy()) return;
    // Damage per tick is a share of full health, not of what is left: 200 hp at 0.05 loses 10 per
    // tick. The wait drops its fraction, so 1.5 seconds becomes 1, and anything below 1 becomes 0
    // and the ticks land back to back.
    StartSequence(Poisoning(countEffect, WholeSeconds(perEffectTime), _heroConfig.hp * poisonEffectDamage));
}

Engine::Sequence PlayerController::Poisoning(int countEffect, float wait, float tick) {
    for (int i = 0; i < countEffect; ++i) {
        // An earlier tick or another hit may have destroyed the tank during the wait.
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
    // The sequence that would have switched the glow off may have been cancelled by death.
    if (playerVfx) playerVfx->DoneImmortal();
    canBeDamage = true;
    // healRating is a share of full health: 0.5 of 200 hp brings the tank back with 100.
    _currentHealth = _heroConfig.hp * healRating;
    if (_info) _info->SetView(_currentHealth, _heroConfig.hp);
    // Three seconds of immunity after coming back; the sequence itself clears canBeDamage and sets
    // it again at the end.
    StartSequence(Immortality(3));
}

}  // namespace Gameplay::PlayCore
