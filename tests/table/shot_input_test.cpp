#include "table_screen.h"

namespace {

using namespace prelude;

using support::TableScreen;
using support::TestGame;

constexpr float kNear = 1e-3f;

// Where the point of the picker's face lies on the screen.
Vec2 onFace(table::MyShootSide& picker, Vec2 point) {
    return picker.spr_redPoint->parent()->toScreen()(point);
}

// Opens the picker, drags its point from the middle to `to` and confirms.
void dragPointTo(TableScreen& table, Vec2 to) {
    table.game.tap("btn_selectSide");
    table.game.wait(0.5);
    table.game.press(onFace(table.picker(), {0, 0}));
    table.game.drag(onFace(table.picker(), to));
    table.game.release();
    table.game.tap("btn_sureSide");
}

void expectSpin(core::GameManager& state, Vec2 direction, float strength, float height) {
    EXPECT_NEAR(state.m_vec3SidePlus.x, direction.x, kNear);
    EXPECT_NEAR(state.m_vec3SidePlus.y, direction.y, kNear);
    EXPECT_EQ(state.m_vec3SidePlus.z, 0);
    EXPECT_NEAR(state.m_fSidePlusPercent, strength, kNear);
    EXPECT_NEAR(state.m_fLowShotPercent, height, kNear);
}

TEST(SpinPicker, ADragSetsTheSpinFromWhereThePointEnds) {
    TableScreen table(2);
    struct Case {
        Vec2 to, direction;
        float strength, height;
    };
    const Case cases[] = {
        {{0, -290}, {0, -1}, 1, -1},
        {{145, 0}, {1, 0}, 0.5f, 0},
        {{0, -145}, {0, -1}, 0.5f, -0.5f},
        {{0, -70}, {0, -1}, 70 / 290.f, -70 / 290.f},
        {{0, -600}, {0, -1}, 1, -1},                  // the point stays on the edge
        {{400, 400}, {0.7071f, 0.7071f}, 1, 0.7071f}, // in the drag's direction
        {{0, 0}, {0, 0}, 0, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("to ({}, {})", each.to.x, each.to.y));
        dragPointTo(table, each.to);
        expectSpin(table.state(), each.direction, each.strength, each.height);
        // The open button shows the point, in the picker's units.
        const Vec2 shown = glm::length(each.to) > 290 ? glm::normalize(each.to) * 290.f : each.to;
        EXPECT_NEAR(glm::distance(Vec2(table.root().spr_shootPoint->localPosition()), shown), 0, 0.5f);
    }
    EXPECT_FALSE(table.root().panel_showSelectSide->activeSelf());
    // The driver's spin goes the same way.
    const auto answer = table.game.run("spin -0.5 0");
    EXPECT_NEAR(answer["strength"].get<float>(), 0.5f, kNear);
    expectSpin(table.state(), {-1, 0}, 0.5f, 0);
}

TEST(SpinPicker, ThePointFollowsTheFingerAndAPressOutsideTheCircleDoesNotMoveIt) {
    TableScreen table(2);
    table.game.tap("btn_selectSide");
    table.game.wait(0.5);
    table::MyShootSide& picker = table.picker();
    table.game.press(onFace(picker, {100, 50}));
    EXPECT_NEAR(picker.point().x, 100, 0.5f);
    table.game.release();
    table.game.press(onFace(picker, {300, 0})); // outside: the point stays
    EXPECT_NEAR(picker.point().x, 100, 0.5f);
    table.game.drag(onFace(picker, {260, -40})); // it moves by what the finger moved
    EXPECT_NEAR(picker.point().x, 60, 0.5f);
    EXPECT_NEAR(picker.point().y, 10, 0.5f);
    table.game.release();
    expectSpin(table.state(), glm::normalize(Vec2{60, 10}), glm::length(Vec2{60, 10}) / 290, 10 / 290.f);
}

// The buttons set the draw from the point they put, so the ball never draws against what the picker shows.
TEST(SpinPicker, TheButtonsAndTheResetTakeTheDrawFromThePointTheyShow) {
    TableScreen table(2);
    struct Case {
        const char* button;
        Vec2 direction;
        float strength, height;
    };
    const Case cases[] = {
        {"btn_leftMax", {-1, 0}, 1, 0},  {"btn_rightMax", {1, 0}, 1, 0},  {"btn_upMax", {0, 1}, 1, 1},
        {"btn_downMax", {0, -1}, 1, -1}, {"btn_resetSide", {0, 0}, 0, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.button);
        table.game.run("spin 0 -1"); // a full draw first
        table.game.tap("btn_selectSide");
        table.game.tap(each.button);
        expectSpin(table.state(), each.direction, each.strength, each.height);
        EXPECT_NEAR(table.picker().point().x, each.direction.x * 290, 0.5f);
        EXPECT_TRUE(table.root().panel_showSelectSide->activeSelf()) << "the picker stays open";
        table.game.tap("btn_sureSide");
    }
    // After a shot the picker and its indicator go back to the middle.
    table.game.run("spin 0.5 0.5");
    table.root().ResumePlusSide();
    expectSpin(table.state(), {0, 0}, 0, 0);
    EXPECT_EQ(table.root().spr_shootPoint->localPosition(), Vec3(0));
}

TEST(SpinPicker, AgainstTheComputerItOpensOnlyWhileThePlayerHoldsTheCueAndTheClockRuns) {
    TableScreen table(0);
    table.state().hasCueInMyHand = false;
    table.root().ShowShootPointSelect();
    EXPECT_FALSE(table.root().panel_showSelectSide->activeSelf());
    table.state().hasCueInMyHand = true;
    table.state().g_bNeedStopTimeCount = true;
    table.root().ShowShootPointSelect();
    EXPECT_FALSE(table.root().panel_showSelectSide->activeSelf());
    table.state().g_bNeedStopTimeCount = false;
    table.game.run("spin 1 0");
    expectSpin(table.state(), {1, 0}, 1, 0);
}

struct Pull {
    explicit Pull(drive::Options options = {}) : table(2, std::move(options)) {}
    TableScreen table;
    table::CueBallController& controller = table.holdCue(500);
    table::myNewSlider& slider = table.slider();
    Vec3 cueAt = controller.obj_cue->worldPosition();

