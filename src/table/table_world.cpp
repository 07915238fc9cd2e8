// The table's colliders from its geometry file, the rolling balls' pictures and the table's touch area.
#include "table/table_world.h"

#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/bitmaps.h"
#include "table/cue_ball_controller.h"

namespace table {
namespace {

using core::game;

constexpr int kShadedSize = 64;
constexpr float kPi = 3.14159265f;
// The light: up and to the left of the camera, fixed whatever the ball does.
const Vec3 kLight = glm::normalize(Vec3{-0.45f, 0.8f, 0.4f});

std::vector<Vec2> outlineOf(const Data& points) {
    std::vector<Vec2> corners;
    for (const Data& point : points.items())
        corners.push_back(point.vec2());
    return corners;
}

template <class T> T& addCollider(Node& node, std::unique_ptr<T> collider) {
    return static_cast<T&>(node.attach(std::move(collider)));
}

} // namespace

// Each corner slides along the bisector of its two edges' normals, far enough that both edges move
// out by the full distance. In a unit square the corner (1, 0) has normals (0, -1) and (1, 0);
// grown by 0.1 it lands on (1.1, -0.1). Clockwise corners would shrink the shape, and two equal
// neighbours would normalise a zero vector.
std::vector<Vec2> grownOutline(std::span<const Vec2> outline, float distance) {
    // Anticlockwise corners: each edge's outward normal is its direction turned a quarter clockwise.
    std::vector<Vec2> grown;
    const std::size_t count = outline.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Adding count before taking 1 keeps the unsigned index from wrapping at the first corner,
        // whose predecessor is the last one.
        const Vec2 before = outline[(i + count - 1) % count], at = outline[i], next = outline[(i + 1) % count];
        const Vec2 a = glm::normalize(at - before), b = glm::normalize(next - at);
        const Vec2 na{a.y, -a.x}, nb{b.y, -b.x};
        const Vec2 bisector = glm::normalize(na + nb);
        // The dot product is the cosine of half the angle between the normals. Its floor of 0.2
        // stops a very sharp corner from shooting away: it moves at most five times the distance.
        grown.push_back(at + bisector * (distance / std::max(glm::dot(bisector, na), 0.2f)));
    }
    return grown;
}

void TableGeometry::configure(const Data& values) {
    values.allowKeys({"file", "cushionBounce", "cushionFriction", "checkHeight", "clusterStiffness",
                      "clusterMicroStep", "checkMargin", "discGrowth"});
    checkMargin = values["checkMargin"].number(checkMargin);
    discGrowth = values["discGrowth"].number(discGrowth);
    // No default is written here: an unset optional makes onCreate leave the physics world's own
    // value alone.
    if (values.has("clusterStiffness"))
        clusterStiffness = values["clusterStiffness"].number();
    if (values.has("clusterMicroStep"))
        clusterMicroStep = values["clusterMicroStep"].number();
    file = values["file"].text(file);
    cushionBounce = values["cushionBounce"].number(cushionBounce);
    cushionFriction = values["cushionFriction"].number(cushionFriction);
    checkHeight = values["checkHeight"].number(checkHeight);
}

