#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/Sequence.h"
#include "game/gameplay/boss/PathContainer.h"

namespace Gameplay::PlayCore {

class BossMovingBase;

/// A boss movement pattern, stepped once per physics step.
class IBossMovingBase {
public:
    virtual ~IBossMovingBase() = default;
    virtual void Moving(BossMovingBase& movingBase) = 0;
    virtual void SetPath(PathContainer& pathContainer) = 0;
    virtual void SetSpeed(float speed) = 0;
    /// Ends a pause that was cut short (the object was deactivated mid-pause).
    virtual void ResumeAfterReactivation() {}
    virtual bool IsMoving() const { return false; }
};

/// The pattern for a path id.
std::unique_ptr<IBossMovingBase> CreateBossPath(PathId id);

/// No pattern: the boss falls under gravity.
class Path0 : public IBossMovingBase {
public:
    void Moving(BossMovingBase&) override {}
    void SetPath(PathContainer&) override {}
    void SetSpeed(float speed) override { _speed = speed; }

private:
    float _speed = 0;
};

/// Shared mechanics of the patterns that pause.
class PausingPath : public IBossMovingBase {
public:
    void SetSpeed(float speed) override { _speed = speed; }
    void ResumeAfterReactivation() override;
    bool IsMoving() const override { return _isMoving; }
    float Speed() const { return _speed; }

protected:
    /// Steps the boss towards `target` by at most speed × step time; returns
    /// the squared distance left.
    float StepTowards(BossMovingBase& mb, Engine::Vec2 target);
    /// Stops for `_timeFreezing` ms of game time.
    void Pause(BossMovingBase& mb);
    Engine::Sequence PauseSequence();
    bool Bound() const { return _bound; }
    void Bind(const PathContainer& c);
    Engine::Vec2 PointAt(int i) const;
    int Count() const { return static_cast<int>(_points.size()); }
    static constexpr float kReached = 0.01f;

    std::vector<Engine::GameObject*> _points;
    bool _isMoving = false;
    int _timeFreezing = 0;
    float _speed = 0;
    bool _bound = false;
    bool _paused = false;
};

/// Back and forth between two markers; pauses three quarters along each leg.
class Path1 : public PausingPath {
public:
    void Moving(BossMovingBase& mb) override;
    void SetPath(PathContainer& c) override;

protected:
    virtual float DistanceMoved(Engine::Vec2 boss, Engine::Vec2 last) const;
    int _currentIndex = 0;
    float _distance = 0;
    float _distanceToFree = 0;
    int _lastIndex = 0;
    float _distanceMoved = 0;
};

/// As Path1, but measures the squared distance against the leg's three quarters.
class Path4 : public Path1 {
public:
    void SetPath(PathContainer& c) override;

protected:
    float DistanceMoved(Engine::Vec2 boss, Engine::Vec2 last) const override;
};

/// Circles marker 0; pauses at 7π/4.
class Path2 : public PausingPath {
public:
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr float kStartAngle = 1.5707964f;
    static constexpr float kPauseAngle = 5.4977875f;

    void Moving(BossMovingBase& mb) override;
    void SetPath(PathContainer& c) override;
    float Angle() const { return _time; }

protected:
    virtual Engine::Vec2 Target() const;
    virtual float PauseAngle() const { return kPauseAngle; }
    Engine::GameObject* _center = nullptr;
    float _radius = 0;
    float _time = kStartAngle;
};

/// Figure eight around marker 0; pauses at 9π/5.
class Path3 : public Path2 {
public:
    static constexpr float kPauseAngle3 = 5.6548667f;
    void SetPath(PathContainer& c) override;

protected:
    Engine::Vec2 Target() const override;
    float PauseAngle() const override { return kPauseAngle3; }
};

/// Loops over every marker; pauses at the last one.
class Path5 : public PausingPath {
public:
    void Moving(BossMovingBase& mb) override;
    void SetPath(PathContainer& c) override;
    int CurrentIndex() const { return _currentIndex; }

private:
    int _currentIndex = 0;
    float _distance = 0;
};

/// Ping-pong over every marker; pauses at each.
class Path6 : public PausingPath {
public:
    void Moving(BossMovingBase& mb) override;
    void SetPath(PathContainer& c) override;
    int CurrentIndex() const { return _currentIndex; }

protected:
    void NextPingPong();
    int _currentIndex = 0;
    int _lastIndex = 0;
    float _distance = 0;
};

/// Ping-pong; pauses as it turns towards the last and towards the first marker.
class Path7 : public Path6 {
public:
    void Moving(BossMovingBase& mb) override;
    void SetPath(PathContainer& c) override;

private:
    int _freezeIndex = 0;
};

}  // namespace Gameplay::PlayCore
