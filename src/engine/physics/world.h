#pragma once

#include "engine/physics/geometry.h"

#include <cstdint>
#include <limits>
#include <map>

// The engine's rigid-body layer: dynamic spheres among static convex shapes and trigger volumes.
//
// Contract:
// - A step moves every awake sphere along a straight line between exact times of impact, so nothing passes
//   through anything, whatever its speed. Two spheres that meet alone exchange the exact frictionless impulse
//   along their line of centres. Spheres that touch or nearly touch others (a rack), or a static shape, while
//   being hit are resolved together by a stiff Hertz spring in micro-steps. That runs only while a blow is
//   exchanged: a touch closing no faster than gravity brings a resting sphere within two steps is no blow, and
//   spheres that lean on each other or lie against a wall take pair impulses, and cost next to nothing: a row
//   of them settles together at once. A softer blow takes longer micro-steps, so each blow costs about the
//   same; a hair of overlap that a sphere already lay in when the blow came is its rest, not a spring.
// - The blow of a cluster takes no time from the rest of the world. When a step has spent its share of
//   micro-steps, further blows in it are exact pair impulses.
// - At the start of each step, a sphere whose height is locked rolls on cloth: sliding friction at its lowest
//   point until it rolls, then rolling resistance; its spin about the vertical axis dies away. Other spheres
//   fall under `gravity`, and one that lands softly stays down. Then drag, then the limit on the spin.
// - A held sphere keeps its place and turn: it takes no velocity, spin or impulse and meets the others as a
//   wall would, until it is let go. Only its owner's setPosition moves it.
// - Contacts between spheres have no friction. Against a static shape the contact's bounce and friction are
//   the smaller of the two materials', so side spin turns a rebound; for a sphere on the cloth the table
//   takes the up and down part of that friction, which only slows the sphere's roll.
// - After each step, `events()` lists the contacts that began (with the velocities already changed), the
//   contacts that ended, and the trigger volumes entered and left; each once per touch, ordered by kind and
//   then by the pair's ids, not by time within the step. An ending always comes in a later step than its
//   beginning. Pairs whose layers stop meeting end their touches. A collider that is removed or disabled while
//   touching ends its touches silently.
// - Casts meet what the solver would meet, through the same geometry: a solid that the cast sphere touches at
//   its start and heads into is met at distance 0; what it overlaps deeper at its start is ignored. They see
//   trigger volumes too, when their layer is in the mask.
// - Same inputs, same bits: the order of every loop is the order of the collider ids.
namespace engine::physics {

using ColliderId = std::uint32_t;
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kEveryLayer = ~LayerMask{0};

struct Material {
    float bounce = 0.5f;
    float friction = 0.3f;
};

// The table's cloth under the spheres whose height is locked; accelerations in units/s².
struct Cloth {
    float sliding = 8;
    float rolling = 0.4f;
    // Spin about the vertical axis falls by this fraction a second, and then by `spinStop` rad/s a second.
    float spinDecay = 3;
    float spinStop = 3;
};

// How the solver resolves a cluster; the table's constants leave these to the layer.
struct ClusterSolver {
    float stiffness = 8e5f;    // force = stiffness × overlap^1.5
    float microStep = 4e-5f;   // seconds: some 50 to a blow at break speed
    float near = 0.01f;        // gap under which spheres count as touching the one being hit
    int mostMicroSteps = 5000; // a cluster that takes longer is let go
};

struct Hit {
    ColliderId collider = 0;
    float distance = 0;
    Vec3 center{0}; // of the cast sphere when it touches
    Vec3 point{0};  // where it touches
    Vec3 normal{0}; // from the collider towards the cast sphere
    bool trigger = false;
};

struct Event {
    enum Kind { ContactBegin, ContactEnd, TriggerEnter, TriggerExit } kind;
    ColliderId a, b; // for contacts a < b; for triggers a is the sphere and b the volume
    Vec3 point{0};   // on a's surface, where it met b
    Vec3 normal{0};  // from b towards a
};

class World {
public:
    static constexpr Vec3 kGravity{0, -9.81f, 0};
    Vec3 gravity = kGravity;
    Cloth cloth;
    ClusterSolver cluster;