    float x() { return slider.node().screenPosition().x; }
    // A point `share` of the full travel below the zero line.
    Vec2 at(float share) { return {x(), slider.m_fDragZeroToScreen - share * slider.m_fPowerHeight}; }
    std::string shown() { return slider.text_powerValue->text(); }
};

TEST(PowerSlider, APullSetsThePowerAndDrawsTheCueBack) {
    Pull pull;
    pull.table.game.press(pull.at(0.5f));
    EXPECT_EQ(pull.shown(), "250");
    EXPECT_NEAR(pull.controller.obj_cue->worldPosition().x, pull.cueAt.x - 1.25f, kNear);
    pull.table.game.drag(pull.at(1.6f)); // deeper than the fill counts as a full pull
    EXPECT_EQ(pull.shown(), "500");
    EXPECT_NEAR(pull.controller.obj_cue->worldPosition().x, pull.cueAt.x - 2.5f, kNear);
    pull.table.game.drag(pull.at(-0.1f)); // back above the zero line
    EXPECT_EQ(pull.shown(), "0");
    EXPECT_EQ(pull.slider.spr_fill->localPosition(), pull.slider.m_vec3InitPos);
    pull.table.game.drag(pull.at(0.64f));
    EXPECT_EQ(pull.shown(), "320");
    pull.table.game.release();

    EXPECT_FALSE(pull.table.state().hasCueInMyHand);
    EXPECT_NEAR(pull.table.state().m_fPowerPercent, 0.64f, kNear);
    // Until the cue ball's first contact in the match the stroke is 12 % stronger.
    EXPECT_NEAR(pull.controller.m_fCueMoveDistance, 500 * 0.42f * 0.64f * 1.12f, 0.05f);
    EXPECT_EQ(pull.shown(), "320") << "the strike reads the number shown";
    EXPECT_FALSE(pull.controller.m_bCanShoot);
    pull.table.game.wait(0.3);
    EXPECT_TRUE(pull.controller.m_bShootSendMsg) << "the stroke struck in the physics step after its animation";
    EXPECT_EQ(pull.slider.nSoundndex, int(core::Sound::KickBall1));
    EXPECT_NEAR(pull.controller.obj_cue->worldPosition().x, pull.cueAt.x + 0.34f, kNear);
}

// On a long phone the slider is drawn smaller, and a full pull is its drawn groove.
TEST(PowerSlider, OnALongScreenThePullFollowsTheDrawnGroove) {
    Pull pull({.size = {2340, 1080}});
    const float drawn = pull.slider.spr_fill->parent()->screenRect().size().y;
    ASSERT_LT(drawn, pull.slider.m_fPowerHeight);
    pull.table.game.press({pull.x(), pull.slider.m_fDragZeroToScreen - drawn / 2});
    EXPECT_EQ(pull.shown(), "250");
    pull.table.game.drag({pull.x(), pull.slider.m_fDragZeroToScreen - drawn});
    EXPECT_EQ(pull.shown(), "500");
}

TEST(PowerSlider, AfterTheFirstContactTheStrokeHasNoBonus) {
    Pull pull;
    pull.controller.m_bIsCollisionBall = true;
    pull.table.game.press(pull.at(0.5f));
    pull.table.game.release();
    EXPECT_NEAR(pull.controller.m_fCueMoveDistance, 105, 0.05f);
}

TEST(PowerSlider, GoingSidewaysToTheMiddleCancelsTheShotEvenWhenTheFingerComesBack) {
    Pull pull;
    pull.table.game.press(pull.at(0.8f));
    pull.table.game.drag({0.69f * 1920, pull.at(0.8f).y});
    pull.table.game.drag(pull.at(0.9f));
    pull.table.game.release();
    EXPECT_EQ(pull.shown(), "0");
    EXPECT_TRUE(pull.table.state().hasCueInMyHand);
    EXPECT_EQ(pull.controller.m_fCueMoveDistance, 0);
    EXPECT_NEAR(pull.controller.obj_cue->worldPosition().x, pull.cueAt.x, kNear);
}

TEST(PowerSlider, NoStrokeWithoutPowerOrWithoutTheCue) {
    Pull pull;
    pull.table.game.press(pull.at(-0.2f)); // above the zero line
    pull.table.game.release();
    EXPECT_EQ(pull.shown(), "0");
    EXPECT_TRUE(pull.table.state().hasCueInMyHand);

    pull.table.state().hasCueInMyHand = false;
    pull.table.game.press(pull.at(0.5f));
    pull.table.game.release();
    EXPECT_EQ(pull.shown(), "0");
    pull.table.game.wait(0.5);
    EXPECT_FALSE(pull.controller.m_bCanShoot);
}

// When the turn is taken away, a stroke still in its animation must not strike in a later turn.
TEST(PowerSlider, TakingTheTurnAwayCallsOffAStrokeInItsAnimationAndClosesThePicker) {
    Pull pull;
    pull.table.game.press(pull.at(0.5f));
    pull.table.game.release();
    ASSERT_TRUE(pull.slider.strokePending());
    pull.table.game.tap("btn_selectSide"); // practice: the picker opens at any time
    pull.table.root().cancelShotInput();
    pull.table.game.wait(0.5);
    EXPECT_FALSE(pull.controller.m_bCanShoot);
    EXPECT_EQ(pull.controller.m_fCueMoveDistance, 0);
    EXPECT_EQ(pull.shown(), "0");
    EXPECT_NEAR(pull.controller.obj_cue->worldPosition().x, pull.cueAt.x, kNear);
    EXPECT_FALSE(pull.table.root().panel_showSelectSide->activeSelf());
}

TEST(PowerSlider, TheStrokeSoundsLouderTheHarderThePull) {
    using core::Sound;
    const std::pair<float, Sound> cases[] = {{0.01f, Sound::KickBall2}, {0.399f, Sound::KickBall2},
                                             {0.4f, Sound::KickBall1},  {0.699f, Sound::KickBall1},
                                             {0.7f, Sound::KickBall0},  {1, Sound::KickBall0}};
    for (const auto& [fraction, sound] : cases)
        EXPECT_EQ(table::strokeSound(fraction), int(sound)) << fraction;
}

TEST(ShotControls, TheSliderAndTheDialTakeTheStoredSides) {
    struct Case {
        drive::Options options;
        float sliderX, dialX;
    };
    const Case cases[] = {{{}, 82, 362}, {{.size = {2340, 1080}}, 132, 222}, {{.size = {1024, 768}}, 82, 272}};
    for (const Case& each : cases) {
        TableScreen table(2, each.options);
        table::UIManager& root = table.root();
        Node& power = *root.spr_myNewSlider;
        Node& dial = *root.spr_accurateRotate;
        // The scene has the slider at the left; the stored side is the right edge, and the dial stands
        // mirrored at the left.
        EXPECT_EQ(power.anchorMin, Vec2(1, 0.5f));
        EXPECT_EQ(power.anchoredPosition.x, -each.sliderX);
        EXPECT_EQ(dial.anchorMin, Vec2(0, 0.5f));
        EXPECT_EQ(dial.anchoredPosition.x, -each.dialX);
        EXPECT_LT(dial.scale.x, 0);
        root.SetPowerShootOnLeft(true);
        EXPECT_EQ(power.anchorMin, Vec2(0, 0.5f));
        EXPECT_EQ(power.anchoredPosition.x, each.sliderX);
        EXPECT_EQ(dial.anchoredPosition.x, each.dialX);
        EXPECT_GT(dial.scale.x, 0);
        root.SetPowerShootOnLeft(true);
        EXPECT_EQ(power.anchoredPosition.x, each.sliderX);
        // Both stay on the screen at either edge.
        for (bool left : {true, false}) {
            root.SetPowerShootOnLeft(left);
            for (const Node* control : {&power, &dial}) {
                const engine::Rect box = control->screenRect();
                EXPECT_GE(box.min.x, 0);
                EXPECT_LE(box.max.x, screenSize().x);
            }
        }
        root.controllerShow(false);
        EXPECT_FALSE(power.activeSelf());
        EXPECT_FALSE(dial.activeSelf());
    }
    // Stored at the left, the side the scene has, they stand from the first frame where a switch of side
    // puts them.
    for (const Case& each : cases) {
        TestGame left(each.options);
        left.run("pref qv_fesko_shoot_left int 0");
        left.run("start 2");
        const table::UIManager& leftRoot = *table::UIManager::Instance();
        EXPECT_EQ(leftRoot.spr_myNewSlider->anchoredPosition.x, each.sliderX);
        EXPECT_EQ(leftRoot.spr_accurateRotate->anchoredPosition.x, each.dialX);
        EXPECT_GT(leftRoot.spr_accurateRotate->scale.x, 0);
    }
}

} // namespace