void TableGeometry::onCreate() {
    // These settings belong to the physics world, not to this node, so they reach beyond the
    // colliders built here.
    auto& cluster = Engine::current().physics.world.cluster;
    if (clusterStiffness)
        cluster.stiffness = *clusterStiffness;
    if (clusterMicroStep)
        cluster.microStep = *clusterMicroStep;
    const Data geometry = Data::load(Engine::current().packagedData / file);
    const float radius = geometry["ball"]["radius"].number();
    const float restY = geometry["ball"]["restY"].number();
    const Vec2 table = geometry["heights"]["table"].vec2(), slide = geometry["heights"]["slide"].vec2(),
               slideFloor = geometry["heights"]["slideFloor"].vec2();
    const engine::physics::Material cushion{cushionBounce, cushionFriction};

    const auto prism = [&](const std::string& name, std::vector<Vec2> outline, Vec2 heights, int layer,
                           std::string tag) -> Node& {
        Node& piece = node().addChild(name);
        piece.layer = layer;
        piece.tag = std::move(tag);
        auto collider = std::make_unique<engine::PrismCollider>();
        collider->points = std::move(outline);
        collider->bottom = heights.x;
        collider->top = heights.y;
        collider->setMaterial(cushion);
        addCollider(piece, std::move(collider));
        return piece;
    };
    const auto sphere = [&](const std::string& name, Vec3 at, float size, int layer, std::string tag) {
        Node& piece = node().addChild(name);
        piece.layer = layer;
        piece.tag = std::move(tag);
        piece.setWorldPosition(at);
        auto collider = std::make_unique<engine::SphereCollider>();
        collider->radius = size;
        collider->isTrigger = true;
        addCollider(piece, std::move(collider));
    };
    // One unit thick around checkHeight, by default from -11.1 to -10.1. The HoleCheck spheres are
    // centred on the same height, so blockers and discs share one level away from the table's own
    // colliders.
    const Vec2 checkHeights{checkHeight - 0.5f, checkHeight + 0.5f};

    for (const Data& piece : geometry["cushions"].items()) {
        const auto outline = outlineOf(piece["points"]);
        prism("cushion_" + piece["name"].text(), outline, table, cushionLayer, "bumper");
        prism("blocker_" + piece["name"].text(), grownOutline(outline, radius + checkMargin), checkHeights,
              blockerLayer, "");
    }
    for (const Data& pocket : geometry["pockets"].items()) {
        // The file counts pockets from 0 and the node names count from 1: number 0 becomes Hole1.
        const int number = int(pocket["number"].number());
        const std::string suffix = std::to_string(number + 1);
        int jaw = 0;
        for (const Data& wall : pocket["jaws"].items()) {
            const auto outline = outlineOf(wall);
            prism("jaw" + suffix + "_" + std::to_string(jaw), outline, table, cushionLayer, "bumper");
            // The increment waits until this second use, so that a jaw and its blocker carry the
            // same number.
            prism("jawBlocker" + suffix + "_" + std::to_string(jaw++), grownOutline(outline, radius + checkMargin),
                  checkHeights, blockerLayer, "");
        }
        prism("backWall" + suffix, outlineOf(pocket["backWall"]), table, cushionLayer, "bumper");
        const Vec2 point = pocket["point"].vec2();
        const float trigger = pocket["triggerRadius"].number();
        sphere("Hole" + suffix, {point.x, restY, point.y}, trigger, holeLayer, "Hole" + suffix);
        sphere("HoleCheck" + suffix, {point.x, checkHeight, point.y}, trigger + radius + discGrowth, checkLayer,
               "HoleCheck");
    }
    std::vector<int> leanOn;
    if (geometry["slide"].has("leanOn"))
        for (const Data& index : geometry["slide"]["leanOn"].items())
            leanOn.push_back(int(index.number()));
    int wall = 0;
    for (const Data& piece : geometry["slide"]["walls"].items()) {
        // The index must still be this piece's own here; the next line raises it. With leanOn
        // holding 1, slideWall0 is tagged "bumper" and slideWall1 gets an empty tag.
        const bool stops = std::ranges::find(leanOn, wall) == leanOn.end();
        prism("slideWall" + std::to_string(wall++), outlineOf(piece), slide, cushionLayer, stops ? "bumper" : "");
    }
    int floor = 0;
    for (const Data& piece : geometry["slide"]["floors"].items())
        prism("slideFloor" + std::to_string(floor++), outlineOf(piece), slideFloor, floorLayer, "");
}

void BallView::configure(const Data& values) {
    values.allowKeys({"skin"});
    skin = values["skin"].text();
}

void BallView::onStart() {
    shaded_ = std::make_shared<engine::Picture>();
    shaded_->size = Vec2{kShadedSize};
    shaded_->bitmap = engine::Bitmap(kShadedSize, kShadedSize);
    // Each ball starts at its own turn, so that a rack shows numbers at different angles.
    const float turn = rng().range(-0.6f, 0.6f);
    orientation = glm::angleAxis(turn, Vec3{0, 1, 0});
}

void BallView::onUpdate() {
    auto* body = node().get<engine::RigidBody>();
    if (!body)
        return;
    const Vec3 spin = body->angularVelocity();
    const float rate = glm::length(spin);
    // The axis is the spin divided by its length, so a ball at rest must skip this. The step
    // multiplies from the left because it turns the ball in the table's frame, and normalising
    // stops rounding errors from building up over many frames.
    if (rate > 1e-6f)
        orientation = glm::normalize(glm::angleAxis(rate * gameTime().delta, spin / rate) * orientation);
}

