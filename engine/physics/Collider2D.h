#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"

class b2Fixture;
class b2Body;

namespace Engine {

class Rigidbody2D;
class PhysicsSystem;

/// A shape on an object's body. An object without a Rigidbody2D gets a static
/// body that follows its transform. A trigger reports OnTriggerEnter2D/Exit
/// instead of pushing; switching the flag at run time ends the current
/// contacts (exit of the old kind) and starts new ones on the next step.
class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };
    virtual Shape shape() const = 0;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return _offset; }
    void SetOffset(Vec2 o);
    float friction() const { return _friction; }
    void SetFriction(float f);
    /// Restitution (0 = no bounce, 1 = full bounce).
    float bounciness() const { return _bounciness; }
    void SetBounciness(float b);

    /// The Rigidbody2D on this object, if any.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space box around the shape.
    Rect bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    b2Fixture* fixture() const { return _rt.v.fixture; }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    /// Re-creates the shape after a size change.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    struct Runtime {
        b2Fixture* fixture = nullptr;
    };
    bool _isTrigger = false;
    Vec2 _offset;
    float _friction = 0.4f;
    float _bounciness = 0;
    NotCopied<Runtime> _rt;
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
public:
    Shape shape() const override { return Shape::Box; }
    Vec2 size() const { return _size; }
    void SetSize(Vec2 s);

private:
    Vec2 _size{1, 1};
};

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
public:
    Shape shape() const override { return Shape::Circle; }
    float radius() const { return _radius; }
    void SetRadius(float r);

private:
    float _radius = 0.5f;
};

}  // namespace Engine
