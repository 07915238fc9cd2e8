/*
 * Runs the lobby screen: it draws the player's name, money, energy and cue, opens the panels and
 * starts each game mode. onCreate subscribes to account, payment and gold events, binds the
 * buttons, draws everything from the shared game state, and then pays owed prizes and renews the
 * day's allowances. The handlers of table modes first ask busy(), then settle the entry price if
 * there is one, and write the mode into the game state before the table scene or the matching
 * screen is loaded. Changes to the player's money reach the screen through updateProperty.
 */
#include "lobby/hall_ui_manager.h"
#include "lobby/indexed.h"

#include "core/age_gate.h"
#include "core/audio_manager.h"
#include "core/define_data.h"
#include "core/dialog_prompt.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core/stored.h"
#include "lobby/daily.h"
#include "lobby/energy.h"
#include "lobby/get_reward.h"
#include "lobby/lobby_events.h"
#include "lobby/lucky_turn.h"
#include "lobby/video_offers.h"
#include "platform/call_android.h"
#include "platform/compliance.h"
#include "platform/services.h"

namespace lobby {
namespace {

using core::game;
using core::GameMode;
using core::tr;

constexpr const char* kMatchingScreen = "GameAnimations/daochu/newMatch";
constexpr const char* kVersusSplash = "GameAnimations/daochu/vsPlayer";
constexpr const char* kHeadPicture = "UserHead/role_";
constexpr const char* kHeadDrawnKey = "qv_eightball_head_index";
constexpr const char* kBallRoomScreen = "Prefabs/BallRoom/BallRoomPrefab";
constexpr float kSlideSeconds = 0.6f;
constexpr const char* kTouchRipple = "GameAnimations/daochu/ani_touchScreen";
constexpr int kShopGoldTab = 2, kShopDiamondTab = 3;
// Rooms below this one offer a video when the gold is short.
constexpr int kVideoRooms = 2;

// The entry and the prize of each room, as they are shown.
constexpr std::array<std::pair<const char*, const char*>, 8> kMatchRoomTexts{{{"100259", "100260"},
                                                                              {"100261", "100262"},
                                                                              {"100263", "100264"},
                                                                              {"100265", "100266"},
                                                                              {"100267", "100268"},
                                                                              {"100269", "100270"},
                                                                              {"100270", "100271"},
                                                                              {"100271", "100272"}}};

std::string fourDigits(int number) {
    return fmt::format("{:04d}", number);
}

} // namespace

std::string roomArtPath(int artId);

void HallUIManager::onCreate() {
    // The first lobby keeps the instance; one created while it is set does not replace it.
    if (!instance)
        instance = this;
    game().g_bIsSetWindowSuit = true;
    game().g_nLastOpenBallPlayer = 0;
    // Default items, until cue 0 has ever been owned.
    if (game().m_bGetCueIndexHas(0, -1) == 0) {
        // All four kinds of item are set up together, although only the state of cue 0 is tested.
        game().m_nUseCueIndex = 0;
        game().m_nUseTableIndex = 0;
        game().m_nUseShootSpecialIndex = 0;
        game().m_nUseInHoleSpecialIndex = 0;
        game().m_bGetCueIndexHas(0, 2);
        game().m_bGetTableIndexHas(0, 2);
        game().m_bGetShootSpecialIndexHas(0, 2);
        game().m_bGetInHoleSpecialIndexHas(0, 2);
    }
    // The store was cleared for another account: the player starts again through the age gate.
    core::events().accountChanged.connect(*this, [this] { obj_forGameStart->setActive(true); });
    core::events().goldChanged.connect(*this, [this] { updateProperty(); });
    // A payment that the host reported while no shop was open: the diamonds are in, and the player is told.
    if (platform::CallAndroid* bridge = platform::CallAndroid::instance.get())
        bridge->missedOrderCredited.connect(*this, [this](int diamonds) {
            updateProperty();
            // Type 1 is the diamond. The plain popup is used, so that a paid order isn't offered
            // again for a video.
            if (GetReward* popup = openReward(node(), false))
                popup->setRewardInfo(1, diamonds);
            showPrompt(platform::missedOrderPrompt(diamonds), true, 55, false);
        });
    // Diamonds and bills from an exchange code don't pass through the gold counter.
    platform::onlineEvents().exchangeCredited.connect(*this, [this] { updateProperty(); });
    platform::onlineEvents().verifiedInLobby.connect(*this, [this] {
        // The same two steps as in OnGameStart, for a player whose verification comes through
        // after the button was pressed.
        obj_forGameStart->setActive(false);
        checkNeedShowSign();
    });
    core::events().accountLevelChanged.connect(*this, [this] {
        updatePlayerLevel();
        CheckLevelNewPointShow();
    });
    // These lookups come before the drawing calls below: refreshPlayModeNums walks this list, and
    // reopenAfterRematch may open one of the two panels.
    list_textPlayModeInfo = numbered("textPlayModeInfo");
    panel_level = child("panel_level");
    panel_match = child("panel_match");
    obj_forGameStart = child("obj_forGameStart");
    bindButtons();
    CheckLevelNewPointShow();
    if (game().myEnergy >= core::Catalogue::m_nEnergyRestoreLimit)
        child<Button>("btnEnergy").setInteractable(false);
    core::AudioManager::Instance().playBgmSwitch(core::Music::Game);
    bindLevels();
    child("btn_setGameInfo").childAt(0).setText(tr("100273"));
    child("btn_setGameInfo").setActive(settings().flag("developer"));
    drawNameAndAvatar();
    refreshPlayModeNums();
    refreshMyCueImg();
    updateProperty();
    reopenAfterRematch();
    updatePlayerLevel();
    LevelUpPrompt();
    game().m_nCuePower = game().cueInUse().nStrength;
    LuckyTurn::payOwedPrize(node());
    // Drawn a second time because an owed wheel prize may just have changed the totals.
    updateProperty();
    checkNeedShowSign();
    checkTodayIsPass24h();
    // The day's reset may have made the daily package claimable again.
    CheckLevelNewPointShow();
    LoadLongScreen();
}

void HallUIManager::onStart() {
    InitRoomData();
    // MoveIn brings all four edge groups back to this point, so it is taken before anything can
    // slide.
    initialPosition = node().worldPosition();
    UpdateRedPoint();
    // While the lobby is looked at, the panels' frames and the first page of the shop and the bag are read
    // ahead, so that the first of them to open doesn't wait for its files.
    for (const char* family : {"Kit/", "Shop/Rank/", "animationCue/SameSizeCue/"})
        scene().prefetch(engine::Engine::current().resources.picturesUnder(family));
}

void HallUIManager::onUpdate() {
    // Touch ripples come and go by themselves; anything else that goes was closed by the player.
    const auto opened = std::size_t(
        std::ranges::count_if(node().children(), [](const Node* shown) { return shown->name != kTouchRipple; }));
    // A drop in the count, say from 3 children to 2, means that something was closed, and busy()
    // then holds off table entries for a moment. The new count is stored only after this
    // comparison.
    if (opened < openedCount_)
        closedAt_ = gameTime().now;
    openedCount_ = opened;
    child("textGetBillCount").setText(core::DefineData::FormatNumber(core::DefineData::GetSuperMoney.get()));
}

void HallUIManager::bindButtons() {
    onClick("btn_showLevelReward", &HallUIManager::OnShowLevelRewardClick);
    onClick("btnHead", &HallUIManager::OnHeadClick);
    onClick("btnExchange", &HallUIManager::OnExchangeClick);
    // The lobby, the level panel and the match panel each have their own settings, gold and
    // diamond buttons, and each set shares one handler.
    for (const char* button : {"btnSetting", "btnLevelSetting", "btnMatchSetting"})
        onClick(button, &HallUIManager::OnSettingClick);
    onClick("btnShop", &HallUIManager::OnShopClick);
    onClick("btnBill", &HallUIManager::OnBillClick);
    for (const char* button : {"btnGold", "btnLevelGold", "btnMatchLevelGold"})
        onClick(button, &HallUIManager::OnGoldClick);
    for (const char* button : {"btnDiamond", "btnLevelDiamond", "btnMatchLevelDiamond"})
        onClick(button, &HallUIManager::OnDiamondClick);
    onClick("btnEnergy", &HallUIManager::OnEnergyClick);
    onClick("btnBilliardRoom", &HallUIManager::OnBilliardRoomClick);
    onClick("btnRank", &HallUIManager::OnRankClick);
    onClick("btnVsAI", &HallUIManager::OnVsAIClick);
    onClick("btnChallenge", &HallUIManager::OnChallengeClick);
    onClick("btnVsPlayer", &HallUIManager::OnVsPlayerClick);
    onClick("btnVsFriend", &HallUIManager::OnVsFriendClick);
    onClick("btnFreePractice", &HallUIManager::OnFreePracticeClick);
    onClick("btnGoHome", &HallUIManager::OnGoHomeClick);
    onClick("btn_matchClose", &HallUIManager::OnMatchCloseClick);
    onClick("btn_gameStart", &HallUIManager::OnGameStart);
    onClick("cueStrip/spr_cue", &HallUIManager::OnCueBagClick);
    btn_myCueBag = child("btn_cueBag");
    btn_myDecorateBag = child("btn_decorateBag");
    onClick(*btn_myCueBag, [this] { OnCueBagClick(); });
    onClick(*btn_myDecorateBag, [this] { OnDecorateBagClick(); });
    onClick("btn_activite", &HallUIManager::OnActiviteClick);
    onClick("btn_luckyTurn", &HallUIManager::OnLuckyTurnClick);
    onClick("btn_luckyTarget", &HallUIManager::OnLuckyTargetClick);
    onClick("btn_dailySign", &HallUIManager::OnDailySignClick);
    onClick("btn_setGameInfo", &HallUIManager::OnSetGameInfoClick);
    onClick("btnGetBill", &HallUIManager::onGetBillClick);
}

void HallUIManager::bindLevels() {
    // A room card shows its entry and, for a win, twice that.
    const auto label = [](Node& card, int i) {
        card.child("text_room").setText(tr("hall.room.n", i + 1));
        card.child("text_prizeCaption").setText(tr("100258"));
        card.child("text_entryCaption").setText(tr("100257"));
        // A room beyond the eight pairs of texts keeps the entry and prize that its layout holds.
        if (std::size_t(i) < kMatchRoomTexts.size()) {
            card.child("text_entry").setText(tr(kMatchRoomTexts[std::size_t(i)].first));
            card.child("text_prize").setText(tr(kMatchRoomTexts[std::size_t(i)].second));
        }
    };
    // A button's position in the numbered list is its room number. It picks the price in the
    // catalogue, so the order of the nodes must match the price list.
    for (const auto& [i, level] : indexed(numbered("btnLevel"))) {
        onClick(*level, [this, i] { OnLevelClick(i); });
        label(*level, i);
    }
    for (const auto& [i, room] : indexed(numbered("btnMatchLevel"))) {
        onClick(*room, [this, i] { OnMatchClick(i); });
        label(*room, i);
    }
}

void HallUIManager::drawNameAndAvatar() {
    // The test is for the stored key, not for a value, so a name is drawn once and then kept. A
    // draw of 100 becomes "0100".
    if (!prefs().has(game().myNickName.key()))
        game().myNickName = fourDigits(rng().range(100, 10000));
    child("textMyName").setText(tr("100001") + game().myNickName.get());
    // A key of its own records that a picture was drawn, so one chosen later is not replaced at
    // the next start.
    if (!prefs().has(kHeadDrawnKey)) {
        const int head = rng().range(0, core::kHeadCount);
        game().myHeadIndex = head;
        prefs().setInt(kHeadDrawnKey, head);
    }
    updateMyHead();
}

void HallUIManager::refreshPlayModeNums() {
    for (const auto& [i, info] : indexed(list_textPlayModeInfo)) {
        if (i == 2)
            info->setText(tr("100164", game().myChallengeIndex.get()));
        else
            info->setText(tr("hall.playing", rng().range(0, 1101) + 900));
    }
}

void HallUIManager::refreshMyCueImg() {
    const auto& cue = game().cueInUse();
    std::string index = cue.strCueIndex;
    // With g_bIsForCheckApk set, this one cue is shown with the picture "5-5_check"; its name
    // stays the same.
    if (game().g_bIsForCheckApk && index == "5-5")
        index += "_check";
    child("cueStrip/spr_cue").setPicture("animationCue/SameSizeCue/" + index);
    child("textCueName").setText(cue.strCueName);
}

void HallUIManager::reopenAfterRematch() {
    if (!game().m_bNeedRematch)
        return;
    // Cleared before a panel is opened, so that the next ordinary return to the lobby opens none.
    // Modes without a panel or waiting screen here just stay in the lobby.
    game().m_bNeedRematch = false;
    switch (game().nGameMode) {
    case GameMode::AiRoom: OnVsAIClick(); break;
    case GameMode::MatchRoom: OnVsPlayerClick(); break;
    case GameMode::Ranked: OnRankClick(); break;
    default: break;
    }
}

void HallUIManager::updateProperty() {
    // Called with 0, myGold and myBill serve only for the text they return. The amounts appear
    // under several names because each mode panel repeats the money bar.
    const std::string gold = game().myGold(0);
    const std::string diamonds = std::to_string(game().myDiamond.get());
    for (const char* name : {"textGold", "textLevelGold", "textMatchLevelGold"})
        child(name).setText(gold);
    for (const char* name : {"textDiamond", "textLevelDiamond", "textMatchLevelDiamond"})
        child(name).setText(diamonds);
    child<MyEnergyShow>("btnEnergy").updateProperty();
    child("textBill").setText(game().myBill(0));
}

void HallUIManager::updatePlayerLevel() {
    child("textMyLevel").setText(std::to_string(game().m_nMyAccountLevel.get()));
}

void HallUIManager::LevelUpPrompt() {
    if (!game().g_bNeedShowLevelUp)
        return;
    GetUI("panel_levelUpPrompt");
    game().g_bNeedShowLevelUp = false;
}

void HallUIManager::updateMyHead() {
    child("sprMyHead").setPicture(kHeadPicture + std::to_string(game().myHeadIndex.get()));
}

Node* HallUIManager::LoadPrefebs(const std::string& name, Node& getTransform) {
    return core::LoadPrefebs(name, getTransform);
}

Node* HallUIManager::GetUI(const std::string& name, int) {
    return core::GetUI(name, node());
}

void HallUIManager::showPrompt(const std::string& strShowInfo, bool bOnlyOneBtn, int nPromptFontSize,
                               bool bNeedExit) {
    core::showPrompt(node(), strShowInfo, bOnlyOneBtn, nPromptFontSize, bNeedExit);
}

void HallUIManager::showPromptWithTitle(const std::string& strTitle, const std::string& strShowInfo,
                                        bool bOnlyOneBtn, int nPromptFontSize) {
    auto& prompt = core::DialogPrompt::open(node());
    // The dialog opens either way; an empty text skips the title, button and font settings along
    // with it.
    if (!strShowInfo.empty())
        prompt.setPromptInfo(strTitle, strShowInfo, bOnlyOneBtn, nPromptFontSize, 0);
}

void HallUIManager::toast(const std::string& text) {
    core::PoolManager::TipsLife(node(), text);
}

void HallUIManager::ShowBagInfo(int nShowIndex) {
    // The panel is sent along with the page number, 0 for cues and 1 for decorations, so that a
    // listener can tell which bag is meant.
    if (Node* bag = GetUI("panel_bag"))
        lobbyEvents().bagPageAsked.emit(*bag, nShowIndex);
}

void HallUIManager::openShop(int tab) {
    // A negative tab sends no request, and the shop stays on the page it opens with.
    if (Node* shop = GetUI("panel_shop"); shop && tab >= 0)
        lobbyEvents().shopTabAsked.emit(*shop, tab);
}

void HallUIManager::UpdateRedPoint() {
    child("HallPoint").setActive(lobbyEvents().roomHasRedPoint());
}

void HallUIManager::CheckLevelNewPointShow() {
    const int level = game().m_nMyAccountLevel;
    // At level 0 the mark is left as it is.
    if (level == 0)
        return;
    // A stored 0 or no entry means not yet claimed. At level 3 the daily package is checked first,
    // then level packages 1, 2 and 3, stopping at the first one unclaimed.
    bool unclaimed = prefs().getInt(kDailyPackageKey, 0) == 0;
    for (int n = 1; n <= level && !unclaimed; ++n)
        unclaimed = prefs().getInt("qv_fesko_get_level_package_" + std::to_string(n), 0) == 0;
    child("btn_showLevelReward/spr_haveNew").setActive(unclaimed);
}

void HallUIManager::SetBilliardBtnActive(bool bActive) {
    child("btnBilliardRoom").setActive(bActive);
}

// Asked by every handler that leads to a table, but not by those that only open a panel. The
// matching screen and the versus splash count because a game is already being arranged, and a
// loading scene because an entry may already be paid for.
bool HallUIManager::busy() const {
    // The second tap of a hasty double tap on a dialog's button lands on the lobby once the dialog has gone.
    constexpr double kAfterClose = 0.35;
    return node().find(kMatchingScreen) || node().find(kVersusSplash) || Engine::current().loadingScene() ||
           gameTime().now - closedAt_ < kAfterClose;
}

void HallUIManager::OnShowLevelRewardClick() {
    GetUI("panel_levelReward");
}
void HallUIManager::OnExchangeClick() {
    GetUI("DialogChangeCode");
}
void HallUIManager::OnHeadClick() {
    GetUI("panel_playerInfo");
}
void HallUIManager::OnSettingClick() {
    GetUI("panel_setting");
}
void HallUIManager::OnShopClick() {
    openShop();
}
void HallUIManager::OnBillClick() {
    openShop();
}
void HallUIManager::OnGoldClick() {
    openShop(kShopGoldTab);
}
void HallUIManager::OnDiamondClick() {
    openShop(kShopDiamondTab);
}
void HallUIManager::OnEnergyClick() {
    if (game().myEnergy < core::Catalogue::m_nEnergyRestoreLimit)
        GetUI("DialogBuyEnergy");
}
void HallUIManager::OnBilliardRoomClick() {
    MoveOut();
}

void HallUIManager::MoveOut() {
    // Until the billiard room exists there is nothing to slide aside for.
    if (!Engine::current().templates.exists(kBallRoomScreen) || sliding_)
        return;
    // Held until the slide ends, so that a second tap can't start another slide and load the room
    // twice.
    sliding_ = true;
    const Vec2 screen = screenSize();
    // On a pad the distances are scaled up: a screen size of 800 by 600 gives slides of 1920 and
    // 1080.
    const float H = game().g_bIsPad ? screen.y * 1080 / 600 : screen.y;
    const float W = game().g_bIsPad ? screen.x * 1920 / 800 : screen.x;
    tween(kSlideSeconds)
        .moveTo(child("upNode"), {0, H, 0})
        .moveTo(child("leftNode"), {-W, 0, 0})
        .moveTo(child("rightNode"), {W, 0, 0})
        .moveTo(child("downNode"), {0, -H, 0})
        .ease(Ease::InOutQuad)
        .then([this] {
            // The room is loaded only now, when the four groups have reached their places outside
            // the screen.
            sliding_ = false;
            core::PoolManager::Ins()->LoadPrefab(node(), kBallRoomScreen);
            core::AudioManager::Instance().playBgmSwitch(core::Music::BallRoom);
        });
}

void HallUIManager::MoveIn() {
    // Undoes MoveOut: all four groups share one resting point, since their offsets there were
    // taken from a common centre.
    tween(kSlideSeconds)
        .moveTo(child("upNode"), initialPosition)
        .moveTo(child("leftNode"), initialPosition)
        .moveTo(child("rightNode"), initialPosition)
        .moveTo(child("downNode"), initialPosition)
        .ease(Ease::InOutQuad);
}
void HallUIManager::OnCueBagClick() {
    ShowBagInfo(0);
}
void HallUIManager::OnDecorateBagClick() {
    ShowBagInfo(1);
}
void HallUIManager::OnActiviteClick() {
    GetUI("panel_help");
}
void HallUIManager::OnLuckyTurnClick() {
    GetUI("panel_luckyTurn");
}
void HallUIManager::OnDailySignClick() {
    GetUI("panel_dailySign");
}

void HallUIManager::onGetBillClick() {
    child("btnGetBill").setActive(false);
    // Credited before the pending amount is cleared; the other way round would add 0. The button
    // is hidden first, so one amount is collected once.
    game().myBill(game().myCanPlusBill);
    game().myCanPlusBill = 0;
    updateProperty();
}

// Granting a point needs this call, because MyEnergyShow stops updating at the limit and would not
// switch to its full look by itself. The result tells whether the counter is full.
bool HallUIManager::CheckEnergyFull() {
    if (game().myEnergy < core::Catalogue::m_nEnergyRestoreLimit)
        return false;
    auto& counter = child<MyEnergyShow>("btnEnergy");
    counter.SetEnergyStopRestore();
    child<Button>("btnEnergy").setInteractable(false);
    return true;
}

void HallUIManager::checkNeedShowSign() {
    // Several paths lead here, at creation, after the start button and after verification, so a
    // panel that is already open is not opened twice.
    if (core::isDayDue(kLastSignDate) && !node().find("panel_dailySign"))
        GetUI("panel_dailySign");
}

void HallUIManager::checkTodayIsPass24h() {
    renewDailyAllowances();
}

void HallUIManager::OnGameStart() {
    core::AudioManager::Instance().playBgmSwitch(core::Music::Game);
    // If the gate is not passed the start screen stays up, and the verifiedInLobby event can take
    // it down later.
    if (platform::passLobbyAgeGate(node())) {
        obj_forGameStart->setActive(false);
        checkNeedShowSign();
    }
}

// Mode panels.

void HallUIManager::OnVsAIClick() {
    panel_level->setActive(true);
    // The billiard room button is hidden while a mode panel is open; the panel's close button
    // brings it back.
    SetBilliardBtnActive(false);
}
void HallUIManager::OnGoHomeClick() {
    panel_level->setActive(false);
    SetBilliardBtnActive(true);
}
void HallUIManager::OnVsPlayerClick() {
    panel_match->setActive(true);
    SetBilliardBtnActive(false);
}
void HallUIManager::OnMatchCloseClick() {
    panel_match->setActive(false);
    SetBilliardBtnActive(true);
}
void HallUIManager::OnRankClick() {
    GetUI("panel_rankWait");
}

// The mode and the room flags are written before the scene is asked for. Callers take the payment
// and set up their own mode's values first.
void HallUIManager::startTable(GameMode mode) {
    game().nGameMode = mode;
    game().localPlayMode = true;
    game().g_bIsInRoom = true;
    core::AudioManager::Instance().playBgmSwitch(core::Music::Game);
    loadScene(core::kTableScene);
}

void HallUIManager::OnLevelClick(int nLevel) {
    // One entry a frame: a second tap before the table loads must not pay again.
    if (busy())
        return;
    const int cost = core::Catalogue::g_nEnterAILevelRoomNeed.at(std::size_t(nLevel));
    // The price is noted before the payment is tried, and refuseEntry sets it back to 0 when the
    // gold falls short.
    game().m_nEnterCostGold = cost;
    if (game().payGold(cost)) {
        game().g_nAILevel = nLevel;
        return startTable(GameMode::AiRoom);
    }
    refuseEntry(nLevel, cost, &HallUIManager::OnLevelClick);
}

void HallUIManager::OnMatchClick(int nLevel) {
    if (busy())
        return;
    const int cost = core::Catalogue::g_nEnterMatchLevelRoomNeed.at(std::size_t(nLevel));
    game().m_nEnterCostGold = cost;
    // Unlike OnLevelClick this only asks whether the gold is there and takes none here. It opens
    // the matching screen instead of the table, so it sets the flags that startTable would have
    // set.
    if (game().canPayGold(cost)) {
        game().nGameMode = GameMode::MatchRoom;
        game().g_nAILevel = nLevel;
        game().localPlayMode = true;
        game().g_bIsInRoom = true;
        LoadPrefebs(kMatchingScreen);
        return;
    }
    refuseEntry(nLevel, cost, &HallUIManager::OnMatchClick);
}

// Too little gold for a room: the cheap rooms offer a video in its place, the others say why.
void HallUIManager::refuseEntry(int nLevel, int cost, void (HallUIManager::*retry)(int)) {
    game().m_nEnterCostGold = 0;
    // Rooms 0 and 1 offer the video while videos are available; room 2 and up get the short
    // message. The offer carries the click handler that failed, which then checks the price anew,
    // and looks the lobby up again in case it has gone by then.
    if (nLevel < kVideoRooms && game().g_bIsNeedVideoAd) {
        if (Node* offer = GetUI("DialogVideoPlay"))
            offer->need<DialogVideoPlay>().SetPlayGameMode(
                [retry](int level) {
                    if (hall())
                        (hall()->*retry)(level);
                },
                nLevel, cost);
        return;
    }
    toast(tr("100310"));
}

void HallUIManager::OnChallengeClick() {
    if (busy())
        return;
    // Without energy the purchase dialog opens and nothing is started. It gets no callback, so
    // after gaining a point the player taps the challenge again.
    if (!game().spendEnergy()) {
        GetUI("DialogBuyEnergy");
        return;
    }
    game().OnLoadPosition();
    startTable(GameMode::Challenge);
}

void HallUIManager::OnVsFriendClick() {
    if (busy())
        return;
    // The score between the two local players starts again at 0 to 0 on each entry from the lobby.
    game().m_nLocalDoubleLeftWin = 0;
    game().m_nLocalDoubleRightWin = 0;
    game().rivalHeadIndex = core::drawOtherHead(game().myHeadIndex);
    startTable(GameMode::TwoPlayers);
}

void HallUIManager::OnFreePracticeClick() {
    if (busy())
        return;
    game().g_bIsCueBallFree = true;
    startTable(GameMode::Practice);
}

void HallUIManager::OnLuckyTargetClick() {
    if (busy())
        return;
    startTable(GameMode::LuckyTarget);
}

// Reached from a button that onCreate shows only with the developer setting.
void HallUIManager::OnSetGameInfoClick() {
    if (busy())
        return;
    startTable(GameMode::Editor);
}

// The room behind the menus.

void HallUIManager::InitRoomData() {
    const auto rooms = core::JsonManager::ReadJsonFile(core::DefineData::HallFileFile);
    // Without a lobby room file the first room stands in, at its plainest.
    core::DefineData::BallRoomStu room{};
    room.Level = 1;
    if (rooms && !rooms->empty())
        room = rooms->front();
    // Builds a picture number from the room's level, a 0, the part's code and the part's level,
    // which is capped at 3. Room level 2, code 3 and part level 5 give 2033. The codes are 1 for
    // the companion, 2 for the cue, 3 for the background and 4 for the table.
    const auto art = [&](int code, int level) {
        return std::stoi(fmt::format("{}0{}{}", room.Level, code, std::min(level, 3)));
    };
    const int companion = art(1, room.TimeLevel);
    core::DefineData::NowRolepathIndex = companion;
    BuddyObj = child("HallRole");
    BgObj = child("bg");
    GolfObj = child("TableNode/spr_cue");
    // Emptied first, so that running this again replaces the companion instead of adding a second
    // one.
    BuddyObj->destroyChildren();
    instantiate(roomArtPath(companion), BuddyObj.get(), "role");
    BgObj->setPicture(roomArtPath(art(3, room.AimLevel)));
    child("TableNode/spr_table").setPicture(roomArtPath(art(4, room.RotateLevel)));
    GolfObj->setPicture(roomArtPath(art(2, room.PowerLevel)));
    UpdateRedPoint();
}

void HallUIManager::LoadLongScreen() {
    if (game().g_bIsLongScreen) {
        // Only these nodes are fitted, not the lobby as a whole, so a node added to the layout is
        // fitted only once its name is in this list.
        for (const char* name :
             {"panel_playMode", "btn_cueBag", "btn_decorateBag", "btn_activite", "btnShop", "btnBilliardRoom",
              "obj_matchContent", "obj_levelContent", "btn_luckyTurn", "btn_luckyTarget", "btn_dailySign"})
            core::fitLongScreen(child(name));
    }
}

} // namespace lobby
