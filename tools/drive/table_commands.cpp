// The driver's words for the table: its state, placing a ball, aiming, shooting and waiting for the rest.
#include "core/game_manager.h"
#include "drive/commands.h"
#include "engine/physics/physics.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"
#include "table/power_slider.h"
#include "table/ui_manager.h"

namespace drive {
namespace {

using core::game;

constexpr double kStrikeWait = 3, kSettleLimit = 600;

table::CueBallController& controller() {
    auto* found = game().m_cueBallController.get();
    if (!found || scene().name() != core::kTableScene)
        throw CommandError("there is no table here");
    return *found;
}

bool moving() {
    const auto* cue = game().m_cueBallController.get();
    return cue && (cue->m_bShootSendMsg || cue->m_bBallNowMoving);
}

// A dialog waits for the player: one of the UI root's panels that blocks the table, itself or by the dim
// laid over the table beneath its frame, or that takes the pointer at the table's middle, as a popup closed by
// a tap anywhere does.
bool dialogWaits(Driver& driver) {
    const auto& root = table::UIManager::Instance();
    if (!root)
        return false;
    const Node* chooser = nullptr;
    const auto blocks = [](const Node& node) { return node.activeInHierarchy() && node.blocks; };
    for (Node* child : root->node().children()) {
        if (child->name == "panel_showSelectSide") {
            chooser = child;
            continue;
        }
        if (child->activeInHierarchy() &&
            (blocks(*child) || std::ranges::any_of(child->children(), [&](Node* dim) { return blocks(*dim); })))
            return true;
    }
    const Node* touch = root->node().find("obj_tableTouch");
    const Node* taken = driver.engine().input.hitTest(scene().screenPoint({0, table::kTableHeight, 0}));
    return taken && taken != touch && taken->isUnder(root->node()) && !(chooser && taken->isUnder(*chooser));
}

bool localCanShoot() {
    const auto* cue = game().m_cueBallController.get();
    return cue && game().hasCueInMyHand && cue->m_bIsMyTurn && !moving() && cue->obj_cue &&
           cue->obj_cue->activeInHierarchy();
}

// The power slider where a pull begins, at the top of its groove, when a press there would reach the
// slider: the controls come back a moment after the shooter may shoot.
struct Pull {
    table::myNewSlider& slider;
    engine::Rect groove;
    Vec2 top;
};
std::optional<Pull> pullStart(Driver& driver) {
    const auto& root = table::UIManager::Instance();
    table::myNewSlider* slider = root ? root->slider() : nullptr;
    if (!slider || !slider->spr_fill || !slider->node().activeInHierarchy())
        return std::nullopt;
    const engine::Rect groove = slider->spr_fill->parent()->screenRect();
    const Vec2 top{groove.center().x, groove.max.y - 4};
    const Node* hit = driver.engine().input.hitTest(top);
    if (!hit || (hit != &slider->node() && !hit->isUnder(slider->node())))
        return std::nullopt;
    return Pull{*slider, groove, top};
}

// The local player may shoot, and the slider would take the stroke.
bool localCanStroke(Driver& driver) {
    return localCanShoot() && pullStart(driver);
}

void tableState(Driver& driver, Words&, Json& answer) {
    auto& cue = controller();
    const auto& state = game();
    answer["mode"] = int(state.nGameMode);
    answer["shooter"] = state.g_nNowShootPlayerID;
    answer["canShoot"] = localCanStroke(driver);
    answer["moving"] = moving();
    answer["ballInHand"] = state.g_bIsCueBallFree || state.m_bIsServeFreeState;
    answer["group"] = state.g_nPlayer1OwnSolid;
    answer["winner"] = state.g_player1Win ? 1 : state.g_player1Lose ? 2 : 0;
    answer["balls"] = Json::array();
    for (std::size_t n = 0; n < state.list_objBalls.size(); ++n) {
        const auto& ball = state.list_objBalls[n];
        if (!ball)
            continue;
        const Vec3 at = ball->worldPosition();
        const auto* behaviour = ball->get<table::FreezeYPosition>();
        const auto rounded = [](float v) { return std::round(double(v) * 1000) / 1000; };
        answer["balls"].push_back({{"n", n},
                                   {"x", rounded(at.x)},
                                   {"z", rounded(at.z)},
                                   {"living", behaviour && behaviour->m_bBallLiving && ball->activeInHierarchy()}});
    }
    (void)cue;
}

void place(Driver& driver, Words& words, Json&) {
    controller();
    const int n = words.number<int>();
    const Vec2 at = words.point();
    const auto& balls = game().list_objBalls;
    if (n < 0 || std::size_t(n) >= balls.size() || !balls[std::size_t(n)])
        throw CommandError("no such ball");
    Node& ball = *balls[std::size_t(n)];
    auto* behaviour = ball.get<table::FreezeYPosition>();
    if (!behaviour || !behaviour->m_bBallLiving)
        throw CommandError("that ball is not on the table");
    auto& body = ball.need<engine::RigidBody>();
    body.setPosition({at.x, table::kTableHeight, at.y});
    body.setVelocity(Vec3{0});
    body.setAngularVelocity(Vec3{0});
    body.sleep();
    // The lines follow the ball that moved; a cue ball put down takes the cue and the ball-in-hand marker
    // with it, as at the end of a drag.
    auto& cue = controller();
    cue.lastShotDirection = Vec3{0};
    if (n == 0) {
        if (cue.obj_myFreeAnimation && cue.obj_myFreeAnimation->activeSelf())
            cue.obj_myFreeAnimation->setWorldPosition(ball.worldPosition());
        if (cue.obj_cue && cue.obj_cue->activeInHierarchy())
            cue.ShowCueBalControllers();
    }
    driver.frame();
}

void aim(Driver& driver, Words& words, Json& answer) {
    auto& cue = controller();
    const Vec2 d = words.point();
    if (glm::length(d) < 1e-5f)
        throw CommandError("an aim needs a direction");
    cue.vec3_shotDirection = glm::normalize(Vec3{d.x, 0, d.y});
    cue.orientCue(cue.vec3_shotDirection);
    driver.frame();
    answer["ball"] = cue.m_nPlayerAimBallID;
    answer["ghost"] = {cue.vec3_collisionPos.x, cue.vec3_collisionPos.z};
}

// Pulls the real slider down to the power's share of its travel and lets go.
void shoot(Driver& driver, Words& words, Json& answer) {
    auto& cue = controller();
    const float power = words.number<float>();
    if (power <= 0 || power > 1)
        throw CommandError("power is above 0 and at most 1");
    if (!localCanShoot())
        throw CommandError("the local player can't shoot now");
    const auto pull = pullStart(driver);
    if (!pull)
        throw CommandError("the power slider is hidden or covered");
    const auto& [slider, groove, top] = *pull;
    driver.press(top);
    driver.drag({top.x, top.y - power * groove.size().y * 0.5f});
    driver.drag({top.x, groove.max.y - power * groove.size().y});
    driver.release();
    answer["power"] = slider.m_nPower;
    driver.waitUntil([&] { return cue.m_bShootSendMsg; }, kStrikeWait);
    if (!cue.m_bShootSendMsg)
        throw CommandError("the stroke never struck");
}

void settle(Driver& driver, Words&, Json& answer) {
    controller();
    const auto settled = [&] { return game().gameDecided() || dialogWaits(driver) || localCanStroke(driver); };
    const double took = driver.waitUntil(settled, kSettleLimit);
    if (!settled())
        throw CommandError("the table did not settle in 600 seconds");
    answer["seconds"] = took;
}

} // namespace

Commands tableCommands() {
    return {{"table", tableState}, {"place", place}, {"aim", aim}, {"shoot", shoot}, {"settle", settle}};
}

} // namespace drive