    World();
    // Gravity, cloth and the layer matrix as a new world has them.
    void resetSettings();

    // Layers meet each other unless told otherwise; the matrix is symmetric.
    void setCollides(int layer, int other, bool collides);
    bool collides(int layer, int other) const { return matrix_[layer] >> other & 1; }

    // A dynamic sphere. `mass` must be positive.
    ColliderId addSphereBody(Vec3 center, float radius, float mass);
    // Static shapes and trigger volumes; they stay where they are made.
    ColliderId addStaticSphere(Vec3 center, float radius, bool trigger);
    ColliderId addStaticConvex(Convex convex, bool trigger);
    void remove(ColliderId id);

    // What the solver leaves to the owner of a collider.
    void setLayer(ColliderId id, int layer) { at(id).layer = layer; }
    int layer(ColliderId id) const { return at(id).layer; }
    void setEnabled(ColliderId id, bool enabled) { at(id).enabled = enabled; }
    void setMaterial(ColliderId id, Material material) { at(id).material = material; }
    Material material(ColliderId id) const { return at(id).material; }
    bool isTrigger(ColliderId id) const { return at(id).trigger; }
    bool isBody(ColliderId id) const { return at(id).body; }
    // The collider's point nearest to `point` (the point itself when inside).
    Vec3 closestPoint(ColliderId id, Vec3 point) const;

    // Dynamic spheres. Setting a velocity or adding an impulse wakes the sphere.
    Vec3 position(ColliderId id) const { return at(id).center; }
    void setPosition(ColliderId id, Vec3 position) { at(id).center = position; }
    float radius(ColliderId id) const { return at(id).radius; }
    void setRadius(ColliderId id, float radius) { at(id).radius = radius; }
    Vec3 velocity(ColliderId id) const { return at(id).velocity; }
    void setVelocity(ColliderId id, Vec3 velocity);
    Vec3 angularVelocity(ColliderId id) const { return at(id).spin; }
    void setAngularVelocity(ColliderId id, Vec3 spin);
    float mass(ColliderId id) const { return at(id).mass; }
    void setMass(ColliderId id, float mass) { at(id).mass = mass; }
    // The velocity loses about this fraction of itself a second.
    float drag(ColliderId id) const { return at(id).drag; }
    void setDrag(ColliderId id, float drag) { at(id).drag = drag; }
    float maxAngularVelocity(ColliderId id) const { return at(id).maxSpin; }
    void setMaxAngularVelocity(ColliderId id, float most) { at(id).maxSpin = most; }
    // A locked height stays as it is and puts the sphere on the cloth.
    bool heightLocked(ColliderId id) const { return at(id).lockHeight; }
    void lockHeight(ColliderId id, bool locked) { at(id).lockHeight = locked; }
    // Holding stops the sphere where it stands; letting go leaves it at rest there.
    bool held(ColliderId id) const { return at(id).held; }
    void hold(ColliderId id, bool held);
    // An instantaneous impulse (mass times velocity), at the centre or at a point, which also spins.
    void addImpulse(ColliderId id, Vec3 impulse);
    void addImpulseAt(ColliderId id, Vec3 impulse, Vec3 point);
    // A sleeping sphere stands still until it is hit, pushed or given a velocity.
    void sleep(ColliderId id);
    bool sleeping(ColliderId id) const { return at(id).asleep; }

    void step(float seconds);
    // The cluster solver's micro-steps since the world was made: what its blows have cost.
    std::uint64_t microSteps() const { return microSteps_; }
    // The impacts met one by one since the world was made: what the look for the next impact has cost.
    std::uint64_t impacts() const { return impacts_; }
    const std::vector<Event>& events() const { return events_; }

