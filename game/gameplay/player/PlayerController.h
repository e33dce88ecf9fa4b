#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/collection/SkillIdentify.h"
#include "game/gameplay/DamageInterfaces.h"
#include "game/gameplay/player/BodyTurn.h"
#include "game/gameplay/player/PlayerServices.h"
#include "game/gameplay/player/PlayerSkillStats.h"
#include "game/gameplay/player/TankIntent.h"

namespace Engine {
class Collider2D;
}
namespace VFX {
class PlayerVfxController;
}

namespace Gameplay::PlayCore {

class PlayerHud;
class PlayerSound;

/// The player's tank in battle: combat numbers for the chosen tank and level,
/// drag to move, hold to fire, lift to release the skill in slot 0; health,
/// mana, three skill slots, immortality and healing, automatic releases at low
/// health, and the slow and poison enemies inflict. The four models derive
/// from it and add their animations and shot patterns.
/// It reads the finger from the frame's TankIntent (TankIntent.h), never the
/// touches. By concern: creation, damage and status in PlayerController.cpp;
/// driving in PlayerMovement.cpp; shots and bullets in PlayerGun.cpp; mana and
/// skills in PlayerMana.cpp; the body's turn in BodyTurn; the run report's
/// numbers in TankReport.
class PlayerController : public Engine::ComponentT<PlayerController>,
                         public IHurt,
                         public ISlow,
                         public IPoison {
public:
    PlayerController();
    PlayerController(const PlayerController& o);
    ~PlayerController() override;

    // Set in the template.
    float speed = 6;        // horizontal follow rate per second
    float baseSpeed = 0;    // speed without slow
    Engine::Vec2 moveDirection;
    std::vector<PlayerSkillStats> playerSkillStats;
    int currentMana = 0;
    bool canBeDamage = true;
    std::array<PlayerSkillTime, 3> playerSkillType{};
    /// Bullet templates: one Normal and one per bullet skill. Templates built
    /// in code go in effectBullets; asset templates are named by path and
    /// looked up when fired (first match wins, paths first).
    std::vector<Engine::GameObject*> effectBullets;
    std::vector<std::string> effectBulletPaths;
    PlayerSkillType currentSkillType = PlayerSkillType::Normal;
    std::string shoot = "shoot";
    float minX = -100, maxX = 100;
    /// Where bullets start (a child of the tank).
    Engine::Ref<Engine::GameObject> initBulletPosition;
    /// Heal and immortal glow (on a child of the tank; may be null).
    Engine::Ref<VFX::PlayerVfxController> playerVfx;
    bool canBeReleaseSkill = true;

    /// Raised when the tank is destroyed.
    static Engine::Event<>& PlayerIsDead();
    /// The live tank of the running battle, or null.
    static PlayerController* Current();

    // Damage interfaces.
    void EarnDamage(float damage) override;
    void SlowDetect(float time, float slowEffect) override;
    void PoisonEffect(int countEffect, float perEffectTime, float poisonEffectDamage) override;

    void SwitchSkill();
    void Respawn(float healRating);
    void CanReleaseSkill();
    void EarnMana(int mana);
    void CheckMana();
    void ActiveSkill();
    void ReleaseSkill(PlayerSkillType type);
    void AutoCooldownSkill();
    virtual void InitNormalBullet();
    virtual void InitEffectBullet();

    /// Replaces the level row and resets the combat numbers from it (sandbox, tests).
    void OverrideHeroConfig(const Collection::HeroConfig& config);

    // Read access for the HUD, results and tests.
    float currentHealth() const { return _currentHealth; }
    float maxHealth() const { return _heroConfig.hp; }
    const Collection::HeroConfig& heroConfig() const { return _heroConfig; }
    const Collection::ManaConfig& manaConfig() const { return _manaConfig; }
    int countPassiveActive() const { return _countPassiveActive; }
    float shotTimer() const { return _currentTime; }
    const Engine::TrackEntryPtr& currentTrack() const { return _currentTrack; }
    /// Bullets fired so far (all kinds); for logs and the run summary.
    long long bulletsFired() const { return _bulletsFired; }
    long long skillsReleased() const { return _skillsReleased; }
    /// Times the named clip was played ("Normal", "Heal", ...).
    int soundPlays(const std::string& clip) const;

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The creation steps (data, stats, bounds, HUD, sounds); the models run
    /// their own set-up after it. Called once from Start.
    virtual void Setup();

protected:
    // Creation steps.
    virtual void SetAllSound();
    virtual void GetAllHeroSkill();
    virtual void GetSkillConfig();
    virtual void SetStat();
    virtual void GetDataConfig();
    virtual void SetDefaultMoving();
    virtual void SetSkillView();
    virtual void HandleAnimationStateEvent(Engine::TrackEntry& entry, const Engine::EventData& e);
    virtual void SetAnimation(const std::string& animationKey);

    // Control loop parts shared by the models.
    /// What the finger asks this frame.
    const TankIntent& intent() const;
    void MovingStep();
    void AttackStep();
    void ClampPosition();
    /// The skeleton the body turn rotates (null = no turn).
    virtual Engine::GameObject* TurnBody() { return nullptr; }
    /// Just before a shot's animation starts.
    virtual void BeforeShot() {}

    /// A bullet from a template at a position, with its damage set.
    Engine::GameObject* SpawnBullet(Engine::GameObject* templ, Engine::Vec2 position, float damage);
    /// The first template of effectBullets whose type matches.
    Engine::GameObject* FindBulletTemplate(PlayerSkillType type) const;
    Engine::Vec2 BulletOrigin() const;
    /// Fires one normal bullet: damage, mana and the shot sound.
    void FireNormal(Engine::Vec2 position, float damage);
    void PlayClip(const std::string& name);

    Collection::HeroConfig _heroConfig;
    Collection::ManaConfig _manaConfig;
    Engine::Camera* _camera = nullptr;
    const Engine::EventData* _eventData = nullptr;
    Engine::Collider2D* _collider2D = nullptr;
    float _timeAttack = 0.5f;
    float _currentTime = 0;
    float _currentHealth = 0;
    int _countPassiveActive = 0;
    BodyTurn _bodyTurn{0.5f};
    const TankIntentFeed* _intentFeed = nullptr;  // the world's, from Awake
    PlayerServices::TankLevel _level;
    Engine::TrackEntryPtr _currentTrack;
    std::vector<std::optional<PlayerServices::EquippedCard>> _skillConfigs;
    std::vector<Collection::SkillIdentify> _skillIdentifies;
    /// Loaded clips by name ("Normal", "Freeze", ...): the sound asset paths.
    std::map<std::string, std::string> _clips;
    bool _setupDone = false;
    long long _bulletsFired = 0;
    long long _skillsReleased = 0;

    std::unique_ptr<PlayerHud> _info;
    std::unique_ptr<PlayerSound> _sound;

private:
    Engine::Sequence Immortality(float seconds);
    Engine::Sequence WeaponMode(float seconds);
    Engine::Sequence Slowing(float seconds);
    Engine::Sequence Poisoning(int countEffect, float perEffectTime, float tick);
    Engine::Sequence ReleaseLater(float seconds);
};

/// Whole seconds of a wait (fractions dropped; negative counts as 0).
inline float WholeSeconds(float t) { return t <= 0 ? 0.0f : static_cast<float>(static_cast<long long>(t)); }

}  // namespace Gameplay::PlayCore
