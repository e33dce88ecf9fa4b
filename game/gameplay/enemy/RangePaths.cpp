/*
 * Moves ranged creeps along fixed points or round curves laid out in cells of an 18 x 32 field.
 * MakeCreepPath picks the path type and hands it the field, SetPath then places the points or the
 * curve, and Move applies one Step per call to the enemy. Each path remembers its own target index
 * or angle, so creeps must not share one path object.
 */
#include "game/gameplay/enemy/RangePaths.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/Calculator.h"
#include "game/gameplay/enemy/Enemy.h"

namespace Gameplay::PlayCore {

using Engine::Vec2;

// A 9 x 16 view centred on 0 gives cells of 0.5 x 0.5, bottom -8, left -4.5 and right 4.5.
PlayField PlayField::FromView(Vec2 center, float width, float height) {
    PlayField f;
    f.w = width / 18.0f;
    f.h = height / 32.0f;
    f.bottom = center.y - height / 2;
    f.centerX = center.x;
    f.left = center.x - width / 2;
    f.right = center.x + width / 2;
    return f;
}

PlayField PlayField::FromMainCamera() {
    PlayField f;
    auto* cam = Engine::Camera::main();
    if (!cam) return f;
    Engine::Rect view = cam->WorldRect();
    Vec2 cell = Utils::Calculator::GetSquareSize(18, 32);
    f.w = cell.x;
    f.h = cell.y;
    f.bottom = view.y;
    f.centerX = view.x + view.w / 2;
    f.left = view.x;
    f.right = view.x + view.w;
    return f;
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDelta) {
    Vec2 d = to - from;
    float len = d.Length();
    // Landing exactly on the target within one step prevents overshoot, and the zero test keeps
    // the division valid.
    if (len <= maxDelta || len == 0) return to;
    return from + d * (maxDelta / len);
}

void IRangeCreepMovingBase::Move(Enemy& enemy) {
    Vec2 next = Step(enemy.transform().position(), enemy.currentSpeed, Engine::Time::deltaTime());
    enemy.MoveTo(next);
}

// ---- point paths ----

Vec2 PointPath::Step(Vec2 position, float speed, float dt) {
    if (_points.empty()) return position;
    Vec2 target = _points[_currentIndex];
    Vec2 next = MoveTowards(position, target, speed * dt);
    _distance = (next - target).SqrLength();
    // The limit is on the squared distance, so 0.01 means within 0.1 units. The new target is used
    // from the next step, and any movement left over in this one is lost.
    if (_distance <= 0.01f) _currentIndex = NextIndex(_currentIndex);
    return next;
}

Vec2 PointPath::CurrentTarget() const { return _points.empty() ? Vec2{} : _points[_currentIndex]; }

int PingPongPath::NextIndex(int i) {
    int last = static_cast<int>(_points.size()) - 1;
    int next;
    // The previous index tells the direction: at or above it means climbing. With four points,
    // reaching 2 after 1 gives 3, reaching 3 gives 2, and reaching 2 after 3 gives 1.
    if (i >= _lastIndex)
        next = i == last ? i - 1 : i + 1;
    else
        next = i == 0 ? 1 : i - 1;
    _lastIndex = i;
    return next;
}

namespace {
float PathY(const PlayField& f, float range) { return f.h * range + f.bottom + 1.5f; }
}  // namespace

void PathHorizontal::SetPath(float range) {
    float y = PathY(field, range);
    _points = {{field.centerX - 5 * field.w, y}, {field.centerX + 5 * field.w, y}};
    _currentIndex = 0;
}

void PathVertical::SetPath(float range) {
    float y = PathY(field, range);
    float x = Engine::Random::Range(field.left + 2 * field.w, field.right - 2 * field.w);
    int a = Engine::Random::Range(3, 8);
    _points = {{x, y + a * field.h}, {x, y - a * field.h}};
    // Index 1 is the lower point, so the creep heads for that end first.
    _currentIndex = 1;
}

void PathTriangle::SetPath(float range) {
    float y = PathY(field, range);
    int a = Engine::Random::Range(3, 8);
    float c = field.centerX;
    _points = {{c - a * field.w, y}, {c, y - a * field.h}, {c + a * field.w, y}};
    _currentIndex = 0;
}

void PathW::SetPath(float range) {
    // The two feet of the W lie 4 cells below this, at range - 1 cells above the bottom.
    float y = (range + 3) * field.h + field.bottom;
    float c = field.centerX, w = field.w, h = field.h;
    _points = {{c - 8 * w, y}, {c - 4 * w, y - 4 * h}, {c, y}, {c + 4 * w, y - 4 * h}, {c + 8 * w, y}};
    _currentIndex = 0;
    _lastIndex = 0;
}

void PathZ::SetPath(float range) {
    float y = PathY(field, range);
    int a = Engine::Random::Range(4, 7);
    float c = field.centerX, w = field.w, h = field.h;
    _points = {{c - a * w, y + a * h}, {c + a * w, y + a * h}, {c - a * w, y - a * h}, {c + a * w, y - a * h}};
    _currentIndex = 0;
    _lastIndex = 0;
}

// ---- curve paths ----

Vec2 CurvePath::Step(Vec2 position, float speed, float dt) {
    // The angle grows by speed x dt whatever the radius. On a circle of radius 5 the point covers
    // 5 times the creep's step, so the creep trails it and cuts inside the curve.
    _time = std::fmod(_time + dt * speed, kTwoPi);
    return MoveTowards(position, PointAt(_time), speed * dt);
}

void PathCircle::SetPath(float range) {
    _center = {0, (range + 2) * field.h + field.bottom + 1.5f};
    _radius = range * field.w;
    _time = kStartAngle;
}

Vec2 PathCircle::PointAt(float t) const { return _center + Vec2{Engine::Mathf::Cos(t), Engine::Mathf::Sin(t)} * _radius; }

void PathInfinity::SetPath(float range) {
    _center = {0, PathY(field, range)};
    _radius = 2 * range * field.w;
    _time = kStartAngle;
}

// The product of sine and cosine peaks at 0.5, so the eight is half as high as it is wide: radius
// 4 reaches 4 to either side of the centre but only 2 up and down.
Vec2 PathInfinity::PointAt(float t) const {
    return {_center.x + _radius * Engine::Mathf::Cos(t), _center.y + _radius * Engine::Mathf::Sin(t) * Engine::Mathf::Cos(t)};
}

std::unique_ptr<IRangeCreepMovingBase> MakeCreepPath(Collection::IdPath id, const PlayField& field) {
    std::unique_ptr<IRangeCreepMovingBase> p;
    switch (id) {
        case Collection::IdPath::P0: return nullptr;
        case Collection::IdPath::P1: p = std::make_unique<PathHorizontal>(); break;
        case Collection::IdPath::P2: p = std::make_unique<PathCircle>(); break;
        case Collection::IdPath::P3: p = std::make_unique<PathInfinity>(); break;
        case Collection::IdPath::P4: p = std::make_unique<PathVertical>(); break;
        case Collection::IdPath::P5: p = std::make_unique<PathTriangle>(); break;
        case Collection::IdPath::P6: p = std::make_unique<PathW>(); break;
        case Collection::IdPath::P7: p = std::make_unique<PathZ>(); break;
    }
    if (p) p->field = field;
    return p;
}

}  // namespace Gameplay::PlayCore
