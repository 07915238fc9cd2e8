#pragma once

#include "core/prelude.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"

#include <glm/gtc/quaternion.hpp>

namespace table {

using namespace prelude;

// Builds the table's colliders from the one geometry file, so that a ball bounces where the cushion is drawn:
// cushions, jaws and back walls tagged "bumper", the pocket triggers "Hole1" to "Hole6", the return slide,
// and, below the table, the pot check's discs "HoleCheck" with the cushions grown by a ball's radius.
class TableGeometry : public Behaviour {
public:
    std::string file = "table/geometry.yaml";
    int cushionLayer = 10, holeLayer = 12, checkLayer = 13, blockerLayer = 14, floorLayer = 15;
    float cushionBounce = 0.88f, cushionFriction = 0.2f;
    float checkHeight = -10.6f;
    // The pot check's strictness, which decides how good the computer opponent is: the blockers are the
    // cushions grown by a ball's radius and `checkMargin`; each disc is the pocket's trigger grown by a
    // ball's radius and `discGrowth`.
    float checkMargin = 0, discGrowth = 0;
    // The spring that resolves a ball hit while it touches others or a cushion: stiffer keeps a ball frozen
    // on a cushion leaving along the drawn line; the micro-step follows the shorter contact.
    std::optional<float> clusterStiffness, clusterMicroStep;

    void configure(const Data& values) override;
    void onCreate() override;
};

// A convex outline pushed out by `distance` on every side.
std::vector<Vec2> grownOutline(std::span<const Vec2> outline, float distance);

// A ball drawn as a sphere that rolls: its skin turns with the ball's spin, the light stays put. The
// 64-pixel picture is shaded again only when the ball has turned.
class BallView : public engine::Graphic {
public:
    void configure(const Data& values) override;
    void onStart() override;
    void onUpdate() override;
    void draw(engine::Painter& painter) override;

    // The ball's turn, as a rotation from its skin's frame to the table's.
    glm::quat orientation{1, 0, 0, 0};
    // The unrolled skin's picture path.
    std::string skin;

private:
    void shade();
    engine::Bitmap skinBitmap_;
    std::shared_ptr<engine::Picture> shaded_;
    glm::quat shadedFor_{0, 0, 0, 0};
};

// The touch area of the table: hands presses, drags and releases to the cue ball's controller.
class TableTouch : public engine::PointerHandler {
public:
    void onPointerDown(Vec2 point) override;
    void onPointerDrag(Vec2 point) override;
    void onPointerUp(Vec2 point) override;
    bool keepsDrags() const override { return true; }
};

} // namespace table
