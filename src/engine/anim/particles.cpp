/*
 * Draws an emitter's particles with no list of living ones. onUpdate moves the clock on and, for
 * trails, notes where the node is on the screen; draw finds the numbers whose particles may still
 * live, and addParticle works each out from its number and age and adds a quad. A particle's
 * random draws must come in the same order in each frame, or it would change its course in flight.
 */
#include "engine/anim/particles.h"

#include "engine/engine.h"

namespace engine {
namespace {

struct EmitterCount {
    std::uint64_t made = 0;
};

// The value at `t`, 0 to 1, of evenly spaced samples.
template <class T> T sample(const std::vector<T>& values, float t, T fallback) {
    if (values.size() < 2)
        return values.empty() ? fallback : values[0];
    const float position = t * float(values.size() - 1);
    // Stops at the last pair, so that a `t` of 1 doesn't read past the end. For the samples 1, 1,
    // 0 at 0.75 the position is 1.5, the index 1 and the result 0.5.
    const std::size_t index = std::min(std::size_t(position), values.size() - 2);
    using glm::mix;
    return mix(values[index], values[index + 1], position - float(index));
}

} // namespace

void Particles::configure(const Data& values) {
    values.allowKeys({"picture", "blend",  "burst",   "rate",    "duration", "delay",   "loop",
                      "life",    "speed",  "angle",   "radius",  "area",     "gravity", "drag",
                      "orbit",   "size",   "sizes",   "stretch", "rotation", "spin",    "aligned",
                      "color",   "colors", "palette", "alphas",  "trail"});
    picture_ = Engine::current().resources.picture(values["picture"].text());
    blend_ = Blend(values["blend"].choice({"normal", "add"}, 1));
    burst_ = values["burst"].integer();
    rate_ = values["rate"].number();
    loops_ = values["loop"].flag();
    // A loop's cycle lasts 1 unless told otherwise. Without a loop the default is 0, which leaves
    // the burst and no steady stream.
    duration_ = values["duration"].number(loops_ ? 1 : 0);
    delay_ = values["delay"].number();
    life_ = values["life"].vec2(Vec2{1});
    // Ages are divided by the life and times by a loop's duration, so neither may be 0.
    if (life_.x <= 0 || life_.y < life_.x || (loops_ && duration_ <= 0))
        values.fail("a particle's life and a loop's duration must be above 0");
    speed_ = values["speed"].vec2();
    angle_ = values["angle"].vec2({0, 360});
    radius_ = values["radius"].vec2();
    area_ = values["area"].vec2();
    gravity_ = values["gravity"].vec2();
    drag_ = values["drag"].number();
    orbit_ = values["orbit"].number();
    size_ = values["size"].vec2(Vec2{32});
    stretch_ = values["stretch"].number(1);
    rotation_ = values["rotation"].vec2();
    spin_ = values["spin"].vec2();
    aligned_ = values["aligned"].flag();
    trails_ = values["trail"].flag();
    color = values["color"].color();
    for (const Data& each : values["sizes"].items())
        sizes_.push_back(each.number());
    for (const Data& each : values["alphas"].items())
        alphas_.push_back(each.number());
    // Full strength for the first half of the life, then a fade to nothing.
    if (alphas_.empty())
        alphas_ = {1, 1, 0};
    for (const Data& each : values["colors"].items())
        colors_.push_back(each.color());
    for (const Data& each : values["palette"].items())
        palette_.push_back(each.color());
    // The running count gives emitters with the same settings different seeds.
    seed_ = Random(++Engine::current().shared<EmitterCount>().made).next();
}

void Particles::restart() {
    time_ = 0;
    // Without this, new particles could be placed along the path from before the restart.
    track_.clear();
}

void Particles::onUpdate() {
    time_ += gameTime().delta;
    if (!trails_)
        return;
    track_.push_front(node().screenPosition());
    // Holds the longest life and two frames to spare: 62 places for a life of 1 at sixty frames a
    // second. One place is added in an update, so taking one away is enough.
    if (float(track_.size()) > life_.y * kFramesPerSecond + 2)
        track_.pop_back();
}

std::optional<Rect> Particles::reach() const {
    // A trail's particles stay behind where the emitter was, so no box around the node is sure to
    // hold them.
    if (trails_)
        return std::nullopt;
    // The longest flight. Drag can only shorten it, and orbit turns it without adding distance.
    const float flight = std::max(std::abs(speed_.x), std::abs(speed_.y)) * life_.y;
    const float fall = glm::length(gravity_) * life_.y * life_.y / 2;
    return Rect{}.grown(glm::length(area_) + radius_.y + flight + fall + 2 * size_.y * stretch_);
}

void Particles::addParticle(std::vector<Painter::Vertex>& vertices, std::uint64_t number, float age,
                            const Affine& fromScreen) const {
    // Neighbouring numbers make neighbouring seeds; passing them through the generator first sets
    // their sequences apart.
    Random random(Random(seed_ + number).next());
    const auto draw = [&](Vec2 range) { return random.range(range.x, range.y); };
    // The life is itself drawn, so draw offers every particle young enough for the longest life,
    // and those with a shorter one end here.
    const float progress = age / draw(life_);
    if (progress < 0 || progress >= 1)
        return;

    const Vec2 heading = direction(draw(angle_) + orbit_ * age);
    const float speed = draw(speed_), kept = std::exp(-drag_ * age);
    // The distance under a speed that fades by exp(-drag * age). A speed of 100 with a drag of 2
    // has gone about 43 after 1 second, not 100. Without drag the formula would divide by 0, so
    // the plain age is used.
    const float flown = speed * (drag_ > 0 ? (1 - kept) / drag_ : age);
    Vec2 at = heading * (draw(radius_) + flown) + gravity_ * age * age * 0.5f;
    at.x += area_.x * draw({-0.5f, 0.5f});
    at.y += area_.y * draw({-0.5f, 0.5f});
    if (!track_.empty()) {
        // The place the emitter had at the particle's birth: an age of 0.1 at sixty frames a
        // second is 6 frames back, and a fraction blends two places. Ages beyond the track use its
        // oldest place.
        const float framesAgo = std::min(age * kFramesPerSecond, float(track_.size() - 1));
        const auto newer = std::size_t(framesAgo);
        at += fromScreen(
            glm::mix(track_[newer], track_[std::min(newer + 1, track_.size() - 1)], glm::fract(framesAgo)));
    }

    float turn = draw(rotation_);
    turn += draw(spin_) * age;
    if (aligned_) {
        // A particle without speed of its own still needs a direction to face, so its heading
        // counts with a speed of 1.
        const Vec2 velocity = heading * (speed == 0 ? 1 : speed * kept) + gravity_ * age;
        turn += glm::degrees(std::atan2(velocity.y, velocity.x));
    }
    const float width = draw(size_) * sample(sizes_, progress, 1.f);
    // The height follows the picture's shape and the stretch widens x alone: a width of 20 for a
    // picture of 64 by 32 gives halves of 10 and 5.
    const Vec2 half = Vec2{stretch_, picture_->size.y / picture_->size.x} * width * 0.5f;
    Color tint = color * sample(colors_, progress, Color{});
    // The last use of the generator, so adding a palette leaves the particle's other draws as they
    // were.
    if (!palette_.empty())
        tint = tint * palette_[random.next() % palette_.size()];
    tint.a *= sample(alphas_, progress, 1.f);
    std::ranges::copy(Painter::quadVertices({-half, half}, Painter::kWhole, tint, Affine::of(at, turn, Vec2{1})),
                      std::back_inserter(vertices));
}

void Particles::draw(Painter& painter) {
    const double time = time_ - delay_;
    if (!picture_ || time < 0 || !playing())
        return;
    const Affine fromScreen = trails_ ? node().toScreen().inverse().value_or(Affine{}) : Affine{};
    // Whatever was born before this moment has outlived the longest life.
    const double oldest = std::max(0.0, time - life_.y);
    std::vector<Painter::Vertex> vertices;

    // A burst opens every cycle; its particles take the odd numbers, the steady stream's the even ones.
    const auto cycleAt = [&](double moment) { return loops_ ? std::uint64_t(moment / duration_) : 0; };
    // Earlier cycles may still have living particles. With a duration of 1, a longest life of 1.5
    // and a time of 3.2, cycles 1 to 3 are tried, at ages 2.2, 1.2 and 0.2, and the first of them
    // is dropped by addParticle.
    for (std::uint64_t cycle = cycleAt(oldest); burst_ > 0 && cycle <= cycleAt(time); ++cycle)
        for (int i = 0; i < burst_; ++i)
            addParticle(vertices, (cycle * unsigned(burst_) + unsigned(i)) * 2 + 1,
                        float(time - double(cycle) * duration_), fromScreen);
    // Without a loop, births stop at the duration, while those already born fly on.
    const double newest = loops_ ? time : std::min<double>(time, duration_);
    // Particle i is born at i / rate. At a rate of 20, a time of 1 and a longest life of 0.5,
    // numbers 10 to 19 are drawn. With a rate of 0 the loop doesn't run, so nothing is divided by
    // it.
    for (auto i = std::uint64_t(oldest * rate_); double(i) < newest * rate_; ++i)
        addParticle(vertices, i * 2, float(time - double(i) / rate_), fromScreen);
    painter.triangles(picture_, vertices, blend_);
}

} // namespace engine
