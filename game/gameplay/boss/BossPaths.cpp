/*
 * Steps a boss along its marker layout, one small move per physics step. SetPath stores the
 * markers and marks the pattern as moving; each Moving call then picks a target, steps towards it
 * and decides whether to turn or pause. A pause runs as a sequence on the boss and blocks Moving
 * until it ends. A layout with too few markers leaves the pattern unbound, so Moving returns at
 * once and the boss stays put.
 */
#include "game/gameplay/boss/BossPaths.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "game/gameplay/boss/BossMovingBase.h"

namespace Gameplay::PlayCore {

using Engine::Vec2;

std::unique_ptr<IBossMovingBase> CreateBossPath(PathId id) {
    switch (id) {
        case PathId::P1: return std::make_unique<Path1>();
        case PathId::P2: return std::make_unique<Path2>();
        case PathId::P3: return std::make_unique<Path3>();
        case PathId::P4: return std::make_unique<Path4>();
        case PathId::P5: return std::make_unique<Path5>();
        case PathId::P6: return std::make_unique<Path6>();
        case PathId::P7: return std::make_unique<Path7>();
        case PathId::P0: break;
    }
    // P0 and any unlisted id end here, so the result is never null; BossMovingBase::Bind uses it
    // without a check.
    return std::make_unique<Path0>();
}

// ---- shared mechanics ----

void PausingPath::Bind(const PathContainer& c) {
    // Keeps the marker objects, not their positions, so a marker that moves later is followed.
    _points.assign(c.points.begin(), c.points.end());
    _timeFreezing = c.timeFreezing;
    _isMoving = true;
    _bound = true;
}

// The index is not range-checked, so callers must be bound first. A null marker reads as a default
// Vec2.
Vec2 PausingPath::PointAt(int i) const {
    auto* p = _points[static_cast<size_t>(i)];
    return p ? p->transform().position() : Vec2{};
}

float PausingPath::StepTowards(BossMovingBase& mb, Vec2 target) {
    Vec2 next = Vec2::MoveTowards(mb.Position(), target, _speed * Engine::Time::deltaTime());
    mb.MoveTo(next);
    // Squared, so kReached (0.01) means within 0.1 units of the target.
    return (target - next).SqrLength();
}

void PausingPath::Pause(BossMovingBase& mb) {
    _isMoving = false;
    _paused = true;
    // The sequence belongs to the boss component and dies when the boss is deactivated; _paused
    // records that a resume is still owed.
    mb.StartSequence(PauseSequence());
}

Engine::Sequence PausingPath::PauseSequence() {
    // Milliseconds to seconds: 1500 gives 1.5.
    co_await Engine::Seconds(_timeFreezing / 1000.0);
    _paused = false;
    _isMoving = true;
}

void PausingPath::ResumeAfterReactivation() {
    // A pause cut by deactivation never ended by itself.
    if (_paused) {
        _paused = false;
        _isMoving = _bound;
    }
}

// ---- P1 / P4 ----

void Path1::SetPath(PathContainer& c) {
    if (c.points.size() < 2) {
        Engine::Log::Warning("Boss path P1/P4 needs two markers; the boss stays where it is.");
        return;
    }
    Bind(c);
    _currentIndex = 0;
    _lastIndex = 1;
    // Measured once at binding. Markers 4 units apart give 3.
    _distanceToFree = 0.75f * Vec2::Distance(PointAt(0), PointAt(1));
}

void Path4::SetPath(PathContainer& c) {
    Path1::SetPath(c);
    // Starts towards marker 1, measuring from marker 0, the reverse of Path1.
    _currentIndex = 1;
    _lastIndex = 0;
}

float Path1::DistanceMoved(Vec2 boss, Vec2 last) const { return Vec2::Distance(boss, last); }

// With markers 4 apart the limit is 3, so the pause comes about 1.73 units from the last marker.
float Path4::DistanceMoved(Vec2 boss, Vec2 last) const { return (boss - last).SqrLength(); }

void Path1::Moving(BossMovingBase& mb) {
    if (!_isMoving || !Bound()) return;
    _distance = StepTowards(mb, PointAt(_currentIndex));
    if (_distance <= kReached) _currentIndex = 1 - _currentIndex;
    _distanceMoved = DistanceMoved(mb.Position(), PointAt(_lastIndex));
    if (std::fabs(_distanceMoved - _distanceToFree) <= 0.1f) {
        // Measures the next leg from the other marker; otherwise the boss would pause again on the
        // same spot after resuming.
        _lastIndex = 1 - _lastIndex;
        Pause(mb);
    }
}

// ---- P2 / P3 ----

void Path2::SetPath(PathContainer& c) {
    // Marker 0 must exist because Target dereferences it on every step.
    if (c.points.size() < 2 || !c.points[0]) {
        Engine::Log::Warning("Boss path P2/P3 needs a centre and a radius marker; the boss stays where it is.");
        return;
    }
    Bind(c);
    _center = c.points[0];
    _radius = std::fabs(PointAt(0).y - PointAt(1).y);
}

void Path3::SetPath(PathContainer& c) {
    Path2::SetPath(c);
    // Replaces the vertical gap with the horizontal one. The check matters because an unbound path
    // has no points to index.
    if (Bound()) _radius = std::fabs(PointAt(0).x - PointAt(1).x);
}

Vec2 Path2::Target() const {
    Vec2 c = _center->transform().position();
    return c + Vec2{Engine::Mathf::Cos(_time), Engine::Mathf::Sin(_time)} * _radius;
}

Vec2 Path3::Target() const {
    Vec2 c = _center->transform().position();
    // The sine times cosine term peaks at one half, so the figure is half as tall as it is wide:
    // radius 2 reaches 2 sideways but 1 upwards.
    return {c.x + _radius * Engine::Mathf::Cos(_time), c.y + _radius * Engine::Mathf::Sin(_time) * Engine::Mathf::Cos(_time)};
}

void Path2::Moving(BossMovingBase& mb) {
    if (!_isMoving || !Bound()) return;
    // Here the speed is radians per second, while StepTowards also uses it as the cap on distance,
    // so the boss chases the point on the curve.
    _time = std::fmod(_time + Engine::Time::deltaTime() * _speed, kTwoPi);
    StepTowards(mb, Target());
    if (std::fabs(_time - PauseAngle()) <= 0.01f) {
        _time = PauseAngle();
        Pause(mb);
    }
}

// ---- P5 ----

void Path5::SetPath(PathContainer& c) {
    if (c.points.empty()) {
        Engine::Log::Warning("Boss path P5 has no markers; the boss stays where it is.");
        return;
    }
    Bind(c);
    _currentIndex = 0;
}

void Path5::Moving(BossMovingBase& mb) {
    if (!_isMoving || !Bound()) return;
    _distance = StepTowards(mb, PointAt(_currentIndex));
    if (_distance > kReached) return;
    if (_currentIndex >= Count() - 1) {
        // Retargets before pausing: the boss waits at the last marker, then heads straight for the
        // first.
        _currentIndex = 0;
        Pause(mb);
    } else {
        ++_currentIndex;
    }
}

// ---- P6 / P7 ----

void Path6::SetPath(PathContainer& c) {
    if (c.points.empty()) {
        Engine::Log::Warning("Boss path P6/P7 has no markers; the boss stays where it is.");
        return;
    }
    Bind(c);
    _currentIndex = 0;
    _lastIndex = 0;
}

void Path6::NextPingPong() {
    const int i = _currentIndex, last = Count() - 1;
    if (last <= 0) return;  // a single marker: stay on it
    // Direction comes from comparing this marker with the previous one. Three markers give 0, 1,
    // 2, 1, 0, 1.
    if (i >= _lastIndex)
        _currentIndex = i < last ? i + 1 : i - 1;
    else
        _currentIndex = i > 0 ? i - 1 : 1;
    _lastIndex = i;
}

void Path6::Moving(BossMovingBase& mb) {
    if (!_isMoving || !Bound()) return;
    _distance = StepTowards(mb, PointAt(_currentIndex));
    if (_distance > kReached) return;
    NextPingPong();
    Pause(mb);
}

void Path7::SetPath(PathContainer& c) {
    Path6::SetPath(c);
    _freezeIndex = Count() - 2;
}

void Path7::Moving(BossMovingBase& mb) {
    if (!_isMoving || !Bound()) return;
    _distance = StepTowards(mb, PointAt(_currentIndex));
    const int count = Count();
    // _freezeIndex tells which end pauses next. With five markers it starts at 3; targeting marker
    // 4 pauses and sets it to 1, then targeting marker 0 pauses and sets it back to 3.
    if (count == _freezeIndex + 2 && _currentIndex == count - 1) {
        _freezeIndex = 1;
        Pause(mb);
    } else if (_freezeIndex == 1 && _currentIndex == 0) {
        _freezeIndex = count - 2;
        Pause(mb);
    }
    if (_distance <= kReached) NextPingPong();
}

}  // namespace Gameplay::PlayCore
