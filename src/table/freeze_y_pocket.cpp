// A ball entering a pocket: what the pot records for each game mode, the drop, and the return slide.
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"
#include "table/in_hole_ball_ui.h"
#include "table/ui_manager.h"

namespace table {
namespace {

using core::game;
using core::Sound;

constexpr Vec3 kSlideEntry{5.479f, -15.292f, 1.409f};
constexpr Vec3 kSlidePush{0.6f, 0, 0}, kSlideRoll{0, -0.02f, -0.6f};
constexpr float kSlidePushAfter = 0.1f, kSlideRollAfter = 0.3f;
constexpr double kSlideSpacing = 1.5;
constexpr float kHideMeshAfter = 0.5f, kToSlideAfter = 1, kCueBallGoneAfter = 0.1f;
constexpr float kDropSpeed = -15;
constexpr float kInHoleSpecialSeconds = 2;
constexpr float kPracticeRerackAfter = 2.5f;
constexpr int kPracticeRackSize = 15;
constexpr float kFarTravel = 5;

bool holds8(const std::vector<int>& list) {
    return std::ranges::find(list, 8) != list.end();
}

} // namespace

void FreezeYPosition::onTriggerEnter(const engine::Contact& contact) {
    if (!m_bBallLiving) {
        log::debug("m_bBallLiving is false");
        return;
    }
    const std::string& tag = contact.other.tag;
    if (!tag.starts_with("Hole"))
        return;
    int pocket = 0;
    const auto digits = std::string_view(tag).substr(4);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), pocket).ec != std::errc{} || pocket < 1 ||
        pocket > 6)
        return;

    auto& state = game();
    Node& hole = contact.other;
    const float speed = myRigid ? glm::length(myRigid->velocity()) : 0;
    const Sound sound = speed > 8 ? Sound::InHole0 : speed > 5 ? Sound::InHole1 : Sound::InHole2;
    if (myRigid) {
        const Vec3 ball = myRigid->position(), centre = hole.worldPosition();
        myRigid->setVelocity({centre.x - ball.x, 0, centre.z - ball.z});
    }
    core::playSound(sound);

    const bool dull = m_bIsCueBallCollision && m_fMoveDistance < kFarTravel && m_bIsCollision;
    switch (state.nGameMode) {
    case GameMode::Challenge:
        if (isCueBall()) {
            if (state.g_bCueBallInHole)
                return;
            dropCueBall();
            if (!state.g_player1Win)
                state.g_bHasFault = state.g_bCueBallInHole = true;
        } else {
            m_bDropHole = true;
            if (!dull)
                showInHoleSpecial(hole);
            state.g_validInHole = true;
            dropObjectBall();
            if (auto* cue = state.m_cueBallController.get())
                cue->CheckIsVaildInHole(ballNumber());
        }
        return;
    case GameMode::Practice:
    case GameMode::Editor:
        log::debug("自由模式{}", int(state.nGameMode));
        if (isCueBall()) {
            dropCueBall();
            state.g_bCueBallInHole = state.g_bHasFault = true;
            return;
        }
        if (!dull)
            showInHoleSpecial(hole);
        dropObjectBall();
        m_bDropHole = true;
        if (state.nGameMode == GameMode::Practice) {
            state.list_inholeBallIndex.push_back(ballNumber());
            if (int(state.list_inholeBallIndex.size()) >= kPracticeRackSize) {
                state.list_inholeBallIndex.clear();
                after(kPracticeRerackAfter, [] {
                    if (const auto& root = UIManager::Instance())
                        root->restartGame();
                });
            }
        }
        return;
    default: pocketEightBallModes(hole, pocket);
    }
}

