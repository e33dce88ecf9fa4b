/*
 * Moves the tank a share of the way towards the held finger each frame while the game runs;
 * lifting the finger calls CheckMana instead. Update clamps last, so x ends inside the bounds that
 * SetDefaultMoving takes from the camera's view. Slows act on the same speed value that MovingStep
 * reads.
 */
#include "game/gameplay/player/PlayerController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/gameplay/player/TankReport.h"

// Driving: the tank follows the held finger across the field, inside its bounds.
namespace Gameplay::PlayCore {

using Engine::Vec2;
namespace Services = PlayerServices;

void PlayerController::Update() {
    if (Services::GameIsRunning()) {
        MovingStep();
        AutoCooldownSkill();
    }
    ClampPosition();
}

void PlayerController::ClampPosition() {
    auto& tr = transform();
    Vec2 p = tr.position();
    // std::clamp is undefined when the low bound exceeds the high one, so inverted bounds leave x
    // alone.
    if (minX <= maxX) p.x = std::clamp(p.x, minX, maxX);
    tr.SetPosition(p);
}

void PlayerController::SetDefaultMoving() {
    if (!_camera) return;
    minX = _camera->ViewportToWorldPoint({0, 0}).x + 0.2f;
    maxX = _camera->ViewportToWorldPoint({1, 0}).x - 0.2f;
}

void PlayerController::MovingStep() {
    const TankIntent& in = intent();
    if (!in.touching) {
        _bodyTurn.Straighten(TurnBody());
        return;
    }
    if (in.OverUi()) return;
    Engine::Camera* cam = _camera ? _camera : Engine::Camera::main();
    // A finger held still keeps pulling the tank until it is under it.
    if (in.pressed && cam) {
        const float targetX = cam->ScreenToWorldPoint(in.finger).x;
        auto& tr = transform();
        Vec2 p = tr.position();
        moveDirection = {targetX, p.y};
        // At speed 10 and a 0.02 s frame, k is 0.2: a fifth of the remaining gap. The cap at 1
        // stops a long frame from overshooting the finger.
        const float k = std::clamp(speed * Engine::Time::deltaTime(), 0.0f, 1.0f);
        p.x += (targetX - p.x) * k;
        tr.SetPosition(p);
        TankReport::Position(p.x);
        _bodyTurn.Drive(TurnBody(), p.x, targetX);
    } else if (in.lifted) {
        CheckMana();
        _bodyTurn.Stop(TurnBody());
    }
}

void PlayerController::SlowDetect(float time, float slowEffect) {
    if (!gameObject()->activeInHierarchy()) return;
    // Taken from baseSpeed, so slows do not compound; an effect of -0.4 leaves 60%.
    speed = baseSpeed * (1 + slowEffect);
    StartSequence(Slowing(WholeSeconds(time)));
}

Engine::Sequence PlayerController::Slowing(float seconds) {
    if (seconds > 0) co_await Engine::Seconds(seconds);
    speed = baseSpeed;
}

}  // namespace Gameplay::PlayCore
