#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include "engine/core/Ref.h"
#include "engine/time/Sequence.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;
class World;

/// What a solid contact reports to both objects.
struct Collision2D {
    GameObject* gameObject = nullptr;  // the other object
    Collider2D* collider = nullptr;    // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    float pointX = 0, pointY = 0;      // a contact point (world)
    float normalX = 0, normalY = 0;    // from this object towards the other
    float relativeVelocityX = 0, relativeVelocityY = 0;
};

/// Base of every behaviour on a game object. Lifecycle (called by the world):
/// Awake when the object first becomes active, OnEnable on each activation,
/// Start before the first Update, Update/LateUpdate per frame, FixedUpdate per
/// physics step, OnDisable on each deactivation, OnDestroy when destroyed.
class Component {
public:
    Component() = default;
    Component(const Component& o) : _enabled(o._enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool e);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Destroyed (it stays in memory until the end of the frame).
    bool IsDestroyed() const { return _destroyed; }

    template <typename T>
    T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Contacts (delivered after the physics step).
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    /// Lower values wake first when a scene is built (scene services use < 0).
    virtual int ExecutionOrder() const { return 0; }
    /// A copy with the same field values (see ComponentT).
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// After cloning, once every Ref of the copy points into it: work a copy
    /// redoes for itself (room reserved, registrations). References need none.
    virtual void OnCloned() {}

    /// Timed sequences owned by this component: they end when the object
    /// becomes inactive or is destroyed.
    SequenceId StartSequence(Sequence seq);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;
    /// Makes the sequence runner now, for components whose first sequence
    /// starts in play (a runner is otherwise made on first use).
    void PrepareSequences();

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    std::unique_ptr<SequenceRunner> _sequences;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _onEnableCalled = false;  // OnEnable called without a matching OnDisable
    bool _destroyed = false;
    uint8_t _hooks = 0;  // per-frame callbacks its class overrides (World::Hook bits)
    int _worldIndex = -1;
};

/// Implements Clone by copy construction: `class Foo : public ComponentT<Foo>`.
template <typename Derived, typename Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace Engine
