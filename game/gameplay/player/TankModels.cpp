/*
 * Fires shots on cues from the skeleton animations. Setup finds the shot event and subscribes to
 * the listening skeleton; SetAnimation starts the matching turret and body clips; when the event
 * arrives, the handler spawns the bullets and returns the turret to idle. Tank01 and Tank02
 * replace the spawning step, and Tank00 uses its muzzle as both source and listener.
 */
#include "game/gameplay/player/TankModels.h"

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace Gameplay::PlayCore {

Engine::SkeletonAnimation* TankModel::Anim(Engine::GameObject* obj) {
    if (!obj) return nullptr;
    auto* a = obj->GetComponent<Engine::SkeletonAnimation>();
    if (a) a->EnsureLoaded();
    return a;
}

void TankModel::Setup() {
    PlayerController::Setup();
    if (auto* src = Anim(EventSource())) _eventData = src->FindEvent(shoot);
    if (!_eventData) Engine::Log::Error(Engine::Log::Str("tank skeleton has no \"", shoot, "\" event"));
    if (auto* listener = Anim(EventListener()))
        listener->onEvent.Subscribe(this, [this](Engine::TrackEntry& entry, const Engine::EventData& e) {
            HandleAnimationStateEvent(entry, e);
        });
    if (auto* t = Anim(turret)) _currentTrack = t->SetAnimation(0, "idle turret", false);
}

void TankModel::HandleAnimationStateEvent(Engine::TrackEntry&, const Engine::EventData& e) {
    // Matched by name, since the event data may come from the body while the turret raises the
    // event.
    if (!_eventData || e.name != _eventData->name) return;
    InitNormalBullet();
    if (auto* t = Anim(turret)) _currentTrack = t->SetAnimation(0, "idle turret", false);
}

void TankModel::SetAnimation(const std::string& animationKey) {
    auto* t = Anim(turret);
    if (!t) return;
    const std::string turretName = animationKey + " turret";
    auto cur = t->GetCurrent(0);
    // Repeating the clip already on track 0 must not restart it, or its event might never be
    // reached.
    if (cur && cur->animationName == turretName && _currentTrack) return;
    auto entry = t->SetAnimation(0, turretName, false);
    if (auto* b = Anim(TurnBody())) b->SetAnimation(0, animationKey + " body", false);
    OnSetAnimation(animationKey);
    if (TracksEverySetAnimation()) _currentTrack = entry;
}

// ---- Tank00 ----

void Tank00::Setup() {
    // Lets a tank with only `tank` set work with code that reads `body`.
    if (!body) body = tank;
    TankModel::Setup();
}

void Tank00::BeforeShot() {
    if (muzzle && !muzzle->activeSelf()) muzzle->SetActive(true);
}

void Tank00::OnSetAnimation(const std::string&) {
    if (auto* m = Anim(muzzle)) m->SetAnimation(0, "muzzle", false);
}

// Must agree with the InitNormalBullet overrides below. With attack 30, Tank02 fires 10, 10 and
// 30, which is 50 or 5/3 of the attack; Tank01 fires 30 twice, which is 2.
float ShotDamageShare(int tankId) {
    switch (tankId) {
        case 1: return 2.0f;
        case 2: return 1.0f + 2.0f / 3.0f;
        default: return 1.0f;
    }
}

// ---- Tank01 ----

void Tank01::InitNormalBullet() {
    const Engine::Vec2 o = BulletOrigin();
    const float atk = static_cast<float>(_heroConfig.atk);
    FireNormal({o.x - kSpacing, o.y}, atk);
    FireNormal({o.x + kSpacing, o.y}, atk);
}

// ---- Tank02 ----

void Tank02::InitNormalBullet() {
    const Engine::Vec2 o = BulletOrigin();
    const float atk = static_cast<float>(_heroConfig.atk);
    FireNormal({o.x - kSpacing, o.y}, atk / 3.0f);
    FireNormal({o.x + kSpacing, o.y}, atk / 3.0f);
    Engine::GameObject* special = specialBullet;
    // A template assigned directly wins over the path.
    if (!special && !specialBulletPath.empty()) special = Engine::Resources::LoadTemplate(specialBulletPath);
    SpawnBullet(special, o, atk);
}

}  // namespace Gameplay::PlayCore
