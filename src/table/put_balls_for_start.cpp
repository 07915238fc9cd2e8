// The rack and the ball registry, the end-of-shot watch, and the small behaviours that dress the table.
#include "table/put_balls_for_start.h"

#include "core/define_data.h"
#include "core/game_manager.h"
#include "engine/base/strings.h"
#include "engine/physics/physics.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"
#include "table/table_world.h"

#include <charconv>

namespace table {
namespace {

using core::game;

constexpr float kParkSpacing = 0.5f;
constexpr int kParkColumns = 5;
constexpr float kObjectBallSpin = 350;
constexpr float kStillSquared = 9.9999994e-11f;
constexpr float kCueHeightAboveBall = 0.2f;
constexpr float kLineLengthScale = 0.016f;
constexpr float kSpinBase = 40;
constexpr float kLayoutBallTurn = 90;
constexpr float kPutBackStep = 0.1f, kPutBackClearance = 2.1f;
constexpr float kBallMass = 0.1f, kLightBallMass = 0.01f;

// Spaces and carriage returns are trimmed at both ends, the latter left by files with Windows line
// ends. The whole remaining text must be a number: "1.5x" and an empty field both give nullopt.
std::optional<float> parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

// Fifteen spots, row by row from the apex: index 0, then 1 and 2, then 3 to 5, and so on. With a
// half step of 1 and a ball step of 2, row 2 lies at z offsets 2, 0 and -2, so index 4 is the
// middle of the third row. onCreate() relies on this order for the black ball.
std::vector<Vec3> rackSpots(Vec3 apex, float rowStep, float halfStep, float ballStep) {
    std::vector<Vec3> spots;
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k <= row; ++k)
            spots.push_back(apex + Vec3{rowStep * float(row), 0, halfStep * float(row) - ballStep * float(k)});
    return spots;
}

Vec3 looseSpot(Vec3 spot, Vec3 apex, float ballStep, float looseness, engine::Random& random) {
    if (looseness <= 0 || ballStep <= 0)
        return spot;
    // The rack is first stretched about the apex, then each ball is moved at random by at most
    // half the looseness. With a ball step of 1 and a looseness of 0.2, neighbours stand 1.2 apart
    // and can approach by 0.1 each, so they are never closer than 1 and cannot overlap.
    const Vec3 spread = apex + (spot - apex) * (1 + looseness / ballStep);
    // Uniform over the disc.
    const float turn = random.range(0.f, 2 * glm::pi<float>()),
                reach = 0.5f * looseness * std::sqrt(random.range(0.f, 1.f));
    return spread + Vec3{std::cos(turn), 0, std::sin(turn)} * reach;
}

Vec3 freeSpotAlongApexLine(Vec3 apex, std::span<const Vec3> balls, float radius) {
    float x = apex.x;
    const float last = kHeadCushionX;
    for (bool blocked = true; blocked && x >= last;) {
        blocked = false;
        for (const Vec3 ball : balls)
            if (std::hypot(ball.x - x, ball.y - apex.y) < kPutBackClearance * radius) {
                x -= kPutBackStep;
                blocked = true;
                // After a step the scan starts over from the first ball, because moving clear of
                // one ball can bring the spot up against another that was already passed.
                break;
            }
    }
    if (x >= last)
        return {x, apex.y, apex.z};
    // Blocked all the way to the head cushion: the cushion's end of the line may hold a ball, so the ball
    // goes to the nearest clear spot to the apex instead of into another ball.
    return nearestClearSpot(balls, apex, radius);
}

// Each record is "number,x,y,z", and records are separated by '|'. A bad record is dropped and the
// others are kept: "8,1,0,2|9,1" gives ball 8 alone. Repeated numbers are passed on as they are;
// rackFromLayout() deals with them.
std::vector<LayoutBall> parseLayoutLine(std::string_view line) {
    std::vector<LayoutBall> balls;
    for (const std::string& record : engine::split(line, '|')) {
        const auto fields = engine::split(record, ',');
        if (fields.size() != 4)
            continue;
        const auto id = parseNumber(fields[0]), x = parseNumber(fields[1]), y = parseNumber(fields[2]),
                   z = parseNumber(fields[3]);
        // The number later serves as an index into the ball lists, so a fraction or anything
        // outside 0 to 15 must not get through.
        if (!id || !x || !y || !z || *id < 0 || *id > 15 || *id != std::floor(*id))
            continue;
        balls.push_back({int(*id), {*x, *y, *z}});
    }
    return balls;
}

void PutBallsForStartScript::configure(const Data& values) {
    values.allowKeys(
        {"ballTemplate", "g_allBallMaterial", "m_listOneColorPos", "m_listTwoColorPos", "rackLooseness"});
    ballTemplate = values["ballTemplate"].text(ballTemplate);
    rackLooseness = values["rackLooseness"].number(rackLooseness);
    // A list given in the scene data replaces the default outright, while a missing key leaves it
    // alone. The two position lists hold indices into the rack's spots, not coordinates.
    if (values.has("g_allBallMaterial")) {
        g_allBallMaterial.clear();
        for (const Data& look : values["g_allBallMaterial"].items())
            g_allBallMaterial.push_back(look.text());
    }
    if (values.has("m_listOneColorPos")) {
        m_listOneColorPos.clear();
        for (const Data& spot : values["m_listOneColorPos"].items())
            m_listOneColorPos.push_back(int(spot.number()));
    }
    if (values.has("m_listTwoColorPos")) {
        m_listTwoColorPos.clear();
        for (const Data& spot : values["m_listTwoColorPos"].items())
            m_listTwoColorPos.push_back(int(spot.number()));
    }
}

// Runs when the scene is made, before any frame: the balls exist before the controllers start.
void PutBallsForStartScript::onCreate() {
    auto& state = game();
    Node& table = *node().parent();
    obj_hideBall = table.child("obj_hideBall");
    obj_initBallPos = table.child("obj_initBallPos");
    obj_cueBall = table.child("CueBall");
    if (Node* target = table.findDeep("spr_luckyTarget"))
        spr_luckyTarget = *target;
    state.list_inholeBallIndex.clear();
    // Fills up only the missing looks, so a shorter configured list keeps its entries and the
    // remaining balls get the standard pictures by number.
    for (int n = int(g_allBallMaterial.size()); n < kBallCount; ++n)
        g_allBallMaterial.push_back("Table/Balls/ball_" + std::to_string(n));

    // A rack with fewer than 15 spots is rebuilt whole from the apex; this also guarantees that
    // index 4 exists for the line after.
    if (m_listVec3InitBallPosition.size() <= 14)
        m_listVec3InitBallPosition = rackSpots(obj_initBallPos->worldPosition(), state.g_fColorBallInitPosPlusX,
                                               state.g_fColorBallInitPosPlusY, state.g_fColorBallInitPosPlusY2);
    m_vec3BlackBallPos = m_listVec3InitBallPosition[4];

    const auto& cue = state.cueInUse();
    // The level is used as an index into the three bonus tables below, hence the clamp.
    const int level = std::clamp(state.m_nMyAccountLevel.get(), 0, 15);
    // The turn length, cue power, aim line and spin are worked out here because the controllers
    // and the power slider read them when they start. Each is the sum of the cue, the player's
    // room and the account level; an aim sum of 100, for instance, becomes a line length of 1.6.
    state.playerLimitTime = core::DefineData::PlayerRoomTime.get() + float(cue.nTime) +
                            float(core::Catalogue::list_accountLevelPlusTime[std::size_t(level)]);
    state.m_nCuePower = cue.nStrength;
    state.m_nTotalLineLength = float(cue.nLineLength + core::DefineData::PlayerRoomAim.get() +
                                     core::Catalogue::list_accountLevelPlusLineLength[std::size_t(level)]) *
                               kLineLengthScale;
    state.m_fPlusSideToCueBallAngle = float(cue.nSide + core::DefineData::PlayerRoomRotate.get() +
                                            core::Catalogue::list_accountLevelPlusSide[std::size_t(level)]) +
                                      kSpinBase;

    obj_cueBall->tag = "CueBall";
    // The three lists share one index: entry n belongs to ball n, and entry 0 is the cue ball.
    // They get their full size first so that registerBall() can write to any number in any order.
    list_ballRigids.assign(kBallCount, {});
    scripts_ballsFreezeY.assign(kBallCount, {});
    list_objBalls.assign(kBallCount, {});
    list_objBalls[0] = *obj_cueBall;
    list_ballRigids[0] = obj_cueBall->need<engine::RigidBody>();
    scripts_ballsFreezeY[0] = obj_cueBall->need<FreezeYPosition>();
    myCueBallController = obj_cueBall->need<CueBallController>();
    state.cueBall = *obj_cueBall;
    list_ballRigids[0]->setMaxAngularVelocity(state.m_fPlusSideToCueBallAngle);

    // The editor uses a layout only when one is chosen; with an index of -1 it gets the random
    // rack like the ordinary modes.
    if (state.nGameMode == GameMode::LuckyTarget)
        rackLuckyTarget();
    else if (state.nGameMode == GameMode::Challenge ||
             (state.nGameMode == GameMode::Editor && state.m_nSetChallengeInfoIndex != -1))
        rackFromLayout();
    else
        rackRandom();
    // Handed over last, since the racks above fill in entries 1 and up.
    state.list_objBalls = list_objBalls;
}

Node& PutBallsForStartScript::createBall(int n, Vec3 position) {
    Node* ball = instantiate(ballTemplate, node().parent(), "Ball(Clone)");
    // No rack can be built without the template, so this ends in a fatal error rather than a table
    // lacking balls.
    if (!ball)
        throw engine::FatalError("the ball template " + ballTemplate + " is missing");
    ball->setWorldPosition(position);
    ball->need<BallView>().skin = g_allBallMaterial[std::size_t(n)];
    return *ball;
}

void PutBallsForStartScript::registerBall(int n, Node& ball) {
    list_objBalls[std::size_t(n)] = ball;
    list_ballRigids[std::size_t(n)] = ball.need<engine::RigidBody>();
    scripts_ballsFreezeY[std::size_t(n)] = ball.need<FreezeYPosition>();
    ball.tag = "Ball" + std::to_string(n);
}

// Puts a ball that is not in play on a grid beside the hiding place, five to a row. Ball 7 goes to
// column 2, row 1, which is 1.0 back in x and 0.5 in z. The ball is still registered, so its list
// entries are filled.
void PutBallsForStartScript::parkBall(int n) {
    const Vec3 park = obj_hideBall->worldPosition() -
                      Vec3{kParkSpacing * float(n % kParkColumns), 0, kParkSpacing * float(n / kParkColumns)};
    Node& ball = createBall(n, park);
    // A ball that is not living cannot hold up the end of a shot in onUpdate(), and its shadows
    // are hidden.
    ball.need<FreezeYPosition>().m_bBallLiving = false;
    registerBall(n, ball);
    ball.need<engine::RigidBody>().setMaxAngularVelocity(kObjectBallSpin);
}

void PutBallsForStartScript::rackRandom() {
    auto& state = game();
    if (state.inMode({GameMode::AiRoom, GameMode::MatchRoom, GameMode::Ranked}))
        state.myTotalRound += 1;
    std::vector<Vec3> solids, stripes;
    for (std::size_t i = 0; i < m_listVec3InitBallPosition.size(); ++i) {
        // Spot 4 is kept for the black ball and must not enter either pool, even if a configured
        // list names it.
        if (i == 4)
            continue;
        if (std::ranges::find(m_listOneColorPos, int(i)) != m_listOneColorPos.end())
            solids.push_back(m_listVec3InitBallPosition[i]);
        else if (std::ranges::find(m_listTwoColorPos, int(i)) != m_listTwoColorPos.end())
            stripes.push_back(m_listVec3InitBallPosition[i]);
    }
    // Takes a random spot and removes it from the pool, so no two balls draw the same one. An
    // empty pool gives x 0 and z 0 at table height.
    const auto draw = [](std::vector<Vec3>& pool) {
        if (pool.empty())
            return Vec3{0, kTableHeight, 0};
        const std::size_t at = std::size_t(rng().range(0, int(pool.size())));
        const Vec3 spot = pool[at];
        pool.erase(pool.begin() + std::ptrdiff_t(at));
        return spot;
    };
    ballList.clear();
    for (int n = 1; n < kBallCount; ++n) {
        // Outside a room all the balls are made at the hiding place, without drawing spots, and
        // switched off below. In a room, balls 1 to 7 draw from the solids' spots and 9 to 15 from
        // the stripes'.
        const Vec3 spot = !state.g_bIsInRoom ? obj_hideBall->worldPosition()
                                             : looseSpot(n == 8  ? m_vec3BlackBallPos
                                                         : n < 8 ? draw(solids)
                                                                 : draw(stripes),
                                                         obj_initBallPos->worldPosition(),
                                                         state.g_fColorBallInitPosPlusY2, rackLooseness, rng());
        Node& ball = createBall(n, spot);
        registerBall(n, ball);
        ballList.push_back(ball);
        if (state.nGameMode == GameMode::Editor)
            ball.rotation = kLayoutBallTurn;
        ball.need<engine::RigidBody>().setMaxAngularVelocity(kObjectBallSpin);
        if (!state.g_bIsInRoom)
            ball.setActive(false);
    }
}

void PutBallsForStartScript::rackFromLayout() {
    auto& state = game();
    const auto& lines = state.list_strLoadByRead;
    std::vector<bool> named(kBallCount, false);
    if (!lines.empty()) {
        int index = state.m_nSetChallengeInfoIndex;
        if (state.nGameMode == GameMode::Challenge)
            index = state.myChallengeIndex.get() % int(lines.size());
        index = std::clamp(index, 0, int(lines.size()) - 1);
        // A blank or broken line is passed over for the next one that places balls.
        for (int tried = 0; tried < int(lines.size()) && parseLayoutLine(lines[std::size_t(index)]).empty();
             ++tried)
            index = (index + 1) % int(lines.size());
        log::debug("list_strLoadByRead count is {}, nNowChallengeIndex is {}", lines.size(), index);
        for (const LayoutBall& placed : parseLayoutLine(lines[std::size_t(index)])) {
            if (placed.number == 0) {
                obj_cueBall->setWorldPosition(placed.position);
                continue;
            }
            // The first record of a number wins; a second would create another ball and overwrite
            // the first one's list entries.
            if (named[std::size_t(placed.number)])
                continue;
            Node& ball = createBall(placed.number, placed.position);
            ball.rotation = kLayoutBallTurn;
            registerBall(placed.number, ball);
            // Layout balls get the cue ball's spin limit, unlike the fixed one used in the random
            // rack.
            ball.need<engine::RigidBody>().setMaxAngularVelocity(state.m_fPlusSideToCueBallAngle);
            named[std::size_t(placed.number)] = true;
        }
    }
    // Balls the layout leaves out are parked, so that no number is without an entry.
    for (int n = 1; n < kBallCount; ++n)
        if (!named[std::size_t(n)])
            parkBall(n);
}

void PutBallsForStartScript::rackLuckyTarget() {
    auto& state = game();
    if (spr_luckyTarget) {
        spr_luckyTarget->setActive(true);
        spr_luckyTarget->setWorldPosition(state.list_luckyShootTargetCenter);
    }
    obj_cueBall->setWorldPosition(state.list_luckyShootTargetCue);
    for (int n = 1; n < kBallCount; ++n) {
        // Only ball 3 takes part in this mode; the others are parked.
        if (n != 3) {
            parkBall(n);
            continue;
        }
        Node& ball = createBall(n, state.list_luckyShootTargetBall);
        registerBall(n, ball);
        ball.need<engine::RigidBody>().setMaxAngularVelocity(state.m_fPlusSideToCueBallAngle);
    }
    if (state.g_bIsUseDiamondReplay)
        state.g_bIsUseDiamondReplay = false;
}

void PutBallsForStartScript::onUpdate() {
    auto& state = game();
    CueBallController* controller = myCueBallController.get();
    // Waits for a shot that has not been reported yet. The controller must also say that the balls
    // have stopped, except in local play, where the test below is enough.
    if (!controller || !controller->m_bShootSendMsg || !(controller->m_bAllBallStoped || state.localPlayMode))
        return;
    for (std::size_t i = 0; i < list_objBalls.size(); ++i) {
        const auto& body = list_ballRigids[i];
        if (!body || !list_objBalls[i] || !list_objBalls[i]->activeInHierarchy())
            continue;
        const Vec3 v = body->velocity(), w = body->angularVelocity();
        // The limit applies to squares, so a ball counts as still below a speed of about 0.00001,
        // both in movement and in spin. One living ball above it puts the decision off to the next
        // frame.
        const bool still = glm::dot(w, w) < kStillSquared && glm::dot(v, v) < kStillSquared;
        if (!still && scripts_ballsFreezeY[i] && scripts_ballsFreezeY[i]->m_bBallLiving)
            return;
    }
    if (controller->obj_cue)
        controller->obj_cue->setWorldPosition(controller->node().worldPosition() + Vec3{0, kCueHeightAboveBall, 0});
    // Cleared before the turn is judged, so each shot is reported once and not again on the next
    // frame.
    controller->m_bShootSendMsg = false;
    controller->m_bBallNowMoving = false;
    // A fast shot that met nothing before a pocket still had the quick clock: every shot ends on the
    // normal one.
    controller->restoreTimeStep();
    list_ballRigids[0]->setMaxAngularVelocity(state.m_fPlusSideToCueBallAngle);
    // Comes last, when the cue is back over the cue ball, the shot's flags are down and the normal
    // clock is running.
    if (state.m_cueBallController)
        state.m_cueBallController->checkPlayerNeedChange();
}

// Works on ballList, which rackRandom() fills with the object balls; the cue ball is not in it and
// keeps its mass. SetBallMinmass() is the counterpart, with a tenth of this mass.
void PutBallsForStartScript::SetBallMaxlmass() {
    for (const auto& ball : ballList)
        if (ball)
            ball->need<engine::RigidBody>().setMass(kBallMass);
}

void PutBallsForStartScript::SetBallMinmass() {
    for (const auto& ball : ballList)
        if (ball)
            ball->need<engine::RigidBody>().setMass(kLightBallMass);
}

void PutBallsForStartScript::Ballsboom(float _magnitude) {
    for (std::size_t i = 1; i < ballList.size() && i < 15; ++i) {
        if (!ballList[i])
            continue;
        const Vec3 p = ballList[i]->worldPosition();
        // A ball at the world's origin has no outward direction, and normalising a zero vector
        // would give an invalid impulse. For the others, a magnitude of 10 is a push of 2 straight
        // away from the origin.
        if (glm::length(p) < 0.00001f)
            continue;
        ballList[i]->need<engine::RigidBody>().addImpulse(_magnitude / 5 * glm::normalize(p));
    }
}

void ChangeMySprite::onCreate() {
    auto& state = game();
    const int table = state.m_nUseTableIndex.get();
    std::string path = "Shop/Table/spr_ballTable_" + std::to_string(table);
    // Only tables 6 and 8 have a second picture for this setting, for example
    // "spr_ballTable_6_check".
    if (state.g_bIsForCheckApk && (table == 6 || table == 8))
        path += "_check";
    node().setPicture(path);
}

void myBallShadowController::configure(const Data& values) {
    values.allowKeys({"m_fPlusXLength", "m_fPlusZLength", "obj_shadow"});
    m_fPlusXLength = values["m_fPlusXLength"].number(m_fPlusXLength);
    m_fPlusZLength = values["m_fPlusZLength"].number(m_fPlusZLength);
    obj_shadow = values["obj_shadow"].text(obj_shadow);
}

void myBallShadowController::onStart() {
    freeze_script = node().get<FreezeYPosition>();
    if (Node* table = scene().find("obj_myTable"))
        obj_table = *table;
    Node* parent = node().parent();
    // The shadows are made beside the ball, not under it, so they neither turn nor move with it.
    // That is why onLateUpdate() places them each frame and onDestroy() has to remove them.
    obj_showShadow = instantiate(obj_shadow, parent);
    obj_showShadow2 = instantiate(obj_shadow, parent);
}

void myBallShadowController::onLateUpdate() {
    if (!obj_showShadow || !obj_showShadow2 || !freeze_script)
        return;
    const bool hidden = prefs().getInt("Fask", 0) == 1;
    const auto show = [&](bool shown) {
        obj_showShadow->setActive(shown);
        obj_showShadow2->setActive(shown);
    };
    // The player's setting is applied first; the test below can then only hide the shadows, never
    // bring them back.
    show(!hidden);
    if (!freeze_script->m_bBallLiving || !node().activeInHierarchy() || node().alpha == 0) {
        show(false);
        return;
    }
    const Vec3 ball = node().worldPosition();
    Vec3 out = obj_table ? ball - obj_table->worldPosition() : Vec3{0};
    // A ball at the table's centre, or a scene without the table node, gives a zero direction, and
    // the first shadow then lies straight below the ball. Otherwise it is pushed 0.04 outwards,
    // away from the centre.
    out = glm::length(out) < 0.00001f ? Vec3{0} : glm::normalize(out);
    obj_showShadow->setWorldPosition(ball + Vec3{0.04f * out.x, -0.04f, 0.04f * out.z});
    obj_showShadow2->setWorldPosition(ball + Vec3{m_fPlusXLength, m_fPlusZLength, 0});
}

void myBallShadowController::onDestroy() {
    if (obj_showShadow)
        obj_showShadow->destroy();
    if (obj_showShadow2)
        obj_showShadow2->destroy();
}

} // namespace table
