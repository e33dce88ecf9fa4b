#pragma once
#include "game/gameplay/player/PlayerController.h"

namespace Gameplay::PlayCore {

/// Shared by the four models: the turret and body skeletons and the shot
/// event handling.
class TankModel : public PlayerController {
public:
    Engine::Ref<Engine::GameObject> turret;
    Engine::Ref<Engine::GameObject> body;

    void Setup() override;

protected:
    TankModel() = default;
    TankModel(const TankModel&) = default;
    /// The skeleton whose data holds the shot event, and the one whose events fire it.
    virtual Engine::GameObject* EventSource() { return body; }
    virtual Engine::GameObject* EventListener() { return turret; }
    /// Tank01 keeps the new turret entry of every SetAnimation.
    virtual bool TracksEverySetAnimation() const { return false; }
    virtual void OnSetAnimation(const std::string& animationKey) { (void)animationKey; }

    void HandleAnimationStateEvent(Engine::TrackEntry& entry, const Engine::EventData& e) override;
    void SetAnimation(const std::string& animationKey) override;
    Engine::GameObject* TurnBody() override { return body; }

    static Engine::SkeletonAnimation* Anim(Engine::GameObject* obj);
};

/// One heavy shell per shot, with a muzzle flash; the flash carries the shot event.
class Tank00 : public Engine::ComponentT<Tank00, TankModel> {
public:
    /// The body skeleton is called `tank` on this model; `body` points at it too.
    Engine::Ref<Engine::GameObject> tank;
    Engine::Ref<Engine::GameObject> muzzle;

    void Setup() override;

protected:
    Engine::GameObject* EventSource() override { return muzzle; }
    Engine::GameObject* EventListener() override { return muzzle; }
    Engine::GameObject* TurnBody() override { return tank; }
    void BeforeShot() override;
    void OnSetAnimation(const std::string& animationKey) override;
};

/// Two shells side by side; mana twice per shot.
class Tank01 : public Engine::ComponentT<Tank01, TankModel> {
public:
    static constexpr float kSpacing = 0.1f;
    void InitNormalBullet() override;

protected:
    bool TracksEverySetAnimation() const override { return true; }
};

/// Two light side shells (a third of the attack each) around one heavy core shell.
class Tank02 : public Engine::ComponentT<Tank02, TankModel> {
public:
    static constexpr float kSpacing = 0.3f;
    /// Template of the core shell (a normal bullet); gives no mana and no sound.
    Engine::GameObject* specialBullet = nullptr;
    std::string specialBulletPath;
    void InitNormalBullet() override;
};

/// One shell per shot from its Normal template (a piercing laser on this tank).
class Tank03 : public Engine::ComponentT<Tank03, TankModel> {};

/// What one shot of tank `tankId` deals, in multiples of its attack: two full
/// shells (Tank01), two thirds and the core shell (Tank02), one shell (the others).
float ShotDamageShare(int tankId);

}  // namespace Gameplay::PlayCore
