#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace Engine {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

/// A body in the physics world. Dynamic bodies move by the simulation and
/// write their transform after each step; kinematic and static bodies follow
/// their transform. Settings made before the body exists are kept and applied
/// when it is created (on activation).
class Rigidbody2D : public ComponentT<Rigidbody2D> {
public:
    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float g);
    /// Total mass of the body (its colliders' shapes share it).
    float mass() const { return _mass; }
    void SetMass(float m);
    float drag() const { return _drag; }
    void SetDrag(float d);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool f);
    /// Continuous collision also against other moving bodies (fast bullets).
    /// Continuous collision runs only in steps where a body moves far enough
    /// to pass through something (see PhysicsSystem).
    bool isBullet() const { return _bullet; }
    void SetBullet(bool b);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Scripted movement: the transform goes to `p` at once; the body sweeps
    /// there during the next step with the velocity that covers the distance
    /// (no gravity or drag on the way; its own velocity comes back after the
    /// step), so it pushes and touches what lies on the way. A transform moved
    /// elsewhere since the last step (a spawn) is a teleport before the sweep.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);
    /// Body position (the transform's when no body exists yet).
    Vec2 position() const;
    float rotation() const;
    /// Teleports: the transform at once, the body at the next step (once,
    /// however often this is called in between); position() reports `p`.
    void SetPosition(Vec2 p);
    void WakeUp();
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    b2Body* body() const { return _rt.v.body; }

private:
    friend class PhysicsSystem;
    struct Runtime {
        b2Body* body = nullptr;
        bool teleported = false;
        bool hasMoveTarget = false;
        Vec2 moveFrom;
        Vec2 moveTarget;
        bool hasMoveRotation = false;
        float moveRotation = 0;
    };
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    Vec2 _velocity;
    float _angularVelocity = 0;
    float _gravityScale = 1;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    bool _bullet = false;
    NotCopied<Runtime> _rt;
};

}  // namespace Engine
