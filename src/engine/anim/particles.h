#pragma once

#include "engine/ui/graphic.h"

#include <deque>

namespace engine {

// An emitter, in its node's units. A particle's whole flight follows from its number and its age, so
// particles cost nothing until they are drawn and take nothing from the game's random numbers.
class Particles : public Graphic {
public:
    // Still emitting, or some particle still lives.
    bool playing() const { return loops_ || time_ < delay_ + duration_ + life_.y; }
    void restart();

    void configure(const Data& values) override;
    void onUpdate() override;
    void draw(Painter& painter) override;
    std::optional<Rect> reach() const override;

private:
    void addParticle(std::vector<Painter::Vertex>& vertices, std::uint64_t number, float age,
                     const Affine& fromScreen) const;

    PictureRef picture_;
    Blend blend_ = Blend::Add;
    int burst_ = 0;
    float rate_ = 0, duration_ = 0, delay_ = 0, drag_ = 0, orbit_ = 0, stretch_ = 1;
    bool loops_ = false, aligned_ = false, trails_ = false;
    Vec2 life_{1}, speed_{0}, angle_{0}, radius_{0}, size_{0}, spin_{0}, rotation_{0}; // ranges
    Vec2 area_{0}, gravity_{0};
    std::vector<float> sizes_, alphas_; // over a particle's life
    std::vector<Color> colors_, palette_;
    std::uint64_t seed_ = 0;
    double time_ = 0;
    std::deque<Vec2> track_; // where a trailing emitter was on the screen, latest frame first
};

} // namespace engine
