// The cue-ball controller's set-up, the strike in the physics step, and the first contact put where the
// aiming lines showed it.
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/line.h"
#include "match/ai_player.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"
#include "table/in_hole_ball_ui.h"
#include "table/my_game_controller_script.h"
#include "table/power_slider.h"
#include "table/put_balls_for_start.h"
#include "table/spin_picker.h"
#include "table/strike_rules.h"
#include "table/ui_manager.h"

namespace table {
namespace {

using core::game;

// The six pocket points, in pocket order.
constexpr std::array<Vec2, 6> kPocketPoints{{{5.570477f, 2.308813f},
                                             {-0.001523435f, 2.497813f},
                                             {-5.581523f, 2.307812f},
                                             {5.570477f, -3.392188f},
                                             {-0.001523435f, -3.572188f},
                                             {-5.581523f, -3.392188f}}};
constexpr float kCueAboveBall = 0.2f;
constexpr float kFastTimeScale = 2;
constexpr int kFastPower = 200;
constexpr float kFastSpin = 0.1f, kSpinLimitStrength = 0.1f, kLeastSpinLimit = 100;
constexpr float kLipPush = 0.064f;
// The ring's z doubles as its used mark. The pocket points lie between z -3.572188 and 2.497813,
// so a ring on the table stays well under 10, while meetFirst writes 15 once it has used the ring.
// The written value must stay above the tested one.
constexpr float kUsedRing = 15, kRingUnused = 10;
constexpr int kAiStrikeCount = 1, kAiCounterWraps = 15;
constexpr float kPadScale = 1.33f;
constexpr float kFirstControlsAfter = 0.25f;

int shownPower() {
    const auto& root = UIManager::Instance();
    const myNewSlider* slider = root ? root->slider() : nullptr;
    return slider ? slider->m_nPower : 0;
}

} // namespace

void CueBallController::onStart() {
    auto& state = game();
    // When the table starts: the canvas factors and the pocket points.
    const Vec2 screen = screenSize();
    f_localX = screen.x / vec2_bgOriginSize.x;
    f_localY = screen.y / vec2_bgOriginSize.y;
    // The side with the larger factor keeps the background's full size and the other is scaled by
    // the ratio of the two. Factors of 2 across and 1.5 down give f_localY = 0.75 and a real
    // height of three quarters of the background, while f_localX stays 2. Equal factors take the
    // other branch and give a ratio of 1.
    if (f_localX > f_localY) {
        f_localY = screen.y / f_localX / vec2_bgOriginSize.y;
        f_nowRealHeight = vec2_bgOriginSize.y * f_localY;
        f_nowRealWidth = vec2_bgOriginSize.x;
    } else {
        f_localX = screen.x / f_localY / vec2_bgOriginSize.x;
        f_nowRealWidth = vec2_bgOriginSize.x * f_localX;
        f_nowRealHeight = vec2_bgOriginSize.y;
    }
    m_ballHoles.clear();
    m_holeCheckPos.clear();
    for (int i = 0; i < 6; ++i) {
        if (Node* hole = scene().find("Hole" + std::to_string(i + 1)))
            m_ballHoles.push_back(*hole);
        if (Node* check = scene().find("HoleCheck" + std::to_string(i + 1)))
            m_holeCheckPos.push_back(*check);
    }
    const auto& root = UIManager::Instance();
    if (root) {
        root->g_listHolePosInScreen.clear();
        for (const auto& hole : m_ballHoles) {
            const Vec2 s = root->WorldPointToScreenPoint(hole->worldPosition());
            // Turns a screen point into canvas units measured from the centre: a point at three
            // quarters of the screen's width gives 0.75 - 0.5 = 0.25 of f_nowRealWidth, and one in
            // the middle gives 0. It needs the real sizes worked out above.
            Vec2 point{f_nowRealWidth * (s.x / screen.x - 0.5f), f_nowRealHeight * (s.y / screen.y - 0.5f)};
            if (state.g_bIsPad)
                point *= kPadScale;
            root->g_listHolePosInScreen.push_back(point);
        }
    }
    list_fHolePosX.clear();
    list_fHolePosZ.clear();
    for (const Vec2 point : kPocketPoints) {
        list_fHolePosX.push_back(point.x);
        list_fHolePosZ.push_back(point.y);
    }

    // Before the first frame.
    const auto findLine = [](std::string_view name) -> Ref<engine::Line> {
        Node* node = scene().find(name);
        return node ? Ref<engine::Line>(node->get<engine::Line>()) : Ref<engine::Line>();
    };
    line_afterShoot = findLine("line_cueAfterCollision");
    line_billiardball = findLine("line_billiardBall");
    const auto findNode = [](std::string_view name) { return Ref<Node>(scene().find(name)); };
    if (!obj_cue)
        obj_cue = findNode("obj_cue");
    if (!obj_myFreeAnimation)
        obj_myFreeAnimation = findNode("obj_myFreeAnimation");
    obj_notTargetBall = findNode("obj_notTargetBall");
    obj_cueBallLimits = findNode("obj_cueBallLimits");
    if (Node* spawn = scene().find("PutBallsForStart"))
        script_spawn = spawn->get<PutBallsForStartScript>();
    state.obj_moveBallHand = obj_myFreeAnimation;
    state.g_player1Lose = state.g_player1Win = state.outcomeGiven = false;
    if (root && root->obj_PotedBallsGUI)
        m_ballInHoleUIController = root->obj_PotedBallsGUI->get<InHoleBallUIController>();
    state.m_cueBallController = *this;
    obj_gameController = findNode("obj_gameController");
    if (obj_gameController)
        script_gameController = obj_gameController->get<myGameControllerScript>();
    if (Node* opponent = scene().find("obj_AIPlayer"))
        myAIController = opponent->get<match::AIPlayer>();
    obj_collisionCircle = findNode("spr_circle");
    obj_predictionLine = findNode("obj_predictionLine");
    line_aiSearch = findLine("line_aiSearch");
    line_aiPreiction = findLine("line_aiInHole");
    state.m_bShowTargetLines = true;
    line_shoot = findLine("line_cueShoot");

    if (list_allCueTextures.size() < state.listCueAttribute.size()) {
        list_allCueTextures.clear();
        for (const auto& cue : state.listCueAttribute) {
            std::string path = "animationCue/SameSizeCue/" + cue.strCueIndex;
            if (cue.strCueIndex == "5-5" && state.g_bIsForCheckApk)
                path += "_check";
            list_allCueTextures.push_back(Engine::current().resources.picture(path));
        }
    }
    showShootersCue();
    state.g_limitBallInHoleNotAll = state.g_bLimitBlackHole = false;

    if (const auto* sphere = node().get<engine::SphereCollider>())
        m_fCueRadius = sphere->worldRadius();
    // The cast radius is fixed apart from m_fCueRadius, which comes from the collider: aimCast
    // uses this one, while the strike's offset and the pocket distance use the collider's.
    m_fCueRadiusForSphereCast = 0.1647f;
    cueBallRigidbody = node().get<engine::RigidBody>();
    if (obj_cue)
        obj_cue->setWorldPosition(node().worldPosition() + Vec3{0, kCueAboveBall, 0});

    if (state.g_bIsInRoom) {
        if (state.inMode({GameMode::Challenge, GameMode::LuckyTarget})) {
            m_bIsMyTurn = true;
            state.g_bIsCueBallFree = false;
            if (obj_myFreeAnimation)
                obj_myFreeAnimation->setActive(false);
        } else if (obj_myFreeAnimation) {
            obj_myFreeAnimation->setWorldPosition(node().worldPosition());
            obj_myFreeAnimation->setActive(true);
        }
        if (m_bIsMyTurn)
            state.hasCueInMyHand = true;
        m_bAllBallStoped = true;
    }
    m_bCouldCount = false;
    lastShotDirection = Vec3{0};
    vec3_shotDirection = Vec3{1, 0, 0};
    fillHooks();
    drawPredictionLines(false);
    // The first turn's controls: later turns show them as they begin.
    after(kFirstControlsAfter, [this] {
        if (m_bIsMyTurn && game().hasCueInMyHand)
            ShowCueBalControllers();
    });
}

// The computer's own cue while it shoots against the player, otherwise the player's. The turn clock's set-up
// draws the breaker after this set-up has run and shows the breaker's cue again.
void CueBallController::showShootersCue() {
    const auto& state = game();
    const bool rivalsCue = state.againstComputer() && state.g_nNowShootPlayerID == 2;
    changeCueTextureAndSpecial(rivalsCue ? state.aiCueIndex : state.m_nUseCueIndex.get());
}

void CueBallController::onDestroy() {
    restoreTimeStep();
}

// The clock isn't the controller's own, so a table destroyed in the middle of a fast shot has to
// put it back, as the first contact does. With the flag clear and the clock at its normal values
// there is nothing to write.
void CueBallController::restoreTimeStep() {
    if (!m_bChangeFixDeltaTime && gameTime().scale == 1 && gameTime().fixedStep == kNormalFixedStep)
        return;
    gameTime().scale = 1;
    gameTime().fixedStep = kNormalFixedStep;
    m_bChangeFixDeltaTime = false;
}

// The sweep runs ahead of the strikes, so a ball struck in this step is first swept in the next
// one, when it has had time to move. A computer's strike clears m_bCanShoot and
// m_fCueMoveDistance, so checkMyShootStart can't strike a second time in the same step.
void CueBallController::onFixedUpdate() {
    checkCueBallFirstCollision();
    checkAIShootStart();
    checkMyShootStart();
}

engine::RigidBody& CueBallController::GetCueBallRigidbody() const {
    return cueBallRigidbody ? *cueBallRigidbody : node().need<engine::RigidBody>();
}

void CueBallController::getNewCueBallPosition(bool center) {
    bIsNewPosCenter = center;
    PutCueBallToNewPos();
}

void CueBallController::GameInfoInit() {
    lastShotDirection = Vec3{0};
    vec3_shotDirection = Vec3{1, 0, 0};
}

void CueBallController::checkMyShootStart() {
    auto& state = game();
    // A strike needs a positive m_fCueMoveDistance, the player's turn and m_bCanShoot, all at
    // once. In LuckyTarget a count of 0 refuses it, and a strike that goes through sets the count
    // to 0, whatever it was, so one strike uses it up.
    if ((state.nGameMode == GameMode::LuckyTarget && state.g_nTodayLuckyShootCount.get() == 0) ||
        state.g_bNeedStopTimeCount || !m_bCanShoot || m_fCueMoveDistance <= 0 || !m_bIsMyTurn ||
        !node().get<engine::RigidBody>())
        return;
    if (state.nGameMode == GameMode::LuckyTarget)
        state.g_nTodayLuckyShootCount = 0;
    for (const auto& marker : list_objTargetBallShine)
        if (marker)
            marker->destroy();
    list_objTargetBallShine.clear();
    hooks.display.showTargetMarkers({});
    if (obj_myFreeAnimation)
        obj_myFreeAnimation->setActive(false);

    recordBreakState(state);

    auto& body = GetCueBallRigidbody();
    body.setVelocity(Vec3{0});
    const Vec3 d = flatUnit(lastShotDirection);
    const float p = state.m_fSidePlusPercent;
    const Vec3 offset = strikeOffset(d, state.m_vec3SidePlus, p, m_fCueRadius);
    m_bAllBallStoped = false;

    // On the travel layer the first contact is looked for by checkCueBallFirstCollision's casts.
    // Without it, sidespin decides about the clock: an x of 0.5 at a strength of 0.3 gives 0.15,
    // which is over 0.1, so the clock is changed for this shot.
    if (m_bBallCollideFirst)
        node().layer = kCueBallTravelLayer;
    else if (std::abs(state.m_vec3SidePlus.x * p) >= kFastSpin)
        m_bChangeFixDeltaTime = true;
    const int t = shownPower();
    if (state.g_nCanSetSpeedTooFastChangeFixTime && t > kFastPower && !m_bChangeFixDeltaTime) {
        log::debug("speed is too fast, need change fixDeltaTime");
        m_bChangeFixDeltaTime = true;
    }
    // Start point and direction are stored before the ball moves, because the later sweeps cast
    // from this point along this line and measure the ground covered from it.
    vec3_initStartShootPos = node().worldPosition();
    vec3_shotDirection = d;
    noteStroke(d);
    if (m_bChangeFixDeltaTime) {
        gameTime().scale = kFastTimeScale;
        gameTime().fixedStep = fastShotStep(p, m_nPlayerAimBallID != 0, t);
    }
    m_bCanShoot = false;
    // The spin limit is set before the impulse that makes the spin and never falls below 100: a
    // product of 80 gives 100, one of 250 stays 250. At a strength of 0.1 or less the body's limit
    // is left as it was.
    if (p > kSpinLimitStrength)
        body.setMaxAngularVelocity(
            std::max(state.m_fPlusSideToCueBallAngle * state.m_fPowerPercent, kLeastSpinLimit));
    body.addImpulseAtPosition(strikeImpulse(d, m_fCueMoveDistance), node().worldPosition() + offset);

    m_bBallNowMoving = true;
    // Zero means that no contact has been seen for this shot. It opens onContactBegin for one
    // first contact; meetFirst later sets both to 2.
    bIsEnterCollision = bIsExitCollision = 0;
    m_bShootSendMsg = true;
    HideCueBallControllers(false);
    recordStrike(state);
    // Cleared only now, since the impulse above is worked out from it; at 0 the test at the top of
    // this method turns the next step away.
    m_fCueMoveDistance = 0;
}

void CueBallController::checkAIShootStart() {
    auto& state = game();
    if (!m_bBallStartMove)
        return;
    // The counter is tested before it is raised: starting from 0 with m_bCouldCount on, the first
    // step makes it 1 and the second step strikes. If the rigid body is missing at that moment the
    // count goes on, and 1 comes round again 16 steps later.
    if (m_nFixedCount == kAiStrikeCount && node().get<engine::RigidBody>()) {
        m_bAllBallStoped = false;
        auto& body = GetCueBallRigidbody();
        body.setVelocity(Vec3{0});
        const Vec3 d = flatUnit(lastShotDirection);
        const Vec3 offset = strikeOffset(d, state.m_vec3SidePlus, state.m_fSidePlusPercent, m_fCueRadius);
        if (m_bBallCollideFirst)
            node().layer = kCueBallTravelLayer;
        vec3_initStartShootPos = node().worldPosition();
        vec3_shotDirection = d;
        noteStroke(d);
        body.addImpulseAtPosition(strikeImpulse(d, m_fCueMoveDistance), node().worldPosition() + offset);
        m_bBallNowMoving = true;
        HideCueBallControllers(false);
        recordStrike(state);
        m_bShootSendMsg = true;
        m_bCanShoot = false;
        m_fCueMoveDistance = 0;
        m_bBallStartMove = false;
    }
    if (m_bCouldCount && ++m_nFixedCount > kAiCounterWraps)
        m_nFixedCount = 0;
}

void CueBallController::checkCueBallFirstCollision() {
    if (!m_bBallCollideFirst || node().layer != kCueBallTravelLayer)
        return;
    // The cast covers the whole path from the strike to where the ball is now, not just the last
    // step, so something passed between two steps is still found.
    const float reach = glm::distance(vec3_initStartShootPos, node().worldPosition());
    const auto hit = aimCast(vec3_initStartShootPos, vec3_shotDirection, reach);
    if (hit) {
        FirstCollisionFix(*hit);
        return;
    }
    // Drawn back or stopped short, the cue ball won't reach the aimed ball along the shot line, which was free
    // up to where it has got. From there it meets balls and cushions again: on its own layer it would run
    // back through them and off the table.
    if (glm::dot(GetCueBallRigidbody().velocity(), vec3_shotDirection) <= 0)
        node().layer = kCueBallLayer;
}

// The ring of the shot stands where the struck line meets what it meets first, by the aim's own cast: the
// player's drawn ring. The computer's search turns its cue without drawing the ring, so its drawn ring may
// belong to an earlier line.
void CueBallController::noteStroke(Vec3 direction) {
    touchedAtStroke_ = touching_;
    const Vec3 from = node().worldPosition();
    const auto aimed = aimCast(from, direction);
    aimedAtStroke_ = aimed && aimed->node ? Ref<Node>(*aimed->node) : Ref<Node>();
    // A sphere cast's distance is how far the centre travels before touching, so the ring marks
    // the cue ball's centre at the contact: from x = 0 along +x with a distance of 3 it lies at x
    // = 3. If the cast finds nothing, the drawn ring serves, then vec3_collisionPos.
    vec3_circleShotPos = aimed                 ? from + direction * aimed->distance
                         : obj_collisionCircle ? obj_collisionCircle->worldPosition()
                                               : vec3_collisionPos;
}

// The ring and the sweep both go through here, so they use the same radius and layer mask; if they
// differed, the sweep could meet something other than what the ring was placed for.
std::optional<engine::CastHit> CueBallController::aimCast(Vec3 from, Vec3 direction, float reach) const {
    return Engine::current().physics.sphereCast(from, direction, m_fCueRadiusForSphereCast, reach, forceLayerMask);
}

bool CueBallController::touchedAtStroke(const engine::Collider& collider) const {
    const auto id = collider.id();
    return id && std::ranges::find(touchedAtStroke_, *id) != touchedAtStroke_.end();
}

// A hit on something with the cue ball's own tag is ignored. A trigger restores the clock but
// isn't a contact: the ball stays on its travel layer, and the next step sweeps again.
void CueBallController::FirstCollisionFix(const engine::CastHit& hit) {
    if (!hit.collider || !hit.node || hit.node->tag == node().tag)
        return;
    restoreTimeStep();
    if (hit.trigger)
        return;
    meetFirst(hit.node);
    SetFirstShootSomething();
}

void CueBallController::onContactBegin(const engine::Contact& contact) {
    if (const auto id = contact.otherCollider.id(); id && !contact.otherCollider.isTrigger) {
        touching_.push_back(*id);
        // Touching it again after the stroke is a fresh contact, so when this one ends it is
        // treated like any other.
        std::erase(touchedAtStroke_, *id);
    }
    // At most one contact gets past here for each reset of the flag. When the sweep has already
    // dealt with the first contact, meetFirst has left 2, and the solver's report of the same hit
    // stops at this test.
    if (bIsEnterCollision != 0)
        return;
    bIsEnterCollision = 1;
    restoreTimeStep();
    if (!contact.otherCollider.isTrigger)
        meetFirst(&contact.other);
}

// The first contact, the sweep's or the solver's: the cue ball meets balls again, and when it is the contact
// that the aim showed, the cue ball is put on the ring, once a shot. That undoes what the step in which the
// contact came carried it past. Any other contact leaves the cue ball where it is: the ring stands for none of
// them.
void CueBallController::meetFirst(const Node* met) {
    node().layer = kCueBallLayer;
    // A ring used before has z = 15 and is skipped, and noteStroke writes a fresh one at the next
    // strike. Only x and z come from the ring; the body keeps its own height. A null node, or one
    // that isn't the aimed one, moves nothing but still uses the ring up.
    if (vec3_circleShotPos.z <= kRingUnused) {
        auto& body = GetCueBallRigidbody();
        if (!game().g_bCueBallInHole && met && met == aimedAtStroke_.get())
            body.setPosition({vec3_circleShotPos.x, body.position().y, vec3_circleShotPos.z});
        vec3_circleShotPos.z = kUsedRing;
    }
    bIsEnterCollision = bIsExitCollision = 2;
    if (game().inMode({GameMode::Challenge, GameMode::LuckyTarget, GameMode::Editor}))
        game().m_bIsMakeSureBallColor = true;
}

void CueBallController::onContactEnd(const engine::Contact& contact) {
    // This comes before the early return below, so that touching_ is right for the next stroke
    // even when the ball is only leaving what it lay against.
    if (const auto id = contact.otherCollider.id())
        std::erase(touching_, *id);
    // Leaving what it lay against when it was struck, the cue ball keeps its speed and spin.
    if (touchedAtStroke(contact.otherCollider))
        return;
    if (!m_bIsCollisionBall && isObjectBallTag(contact.other.tag))
        m_bIsCollisionBall = true;
    if (bIsExitCollision == 0)
        bIsExitCollision = 1;
    if (!contact.otherCollider.isTrigger)
        SetFirstShootSomething();
}

// With no spin chosen, the ball's rotation is stopped when the first contact is met or a contact
// ends; a chosen spin of 0.3 has a squared length of 0.09 and is kept. The vector is read at that
// time, so it must hold the shot's value until the contacts are over.
void CueBallController::SetFirstShootSomething() {
    const Vec3 spin = game().m_vec3SidePlus;
    if (glm::dot(spin, spin) < 1e-10f)
        GetCueBallRigidbody().setAngularVelocity(Vec3{0});
}

void CueBallController::HideCueBallControllers(bool onlyCue) {
    if (obj_cue) {
        obj_cue->setActive(false);
        if (auto* picture = obj_cue->get<Image>())
            picture->enabled = false;
    }
    if (onlyCue)
        return;
    if (obj_predictionLine)
        obj_predictionLine->setActive(false);
    if (const auto& root = UIManager::Instance())
        root->controllerShow(false);
}

int CueBallController::checkNeedToHole() {
    const Vec3 ball = node().worldPosition();
    for (std::size_t i = 0; i < list_fHolePosX.size() && i < 6; ++i) {
        const Vec3 towards{list_fHolePosX[i] - ball.x, 0, list_fHolePosZ[i] - ball.z};
        if (glm::length(towards) < 2 * m_fCueRadius) {
            log::debug("ball is too close to hole{}", i);
            GetCueBallRigidbody().addImpulse(kLipPush * flatUnit(towards));
            return int(i);
        }
    }
    return -1;
}

void CueBallCollision::onStart() {
    cueBallController = node().get<CueBallController>();
}

void CueBallCollision::onContactBegin(const engine::Contact& contact) {
    recordFirstContactHint(game(), contact.other.name == "Ball(Clone)"
                                       ? std::optional<int>(ballNumberOfTag(contact.other.tag))
                                       : std::nullopt);
}

// Hooks that the table's other parts, or a test, have filled already are kept.
void CueBallController::fillHooks() {
    // Some hooks are wrappers with a call member and others are plain callables; the requires test
    // picks the right emptiness check when the template is instantiated.
    const auto fill = [](auto& hook, auto function) {
        if constexpr (requires { hook.call; }) {
            if (!hook.call)
                hook = function;
        } else if (!hook) {
            hook = function;
        }
    };
    fill(hooks.controls.ShowCueBalControllers, [self = Ref<CueBallController>(*this)] {
        if (self)
            self->ShowCueBalControllers();
    });
    fill(hooks.controls.HideCueBallControllers, [self = Ref<CueBallController>(*this)](bool onlyCue) {
        if (self)
            self->HideCueBallControllers(onlyCue);
    });
    fill(hooks.controls.changeCueTextureAndSpecial, [self = Ref<CueBallController>(*this)](int index) {
        if (self)
            self->changeCueTextureAndSpecial(index);
    });
    fill(hooks.controls.GetNearstTargetBallID, [self = Ref<CueBallController>(*this)] {
        if (self)
            self->GetNearstTargetBallID();
    });
    fill(hooks.controls.showCueBallLimits, [self = Ref<CueBallController>(*this)](bool shown) {
        if (self && self->obj_cueBallLimits)
            self->obj_cueBallLimits->setActive(shown);
    });
    fill(hooks.controls.cancelShotInput, [self = Ref<CueBallController>(*this)] {
        if (!self)
            return;
        self->m_bPlayerOperateNow = self->m_bPlayerOperateHaveDrag = false;
        if (const auto& root = UIManager::Instance())
            root->cancelShotInput();
    });
    fill(hooks.balls.isLiving, [](int n) {
        const auto& balls = game().list_objBalls;
        if (std::size_t(n) >= balls.size() || !balls[std::size_t(n)])
            return false;
        const auto* ball = balls[std::size_t(n)]->get<FreezeYPosition>();
        return ball && ball->m_bBallLiving;
    });
    fill(hooks.balls.cueBallRespotted, [self = Ref<CueBallController>(*this)] {
        if (auto* ball = self ? self->node().get<FreezeYPosition>() : nullptr)
            ball->bringBack();
    });
}

} // namespace table
