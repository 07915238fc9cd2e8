/*
 * Plays the computer opponent's turn, from choosing a ball to striking. AIRotateForShoot starts
 * it: a break goes straight to AIFirstShoot, any other turn gathers candidate balls and sweeps the
 * aim around them one at a time. A pot found in the sweep leads to potShot, and when no ball
 * offers one, fallbacks picks a plainer shot. Both end in AIShoot, and AIKickPower then sets the
 * force and starts the timed cue strokes. The steps pass their findings through the game state and
 * the cue ball controller, so flags and angles must be set and cleared in this order.
 */
#include "match/ai_player.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "table/freeze_y_position.h"
#include "table/in_hole_ball_ui.h"
#include "table/power_slider.h"
#include "table/shot_rules.h"
#include "table/strike_rules.h"
#include "table/ui_manager.h"

namespace match {
namespace {

using core::game;
using core::GameMode;

constexpr float kDecideWait = 0.6f, kShootWait = 1, kBreakWait = 2;
constexpr float kCastReach = 30;
// Marks "no angle found". aimAngleTowards returns values from -270 to 360, so a real angle stays
// well above it even with the fan added.
constexpr float kNoAngle = -600;

// The fan's half-width and step by table index.
constexpr std::array<float, 11> kQuotaMax{13, 14, 14.5f, 15, 15, 15, 15, 15, 15, 15, 15};
// Degrees turned per frame. A higher index searches more finely but takes longer: index 0 covers
// its 26 degrees in about 27 frames, index 10 its 30 degrees in about 300.
constexpr std::array<float, 11> kOneFrameQuota{1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.15f, 0.1f};

// A whole number from `low` to `high`, both included.
int draw(int low, int high) {
    return rng().range(low, high + 1);
}

// Vectors too short to have a direction give zero instead of dividing by almost nothing.
Vec3 unit3(Vec3 v) {
    const float length = glm::length(v);
    return length <= 1e-5f ? Vec3{0} : v / length;
}

// A negative number turns into a huge index in the cast and fails the size check, so it counts as
// not living. A ball without the behaviour is judged by whether it is active in the scene.
bool living(int n) {
    const auto& balls = game().list_objBalls;
    if (std::size_t(n) >= balls.size() || !balls[std::size_t(n)])
        return false;
    const auto* behaviour = balls[std::size_t(n)]->get<table::FreezeYPosition>();
    return behaviour ? behaviour->m_bBallLiving : balls[std::size_t(n)]->activeInHierarchy();
}

// A missing ball yields the origin, which callers can't tell from a real position, so pass numbers
// of balls that exist.
Vec3 ballAt(int n) {
    const auto& balls = game().list_objBalls;
    return std::size_t(n) < balls.size() && balls[std::size_t(n)] ? balls[std::size_t(n)]->worldPosition()
                                                                  : Vec3{0};
}

// Draws the entries one by one without putting them back, so each appears exactly once in the
// result; an empty list comes back empty.
std::vector<int> shuffled(std::vector<int> list) {
    std::vector<int> out;
    while (!list.empty()) {
        const auto pick = std::size_t(rng().range(0, int(list.size())));
        out.push_back(list[pick]);
        list.erase(list.begin() + std::ptrdiff_t(pick));
    }
    return out;
}

std::vector<int> openTableBalls() {
    std::vector<int> balls;
    for (int n = 1; n < 16; ++n)
        if (n != table::kBlackBall && living(n))
            balls.push_back(n);
    return balls;
}

int randomDirection() {
    return rng().range(0, 2) == 1 ? -1 : 1;
}

} // namespace

// Gives the opponent a cue and a greatest force that grow with its level, with a little luck in
// each. With 40 cues and level 4 the cue index is 20 plus a draw from -5 to 4, so 15 to 24;
// clamping keeps very low and high levels inside the list. Without any cues the state is left
// alone.
void setUpOpponentSkill(core::GameManager& state, int level) {
    const int n = int(state.listCueAttribute.size());
    if (n == 0)
        return;
    state.aiCueIndex = std::clamp(draw(-5, 4) + n * level / 8, 0, n - 1);
    const int power = std::clamp(draw(-3, 2) + 30 * level / 8, 0, 30);
    const int top = core::Catalogue::list_accountLevelPlusStrength.back();
    const int bonus = std::clamp(draw(-3, 2) + top * level / 8, 0, top);
    // Strength points become cue force at 0.42 a point, so 100 points give 42. AIKickPower uses
    // the same factor and AIBeginShootAni divides by it to show points again.
    state.aiMaxCueForce =
        float(bonus + power + state.listCueAttribute[std::size_t(state.aiCueIndex)].nStrength) * 0.42f;
}

// Both tables share one index, held to 0..10: level 3 with a draw of 3 reads entry 6, a fan of 15
// degrees either side in steps of 0.4.
SearchSkill searchSkillOf(int level, int r) {
    const auto i = std::size_t(std::clamp(level + r, 0, 10));
    return {kQuotaMax[i], kOneFrameQuota[i]};
}

// Angle 0 points along -x, 90 along -z and 180 along +x. The result lies flat on the table.
Vec3 aimDirection(float theta) {
    const float radians = glm::radians(theta);
    return unit3(Vec3{-std::cos(radians), 0, -std::sin(radians)});
}

// The inverse of aimDirection. acos only covers half a turn, so the sign of z picks the half: +x
// gives 0 + 180 = 180, and -z gives -180 - 90 = -270. The result can jump by a full turn between
// neighbouring directions, which is why callers shift angles by 360 before turning the cue. The
// clamp keeps rounding from pushing acos out of its range.
float aimAngleTowards(Vec3 v) {
    const Vec3 d = table::flatUnit(v);
    const float alpha = glm::degrees(std::acos(std::clamp(d.x, -1.f, 1.f)));
    if (d.z >= 0)
        return alpha + 180;
    return d.x >= 0 ? -180 - alpha : 180 - alpha;
}

void AIPlayer::onCreate() {
    auto& state = game();
    if (state.againstComputer())
        setUpOpponentSkill(state, state.g_nAILevel);
}

void AIPlayer::onStart() {
    auto& state = game();
    const int level = state.g_nAILevel;
    state.m_bNowAIPlay = true;
    // Luck is drawn once at the start and holds for this player: -1 to 3 up to level 3, 0 to 3 for
    // levels 4 and 5, and 1 to 4 above that.
    const int r = level <= 3 ? draw(-1, 3) : level <= 5 ? draw(0, 3) : draw(1, 4);
    const SearchSkill skill = searchSkillOf(level, r);
    qutationMax = skill.qutationMax;
    fOneFrameQuta = skill.fOneFrameQuta;
    myCueBallController = state.m_cueBallController;
    if (!myCueBallController)
        if (Node* ball = scene().find("CueBall"))
            myCueBallController = ball->get<CueBallController>();
    if (!cue())
        return;
    obj_myCue = cue()->obj_cue;
    // The callbacks hold a reference they test first, since the controller may call them after
    // this player is gone.
    Ref<AIPlayer> self = *this;
    cue()->AIRotateForShoot = [self] {
        if (self)
            self->AIRotateForShoot();
    };
    cue()->hooks.results.stopOpponent = [self] {
        if (self)
            self->stopEverything();
    };
}

void AIPlayer::onDestroy() {
    game().m_bCanShootBallInHole = false;
}

// The opponent's own balls still on the table, as the in-hole display lists them; empty while
// there is no controller or display.
std::vector<int> AIPlayer::rivalList() const {
    const auto* c = cue();
    return c && c->m_ballInHoleUIController ? c->m_ballInHoleUIController->onTableBallIndexRight
                                            : std::vector<int>{};
}

void AIPlayer::showCue(float angle, bool redraw) {
    if (!cue())
        return;
    const Vec3 d = aimDirection(angle);
    cue()->orientCue(d);
    if (redraw)
        cue()->targetLineRemakeByAI(d, false);
}

void AIPlayer::AIRotateForShoot() {
    auto& state = game();
    CueBallController* c = cue();
    if (!state.m_bNowAIPlay || !c || state.gameDecided())
        return;
    // The value 1 stands for a break still to be played. Moving it to 2 here makes the next call
    // take the ordinary path.
    if (state.m_nAiOpenBall == 1) {
        m_bGoesForPot = false;
        log::debug("AIRotateForShoot:m_nAiOpenBall is {}", state.m_nAiOpenBall);
        state.m_bIsMakeSureBallColor = false;
        state.m_bNowAIPlay = false;
        state.m_nAiOpenBall = 2;
        c->lastShotDirection = Vec3{1, 0, 0};
        c->drawPredictionLines(true);
        after(kBreakWait, [this] { AIFirstShoot(); });
        return;
    }
    int freeBall = -1;
    // With the cue ball free to place, the controller may name a ball to go for. That ball then
    // becomes the only candidate; a negative answer falls through to the search.
    if (state.g_bIsCueBallFree)
        freeBall = c->CheckSuitCueBallPosition();
    c->InitHitPosition();
    cor_fakeAimAction = startRoutine(FakeAimBallShow());
    log::debug("AIRotateForShoot: ai will find ball to shoot");
    list_canShootKickBall.clear();
    if (freeBall >= 0) {
        log::debug("AIRotateForShoot: ai will shoot free ball, nShootID is {}", freeBall);
        list_canShootKickBall.push_back(freeBall);
    } else {
        std::vector<int> candidates;
        if (c->m_ballInHoleUIController) {
            const auto& ui = *c->m_ballInHoleUIController;
            // Before the groups are settled both players' lists count, afterwards only the
            // opponent's own.
            if (!state.playersHaveHitTypes) {
                candidates = ui.onTableBallIndexLeft;
                candidates.insert(candidates.end(), ui.onTableBallIndexRight.begin(),
                                  ui.onTableBallIndexRight.end());
            } else {
                candidates = ui.onTableBallIndexRight;
            }
        }
        SearchBallShootToHole(candidates);
        // When no ball can be reached directly, all candidates are tried anyway, so the sweep and
        // the fallbacks still have a target to work from.
        if (list_canShootKickBall.empty())
            list_canShootKickBall = candidates;
    }
    AICheckShootBallID(list_canShootKickBall);
}

// Finds the balls the cue ball can reach first. A sphere of the cue ball's radius is cast at the
// centre of each ball, then at points 0.95 of that radius to either side, which finds a ball
// partly hidden behind another. It counts only if the first thing struck is that very ball.
// Results are added to list_canShootKickBall, so the caller must clear it beforehand.
void AIPlayer::SearchBallShootToHole(const std::vector<int>& ballsList) {
    CueBallController* c = cue();
    if (!c)
        return;
    // While player one has no group, the passed list is ignored and every living ball except the
    // black one is tested.
    const std::vector<int> tested = game().g_nPlayer1OwnSolid == 0 ? openTableBalls() : ballsList;
    const Vec3 from = c->node().worldPosition();
    const float r = c->m_fCueRadius;
    for (const int n : tested) {
        const Vec3 target = ballAt(n);
        const Vec3 towards = table::flatUnit(target - from);
        const Vec3 side{-towards.z, 0, towards.x};
        for (const float shift : {0.f, 0.95f, -0.95f}) {
            const Vec3 aim = table::flatUnit(target + side * (shift * r) - from);
            const auto hit = Engine::current().physics.sphereCast(from, aim, r, kCastReach, c->forceLayerMask);
            if (hit && hit->node && table::isObjectBallTag(hit->node->tag) &&
                table::ballNumberOfTag(hit->node->tag) == n) {
                list_canShootKickBall.push_back(n);
                // One open line is enough; stopping here also keeps the ball from being listed
                // twice.
                break;
            }
        }
    }
}

void AIPlayer::AICheckShootBallID(const std::vector<int>& getBallList) {
    CueBallController* c = cue();
    if (!c || getBallList.empty())
        return;
    auto& state = game();
    // The number is copied out before the erase, because the argument may be list_canShootKickBall
    // itself. Taking the ball off the list is also what lets the chain of sweeps come to an end.
    m_nBallID = getBallList.front();
    if (const auto found = std::ranges::find(list_canShootKickBall, m_nBallID);
        found != list_canShootKickBall.end())
        list_canShootKickBall.erase(found);
    // Clearing this makes a repeated AIRotateForShoot return early, so a second search can't start
    // beside this one.
    state.m_bNowAIPlay = false;
    log::debug("AI获取目标球：{}", m_nBallID);
    const Vec3 target = ballAt(m_nBallID), from = c->node().worldPosition();
    // The bare distance to the ball. AIKickPower recognises it as such and adds an allowance of
    // its own, unless potShot has replaced it with a longer one.
    c->m_fCueDistanceToBall = glm::distance(target, from);
    const float a = aimAngleTowards(target - from);
    m_bAiCanShoot = true;
    cor_aiAimAction = startRoutine(RotateCarefulShoot(a));
}

// Sweeps the aim across the fan around the straight angle, one step a frame, and lets the
// controller test each direction for a pot. A fan of 15 in steps of 0.5 takes 61 steps. The step
// must be above zero or the loop would not end.
Routine AIPlayer::RotateCarefulShoot(float a) {
    auto& state = game();
    CueBallController* c = cue();
    const bool openTable = !state.playersHaveHitTypes;
    float b = a;
    for (float k = -qutationMax; k <= qutationMax;) {
        b = a + k;
        const Vec3 v = aimDirection(b);
        c->targetLineRemakeByAI(v, true);
        c->CheckBallCanInHole(v, b);
        k += fOneFrameQuta;
        // On an open table the first pot found is taken at once; with groups settled the whole fan
        // is tested before deciding.
        if (openTable && state.m_bCanShootBallInHole)
            break;
        co_await nextFrame();
    }
    currentAngle_ = b;
    if (state.m_bCanShootBallInHole) {
        // The pretended aiming must stop first, or both routines would turn the cue at the same
        // time.
        cor_fakeAimAction.stop();
        co_await potShot();
        co_return;
    }
    // Cleared before the straight line is drawn again, so that fallbacks doesn't read a value left
    // over from the sweep.
    c->m_bForAiCheckCanShootTargetBall = false;
    c->targetLineRemakeByAI(aimDirection(a), true);
    // Another ball is left, so its sweep starts in a new routine and this one ends. Only the last
    // candidate gets as far as the fallbacks.
    if (!list_canShootKickBall.empty()) {
        AICheckShootBallID(list_canShootKickBall);
        co_return;
    }
    if (!m_bAiCanShoot)
        co_return;
    cor_fakeAimAction.stop();
    co_await fallbacks();
}

// Turns the cue one step a frame in either direction. It stops on the last whole step, which can
// fall short of the goal: from 10 to 11.2 in steps of 0.5 ends at 11. Callers therefore set the
// exact angle afterwards.
Routine AIPlayer::turnCue(float from, float to) {
    const float q = std::abs(fOneFrameQuta);
    if (from < to) {
        for (float x = from; x <= to; x += q) {
            showCue(x, true);
            currentAngle_ = x;
            co_await nextFrame();
        }
    } else {
        for (float x = from; x >= to; x -= q) {
            showCue(x, true);
            currentAngle_ = x;
            co_await nextFrame();
        }
    }
}

Routine AIPlayer::potShot() {
    auto& state = game();
    CueBallController* c = cue();
    co_await seconds(kDecideWait);
    state.m_bNowAIPlay = false;
    co_await turnCue(currentAngle_, c->f_inholeAngle);
    const int level = state.g_nAILevel;
    const float d = glm::distance(ballAt(m_nBallID), c->node().worldPosition());
    // Adds the target ball's run to the hole, stretched by up to 30 percent, so the force covers
    // both parts: 2 to the ball and 1.5 to the hole give 3.5 to 3.95.
    c->m_fCueDistanceToBall = d + c->fBilliardToHoleLength * rng().range(1.f, 1.3f);
    float error = 0;
    // Opponents up to level 4 miss a little on long runs. With a run of 2.85 and the ball within
    // 4, e is 2 and the spread lies between 0.41 and 2; the level factor is 1 at level 4 and 2 at
    // level 1. The result is capped at 5 degrees and goes to either side with equal chance. The
    // sqrt(d) term starts at zero when d is 4, so there is no jump there.
    if (level <= 4) {
        float e = c->fBilliardToHoleLength - 0.85f;
        if (e > 1) {
            if (d > 4)
                e = e + std::sqrt(d) - 2;
            const float spread = rng().range(std::sqrt(e) - 1, e);
            error = std::min(spread * (3 - std::sqrt(float(level))), 5.f);
            if (rng().range(0, 2) != 1)
                error = -error;
        }
    }
    float f = 1, used = 1;
    Vec3 v = aimDirection(c->f_inholeAngle);
    // Shrinks the error by one percent of its size at a time until the controller no longer asks
    // for a fix, so the largest acceptable share is kept: an error of 2 accepted at 0.6 leaves 1.2
    // degrees. Nothing is awaited, so all tries fall within one frame.
    for (int i = 0; i < 101 && f > 0; ++i, f -= 0.01f) {
        used = f;
        showCue(c->f_inholeAngle + error * f, false);
        v = aimDirection(c->f_inholeAngle + error * f);
        if (!c->ForAIShootCheckNeedFix(v))
            break;
    }
    const float potAngle = c->f_inholeAngle;
    log::debug("pot try: ball {} run {} distance {} error {} fraction {}", m_nBallID, c->fBilliardToHoleLength, d,
               error, used);
    // Direction and angle are stored together and must describe the same line, since the check
    // below gets both.
    c->vec3_inholeDir = v;
    c->f_inholeAngle = potAngle + error * used;
    showCue(c->f_inholeAngle, false);
    c->targetLineRemakeByAI(c->vec3_inholeDir, false);
    c->CheckBallCanInHole(c->vec3_inholeDir, c->f_inholeAngle);
    // The flag is dropped as the shot is scheduled, so one turn can't schedule two.
    if (m_bAiCanShoot) {
        m_bAiCanShoot = false;
        m_bGoesForPot = true;
        after(kShootWait, [this] { AIShoot(); });
    }
}

// Chooses a shot when no pot was found, trying the simplest first: the straight hit, then an angle
// the controller noted as able to hit a ball, then a rebound off the cushion. If none exists, the
// cue shoots where it points, so the turn still ends.
Routine AIPlayer::fallbacks() {
    auto& state = game();
    CueBallController* c = cue();
    co_await seconds(kDecideWait);
    state.m_bNowAIPlay = false;
    m_bGoesForPot = false;
    const float q = fOneFrameQuta;
    if (c->m_bForAiCheckCanShootTargetBall) {
        c->drawPredictionLines(false);
        const float target = aimAngleTowards(c->lastShotDirection);
        // A short settling movement: it starts 1 to 2.5 steps below the goal and closes in at 0.3
        // of a step a frame. The exact angle is set after the loop.
        for (float x = target - q * rng().range(1.f, 2.5f); x + 0.3f * std::abs(q) <= target;
             x += 0.3f * std::abs(q)) {
            showCue(x, true);
            co_await nextFrame();
        }
        showCue(target, true);
        m_bAiCanShoot = false;
        after(kShootWait, [this] { AIShoot(); });
        co_return;
    }
    if (c->f_canHitBallAngle > kNoAngle) {
        float s = currentAngle_;
        const float t = c->f_canHitBallAngle;
        if (s < t) {
            // Whole turns don't change the direction but would make the cue spin: from -200 to 350
            // the start becomes 160, leaving 190 degrees to turn instead of 550.
            while (t - s > 360)
                s += 360;
        } else if (s - t > 360) {
            s -= 360;
        }
        if (s != t)
            co_await turnCue(s, t);
        showCue(t, false);
        c->targetLineRemakeByAI(c->vec3_canHitBallDir, false);
        c->CheckBallCanInHole(c->vec3_canHitBallDir, t);
        m_bAiCanShoot = false;
        after(kShootWait, [this] { AIShoot(); });
        co_return;
    }
    const float k = c->CheckKuReboundForKickTargetBall(rivalList());
    if (k > kNoAngle) {
        float s = currentAngle_;
        if (k > s) {
            while (k - s > 360)
                s += 360;
            if (k - s > 180)
                s += 180;
        } else {
            if (s - k > 360)
                s -= 360;
            if (s - k > 180) {
                s -= 180;
                log::debug("fNowAngle > fRotate, fNowAngle is {}, fRotate is {}", s, k);
            }
        }
        co_await turnCue(s, k);
        const int level = state.g_nAILevel;
        // Lower levels get a tiny scatter on the rebound, 0.004 degrees either way at level 1 and
        // 0.001 at level 4; from level 5 on there is none.
        const float jitter = level <= 4 ? float(5 - level) * 0.001f : 0;
        const float angle = k + (jitter > 0 ? rng().range(-jitter, jitter) : 0);
        showCue(angle, false);
        c->targetLineRemakeByAI(aimDirection(angle), false);
        c->CheckBallCanInHole(aimDirection(angle), k);
        m_bAiCanShoot = false;
        after(kShootWait, [this] { AIShoot(); });
        co_return;
    }
    m_bAiCanShoot = false;
    after(kShootWait, [this] { AIShoot(); });
}

// Runs after a delay, so it first checks that the turn has not passed to the player and that the
// game is still open. Clearing the pot flag keeps this turn's finding out of the next search, and
// a power of 0 makes AIKickPower work out the force from the distance.
void AIPlayer::AIShoot() {
    CueBallController* c = cue();
    auto& state = game();
    if (!c || c->m_bIsMyTurn || state.gameDecided())
        return;
    AIStopCoroutine();
    state.g_bNeedStopTimeCount = true;
    state.m_bCanShootBallInHole = false;
    AIKickPower(0);
}

void AIPlayer::AIStopCoroutine() {
    cor_aiAimAction.stop();
    cor_fakeAimAction.stop();
}

// Reached through the controller's stopOpponent hook. With m_bAiCanShoot off, potShot schedules no
// shot either.
void AIPlayer::stopEverything() {
    AIStopCoroutine();
    stopTasks();
    m_bAiCanShoot = false;
    game().m_bCanShootBallInHole = false;
}

void AIPlayer::AIFirstShoot() {
    CueBallController* c = cue();
    if (!c)
        return;
    // Below level 5 the break goes straight along +x with the power already held; from level 5 on
    // the controller picks the break and returns its power.
    if (game().g_nAILevel < 5) {
        c->lastShotDirection = Vec3{1, 0, 0};
        c->orientCue(c->lastShotDirection);
        c->drawPredictionLines(false);
    } else {
        nGetShootPower = c->AIOpenBall();
        log::debug("nGetShootPower:{}", nGetShootPower);
    }
    log::debug("2 nGetShootPower:{}", nGetShootPower);
    after(kBreakWait, [this] { AIShootForOpenBall(); });
}

void AIPlayer::AIShootForOpenBall() {
    AIKickPower(nGetShootPower);
}

// Sets the pull of the cue and its share of the opponent's greatest force, then starts the
// draw-back. A given power is used only in the serving state; otherwise the force follows from the
// distance stored for the chosen ball.
void AIPlayer::AIKickPower(int nShootPower) {
    auto& state = game();
    CueBallController* c = cue();
    if (!c)
        return;
    if (state.obj_moveBallHand)
        state.obj_moveBallHand->setActive(false);
    const auto& root = table::UIManager::Instance();
    table::myNewSlider* slider = root ? root->slider() : nullptr;
    if (slider)
        slider->nSoundndex = int(core::Sound::KickBall0);
    // Keeps the divisions below from dividing by zero when no force has been set up.
    const float most = std::max(state.aiMaxCueForce, 0.001f);
    if (nShootPower > 0 && state.m_bIsServeFreeState) {
        c->m_fCueMoveDistance = float(nShootPower) * 0.42f;
        percent_ = c->m_fCueMoveDistance / most;
    } else {
        const Vec3 t = ballAt(m_nBallID), from = c->node().worldPosition();
        float distance = c->m_fCueDistanceToBall;
        // A distance no longer than the straight line means that no run to a hole was added. The
        // ball will move away from the contact point, so the longer of its two legs to the limits
        // on that side is added: with the contact left of a ball at x = 1, the x leg is 5.28 - 1 =
        // 4.28.
        if (distance - glm::distance(t, from) <= 0.0001f) {
            const Vec3 g = c->GetCollisionPoint();
            const float xLeg = g.x < t.x ? 5.28f - t.x : t.x + 5.255f;
            const float zLeg = g.z < t.z ? 2.006f - t.z : t.z + 3.08f;
            distance += std::max(xLeg, zLeg);
            c->m_fCueDistanceToBall = distance;
        }
        const int level = state.g_nAILevel;
        const float base = distance < 3 ? 3.5f : 4.5f;
        // Weaker levels vary more, both too soft and too hard: -1.5 to 3.8 at level 1, -0.6 to 2.9
        // at level 4, 0 to 2.3 above. At level 5 and distance 4 the force lies between 4.5 * 4 =
        // 18 and 6.8 * 4 = 27.2, before the cap below.
        const float spread = level <= 4 ? rng().range(-float(6 - level) * 0.3f, 2.3f + float(6 - level) * 0.3f)
                                        : rng().range(0.f, 2.3f);
        const float force = (base + spread) * distance;
        if (force > most) {
            c->m_fCueMoveDistance = most;
            percent_ = 1;
        } else {
            c->m_fCueMoveDistance = force;
            percent_ = force / most;
        }
    }
    if (slider)
        slider->m_fPercent = percent_;
    table::recordBreakState(state);
    if (c->m_fCueMoveDistance <= 0)
        return;
    // Points away from the shot, so adding it draws the cue back and subtracting it in
    // AIBeginShootAni drives the cue forward. At half force the cue goes back 0.5 * 2.5 = 1.25.
    shootDir_ = -unit3(c->lastShotDirection);
    cueFirstPos_ = obj_myCue ? obj_myCue->worldPosition() : c->node().worldPosition();
    if (slider) {
        slider->m_bNowIsAiShoot = true;
        if (slider->spr_fill) {
            const Vec3 rest = slider->m_vec3InitPos;
            // The share is capped for the bar alone, because the break branch can set it above 1
            // and the fill would leave its track.
            tween(0.5f)
                .moveTo(*slider->spr_fill,
                        {rest.x, rest.y - std::min(percent_, 1.f) * slider->m_fPowerHeight, rest.z})
                .ease(engine::Ease::InCubic);
        }
    }
    if (obj_myCue)
        tween(0.5f).moveToWorld(*obj_myCue, cueFirstPos_ + shootDir_ * percent_ * 2.5f).ease(engine::Ease::InCubic);
    // Slightly longer than the half-second draw-back, so the forward stroke starts from the cue's
    // final position.
    after(0.6f, [this] { AIBeginShootAni(); });
    state.g_bCueBallInHole = false;
    state.g_bNeedMinusSpeed = true;
}

void AIPlayer::AIBeginShootAni() {
    const auto& root = table::UIManager::Instance();
    table::myNewSlider* slider = root ? root->slider() : nullptr;
    float forward = 0.34f;
    if (slider) {
        slider->m_bNowIsAiShoot = false;
        forward = slider->f_shootCueBallPlsuDis;
        // Turns force back into strength points: a greatest force of 42 at half share shows 50,
        // with fractions cut off.
        if (slider->text_powerValue)
            slider->text_powerValue->setText(std::to_string(int(game().aiMaxCueForce * percent_ / 0.42f)));
    }
    if (obj_myCue)
        tween(0.3f).moveToWorld(*obj_myCue, cueFirstPos_ - shootDir_ * forward).ease(engine::Ease::InCubic);
    // Fires just before the 0.3 second stroke ends, while the easing has the cue near its fastest,
    // so the ball leaves as the cue arrives.
    after(0.27f, [this] { AiShootWaitCueAni(); });
}

void AIPlayer::AiShootWaitCueAni() {
    auto& state = game();
    CueBallController* c = cue();
    // The turn may have changed during the strokes, so it is checked once more before the ball is
    // struck.
    if (!c || c->m_bIsMyTurn)
        return;
    state.g_bIsCueBallFree = false;
    core::playSound(core::Sound::KickBall0);
    c->m_bCanShoot = true;
    c->AiShootCue();
    // Drops the used distance; AICheckShootBallID stores a fresh one for the next target.
    c->m_fCueDistanceToBall = -1;
}

// Makes the opponent look as if it were thinking: while the real search runs beside it, the cue
// swings around one ball after another. It goes on until it is stopped or there are no balls to
// aim at, and it schedules no shot.
Routine AIPlayer::FakeAimBallShow() {
    auto& state = game();
    CueBallController* c = cue();
    co_await seconds(0.1f);
    std::vector<int> ballsList = shuffled(state.g_nPlayer1OwnSolid != 0 ? rivalList() : openTableBalls());
    const float q = fOneFrameQuta;
    for (std::size_t i = 0; i < ballsList.size();) {
        const int ball = ballsList[i];
        const float fAngleChange = aimAngleTowards(ballAt(ball) - c->node().worldPosition());
        showCue(fAngleChange, false);
        c->drawFakeAIPredictionLines(aimDirection(fAngleChange));
        co_await seconds(rng().range(0.5f, 1.f));
        float fAimTimeRand = rng().range(1.f, 3.f);
        int nRandFoward = randomDirection();
        float fNowAngel = fAngleChange;
        bool bNeedRandFoward = true;
        const float fCheckChangeFowradTime = rng().range(0.3f, 0.8f);
        int nCheckCount = 0;
        float fPassTime = 0;
        float fOneMove = rng().range(0.05f, q);
        int nLastWillCollisionBallID = -1;
        do {
            fPassTime += Engine::current().time.delta;
            // True on the first frame and then once per interval: with 0.5 seconds, just after 0,
            // 0.5 and 1.0. Each time the direction and the speed are drawn anew.
            if (fPassTime / fCheckChangeFowradTime > float(nCheckCount)) {
                ++nCheckCount;
                nRandFoward = randomDirection();
                bNeedRandFoward = true;
                // Opponents with fine steps may move up to 2.5 times as fast here, 0.25 instead of
                // 0.1, so that their swing stays visible.
                fOneMove = rng().range(0.05f, q < 0.4f ? 2.5f * q : q);
            }
            fNowAngel += fOneMove * float(nRandFoward);
            showCue(fNowAngel, false);
            c->drawFakeAIPredictionLines(aimDirection(fNowAngel));
            const auto hit = Engine::current().physics.sphereCast(
                c->node().worldPosition(), aimDirection(fNowAngel), c->m_fCueRadius, kCastReach, c->forceLayerMask);
            if (hit) {
                const std::string tag = hit->node ? hit->node->tag : std::string();
                const int named = table::isObjectBallTag(tag) ? table::ballNumberOfTag(tag) : -1;
                if (named == ball) {
                    nLastWillCollisionBallID = ball;
                } else if (named >= 0 && nLastWillCollisionBallID == -1) {
                    fAimTimeRand = std::min(fAimTimeRand, rng().range(0.7f, 1.5f));
                } else {
                    // Turns back when the aim leaves the ball or meets something that is not a
                    // ball, but only once per interval; otherwise the cue would flip direction
                    // every frame.
                    if (bNeedRandFoward)
                        nRandFoward = -nRandFoward;
                    bNeedRandFoward = false;
                }
            }
            co_await nextFrame();
        } while (fPassTime < fAimTimeRand);
        co_await seconds(0.5f);
        if (++i >= ballsList.size()) {
            ballsList = shuffled(rivalList());
            i = 0;
        }
    }
}

} // namespace match
