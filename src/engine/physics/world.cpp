#include "engine/physics/world.h"

#include <limits>

namespace engine::physics {
namespace {

// Closer than this counts as touching: at table coordinates a float carries about 1e-6.
constexpr float kSkin = 1e-5f;
// A touch lasts while the gap stays under this.
constexpr float kTouching = 1e-4f;
constexpr float kApproach = 1e-6f;
// Touching spheres closing slower than this are leaning on each other: in a row of them the pair impulses
// would pass the rounding of floats to and fro without end.
constexpr float kLeaning = 1e-4f;
// An impulse at the rim of a sphere changes the speed of that point 3.5 times as much as the centre's.
constexpr float kRimFactor = 3.5f;
constexpr int kMostImpactsPerBody = 64;
// Leaning spheres that have not settled among themselves after this many rounds go on by single impacts.
constexpr int kMostSettlingSweeps = 64;
// Beyond this many clusters' worth of micro-steps in one step, pairs meet by the exact impulse instead.
constexpr int kClusterStepsPerStep = 4;
// What a blow between two spheres takes at the least: a softer blow takes longer micro-steps.
constexpr float kMicroStepsPerBlow = 50;
// How many micro-steps of a cluster go by between two looks for what it could reach.
constexpr int kGatherEvery = 32;
// Far more than float rounding moves a distance at table sizes: a pair this much farther apart than a
// question's limit is sure to be beyond it, and need not be measured exactly.
constexpr float kClearly = 1e-3f;

// How far apart two spheres' surfaces are, less than 0 where they overlap.
template <class Sphere> float gapBetween(const Sphere& a, const Sphere& b) {
    return glm::distance(a.center, b.center) - a.radius - b.radius;
}

// The line of centres of two spheres now `apart` and closing at `closing` when they were `reach` apart, a
// moment ago: a micro-step carries them a little into each other before the spring takes hold. Spheres that
// are not closing have not run into each other: a rack's neighbours, a hair inside `reach` by rounding,
// while a blow carries them sideways. Their line is the present one; going back along their motion would
// find a line that points anywhere, even one that pulls them together.
Vec3 metAlong(Vec3 apart, Vec3 closing, float reach) {
    const float speed2 = glm::dot(closing, closing), along = glm::dot(apart, closing);
    const float disc = along * along - speed2 * (glm::dot(apart, apart) - reach * reach);
    if (speed2 <= 0 || along >= 0 || disc < 0)
        return glm::normalize(apart);
    const float back = std::max(0.f, (along + std::sqrt(disc)) / speed2);
    return glm::normalize(apart - closing * back);
}

float inertia(float mass, float radius) {
    return 0.4f * mass * radius * radius;
}

Vec3 horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

} // namespace

World::World() {
    resetSettings();
}

void World::resetSettings() {
    gravity = kGravity;
    cloth = Cloth{};
    matrix_.fill(kEveryLayer);
}

void World::setCollides(int layer, int other, bool collides) {
    const LayerMask a = LayerMask{1} << layer, b = LayerMask{1} << other;
    matrix_.at(layer) = collides ? matrix_[layer] | b : matrix_[layer] & ~b;
    matrix_.at(other) = collides ? matrix_[other] | a : matrix_[other] & ~a;
}

ColliderId World::add(Collider collider) {
    collider.used = true;
    if (!free_.empty()) {
        const ColliderId id = free_.back();
        free_.pop_back();
        colliders_[id] = std::move(collider);
        return id;
    }
    colliders_.push_back(std::move(collider));
    return ColliderId(colliders_.size() - 1);
}

ColliderId World::addSphereBody(Vec3 center, float radius, float mass) {
    Collider c;
    c.body = true;
    c.center = center;
    c.radius = radius;
    c.mass = mass;
    return add(std::move(c));
}

ColliderId World::addStaticSphere(Vec3 center, float radius, bool trigger) {
    Collider c;
    c.trigger = trigger;
    c.center = center;
    c.radius = radius;
    return add(std::move(c));
}

ColliderId World::addStaticConvex(Convex convex, bool trigger) {
    Collider c;
    c.trigger = trigger;
    c.shape = Shape::Convex;
    c.center = (convex.lower + convex.upper) * 0.5f;
    c.convex = std::move(convex);
    return add(std::move(c));
}

void World::remove(ColliderId id) {
    at(id) = Collider{};
    free_.push_back(id);
    // A collider that takes the id later begins its own touches.
    for (auto* touches : {&touching_, &inside_})
        std::erase_if(*touches,
                      [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
}

void World::setVelocity(ColliderId id, Vec3 velocity) {
    Collider& c = at(id);
    if (c.held)
        return;
    c.velocity = c.lockHeight ? horizontal(velocity) : velocity;
    c.asleep = false;
}

void World::setAngularVelocity(ColliderId id, Vec3 spin) {
    if (at(id).held)
        return;
    at(id).spin = spin;
    at(id).asleep = false;
}

void World::addImpulse(ColliderId id, Vec3 impulse) {
    setVelocity(id, at(id).velocity + impulse / at(id).mass);
}

void World::addImpulseAt(ColliderId id, Vec3 impulse, Vec3 point) {
    Collider& c = at(id);
    if (c.held)
        return;
    addImpulse(id, impulse);
    c.spin += glm::cross(point - c.center, impulse) / inertia(c.mass, c.radius);
}

void World::hold(ColliderId id, bool held) {
    Collider& c = at(id);
    c.held = held;
    c.velocity = c.spin = Vec3{0};
}

void World::sleep(ColliderId id) {
    Collider& c = at(id);
    c.asleep = true;
    c.velocity = c.spin = Vec3{0};
}

bool World::reaches(const Collider& c, Vec3 lower, Vec3 upper) const {
    const Vec3 low = c.shape == Shape::Sphere ? c.center - c.radius : c.convex.lower;
    const Vec3 high = c.shape == Shape::Sphere ? c.center + c.radius : c.convex.upper;
    return !glm::any(glm::lessThan(upper, low)) && !glm::any(glm::greaterThan(lower, high));
}

void World::gatherColliders() {
    bodies_.clear();
    solids_.clear();
    volumes_.clear();
    statics_.clear();
    boxes_.resize(colliders_.size());
    nearby_.resize(colliders_.size());
    for (ColliderId id = 0; id < colliders_.size(); ++id) {
        const Collider& c = colliders_[id];
        if (!live(c))
            continue;
        (c.trigger ? volumes_ : solids_).push_back(id);
        nearby_[id].valid = false;
        if (c.body) {
            bodies_.push_back(id);
            continue;
        }
        if (!c.trigger)
            statics_.push_back(id);
        boxes_[id] = c.shape == Shape::Sphere ? Box{c.center - c.radius, c.center + c.radius}
                                              : Box{c.convex.lower, c.convex.upper};
    }
}

Closest World::closest(const Collider& c, Vec3 point) const {
    return c.shape == Shape::Sphere ? closestOnSphere(c.center, c.radius, point) : closestOnConvex(c.convex, point);
}

Vec3 World::closestPoint(ColliderId id, Vec3 point) const {
    const Closest near = closest(at(id), point);
    return near.distance < 0 ? point : near.point;
}

bool World::moving(const Collider& c) const {
    return c.body && live(c) && !c.asleep && !c.held && c.velocity != Vec3{0};
}

bool World::meets(const Collider& a, const Collider& b) const {
    return live(a) && live(b) && collides(a.layer, b.layer);
}

void World::applyCloth(Collider& ball, float seconds) const {
    const float r = ball.radius;
    ball.velocity.y = 0;
    // The speed of the lowest point over the cloth.
    const Vec3 slip{ball.velocity.x + r * ball.spin.z, 0, ball.velocity.z - r * ball.spin.x};
    const float slipSpeed = glm::length(slip), slide = cloth.sliding * seconds;
    if (slipSpeed > kRimFactor * slide) {
        // Friction at that point: the ball slides on.
        const Vec3 change = -slip / slipSpeed * slide;
        ball.velocity += change;
        ball.spin += Vec3{-change.z, 0, change.x} * (2.5f / r);
    } else {
        // The slip stops within the step (the drag makes a little every step): the ball rolls.
        ball.velocity -= slip / kRimFactor;
        const float speed = glm::length(ball.velocity), slower = cloth.rolling * seconds;
        ball.velocity = speed <= slower ? Vec3{0} : ball.velocity * ((speed - slower) / speed);
        ball.spin.x = ball.velocity.z / r;
        ball.spin.z = -ball.velocity.x / r;
    }
    const float upright = ball.spin.y / (1 + cloth.spinDecay * seconds), stop = cloth.spinStop * seconds;
    ball.spin.y = std::abs(upright) <= stop ? 0 : upright - std::copysign(stop, upright);
}

void World::applyForces(float seconds) {
    for (Collider& c : colliders_) {
        if (!c.body || !live(c) || c.asleep || c.held)
            continue;
        c.velocity /= 1 + c.drag * seconds;
        if (c.lockHeight)
            applyCloth(c, seconds);
        else
            c.velocity += gravity * seconds;
        const float spin = glm::length(c.spin);
        if (spin > c.maxSpin)
            c.spin *= c.maxSpin / spin;
    }
}

std::optional<float> World::impactTime(ColliderId ia, ColliderId ib, float within, Vec3& normal) const {
    const Collider &a = at(ia), &b = at(ib);
    // The caller has kept to static shapes around a's path.
    const Vec3 velocity = a.velocity - (b.body ? b.velocity : Vec3{0});
    // Two spheres farther apart than they can close in the time are not going to meet in it.
    if (b.shape == Shape::Sphere && gapBetween(a, b) > glm::length(velocity) * within + 4 * kSkin)
        return std::nullopt;
    // Touching or all but touching, a is met at once if it is moving in.
    if (b.shape == Shape::Sphere || !beyondConvex(b.convex, a.center, a.radius + kSkin + kClearly)) {
        const Closest near = closest(b, a.center);
        if (near.distance - a.radius <= kSkin) {
            normal = near.normal;
            if (glm::dot(velocity, normal) < -(b.body ? kLeaning : kApproach))
                return 0.f;
            return std::nullopt;
        }
    }
    const float speed = glm::length(velocity);
    if (speed <= 0)
        return std::nullopt;
    const Vec3 direction = velocity / speed;
    const auto sweep = b.shape == Shape::Sphere
                           ? sweepSphereSphere(a.center, direction, speed * within, b.center, a.radius + b.radius)
                           : sweepSphereConvex(a.center, direction, speed * within, a.radius, b.convex);
    if (!sweep)
        return std::nullopt;
    normal = sweep->normal;
    return sweep->distance / speed;
}

std::optional<World::Impact> World::firstImpact(float within) {
    std::optional<Impact> first;
    speeds_.resize(colliders_.size());
    for (ColliderId i : bodies_)
        speeds_[i] = glm::length(colliders_[i].velocity);
    for (ColliderId i : bodies_) {
        const Collider& a = colliders_[i];
        const bool aMoves = moving(a);
        // A moving sphere meets only the static shapes around the path it could take in the time.
        Vec3 lower{0}, upper{0};
        if (aMoves) {
            const Vec3 to = a.center + a.velocity * within, reach{a.radius + kSkin};
            lower = glm::min(a.center, to) - reach;
            upper = glm::max(a.center, to) + reach;
        }
        // The static shapes near its path, gathered again when the path leaves the box they were gathered for.
        static const std::vector<ColliderId> none;
        const std::vector<ColliderId>* statics = &none;
        if (aMoves) {
            Nearby& near = nearby_[i];
            if (!near.valid || glm::any(glm::lessThan(lower, near.box.lower)) ||
                glm::any(glm::greaterThan(upper, near.box.upper))) {
                near.valid = true;
                near.box = {lower - a.radius, upper + a.radius};
                near.statics.clear();
                for (ColliderId j : statics_)
                    if (reaches(j, near.box.lower, near.box.upper))
                        near.statics.push_back(j);
            }
            statics = &near.statics;
        }
        // The spheres after it and those shapes, in the order of the ids; the spheres before it have measured
        // their pairs with it. A resting sphere is met only by a moving one.
        auto nextBody = std::upper_bound(bodies_.cbegin(), bodies_.cend(), i);
        auto nextStatic = statics->cbegin();
        while (nextBody != bodies_.cend() || nextStatic != statics->cend()) {
            const ColliderId j =
                nextStatic == statics->cend() || (nextBody != bodies_.cend() && *nextBody < *nextStatic)
                    ? *nextBody++
                    : *nextStatic++;
            const Collider& b = colliders_[j];
            if (b.body ? j <= i || (!aMoves && !moving(b)) : !reaches(j, lower, upper))
                continue;
            if (!meets(a, b))
                continue;
            // Two spheres clearly farther apart than both their speeds could close are not measured.
            if (b.body) {
                const Vec3 apart = a.center - b.center;
                const float most = a.radius + b.radius + (speeds_[i] + speeds_[j]) * within + 4 * kSkin + kClearly;
                if (glm::dot(apart, apart) > most * most)
                    continue;
            }
            Vec3 normal;
            // A resting a is reached through b's motion: the pair is measured from the moving side.
            const bool fromB = !aMoves;
            const auto time = fromB ? impactTime(j, i, within, normal) : impactTime(i, j, within, normal);
            if (time && (!first || *time < first->time)) {
                first = Impact{*time, i, j, fromB ? -normal : normal};
                if (*time == 0)
                    return first;
            }
        }
    }
    return first;
}

void World::advance(float seconds) {
    for (ColliderId id : bodies_)
        if (Collider& c = colliders_[id]; moving(c))
            c.center += c.velocity * seconds;
}

void World::touch(ColliderId a, ColliderId b, Vec3 normal) {
    const Collider &first = at(std::min(a, b)), &second = at(std::max(a, b));
    const Vec3 towardsFirst = a < b ? normal : -normal;
    const Vec3 point =
        first.body ? first.center - towardsFirst * first.radius : second.center + towardsFirst * second.radius;
    // A touch is reported where it began.
    touchedNow_.try_emplace({std::min(a, b), std::max(a, b)}, Touch{point, towardsFirst});
}

bool World::nearStatic(const Collider& ball) const {
    const Vec3 lower = ball.center - (ball.radius + cluster.near),
               upper = ball.center + (ball.radius + cluster.near);
    for (ColliderId id : solids_)
        if (const Collider& c = colliders_[id]; !c.body && meets(ball, c) && reaches(id, lower, upper) &&
                                                closest(c, ball.center).distance - ball.radius < cluster.near)
            return true;
    return false;
}

void World::bounceOffStatic(Collider& ball, const Collider& wall, Vec3 n) {
    const float along = glm::dot(ball.velocity, n);
    if (along >= 0)
        return;
    float bounce = std::min(ball.material.bounce, wall.material.bounce);
    // A falling ball that lands softly stays down instead of hopping for ever.
    if (!ball.lockHeight && -along < 2 * glm::length(gravity) * step_)
        bounce = 0;
    const float normalImpulse = -(1 + bounce) * ball.mass * along;
    const Vec3 rim = -n * ball.radius;
    const Vec3 pointVelocity = ball.velocity + glm::cross(ball.spin, rim);
    const Vec3 slip = pointVelocity - n * glm::dot(pointVelocity, n);
    // Friction stops the slip at most. On the cloth the table takes the up and down part of the blow, so
    // that part of the slip only turns the ball.
    Vec3 stop = slip * (ball.mass / kRimFactor);
    if (ball.lockHeight) {
        const Vec3 up = glm::cross(n, glm::normalize(glm::cross(Vec3{0, 1, 0}, n)));
        const Vec3 upward = up * glm::dot(slip, up);
        stop = (slip - upward) * (ball.mass / kRimFactor) + upward * (0.4f * ball.mass);
    }
    const float most = std::min(ball.material.friction, wall.material.friction) * normalImpulse,
                wanted = glm::length(stop);
    Vec3 impulse = n * normalImpulse - (wanted > most ? stop * (most / wanted) : stop);
    ball.velocity += impulse / ball.mass;
    ball.spin += glm::cross(rim, impulse) / inertia(ball.mass, ball.radius);
    if (ball.lockHeight)
        ball.velocity.y = 0;
}

void World::resolve(const Impact& impact) {
    Collider &a = at(impact.a), &b = at(impact.b);
    a.asleep = a.asleep && a.held;
    b.asleep = b.asleep && b.held;
    if (!b.body) {
        bounceOffStatic(a, b, impact.normal);
        touch(impact.a, impact.b, impact.normal);
        return;
    }
    const Vec3 n = impact.normal;
    const float closing = glm::dot(a.velocity - b.velocity, n);
    // The spheres that touch or nearly touch the two, and those touching them, meet a blow together. Spheres
    // that lean on each other, closing no faster than gravity brings them in two steps, take the pair's
    // impulse: a queue of balls at rest in the slide, or a ball that rolls up to another and stops.
    const bool blow = closing < -restingSpeed();
    if (blow && clusterBudget_ > 0)
        if (std::vector<ColliderId> group = clusterOf(impact.a, impact.b);
            group.size() > 2 || nearStatic(a) || nearStatic(b))
            return resolveCluster(std::move(group), -closing);
    if (closing >= 0)
        return;
    // A held sphere gives way no more than a wall.
    const float giveA = a.held ? 0 : 1 / a.mass, giveB = b.held ? 0 : 1 / b.mass;
    if (giveA + giveB <= 0)
        return;
    // No blow, no bounce: spheres that lean on each other stay together, as a sphere that lands softly stays
    // down.
    const float bounce = blow ? std::min(a.material.bounce, b.material.bounce) : 0.f;
    const float impulse = -(1 + bounce) * closing / (giveA + giveB);
    a.velocity += n * (impulse * giveA);
    b.velocity -= n * (impulse * giveB);
    for (Collider* c : {&a, &b})
        if (c->lockHeight)
            c->velocity.y = 0;
    touch(impact.a, impact.b, n);
    if (bounce == 0)
        settleLeaning(impact.a, impact.b);
}

void World::settleLeaning(ColliderId first, ColliderId second) {
    // A row of leaning spheres hands what each pair's impulse leaves on to the next pair, and back, a little
    // less each time: met one pair at a time, each a whole look over the world for the next impact, the row
    // would take hundreds of them a step. The spheres touching the two, and those touching these, settle
    // here among themselves until no touch of theirs closes as fast as an impact.
    const auto touching = [this](const Collider& p, const Collider& q) {
        const Vec3 apart = p.center - q.center;
        const float reach = p.radius + q.radius + kSkin;
        return meets(p, q) && glm::dot(apart, apart) <= reach * reach;
    };
    std::vector<ColliderId> group{first, second};
    for (std::size_t k = 0; k < group.size(); ++k)
        for (ColliderId j : bodies_)
            if (std::ranges::count(group, j) == 0 && touching(at(group[k]), colliders_[j]))
                group.push_back(j);
    struct Contact {
        ColliderId p, q;
        Vec3 normal;
        bool touched = false;
    };
    std::vector<Contact> contacts;
    for (std::size_t i = 0; i < group.size(); ++i)
        for (std::size_t k = i + 1; k < group.size(); ++k)
            if (const Collider& p = at(group[i]), &q = at(group[k]); touching(p, q))
                if (const Vec3 apart = p.center - q.center; glm::dot(apart, apart) > 0)
                    contacts.push_back({group[i], group[k], glm::normalize(apart)});
    for (int sweep = 0; sweep < kMostSettlingSweeps; ++sweep) {
        bool settled = true;
        for (Contact& contact : contacts) {
            Collider &p = at(contact.p), &q = at(contact.q);
            const float closing = glm::dot(p.velocity - q.velocity, contact.normal);
            const float giveP = p.held ? 0 : 1 / p.mass, giveQ = q.held ? 0 : 1 / q.mass;
            if (closing >= -kLeaning / 2 || giveP + giveQ <= 0)
                continue;
            settled = false;
            const float impulse = -closing / (giveP + giveQ);
            p.velocity += contact.normal * (impulse * giveP);
            q.velocity -= contact.normal * (impulse * giveQ);
            for (Collider* c : {&p, &q}) {
                c->asleep = c->asleep && c->held;
                if (c->lockHeight)
                    c->velocity.y = 0;
            }
            if (!contact.touched)
                touch(contact.p, contact.q, contact.normal), contact.touched = true;
        }
        if (settled)
            return;
    }
}

std::vector<ColliderId> World::clusterOf(ColliderId a, ColliderId b) const {
    std::vector<ColliderId> group{a, b};
    for (std::size_t k = 0; k < group.size(); ++k)
        for (ColliderId j : bodies_) {
            const Collider& c = colliders_[j];
            if (meets(at(group[k]), c) && std::ranges::count(group, j) == 0 &&
                gapBetween(c, at(group[k])) < cluster.near)
                group.push_back(j);
        }
    return group;
}

float World::restingSpeed() const {
    return 2 * glm::length(gravity) * step_;
}

void World::resolveCluster(std::vector<ColliderId> members, float blow) {
    ++clusterBlows_;
    // A softer blow lasts longer: Hertz's contact time is 2.94 (m² / (k² v))^(1/5) for a reduced mass m, a
    // spring of stiffness k and a closing speed v. Each blow takes about the same number of micro-steps.
    const float paired = 0.5f * at(members[0]).mass;
    const float h = std::max(cluster.microStep,
                             2.94f / kMicroStepsPerBlow *
                                 std::pow(paired * paired / (cluster.stiffness * cluster.stiffness * blow), 0.2f));
    std::vector<Vec3> force;
    // Where each member stood when it joined, and how far it has moved since. A micro-step moves a slow ball
    // less than the rounding of its place far from the origin, in the slide: added to the place each time,
    // the motion would be lost while the push that causes it went on and on.
    std::vector<Vec3> origin, moved;
    for (ColliderId id : members)
        origin.push_back(at(id).center), moved.emplace_back(0);
    // What the cluster keeps of each pair of members, by their places in the list: the line of centres they
    // met along, while they overlap; the gap closed at the blow; whether their touch is noted. Only spheres
    // join, and each once. The touches with the walls are kept by the member's place and the wall's id.
    struct Pairing {
        Vec3 met{0};
        float gap = 0;
        bool meeting = false, closed = false, touched = false;
    };
    const std::size_t most = bodies_.size();
    std::vector<Pairing> pairs(most * most);
    std::vector<char> isMember(colliders_.size()), wallTouched(most * colliders_.size());
    // How far each member stood inside each wall when it first came near it, if it already stood there
    // before the cluster moved it: its rest, as a touch that rounding has carried a hair inside.
    std::vector<float> wallRest(most * colliders_.size(), -1.f);
    // The cluster lasts while the blow is being exchanged: while a touch closes faster than a resting one, or
    // holds more than a thousandth of the blow's energy in its spring, or gives that much back as it lets go
    // (0.4 × stiffness × overlap^2.5, times bounce² on the way out, against the energy of the
    // two balls of the blow, half a ball's mass each). Balls that lean on each other in the slide's queue, or
    // against its walls or a cushion, push on while it lasts but keep it no longer.
    const float resting = restingSpeed();
    const float held =
        std::pow(1e-3f * 0.25f * at(members[0]).mass * blow * blow / (0.4f * cluster.stiffness), 0.4f);
    for (ColliderId id : members)
        isMember[id] = 1;
    // Balls that nearly touch when the blow comes take it as a tight rack does: the gap is closed. Balls that
    // already stand a hair inside each other, by rounding or as the last blow left them, stand at their rest.
    for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t k = i + 1; k < members.size(); ++k) {
            const Collider &a = at(members[i]), &b = at(members[k]);
            const float gap = gapBetween(a, b);
            if (std::abs(gap) < cluster.near)
                pairs[i * most + k].gap = gap, pairs[i * most + k].closed = true;
        }
    // The walls and the other balls that the cluster could reach within the next few micro-steps, in the
    // order of the world's list, so that forces add up as they would over every collider. No member moves
    // faster than all of the cluster's energy, its spin's too, would take it.
    std::vector<ColliderId> walls, others;
    std::size_t gatheredFor = 0;
    int gatherAt = 0;
    const auto gather = [&](int stepCount) {
        float energy = 0, lightest = std::numeric_limits<float>::max();
        Vec3 lower{std::numeric_limits<float>::max()}, upper{std::numeric_limits<float>::lowest()};
        for (ColliderId member : members) {
            const Collider& c = at(member);
            energy += 0.5f * c.mass * glm::dot(c.velocity, c.velocity) +
                      0.5f * inertia(c.mass, c.radius) * glm::dot(c.spin, c.spin);
            lightest = std::min(lightest, c.mass);
            lower = glm::min(lower, c.center - c.radius);
            upper = glm::max(upper, c.center + c.radius);
        }
        const float fastest = std::sqrt(2 * energy / lightest) * 1.5f + 1;
        const float margin = fastest * h * float(kGatherEvery) + cluster.near + 4 * kSkin;
        lower -= margin;
        upper += margin;
        walls.clear();
        others.clear();
        for (ColliderId j : solids_) {
            const Collider& c = colliders_[j];
            if (!c.body) {
                if (reaches(j, lower, upper))
                    walls.push_back(j);
            } else if (!isMember[j] && reaches(c, lower, upper)) {
                others.push_back(j);
            }
        }
        gatheredFor = members.size();
        gatherAt = stepCount + kGatherEvery;
    };
    for (int stepCount = 0; stepCount < cluster.mostMicroSteps && clusterBudget_-- > 0; ++stepCount) {
        if (stepCount >= gatherAt || members.size() != gatheredFor)
            gather(stepCount);
        ++microSteps_;
        force.assign(members.size(), Vec3{0});
        bool busy = false;
        // One spring: the overlap pushes both ways, less on the way out, which takes the bounce's energy.
        const auto spring = [&](float overlap, float closing, float bounce) {
            // On the way out a spring gives back only bounce² of what it holds.
            busy = busy || (overlap > -kSkin && closing < -resting) ||
                   (overlap > held && (closing < 0 || bounce * bounce * std::pow(overlap / held, 2.5f) > 1));
            if (overlap <= 0)
                return 0.f;
            const float push = cluster.stiffness * overlap * std::sqrt(overlap);
            return closing < 0 ? push : push * bounce * bounce;
        };
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Collider& a = at(members[i]);
            for (std::size_t k = i + 1; k < members.size(); ++k) {
                const Collider& b = at(members[k]);
                if (!meets(a, b))
                    continue;
                const Vec3 apart = a.center - b.center;
                Pairing& pair = pairs[i * most + k];
                const float reach = a.radius + b.radius + (pair.closed ? pair.gap : 0);
                // Clearly apart: no push, and nothing that keeps the cluster busy.
                if (const float far = reach + kSkin + kClearly; glm::dot(apart, apart) > far * far) {
                    pair.meeting = false;
                    continue;
                }
                const float distance = glm::length(apart);
                if (distance <= 0)
                    continue;
                // A real blow between balls is over before they move sideways: the push keeps the line of
                // centres of the moment they met, or a ball frozen on a cushion would leave off the line as the
                // other slides past it during the spring's longer touch.
                Vec3 n = apart / distance;
                if (reach - distance > 0) {
                    if (!pair.meeting)
                        pair.met = metAlong(apart, a.velocity - b.velocity, reach), pair.meeting = true;
                    // The push never pulls: a line that has turned across the present one is let go.
                    if (glm::dot(pair.met, n) <= 0)
                        pair.met = n;
                    n = pair.met;
                } else {
                    pair.meeting = false;
                }
                const float f = spring(reach - distance, glm::dot(a.velocity - b.velocity, n),
                                       std::min(a.material.bounce, b.material.bounce));
                if (f > 0) {
                    force[i] += n * f;
                    force[k] -= n * f;
                    // A touch is noted where it began: once is enough.
                    if (!pair.touched)
                        touch(members[i], members[k], n), pair.touched = true;
                }
            }
            for (ColliderId j : walls) {
                const Collider& wall = colliders_[j];
                if (!meets(a, wall))
                    continue;
                if (wall.shape == Shape::Convex &&
                    (glm::any(glm::lessThan(a.center + a.radius, wall.convex.lower)) ||
                     glm::any(glm::greaterThan(a.center - a.radius, wall.convex.upper)) ||
                     beyondConvex(wall.convex, a.center, a.radius + kSkin + kClearly)))
                    continue;
                const Closest near = closest(wall, a.center);
                float& rest = wallRest[i * colliders_.size() + j];
                if (rest < 0)
                    rest = moved[i] == Vec3{0} ? std::clamp(a.radius - near.distance, 0.f, cluster.near) : 0.f;
                const float f = spring(a.radius - near.distance - rest, glm::dot(a.velocity, near.normal),
                                       std::min(a.material.bounce, wall.material.bounce));
                if (f > 0) {
                    force[i] += near.normal * f;
                    if (char& touched = wallTouched[i * colliders_.size() + j]; !touched)
                        touch(members[i], j, near.normal), touched = 1;
                }
            }
        }
        if (!busy && stepCount > 0)
            break;
        for (std::size_t i = 0; i < members.size(); ++i) {
            Collider& c = at(members[i]);
            if (c.held)
                continue;
            c.asleep = false;
            c.velocity += force[i] * (h / c.mass);
            if (c.lockHeight)
                c.velocity.y = 0;
            moved[i] += c.velocity * h;
            c.center = origin[i] + moved[i];
        }
        // Whoever the cluster runs into joins it.
        for (ColliderId j : others) {
            const Collider& c = colliders_[j];
            if (isMember[j])
                continue;
            for (ColliderId member : members)
                if (const Vec3 apart = c.center - at(member).center;
                    glm::dot(apart, apart) <=
                        (c.radius + at(member).radius + kClearly) * (c.radius + at(member).radius + kClearly) &&
                    meets(at(member), c) &&
                    glm::distance(c.center, at(member).center) < c.radius + at(member).radius) {
                    members.push_back(j);
                    origin.push_back(c.center), moved.emplace_back(0);
                    isMember[j] = 1;
                    break;
                }
        }
    }
}

void World::noteTriggers(const std::vector<Vec3>& from) {
    for (ColliderId i : bodies_) {
        const Collider& a = colliders_[i];
        const Vec3 lower = glm::min(from[i], a.center) - a.radius, upper = glm::max(from[i], a.center) + a.radius;
        for (ColliderId j : volumes_) {
            const Collider& volume = colliders_[j];
            if (!meets(a, volume) || !reaches(j, lower, upper))
                continue;
            Closest near = closest(volume, a.center);
            bool inside = near.distance < a.radius;
            const Vec3 path = a.center - from[i];
            const float length = glm::length(path);
            if (!inside && length > 0) {
                const auto sweep =
                    volume.shape == Shape::Sphere
                        ? sweepSphereSphere(from[i], path / length, length, volume.center, a.radius + volume.radius)
                        : sweepSphereConvex(from[i], path / length, length, a.radius, volume.convex);
                if (sweep) {
                    inside = true;
                    near.normal = sweep->normal;
                }
            }
            if (inside && !insideNow_.contains({i, j}))
                insideNow_[{i, j}] = {a.center - near.normal * a.radius, near.normal};
        }
    }
}

void World::step(float seconds) {
    events_.clear();
    touchedNow_.clear();
    insideNow_.clear();
    step_ = seconds;
    clusterBudget_ = kClusterStepsPerStep * cluster.mostMicroSteps;
    applyForces(seconds);
    gatherColliders();

    std::vector<Vec3> from(colliders_.size());
    const auto remember = [&] {
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            from[i] = colliders_[i].center;
    };
    remember();
    const int bodies = int(bodies_.size());
    float left = seconds;
    // Whether a sphere has moved since the triggers were last looked at. Balls leaning on each other, as in
    // the queue of a slide, meet again and again at no time apart, and only their speeds change: the
    // triggers they lie in and the places their paths start from stay the same.
    bool moved = true;
    for (int impacts = 0; left > 0; ++impacts) {
        const auto impact = impacts < kMostImpactsPerBody * bodies ? firstImpact(left) : std::nullopt;
        const float time = impact ? std::min(impact->time, left) : left;
        advance(time);
        left -= time;
        if (!impact)
            break;
        ++impacts_;
        moved = moved || time > 0;
        if (moved)
            noteTriggers(from);
        // A blow resolved over micro-steps moves the spheres it takes in.
        const std::uint64_t clusterBlows = clusterBlows_;
        resolve(*impact);
        if (moved || clusterBlows_ != clusterBlows)
            remember();
        moved = clusterBlows_ != clusterBlows;
    }
    noteTriggers(from);
    reportEvents();
}

void World::reportEvents() {
    // Touches that go on without a blow: resting against each other, rolling along a cushion.
    for (ColliderId i : bodies_) {
        const Collider& a = colliders_[i];
        const Vec3 lower = a.center - (a.radius + kTouching), upper = a.center + (a.radius + kTouching);
        for (ColliderId j : solids_) {
            const Collider& b = colliders_[j];
            if (b.body ? j <= i || !reaches(b, lower, upper) : !reaches(j, lower, upper))
                continue;
            if (!meets(a, b))
                continue;
            const Closest near = closest(b, a.center);
            if (near.distance - a.radius < kTouching && !touchedNow_.contains({std::min(i, j), std::max(i, j)}))
                touch(i, j, near.normal);
        }
    }
    const auto report = [this](const std::map<Pair, Touch>& before, const std::map<Pair, Touch>& now,
                               Event::Kind begin, Event::Kind end) {
        for (const auto& [pair, touch] : now)
            if (!before.contains(pair))
                events_.push_back({begin, pair.first, pair.second, touch.point, touch.normal});
        for (const auto& [pair, touch] : before)
            if (!now.contains(pair) && live(at(pair.first)) && live(at(pair.second)))
                events_.push_back({end, pair.first, pair.second, touch.point, touch.normal});
    };
    report(touching_, touchedNow_, Event::ContactBegin, Event::ContactEnd);
    report(inside_, insideNow_, Event::TriggerEnter, Event::TriggerExit);
    touching_.swap(touchedNow_);
    inside_.swap(insideNow_);
}

std::optional<Hit> World::sphereCast(Vec3 origin, Vec3 direction, float radius, float reach, LayerMask mask) const {
    const float length = glm::length(direction);
    if (length <= 0)
        return std::nullopt;
    const Vec3 d = direction / length;
    std::optional<Hit> best;
    for (ColliderId id = 0; id < colliders_.size(); ++id) {
        const Collider& c = colliders_[id];
        const float within = best ? best->distance : reach;
        const Vec3 to = origin + d * within;
        if (!live(c) || !(mask >> c.layer & 1) ||
            !reaches(c, glm::min(origin, to) - radius - kSkin, glm::max(origin, to) + radius + kSkin))
            continue;
        // What the sphere touches at its start it meets there, when it heads into it, as a moving sphere
        // would; what it lies deeper in (the body it is cast from) it passes.
        if (const Closest near = closest(c, origin); near.distance <= radius) {
            if (radius > 0 && !c.trigger && near.distance >= radius - kTouching && glm::dot(d, near.normal) < 0 &&
                (!best || best->distance > 0))
                best = Hit{id, 0, origin, origin - near.normal * radius, near.normal, false};
            continue;
        }
        const auto sweep = c.shape == Shape::Sphere
                               ? sweepSphereSphere(origin, d, within, c.center, c.radius + radius)
                               : sweepSphereConvex(origin, d, within, radius, c.convex);
        if (sweep && (!best || sweep->distance < best->distance)) {
            const Vec3 center = origin + d * sweep->distance;
            best = Hit{id, sweep->distance, center, center - sweep->normal * radius, sweep->normal, c.trigger};
        }
    }
    return best;
}

} // namespace engine::physics
