#pragma once

#include "engine/physics/world.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Collider;
class RigidBody;

// What a behaviour hears of a touch, after the step in which it happened: the velocities are already the
// new ones. `point` lies on this node's collider and `normal` points from the other collider towards it.
struct Contact {
    Node& other;
    Collider& otherCollider;
    RigidBody* otherBody; // null for a static shape or a trigger volume
    Vec3 point;
    Vec3 normal;
};

struct CastHit {
    Collider* collider = nullptr;
    Node* node = nullptr;
    float distance = 0;
    Vec3 center{0}; // of the cast sphere when it touches
    Vec3 point{0};
    Vec3 normal{0};
    bool trigger = false;
};

// The running game's world of colliders. Colliders and bodies on nodes register themselves; each fixed step
// takes the nodes' layers, activity and any position that game code gave a body's node, steps, puts the
// nodes where their bodies are, and then tells both sides of every touch that began or ended.
class Physics {
public:
    physics::World world;

    void step(float seconds);
    // The first collider that a sphere of `radius` meets from `origin` along `direction`: one it touches at
    // the start and heads into at distance 0, one it overlaps deeper not at all; see physics::World.
    std::optional<CastHit> sphereCast(Vec3 origin, Vec3 direction, float radius, float reach,
                                      physics::LayerMask mask = physics::kEveryLayer) const;
    std::optional<CastHit> rayCast(Vec3 origin, Vec3 direction, float reach,
                                   physics::LayerMask mask = physics::kEveryLayer) const {
        return sphereCast(origin, direction, 0, reach, mask);
    }

private:
    friend class Collider;
    void enlist(Collider& collider);
    void dismiss(Collider& collider);
    void deliver(const physics::Event& event);

    // By collider id. A collider's Ref fails as soon as its node is destroyed, before it is told so; the
    // plain pointer says whose the id still is.
    std::vector<Ref<Collider>> owners_;
    std::vector<const Collider*> holders_;
};

// A physical shape on a node. It registers when its node first becomes active, takes part while the node
// is active and the behaviour enabled, and leaves with the node. A shape without a body never moves: it
// stays where its node stood then.
class Collider : public Behaviour {
public:
    bool isTrigger = false;

    void configure(const Data& values) override;
    void onCreate() override { enlist(); }
    void onDestroy() override;

    physics::Material material() const;
    void setMaterial(physics::Material material);
    // The collider's point nearest to `point`; the point itself when it lies inside.
    Vec3 closestPoint(Vec3 point) const;
    RigidBody* body() const;
    std::optional<physics::ColliderId> id() const { return id_; }

protected:
    friend class Physics;
    friend class RigidBody;
    // Registers with the world, once.
    void enlist();
    virtual physics::ColliderId build(physics::World& world) = 0;
    // The node's place and turn on the table: world x, height and z, and the two axes of the plane.
    Vec3 origin() const { return node().worldPosition(); }
    std::array<Vec3, 3> axes(Vec3 euler = Vec3{0}) const;
    void readCommon(const Data& values);

    std::optional<physics::ColliderId> id_;
    physics::Material material_;

private:
    // A node's behaviours are only ever added to: the body, once found, stays the node's, and none is looked
    // for again until the node has more behaviours.
    mutable RigidBody* body_ = nullptr;
    mutable std::size_t behavioursSeen_ = 0;
};

// `center` (from the node) and `radius` are scaled by the node's x scale. With a RigidBody on the node it is
// that body's shape.
class SphereCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;

    void configure(const Data& values) override;
    float worldRadius() const { return radius * std::abs(node().scale.x); }

private:
    physics::ColliderId build(physics::World& world) override;
};

// `size` (whole lengths) scaled by the node's scale, `center` from the node, `rotation` Euler degrees about
// z, then x, then y, on top of the node's turn.
class BoxCollider : public Collider {
public:
    Vec3 center{0}, size{1}, rotation{0};

    void configure(const Data& values) override;

private:
    physics::ColliderId build(physics::World& world) override;
};

// A convex outline of (x, z) points around the node, standing from `bottom` to `top` above it.
class PrismCollider : public Collider {
public:
    std::vector<Vec2> points;
    float bottom = -0.5f, top = 0.5f;

    void configure(const Data& values) override;

private:
    physics::ColliderId build(physics::World& world) override;
};

// Makes the SphereCollider on its node a moving ball. Values set before the node is first active are kept.
class RigidBody : public Behaviour {
public:
    void configure(const Data& values) override;
    void onCreate() override;

    Vec3 position() const;
    // Puts the body and its node there at once.
    void setPosition(Vec3 position);
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 spin);
    float mass() const;
    void setMass(float mass);
    float drag() const;
    void setDrag(float drag);
    float maxAngularVelocity() const;
    void setMaxAngularVelocity(float most);
    // A locked height keeps the ball on the cloth; releasing it lets the ball fall.
    bool heightLocked() const;
    void lockHeight(bool locked);
    // A held ball keeps every position and turn: it stands still and unmoved by any blow until let go, and
    // only setPosition moves it.
    bool held() const;
    void hold(bool held);
    void addImpulse(Vec3 impulse);
    void addImpulseAtPosition(Vec3 impulse, Vec3 point);
    void sleep();
    bool isSleeping() const;

    SphereCollider& collider() const { return node().need<SphereCollider>(); }

private:
    friend class SphereCollider;
    friend class Physics;
    physics::World& world() const;
    physics::ColliderId id() const;

    float mass_ = 1, drag_ = 0, maxSpin_ = std::numeric_limits<float>::infinity();
    bool lockHeight_ = false;
    Vec3 velocity_{0};
    // Where the node was put after the last step: a node found elsewhere has been moved by the game.
    std::optional<Vec3> placed_;
};

// The world's settings for a scene: `gravity`, `ignore` (pairs of layers that pass through each other) and
// `cloth` (`sliding`, `rolling`, `spinDecay`, `spinStop`).
class PhysicsSettings : public Behaviour {
public:
    void configure(const Data& values) override;
};

} // namespace engine