void BallView::shade() {
    // The skin is loaded at the first shading and kept; a width of 0 means not loaded yet. A
    // missing picture gives a plain light-grey ball.
    if (skinBitmap_.width == 0) {
        auto& resources = Engine::current().resources;
        const auto picture = resources.hasPicture(skin) ? resources.picture(skin) : nullptr;
        skinBitmap_ = picture ? engine::loadBitmap(picture->file) : engine::Bitmap(2, 1, {240, 240, 240, 255});
    }
    // The conjugate undoes a unit quaternion, so this carries a direction from the table's frame
    // back to the skin's.
    const glm::quat toSkin = glm::conjugate(orientation);
    const int w = skinBitmap_.width, h = skinBitmap_.height;
    auto& out = shaded_->bitmap;
    for (int py = 0; py < kShadedSize; ++py) {
        for (int px = 0; px < kShadedSize; ++px) {
            // Pixel centres map into -1 to 1: column 0 gives -0.984 and column 63 gives 0.984.
            // Rows run downwards, so sz is turned over.
            const float sx = (float(px) + 0.5f) / kShadedSize * 2 - 1;
            const float sz = 1 - (float(py) + 0.5f) / kShadedSize * 2;
            const float d2 = sx * sx + sz * sz;
            // The ball's radius is 32 pixels, so the alpha falls from 1 to 0 across the one pixel
            // that straddles the rim, which smooths the outline.
            const float edge = std::clamp((1 - std::sqrt(d2)) * kShadedSize * 0.5f + 0.5f, 0.f, 1.f);
            if (edge <= 0) {
                out.at(px, py) = {};
                continue;
            }
            // y points at the viewer. Pixels on the soft rim can lie just outside the unit circle,
            // where the root would be of a negative number.
            const Vec3 normal{sx, std::sqrt(std::max(0.f, 1 - d2)), sz};
            const Vec3 b = toSkin * normal;
            // Longitude and latitude pick the skin's pixel. With b at (0, 1, 0) both are 0, the
            // centre of the skin; the clamps below catch the far ends, where u would equal w or v
            // would equal h.
            const float lon = std::atan2(b.x, b.y), lat = std::asin(std::clamp(b.z, -1.f, 1.f));
            const int u = std::clamp(int((0.5f + lon / (2 * kPi)) * float(w)), 0, w - 1);
            const int v = std::clamp(int((0.5f - lat / kPi) * float(h)), 0, h - 1);
            const engine::Pixel skin = skinBitmap_.at(u, v);
            const float diffuse = 0.35f + 0.65f * std::max(0.f, glm::dot(normal, kLight));
            // The highlight follows the direction halfway between light and viewer. It is added
            // after the skin's colour is dimmed, so a black ball shines too.
            const Vec3 half = glm::normalize(kLight + Vec3{0, 1, 0});
            const float highlight = std::pow(std::max(0.f, glm::dot(normal, half)), 60.f) * 0.85f;
            const auto channel = [&](std::uint8_t c) {
                return std::uint8_t(std::clamp(float(c) * diffuse + 255 * highlight, 0.f, 255.f));
            };
            out.at(px, py) = {channel(skin.r), channel(skin.g), channel(skin.b), std::uint8_t(edge * 255)};
        }
    }
    ++shaded_->version;
    shadedFor_ = orientation;
}

void BallView::draw(engine::Painter& painter) {
    if (!shaded_)
        return;
    // An exact comparison is enough, as onUpdate leaves the orientation untouched for a resting
    // ball. shadedFor_ starts as all zeros, which no rotation equals, so the first draw shades.
    if (shadedFor_ != orientation)
        shade();
    painter.quad(shaded_, node().rect(), color);
}

// The controller is looked up again at each event, and without one the touch is dropped.
void TableTouch::onPointerDown(Vec2 point) {
    if (const auto& controller = game().m_cueBallController)
        controller->touchPressed(point);
}

void TableTouch::onPointerDrag(Vec2 point) {
    if (const auto& controller = game().m_cueBallController)
        controller->touchDragged(point);
}

void TableTouch::onPointerUp(Vec2 point) {
    if (const auto& controller = game().m_cueBallController)
        controller->touchReleased(point);
}

} // namespace table
