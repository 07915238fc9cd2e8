/*
 * Keeps the scene's nodes and the physics world in agreement. Each collider registers by building
 * its shape in world coordinates, and the id it gets back indexes the tables that lead from the
 * world's events and cast hits to the collider again. A step copies node state into the world,
 * advances it, copies ball positions back and then calls the behaviours, so a handler finds the
 * nodes already in place. RigidBody holds starting values until its sphere registers; from then on
 * its methods work on the world through the sphere's id.
 */
#include "engine/physics/physics.h"

#include "engine/engine.h"

namespace engine {
namespace {

physics::World& theWorld() {
    return Engine::current().physics.world;
}

// Rodrigues' rotation; `axis` must have unit length. A positive angle about +y takes +x towards
// -z: (1, 0, 0) turned by 90 degrees becomes (0, 0, -1).
Vec3 rotated(Vec3 v, Vec3 axis, float degrees) {
    const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    return v * c + glm::cross(axis, v) * s + axis * (glm::dot(axis, v) * (1 - c));
}

} // namespace

void Physics::enlist(Collider& collider) {
    const physics::ColliderId id = collider.build(world);
    collider.id_ = id;
    // The world hands freed ids out again, so the tables grow just for an id beyond their end: id
    // 5 with three slots makes six.
    if (owners_.size() <= id) {
        owners_.resize(id + 1);
        holders_.resize(id + 1);
    }
    owners_[id] = Ref<Collider>(&collider);
    holders_[id] = &collider;
    world.setMaterial(id, collider.material_);
}

// Taking id_ out first makes a second call harmless. step() may already have removed this collider
// and the world given its id to another, so the holder is compared before anything is removed.
void Physics::dismiss(Collider& collider) {
    const auto id = std::exchange(collider.id_, std::nullopt);
    if (!id || holders_.at(*id) != &collider)
        return;
    world.remove(*id);
    owners_[*id] = nullptr;
    holders_[*id] = nullptr;
}

void Physics::step(float seconds) {
    for (std::size_t id = 0; id < owners_.size(); ++id) {
        Collider* collider = owners_[id].get();
        if (!collider) {
            // Its node is destroyed: it leaves at once, before the end of the frame tells it.
            if (holders_[id])
                world.remove(id);
            // Clearing the holder keeps the id from being removed again next step, which would put
            // it on the world's free list twice and let two colliders share it.
            holders_[id] = nullptr;
            continue;
        }
        world.setEnabled(id, collider->activeAndEnabled());
        world.setLayer(id, collider->node().layer);
        if (RigidBody* body = collider->body()) {
            const Vec3 at = collider->node().worldPosition();
            // placed_ is empty before the first step and then differs from every position, so the
            // node's place is sent to the world.
            if (body->placed_ != at)
                world.setPosition(id, at);
            world.setRadius(id, static_cast<SphereCollider*>(collider)->worldRadius());
        }
    }
    world.step(seconds);
    for (std::size_t id = 0; id < owners_.size(); ++id)
        if (Collider* collider = owners_[id].get(); collider && collider->activeAndEnabled())
            if (RigidBody* body = collider->body()) {
                collider->node().setWorldPosition(world.position(id));
                // Read back from the node instead of copied from the world: the next step compares
                // exactly, and any rounding in the node's own transform would otherwise look like
                // a move by the game.
                body->placed_ = collider->node().worldPosition();
            }
    for (const physics::Event& event : world.events())
        deliver(event);
}

void Physics::deliver(const physics::Event& event) {
    // Copies, not references into owners_: a handler may register a collider and resize the table.
    Ref<Collider> a = owners_.at(event.a), b = owners_.at(event.b);
    const auto tell = [&](Ref<Collider>& self, Ref<Collider>& other, Vec3 point, Vec3 normal) {
        if (!self || !other)
            return;
        Ref<Node> node(&self->node());
        // A handler may destroy either node or add behaviours, so both Refs and the size are
        // checked again before each call, and the index survives a list that grows.
        for (std::size_t i = 0; node && other && i < node->behaviours().size(); ++i) {
            Behaviour* behaviour = node->behaviours()[i].get();
            if (!behaviour->activeAndEnabled())
                continue;
            const Contact contact{other->node(), *other, other->body(), point, normal};
            guarded([&] {
                switch (event.kind) {
                case physics::Event::ContactBegin: behaviour->onContactBegin(contact); break;
                case physics::Event::ContactEnd: behaviour->onContactEnd(contact); break;
                case physics::Event::TriggerEnter: behaviour->onTriggerEnter(contact); break;
                case physics::Event::TriggerExit: behaviour->onTriggerExit(contact); break;
                }
            });
        }
    };
    tell(a, b, event.point, event.normal);
    // The other side sees the touch from its own surface.
    Vec3 point = event.point;
    // The handlers just called may have removed b, in which case the event's own point is kept.
    if (b && b->id_)
        point = world.closestPoint(*b->id_, event.point);
    tell(b, a, point, -event.normal);
}

// Looks at the world as it stands: a ball moved through its node is found at its old place until
// the next step. The hit's collider and node are null when the owner is destroyed but not yet
// removed.
std::optional<CastHit> Physics::sphereCast(Vec3 origin, Vec3 direction, float radius, float reach,
                                           physics::LayerMask mask) const {
    const auto hit = world.sphereCast(origin, direction, radius, reach, mask);
    if (!hit)
        return std::nullopt;
    Collider* collider = owners_.at(hit->collider).get();
    return CastHit{
        collider,    collider ? &collider->node() : nullptr, hit->distance, hit->center, hit->point, hit->normal,
        hit->trigger};
}

void Collider::onDestroy() {
    Engine::current().physics.dismiss(*this);
}

void Collider::enlist() {
    if (!id_)
        Engine::current().physics.enlist(*this);
}

void Collider::readCommon(const Data& values) {
    isTrigger = values["trigger"].flag(isTrigger);
    material_.bounce = values["bounce"].number(material_.bounce);
    material_.friction = values["friction"].number(material_.friction);
}

// Subclasses call readCommon() and not this, because each checks its own full list of keys.
void Collider::configure(const Data& values) {
    values.allowKeys({"trigger", "bounce", "friction"});
    readCommon(values);
}

// The world's copy counts once there is an id; before that, material_ holds the value that
// enlist() will pass on.
physics::Material Collider::material() const {
    return id_ ? theWorld().material(*id_) : material_;
}

void Collider::setMaterial(physics::Material material) {
    material_ = material;
    if (id_)
        theWorld().setMaterial(*id_, material);
}

Vec3 Collider::closestPoint(Vec3 point) const {
    return id_ ? theWorld().closestPoint(*id_, point) : point;
}

RigidBody* Collider::body() const {
    // A failed search is remembered by the count: with two behaviours and no body, it is not
    // repeated until there is a third.
    if (!body_ && behavioursSeen_ != node().behaviours().size()) {
        body_ = node().get<RigidBody>();
        behavioursSeen_ = node().behaviours().size();
    }
    return body_;
}

std::array<Vec3, 3> Collider::axes(Vec3 euler) const {
    // A world node turns counter-clockwise on the screen, from +x towards +z.
    std::array<Vec3, 3> axes{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    for (Vec3& axis : axes) {
        axis = rotated(axis, {0, 0, 1}, euler.z);
        axis = rotated(axis, {1, 0, 0}, euler.x);
        axis = rotated(axis, {0, 1, 0}, euler.y);
        // The sign is turned because rotated() goes from +x towards -z: a node rotation of 90
        // sends +x to +z.
        axis = rotated(axis, {0, 1, 0}, -node().rotation);
    }
    return axes;
}

void SphereCollider::configure(const Data& values) {
    values.allowKeys({"trigger", "bounce", "friction", "radius", "center"});
    readCommon(values);
    radius = values["radius"].number(radius);
    center = values["center"].vec3(center);
}

physics::ColliderId SphereCollider::build(physics::World& world) {
    const Vec3 at = origin() + center * std::abs(node().scale.x);
    // With a body the sphere is added as a moving one and isTrigger is not passed on; the static
    // branch below does use it.
    if (RigidBody* rigid = body()) {
        const physics::ColliderId id = world.addSphereBody(at, worldRadius(), rigid->mass_);
        world.setDrag(id, rigid->drag_);
        world.setMaxAngularVelocity(id, rigid->maxSpin_);
        // Set before the velocity, since the world drops the vertical part of a velocity given to
        // a ball of locked height.
        world.lockHeight(id, rigid->lockHeight_);
        world.setVelocity(id, rigid->velocity_);
        world.setLayer(id, node().layer);
        return id;
    }
    const physics::ColliderId id = world.addStaticSphere(at, worldRadius(), isTrigger);
    world.setLayer(id, node().layer);
    return id;
}

void BoxCollider::configure(const Data& values) {
    values.allowKeys({"trigger", "bounce", "friction", "size", "center", "rotation"});
    readCommon(values);
    size = values["size"].vec3(size);
    center = values["center"].vec3(center);
    rotation = values["rotation"].vec3(rotation);
}

physics::ColliderId BoxCollider::build(physics::World& world) {
    // The offset follows the node's turn alone, so the box's own rotation spins it about its
    // centre without swinging that centre around the node.
    const std::array<Vec3, 3> turned = axes(rotation), plane = axes();
    const Vec3 at = origin() + plane[0] * center.x + plane[1] * center.y + plane[2] * center.z;
    const physics::ColliderId id =
        world.addStaticConvex(physics::Convex::box(at, glm::abs(size * node().scale) * 0.5f, turned), isTrigger);
    world.setLayer(id, node().layer);
    return id;
}

void PrismCollider::configure(const Data& values) {
    values.allowKeys({"trigger", "bounce", "friction", "points", "bottom", "top"});
    readCommon(values);
    // Configuring again replaces the outline instead of adding to it.
    points.clear();
    for (const Data& point : values["points"].items())
        points.push_back(point.vec2());
    bottom = values["bottom"].number(bottom);
    top = values["top"].number(top);
    if (points.size() < 3)
        values.fail("an outline needs three points or more");
}

physics::ColliderId PrismCollider::build(physics::World& world) {
    const std::array<Vec3, 3> plane = axes();
    const Vec3 at = origin();
    std::vector<Vec2> outline;
    for (const Vec2& p : points) {
        // p.y is the local z. With scale (1, 1, 3) and a node rotation of 90, the point (2, 1)
        // lands 3 towards -x and 2 towards +z from the node.
        const Vec3 corner = at + plane[0] * (p.x * node().scale.x) + plane[2] * (p.y * node().scale.z);
        outline.push_back({corner.x, corner.z});
    }
    const physics::ColliderId id = world.addStaticConvex(
        physics::Convex::prism(outline, at.y + bottom * node().scale.y, at.y + top * node().scale.y), isTrigger);
    world.setLayer(id, node().layer);
    return id;
}

void RigidBody::configure(const Data& values) {
    values.allowKeys({"mass", "drag", "maxAngularVelocity", "lockHeight"});
    mass_ = values["mass"].number(mass_);
    drag_ = values["drag"].number(drag_);
    maxSpin_ = values["maxAngularVelocity"].number(maxSpin_);
    lockHeight_ = values["lockHeight"].flag(lockHeight_);
    // The world divides by the mass when it applies an impulse.
    if (mass_ <= 0)
        values["mass"].fail("a body's mass must be above 0");
}

void RigidBody::onCreate() {
    // Without its sphere yet, the body waits for the sphere's own creation.
    if (SphereCollider* sphere = node().get<SphereCollider>())
        sphere->enlist();
}

physics::World& RigidBody::world() const {
    return theWorld();
}

// Registers the sphere on demand, so the methods below also work before the sphere's onCreate();
// enlist() guarantees that id_ is set when it is read.
physics::ColliderId RigidBody::id() const {
    SphereCollider& sphere = collider();
    sphere.enlist();
    return *sphere.id_;
}

Vec3 RigidBody::position() const {
    return world().position(id());
}
void RigidBody::setPosition(Vec3 position) {
    world().setPosition(id(), position);
    node().setWorldPosition(position);
    // Noting the new place stops the next step from taking it for a move by the game and sending
    // it again.
    placed_ = node().worldPosition();
}
Vec3 RigidBody::velocity() const {
    return world().velocity(id());
}
void RigidBody::setVelocity(Vec3 velocity) {
    world().setVelocity(id(), velocity);
}
Vec3 RigidBody::angularVelocity() const {
    return world().angularVelocity(id());
}
void RigidBody::setAngularVelocity(Vec3 spin) {
    world().setAngularVelocity(id(), spin);
}
float RigidBody::mass() const {
    return world().mass(id());
}
// Changes the world's value alone, like the setters around it; mass_ stays the starting value that
// build() reads.
void RigidBody::setMass(float mass) {
    world().setMass(id(), mass);
}
float RigidBody::drag() const {
    return world().drag(id());
}
void RigidBody::setDrag(float drag) {
    world().setDrag(id(), drag);
}
float RigidBody::maxAngularVelocity() const {
    return world().maxAngularVelocity(id());
}
void RigidBody::setMaxAngularVelocity(float most) {
    world().setMaxAngularVelocity(id(), most);
}
bool RigidBody::heightLocked() const {
    return world().heightLocked(id());
}
void RigidBody::lockHeight(bool locked) {
    world().lockHeight(id(), locked);
}
bool RigidBody::held() const {
    return world().held(id());
}
void RigidBody::hold(bool held) {
    world().hold(id(), held);
}
void RigidBody::addImpulse(Vec3 impulse) {
    world().addImpulse(id(), impulse);
}
// `point` is in world coordinates. Its offset from the ball's centre gives the spin, so an impulse
// along a line through the centre adds none.
void RigidBody::addImpulseAtPosition(Vec3 impulse, Vec3 point) {
    world().addImpulseAt(id(), impulse, point);
}
// Also clears velocity and spin; setting a velocity wakes the ball unless it is held.
void RigidBody::sleep() {
    world().sleep(id());
}
bool RigidBody::isSleeping() const {
    return world().sleeping(id());
}

void PhysicsSettings::configure(const Data& values) {
    values.allowKeys({"gravity", "ignore", "cloth"});
    physics::World& world = theWorld();
    // Back to the defaults first, so that nothing carries over from earlier settings and the
    // fallbacks below are the defaults.
    world.resetSettings();
    world.gravity = values["gravity"].vec3(world.gravity);
    for (const Data& pair : values["ignore"].items()) {
        const int a = pair.item(0).integer(), b = pair.item(1).integer();
        if (pair.size() != 2 || a < 0 || b < 0 || a >= physics::kLayerCount || b >= physics::kLayerCount)
            pair.fail("a pair of layers, each 0 to 31");
        // Clears the pair in both directions: for layers 3 and 5, bit 5 in row 3 and bit 3 in row
        // 5. The range check comes first because the layers serve as shift counts and row numbers.
        world.setCollides(a, b, false);
    }
    const Data& cloth = values["cloth"];
    cloth.allowKeys({"sliding", "rolling", "spinDecay", "spinStop"});
    world.cloth.sliding = cloth["sliding"].number(world.cloth.sliding);
    world.cloth.rolling = cloth["rolling"].number(world.cloth.rolling);
    world.cloth.spinDecay = cloth["spinDecay"].number(world.cloth.spinDecay);
    world.cloth.spinStop = cloth["spinStop"].number(world.cloth.spinStop);
}

} // namespace engine
