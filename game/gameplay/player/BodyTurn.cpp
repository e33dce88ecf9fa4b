/*
 * Turns the tank body towards its driving side and switches the clip on animation track 1. Drive,
 * Straighten and Stop share one turn clock, _t, which Toward advances and converts into a blend
 * factor. Toward adds a whole frame time per call, so the turn keeps its pace only with one Drive
 * or Straighten call a frame.
 */
#include "game/gameplay/player/BodyTurn.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Gameplay::PlayCore {

namespace {
// Rotation about z blended the way a normalised quaternion lerp does it
// (shortest way round).
float BlendAngle(float fromDeg, float toDeg, float f) {
    const float a = fromDeg * Engine::kDeg2Rad * 0.5f, b = toDeg * Engine::kDeg2Rad * 0.5f;
    float az = Engine::Mathf::Sin(a), aw = Engine::Mathf::Cos(a), bz = Engine::Mathf::Sin(b), bw = Engine::Mathf::Cos(b);
    // Both signs describe the same rotation; flipping picks the shorter way. Halfway from 350 to 0
    // degrees then gives 355, not 175.
    if (az * bz + aw * bw < 0) {
        bz = -bz;
        bw = -bw;
    }
    const float z = az + (bz - az) * f, w = aw + (bw - aw) * f;
    float deg = 2.0f * Engine::Mathf::Atan2(z, w) * Engine::kRad2Deg;
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg;
}

float NormalizedAngle(float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
}

Engine::SkeletonAnimation* Anim(Engine::GameObject* body) {
    return body ? body->GetComponent<Engine::SkeletonAnimation>() : nullptr;
}
}  // namespace

void BodyTurn::Drive(Engine::GameObject* body, float x, float targetX) {
    if (auto* anim = Anim(body)) {
        auto cur = anim->GetCurrent(1);
        // Restarting the clip on every call would hold it at its start.
        if (!cur || cur->animationName != "move body") anim->SetAnimation(1, "move body", true);
    }
    if (x > targetX) {
        if (!_left) {
            _t = 0;
            _left = true;
        }
        Toward(body, 90);
    } else if (x < targetX) {
        if (_left) {
            _t = 0;
            _left = false;
        }
        Toward(body, 270);
    }
}

void BodyTurn::Straighten(Engine::GameObject* body) {
    if (body && NormalizedAngle(body->transform().localRotation()) != 0)
        Toward(body, 0);
    else
        _t = 0;
}

void BodyTurn::Stop(Engine::GameObject* body) {
    _t = 0;
    if (auto* anim = Anim(body)) anim->SetAnimation(1, "idle body", true);
}

void BodyTurn::Toward(Engine::GameObject* body, float targetZ) {
    if (!body) return;
    auto& tr = body->transform();
    const float current = NormalizedAngle(tr.localRotation());
    if (current == NormalizedAngle(targetZ)) return;  // already there
    _t += Engine::Time::deltaTime();
    // A triangle wave: with _seconds = 0.2, a _t of 0.1, 0.2 and 0.3 gives 0.5, 1 and 0.5.
    // _seconds must not be 0. The blend starts from the current angle, so the steps add up.
    const float f = 1.0f - std::fabs(std::fmod(_t / _seconds, 2.0f) - 1.0f);
    tr.SetLocalRotation(BlendAngle(current, targetZ, f));
}

}  // namespace Gameplay::PlayCore