namespace {

TEST(FineRotationDial, ADragTurnsTheAimAFifthOfADegreePerWorldUnit) {
    TableScreen table(2);
    table::CueBallController& controller = table.holdCue(500);
    controller.obj_cue->rotation = 180; // aimed along +x
    auto& dial = table.root().spr_accurateRotate->need<table::CueDegreeRotate>();
    dial.myCueController = &controller;
    dial.tranform_cue = controller.obj_cue;
    const Vec2 middle = table.root().spr_accurateRotate->screenRect().center();
    const float unit = scene().screenPoint({0, 0, 1}).y - scene().screenPoint({0, 0, 0}).y;

    table.game.press(middle);
    table.game.drag(middle + Vec2{0, 2 * unit}); // two units up the screen: clockwise
    EXPECT_NEAR(controller.obj_cue->rotation, 179.6f, 1e-3f);
    EXPECT_NEAR(controller.vec3_shotDirection.x, std::cos(glm::radians(0.4f)), 1e-4f);
    EXPECT_NEAR(controller.vec3_shotDirection.z, -std::sin(glm::radians(0.4f)), 1e-4f);
    // At the left edge the dial is mirrored, and its scale turns the other way.
    EXPECT_NEAR(dial.rectTransform_kedu->rotation, 14, 1e-3f);
    table.game.release();

    table.state().hasCueInMyHand = false;
    table.game.press(middle);
    table.game.drag(middle + Vec2{0, -3 * unit});
    table.game.release();
    EXPECT_NEAR(controller.obj_cue->rotation, 179.6f, 1e-3f);
}

} // namespace
