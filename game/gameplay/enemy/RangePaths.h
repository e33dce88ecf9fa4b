#pragma once
#include <memory>
#include <vector>

#include "game/collection/CreepConfig.h"
#include "game/gameplay/enemy/IRangeCreepMovingBase.h"

namespace Gameplay::PlayCore {

/// A path through fixed points; a point counts as reached when the squared
/// distance after a step is <= 0.01.
class PointPath : public IRangeCreepMovingBase {
public:
    Engine::Vec2 Step(Engine::Vec2 position, float speed, float dt) override;
    Engine::Vec2 CurrentTarget() const override;

    const std::vector<Engine::Vec2>& points() const { return _points; }
    int currentIndex() const { return _currentIndex; }
    int lastIndex() const { return _lastIndex; }
    float distance() const { return _distance; }
    /// The target after reaching point `i` (updates the path's memory).
    virtual int NextIndex(int i) = 0;

protected:
    std::vector<Engine::Vec2> _points;
    int _currentIndex = 0;
    float _distance = 0;
    int _lastIndex = 0;
};

/// Visits 0, 1, ..., last, last - 1, ..., 0, 1, ...
class PingPongPath : public PointPath {
public:
    int NextIndex(int i) override;
};

/// P1: two points 5 cells either side of the centre, back and forth.
class PathHorizontal : public PointPath {
public:
    void SetPath(float range) override;
    int NextIndex(int i) override { return i == 0 ? 1 : 0; }
    std::unique_ptr<IRangeCreepMovingBase> Clone() const override { return std::make_unique<PathHorizontal>(*this); }
};

/// P4: up and down on a random column, a random 3-7 cells either side.
class PathVertical : public PointPath {
public:
    void SetPath(float range) override;
    int NextIndex(int i) override { return i == 0 ? 1 : 0; }
    std::unique_ptr<IRangeCreepMovingBase> Clone() const override { return std::make_unique<PathVertical>(*this); }
};

/// P5: a downward triangle of random size, 0 -> 1 -> 2 -> 0.
class PathTriangle : public PointPath {
public:
    void SetPath(float range) override;
    int NextIndex(int i) override { return (i + 1) % 3; }
    std::unique_ptr<IRangeCreepMovingBase> Clone() const override { return std::make_unique<PathTriangle>(*this); }
};

/// P6: a W across the field, ping-pong.
class PathW : public PingPongPath {
public:
    void SetPath(float range) override;
    std::unique_ptr<IRangeCreepMovingBase> Clone() const override { return std::make_unique<PathW>(*this); }
};

/// P7: a Z of random size, ping-pong.
class PathZ : public PingPongPath {
public:
    void SetPath(float range) override;
    std::unique_ptr<IRangeCreepMovingBase> Clone() const override { return std::make_unique<PathZ>(*this); }
};

/// A path chasing a point that runs round a curve: the angle advances by
/// speed x dt (radians), then the creep moves towards the curve point at the
/// same speed. Centres lie on x = 0.
class CurvePath : public IRangeCreepMovingBase {
public:
    static constexpr float kStartAngle = 1.5707964f;
    static constexpr float kTwoPi = 6.2831855f;

    Engine::Vec2 Step(Engine::Vec2 position, float speed, float dt) override;
    Engine::Vec2 CurrentTarget() const override { return PointAt(_time); }
    virtual Engine::Vec2 PointAt(float t) const = 0;

    Engine::Vec2 center() const { return _center; }
    float radius() const { return _radius; }
    float time() const { return _time; }

protected:
    Engine::Vec2 _center;
    float _radius = 0;
    float _time = kStartAngle;
};

/// P2: a circle of radius range cells.
class PathCircle : public CurvePath {
public:
    void SetPath(float range) override;
    Engine::Vec2 PointAt(float t) const override;
    std::unique_ptr<IRangeCreepMovingBase> Clone() const override { return std::make_unique<PathCircle>(*this); }
};

/// P3: a figure eight, 2 x range cells either side of the axis.
class PathInfinity : public CurvePath {
public:
    void SetPath(float range) override;
    Engine::Vec2 PointAt(float t) const override;
    std::unique_ptr<IRangeCreepMovingBase> Clone() const override { return std::make_unique<PathInfinity>(*this); }
};

/// The path object of an IdPath on `field` (not yet built); nullptr for P0.
std::unique_ptr<IRangeCreepMovingBase> MakeCreepPath(Collection::IdPath id, const PlayField& field);

}  // namespace Gameplay::PlayCore
