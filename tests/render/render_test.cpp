// What the renderer leaves out: a graphic is drawn when what it shows reaches the screen, wherever its node
// hangs.
#include "engine/anim/particles.h"
#include "engine/engine.h"
#include "support/test_game.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using support::TestGame;

// Particles that count how often the renderer has them draw.
struct CountedParticles : engine::Particles {
    int drawn = 0, shown = 0;
    void draw(engine::Painter& painter) override {
        ++drawn;
        Particles::draw(painter);
    }
};

// Keeps the corners it is given, in the node's units.
struct Recorder : engine::Painter {
    std::vector<Vec2> corners;
    void triangles(const engine::PictureRef&, std::span<const Vertex> vertices, engine::Blend) override {
        for (const Vertex& vertex : vertices)
            corners.push_back(vertex.position);
    }
};

struct Stage {
    TestGame game;
    engine::Scene& scene;
    Node* table = nullptr;

    Stage() : scene((game.reachLobby(), engine::scene())) {
        // Nothing else on the screen: a lobby picture that covers it would hide the world.
        for (Node* root : scene.roots())
            root->destroy();
        game.frame();
        scene.camera = {Vec2{0}, 5};
        game.engine().templates.add<CountedParticles>("particles");
        table = &scene.addRoot("table");
        table->world = true;
    }

    // Each emitter under `top` that shows a particle on the screen has been drawn once, and the others not.
    int drawn = 0, shown = 0;

    void expectDrawnWhereTheyShow(Node& top) {
        std::vector<CountedParticles*> all;
        std::vector<Node*> stack{&top};
        while (!stack.empty()) {
            Node* node = stack.back();
            stack.pop_back();
            if (auto* particles = node->get<CountedParticles>())
                all.push_back(particles);
            for (Node* child : node->children())
                stack.push_back(child);
        }
        ASSERT_FALSE(all.empty());
        game.renderer().draw(scene);
        const engine::Rect screen{Vec2{0}, scene.screenSize()};
        for (CountedParticles* particles : all) {
            Recorder recorder;
            particles->Particles::draw(recorder);
            const auto toScreen = particles->node().toScreen();
            const bool shows =
                std::ranges::any_of(recorder.corners, [&](Vec2 p) { return screen.contains(toScreen(p)); });
            EXPECT_TRUE(particles->drawn == 1 || !shows)
                << particles->node().path() << " at " << toScreen.origin.x << ", " << toScreen.origin.y;
            drawn += particles->drawn;
            shown += shows;
        }
    }
};

// A spark on a canvas node under a world node, both placed in world units (x and z); the camera shows x from
// about -8.9 to 8.9 and z from -5 to 5.
struct SparkCase {
    const char* name;
    Vec3 parentAt;
    float parentTurn, parentScale;
    Vec3 at;
    bool nested; // under a further canvas node
    bool onScreen;
};

struct SparkUnderWorld : testing::TestWithParam<SparkCase> {};

TEST_P(SparkUnderWorld, IsDrawnWhereItShows) {
    const SparkCase& test = GetParam();
    Stage stage;
    Node& parent = stage.table->addChild("parent");
    parent.setWorldPosition(test.parentAt);
    parent.rotation = test.parentTurn;
    parent.setScale(test.parentScale);
    Node* holder = &parent;
    if (test.nested) {
        holder = &parent.addChild("holder");
        holder->world = false;
        holder->setSize({40, 40});
    }
    Node& effect = holder->addChild("effect");
    effect.world = false;
    effect.setWorldPosition(test.parentAt + test.at);
    effect.add<CountedParticles>().configure(
        engine::Data::parse("{picture: Kit/spark, burst: 4, life: 5, size: 20}", "spark"));
    stage.game.frame();
    stage.expectDrawnWhereTheyShow(effect);
    EXPECT_EQ(stage.drawn, test.onScreen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, SparkUnderWorld,
    testing::Values(SparkCase{"AtTheOrigin", {0, 0, 0}, 0, 1, {0, 0, 0}, false, true},
                    SparkCase{"OffItsParent", {0, 0, 0}, 0, 1, {3, 0, -2}, false, true},
                    SparkCase{"OffAnOffsetParent", {-4, 0, 2}, 0, 1, {5, 0, -3}, false, true},
                    SparkCase{"OffATurnedParent", {-4, 0, 2}, 30, 1, {5, 0, -3}, false, true},
                    SparkCase{"OffAScaledParent", {-4, -9.9f, 2}, 0, 0.33f, {1, 0, 1}, false, true},
                    SparkCase{"NestedOffAnOffsetParent", {-4, 0, 2}, 20, 0.5f, {2, 0, 1}, true, true},
                    SparkCase{"OffTheScreen", {-4, 0, 2}, 0, 1, {40, 0, 0}, false, false},
                    SparkCase{"NestedOffTheScreen", {0, 0, 0}, 0, 1, {0, 0, 30}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The golden dragon cue's effect on the table's cue, turned every way.
struct CueEffect : testing::TestWithParam<float> {};

TEST_P(CueEffect, ShowsAlongTheCue) {
    Stage stage;
    Node& cue = stage.table->addChild("cue");
    cue.setWorldPosition({-3.23f, -9.72f, -0.537f});
    cue.setSize({6.2f, 0.2f});
    cue.pivot = {-0.028f, 0.5f};
    cue.rotation = GetParam();
    Node* effect = engine::instantiate("animationCue/daochu/5-5/effect_0", &cue);
    ASSERT_TRUE(effect);
    stage.game.wait(1);
    stage.expectDrawnWhereTheyShow(*effect);
    EXPECT_GT(stage.shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Renderer, CueEffect, testing::Values(0.f, 30.f, 150.f, 210.f, 300.f));

// Every pocket effect over a pocket of the table, at each corner.
struct PocketEffect : testing::TestWithParam<int> {};

TEST_P(PocketEffect, ShowsOverThePocket) {
    Stage stage;
    for (const Vec2 corner : {Vec2{-6, -3.5f}, Vec2{6, -3.5f}, Vec2{-6, 3.5f}, Vec2{6, 3.5f}}) {
        Node& pocket = stage.table->addChild("pocket");
        pocket.setWorldPosition({corner.x, -9.92f, corner.y});
        Node* effect =
            engine::instantiate("GameAnimations/UseForGame/InHoleSpecial" + std::to_string(GetParam()), &pocket);
        ASSERT_TRUE(effect);
        stage.game.wait(0.3);
        stage.expectDrawnWhereTheyShow(*effect);
    }
    EXPECT_GT(stage.shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Renderer, PocketEffect, testing::Range(1, 14));

} // namespace