    // The first collider in a layer of `mask` that a sphere of `radius` (0 for a ray) meets from `origin`
    // along `direction` within `reach`.
    std::optional<Hit> sphereCast(Vec3 origin, Vec3 direction, float radius, float reach, LayerMask mask) const;

private:
    enum class Shape { Sphere, Convex };
    struct Collider {
        bool used = false, enabled = true, body = false, trigger = false, asleep = false, lockHeight = false,
             held = false;
        Shape shape = Shape::Sphere;
        int layer = 0;
        Material material;
        Vec3 center{0}; // a sphere's centre
        float radius = 0;
        Convex convex;
        Vec3 velocity{0}, spin{0};
        float mass = 1, drag = 0, maxSpin = std::numeric_limits<float>::infinity();
    };
    struct Impact {
        float time;
        ColliderId a, b;
        Vec3 normal;
    };
    using Pair = std::pair<ColliderId, ColliderId>;
    struct Touch {
        Vec3 point, normal;
    };
    struct Box {
        Vec3 lower, upper;
    };

    Collider& at(ColliderId id) { return colliders_.at(id); }
    const Collider& at(ColliderId id) const { return colliders_.at(id); }
    ColliderId add(Collider collider);
    bool live(const Collider& c) const { return c.used && c.enabled; }
    bool moving(const Collider& c) const;
    bool meets(const Collider& a, const Collider& b) const;
    Closest closest(const Collider& c, Vec3 point) const;
    // Whether the box around c overlaps the box from lower to upper.
    bool reaches(const Collider& c, Vec3 lower, Vec3 upper) const;
    // reaches() for a collider that stays where it is: its box is the one taken at the start of the step.
    bool reaches(ColliderId id, Vec3 lower, Vec3 upper) const {
        const Box& box = boxes_[id];
        return !glm::any(glm::lessThan(upper, box.lower)) && !glm::any(glm::greaterThan(lower, box.upper));
    }
    void gatherColliders();

    void applyCloth(Collider& ball, float seconds) const;
    void applyForces(float seconds);
    std::optional<Impact> firstImpact(float within);
    std::optional<float> impactTime(ColliderId a, ColliderId b, float within, Vec3& normal) const;
    void advance(float seconds);
    void resolve(const Impact& impact);
    void bounceOffStatic(Collider& ball, const Collider& wall, Vec3 normal);
    bool nearStatic(const Collider& ball) const;
    // The two and the spheres that touch or nearly touch them, and those touching these.
    std::vector<ColliderId> clusterOf(ColliderId a, ColliderId b) const;
    // A closing speed that gravity gives a resting sphere within two steps: no blow.
    float restingSpeed() const;
    // `blow`: the closing speed of the pair that began it.
    void resolveCluster(std::vector<ColliderId> members, float blow);
    // After a bounceless impulse between a and b: the spheres leaning on them settle together.
    void settleLeaning(ColliderId a, ColliderId b);
    void touch(ColliderId a, ColliderId b, Vec3 normal);
    void noteTriggers(const std::vector<Vec3>& from);
    void reportEvents();

    std::vector<Collider> colliders_;
    std::vector<ColliderId> free_;
    std::array<LayerMask, kLayerCount> matrix_;
    std::map<Pair, Touch> touching_, touchedNow_, inside_, insideNow_;
    std::vector<Event> events_;
    // What a step goes through, taken at its start in the order of the ids: the live spheres, the live
    // colliders that are not trigger volumes, the live trigger volumes; and the box around each static one.
    std::vector<ColliderId> bodies_, solids_, volumes_, statics_;
    std::vector<Box> boxes_;
    // By sphere: the static shapes whose boxes overlap a box around its path, kept over the step for as long
    // as the path it could take stays inside that box.
    struct Nearby {
        bool valid = false;
        Box box;
        std::vector<ColliderId> statics;
    };
    std::vector<Nearby> nearby_;
    std::vector<float> speeds_; // of each sphere, while the first impact is looked for
    float step_ = 0;
    int clusterBudget_ = 0;
    std::uint64_t microSteps_ = 0;
    std::uint64_t impacts_ = 0;
    std::uint64_t clusterBlows_ = 0; // blows resolved over micro-steps
};

} // namespace engine::physics