void FreezeYPosition::pocketEightBallModes(Node& hole, int pocketNumber) {
    auto& state = game();
    const bool eightBallRules =
        state.inMode({GameMode::AiRoom, GameMode::MatchRoom, GameMode::TwoPlayers, GameMode::Ranked});
    if (node().name == "CueBall")
        state.g_bIsCueBallFree = true;
    if (m_bDropHole)
        return;
    ++state.cushionCount;

    const auto* bars = m_ballInHoleUIController.get();
    static const std::vector<int> kNone;
    const auto& left = bars ? bars->onTableBallIndexLeft : kNone;
    const auto& right = bars ? bars->onTableBallIndexRight : kNone;
    const bool shooter1 = state.g_nNowShootPlayerID == 1;
    const auto& shooterList = shooter1 ? left : right;
    const int n = ballNumber();
    const auto& root = UIManager::Instance();

    if (!isCueBall()) {
        const bool ownBall = std::ranges::find(shooterList, n) != shooterList.end();
        if (!state.playersHaveHitTypes || ownBall) {
            showInHoleSpecial(hole);
            int rating = -1;
            if (!m_bIsCueBallCollision)
                rating = 2;
            else if (m_fMoveDistance >= kFarTravel)
                rating = 1;
            else if (!m_bIsCollision)
                rating = 0;
            if (rating >= 0 && root)
                root->ShowHoleRate(pocketNumber - 1, rating);
        }
        if (!b_isFirstBallGoHole) {
            if (n != 8) {
                if (state.m_bIsMakeSureBallColor) {
                    (n <= 7 ? state.g_noTypesInHoleSolid : state.g_noTypesInHoleStriped) = true;
                    b_isFirstBallGoHole = true;
                } else if (root) {
                    root->ShowHighRate(0);
                }
            } else if (eightBallRules && state.playersHaveHitTypes) {
                // On an open table the 8 loses below, even when a whole group went down: a list that holds
                // the 8 then gives no win.
                const bool clean = !state.g_bHasFault;
                if (shooter1)
                    (holds8(left) && clean ? state.g_player1Win : state.g_player1Lose) = true;
                else
                    (holds8(right) && clean ? state.g_player1Lose : state.g_player1Win) = true;
            }
        }
    } else {
        dropCueBall();
        state.g_bCueBallInHole = state.g_bHasFault = true;
        if (eightBallRules) {
            if (state.g_player1Win && shooter1) {
                state.g_player1Lose = true;
                state.g_player1Win = false;
            } else if (state.g_player1Lose && !shooter1) {
                state.g_player1Win = true;
                state.g_player1Lose = false;
            }
        }
        return;
    }

    m_bDropHole = true;
    const auto loses = [&] { (shooter1 ? state.g_player1Lose : state.g_player1Win) = true; };
    bool valid = false, counted = true;
    if (!state.playersHaveHitTypes) {
        if (n == 8) {
            log::debug("failed 6");
            loses();
            counted = false;
        } else {
            valid = true;
        }
    } else {
        const bool groupDone = state.g_bNowShooterSolids ? state.g_solidInHole > 6 : state.g_stripedInHole > 6;
        const bool ownGroup = state.g_bNowShooterSolids ? n < 8 : n > 8;
        if (groupDone) {
            if (n == 8) {
                counted = false;
                if (eightBallRules) {
                    if (state.g_bHasFault) {
                        loses();
                    } else if (shooter1) {
                        if (holds8(left)) {
                            state.g_player1Win = true;
                            if (state.g_nConnectingTargetBallCount >= 3 && root)
                                root->ShowHighRate(2);
                        } else {
                            state.g_player1Lose = true;
                        }
                    } else if (holds8(right)) {
                        if (state.g_nConnectingTargetBallCount >= 3 && root)
                            root->ShowHighRate(2);
                        state.g_player1Lose = true;
                    } else {
                        state.g_player1Win = true;
                    }
                }
            }
        } else if (n == 8) {
            log::debug("failed {}", state.g_bNowShooterSolids ? 4 : 5);
            loses();
            counted = false;
        } else {
            valid = ownGroup;
        }
    }
    if (valid) {
        state.g_validInHole = true;
        ++state.g_nOneShootInHoleTargetBallCount;
        ++state.g_nConnectingTargetBallCount;
        if (state.g_nOneShootInHoleTargetBallCount >= 2 && root)
            root->ShowHighRate(1);
    }
    if (counted && n != 8)
        ++(n <= 7 ? state.g_solidInHole : state.g_stripedInHole);
    dropObjectBall();
}

void FreezeYPosition::showInHoleSpecial(Node& hole) {
    const int effect = game().m_nUseInHoleSpecialIndex.get();
    const auto& root = UIManager::Instance();
    if (effect == 0 || !root)
        return;
    if (Node* shown = root->LoadPrefebs("GameAnimations/UseForGame/InHoleSpecial" + std::to_string(effect), hole)) {
        // At the pocket itself: under a table object a screen node's third coordinate is a place on the
        // table, so the depth of -5 the effect was once given put it five units down the table, by another
        // pocket or off the screen.
        shown->setLocalPosition({0, 0, 0});
        Ref<Node> made = *shown;
        after(kInHoleSpecialSeconds, [made] {
            if (made)
                made->destroy();
        });
    }
}

void FreezeYPosition::dropObjectBall() {
    auto& state = game();
    state.g_dicCheckRay.erase(node().tag);
    const int n = ballNumber();
    if (n < 0)
        log::debug("BilliardBallInHole error: {} is not a ball's tag", node().tag);
    else if (n > 0 && n != 8 && m_ballInHoleUIController && m_ballInHoleUIController->node().activeInHierarchy())
        m_ballInHoleUIController->hideInHoleBall(n);
    m_bBallLiving = false;
    if (myRigid) {
        const Vec3 v = myRigid->velocity();
        myRigid->setVelocity({v.x, kDropSpeed, v.z});
        myRigid->lockHeight(false);
        myRigid->collider().setMaterial(afterInHoleMaterial);
    }
    hideJob_ = after(kHideMeshAfter, [this] {
        node().alpha = 0;
        hideJob_ = after(kToSlideAfter - kHideMeshAfter, [this] { sendToSlide(); });
    });
}

void FreezeYPosition::dropCueBall() {
    game().ShakePhone();
    m_bBallLiving = false;
    if (myRigid) {
        const Vec3 v = myRigid->velocity();
        myRigid->setVelocity({v.x, kDropSpeed, v.z});
        myRigid->lockHeight(false);
    }
    hideJob_ = after(kCueBallGoneAfter, [this] { node().setActive(false); });
}

// Balls follow one another into the slide, each at least the spacing after the one before, so that two
// never stand on the entry together.
void FreezeYPosition::sendToSlide() {
    auto& state = game();
    const double now = gameTime().now;
    const double entry = slideEntryTime(now, state.g_fShowMessageTime, kSlideSpacing);
    state.g_fShowMessageTime = float(entry);
    if (entry <= now)
        enterSlide();
    else
        hideJob_ = after(float(entry - now), [this] { enterSlide(); });
}

void FreezeYPosition::enterSlide() {
    node().alpha = 1;
    if (!myRigid)
        return;
    myRigid->setVelocity(Vec3{0});
    myRigid->setAngularVelocity(Vec3{0});
    myRigid->setPosition(kSlideEntry);
    myRigid->sleep();
    hideJob_ = after(kSlidePushAfter, [this] {
        myRigid->addImpulse(kSlidePush);
        hideJob_ = after(kSlideRollAfter - kSlidePushAfter, [this] { myRigid->addImpulse(kSlideRoll); });
    });
}

} // namespace table
