/*
 * Runs the start-up screen as one routine: it prepares the room files, tells the player of any
 * trouble with the save, fills the bar and then emits the login request. That request loads
 * nothing by itself; the lobby follows when AndroidShowHallScene or androidRealNameSuccess is
 * called, the former asking for a real name first on some platforms. The flag g_bCanEnterGame,
 * false while the age notice is open, holds the routine at the full bar. The login button stays
 * hidden until SetHuaweiCanTouchLogin allows another request.
 */
#include "core/loading_scene.h"

#include "core/age_gate.h"
#include "core/dialog_prompt.h"
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core/save_notice.h"
#include "engine/base/strings.h"

namespace core {
namespace {

constexpr double kPadShape = 0.65;

// Held by the engine through shared() and not by the scene, so the flag outlives a reload of the
// start-up scene.
struct Notices {
    bool toldOfDamagedStore = false;
};

bool needsRealName(const std::string& platformId) {
    // An id that is no number parses to an empty result, which equals neither value, so that
    // platform goes on without the real-name step.
    const auto platform = engine::parseNumber<int>(platformId);
    return platform == 7 || platform == 8;
}

// Names the damaged store and the room files set aside with it, and where they are.
std::string damagedStoreNotice(const std::filesystem::path& store) {
    std::vector<std::string> rooms;
    for (const auto& file : roomFilesSetAside())
        rooms.push_back(file.filename().string());
    if (rooms.empty())
        return tr("save.storeDamaged", store.filename().string());
    // {0} is the store, {1} the joined room files and {2} their folder. Only the separator of the
    // list depends on the language here.
    return tr("save.storeDamaged.rooms", store.filename().string(),
              fmt::format("{}", fmt::join(rooms, LanguageManager::isChinese() ? "、" : ", ")),
              store.parent_path().string());
}

} // namespace

void classifyScreen() {
    // Height over width: 2048 by 1536 gives 0.75 and counts as a pad, while 1920 by 1080 gives
    // 0.5625 and doesn't.
    const float shape = screenSize().y / screenSize().x;
    game().g_bIsPad = shape > kPadShape;
    game().g_bIsLongScreen = shape < GameManager::fWinsizeDesign;
}

void openLink(Node& screen, std::string_view setting, std::string_view path) {
    const std::string& address = settings().text(setting);
    if (address.empty())
        PoolManager::TipsLife(screen, tr("link.unset"));
    else if (!Engine::current().device.openUrl(address + std::string(path)))
        PoolManager::TipsLife(screen, tr("link.failed"));
}

void myLoadingScene::onCreate() {
    if (!instance)
        instance = this;
    // Padded with zeros to eight digits, so a draw of 1234 becomes "00001234".
    game().m_strRandAccountID = fmt::format("{:08}", rng().range(0, 100'000'000));
    allowLogin(false);
    onClick("btn_forLogin", &myLoadingScene::ClickForLogin);
    onClick("btn_forAgeNotice", &myLoadingScene::ClickAgeNotice);
    onClick("btn_close", &myLoadingScene::ClickCloseSuitAge);
    onClick("btn_return", &myLoadingScene::ClickCloseSuitAge);
    onClick("btn_filings", &myLoadingScene::JumpToFilings);
    // Must be true before the bar is full, or BeginLoadResource would wait there until an age
    // notice had been opened and closed.
    game().g_bCanEnterGame = true;
}

void myLoadingScene::onStart() {
    showLettered(child("spr_logo"), "spr_logo");
    fitBackground();
    startRoutine(SaveAndCopyJson());
    game().Managerinit();
}

void myLoadingScene::fitBackground() {
    Node& background = child("LondingBGObj");
    if (game().g_bIsPad) {
        // Anchors, pivot and position share one corner, so the scaling grows the picture away from
        // it: 1920 by 1080 becomes about 2611 by 1469.
        background.setAnchors(Vec2{0});
        background.pivot = background.anchoredPosition = Vec2{0};
        background.setSize({1920, 1080});
        background.setScale(1.36f);
    } else if (game().g_bIsLongScreen) {
        background.setScale(0.86f);
    }
}

// Suspends the calling routine until the prompt is gone, which shows as the reference going empty.
// The message is taken by value so that it lives in the routine's own frame.
Routine myLoadingScene::tell(std::string message) {
    const Ref<DialogPrompt> prompt = core::showPrompt(node(), message, true, kSaveNoticeFontSize);
    while (prompt)
        co_await nextFrame();
}

Routine myLoadingScene::SaveAndCopyJson() {
    const auto& damagedStore = prefs().damagedCopy();
    RoomFiles files = prepareRoomFiles();
    // There is no way past this loop while the files can't be written: closing the prompt starts
    // the next attempt.
    for (; files == RoomFiles::Unwritable; files = prepareRoomFiles()) {
        SaveNotice::told();
        // A full disk is told as such, in the words play uses.
        std::string message = tr("save.failed");
        if (prefs().trouble() == engine::Preferences::Trouble::DiskFull)
            message = tr("save.failedBecause", whyUnsaved());
        co_await tell(std::move(message));
    }
    if (files == RoomFiles::Repaired)
        co_await tell(tr("save.roomRepaired"));
    // The flag is set only when there is a damaged store to tell of, and exchange returns its
    // former value, so the notice comes once for each engine.
    if (damagedStore && !std::exchange(Engine::current().shared<Notices>().toldOfDamagedStore, true))
        co_await tell(damagedStoreNotice(*damagedStore));
    co_await BeginLoadResource();
}

Routine myLoadingScene::BeginLoadResource() {
    // The bar is timed and measures no work, as the files are ready by now. Its hundred waits of 1
    // to 15 ms add up to at least 0.1 seconds.
    for (int percent = 1; percent <= 100; ++percent) {
        updataLoading(float(percent) / 100);
        co_await seconds(rng().range(0.001f, 0.015f));
    }
    // Looks again every 0.1 seconds, so closing the age notice lets the login go out shortly
    // afterwards.
    while (!game().g_bCanEnterGame)
        co_await seconds(0.1f);
    log::debug("安卓的登录");
    GoHallScene();
}

void myLoadingScene::updataLoading(float value) {
    child<Image>("m_loadSlider").fillAmount = value;
    // Rounded, since a product just under a whole number would show one percent too few if it were
    // cut off.
    child("text_percent").setText(fmt::format("{}%", int(std::lround(value * 100))));
}

void myLoadingScene::GoHallScene() {
    requests().login.emit();
}

void myLoadingScene::AndroidShowHallScene() {
    if (needsRealName(game().m_strPlatformID))
        ShowRealName();
    else
        loadScene(kHallScene);
}

void myLoadingScene::ShowRealName() {
    const Age age = checkStoredAge();
    if (age == Age::Adult)
        loadScene(kHallScene);
    else if (age == Age::Minor)
        showPrompt(underAgeNotice(), true, 55, true);
    else if (!node().find("UI/DialogRealName"))
        LoadPrefebs("UI/DialogRealName", node());
}

void myLoadingScene::androidRealNameSuccess() {
    loadScene(kHallScene);
}

void myLoadingScene::showPrompt(const std::string& strShowInfo, bool bOnlyOneBtn, int nPromptFontSize,
                                bool bNeedExit) {
    core::showPrompt(node(), strShowInfo, bOnlyOneBtn, nPromptFontSize, bNeedExit);
}

void myLoadingScene::SetHuaweiCanTouchLogin() {
    allowLogin(true);
}

void myLoadingScene::allowLogin(bool allowed) {
    m_bCanTouchToLogin = allowed;
    child("btn_forLogin").setActive(allowed);
}

void myLoadingScene::ClickForLogin() {
    if (!m_bCanTouchToLogin)
        return;
    // Withdrawn before the request goes out, so a second tap can't send another one.
    allowLogin(false);
    GoHallScene();
}

void myLoadingScene::ClickAgeNotice() {
    game().g_bCanEnterGame = false;
    child("obj_suitAgeShow").setActive(true);
}

void myLoadingScene::ClickCloseSuitAge() {
    child("obj_suitAgeShow").setActive(false);
    game().g_bCanEnterGame = true;
}

void myLoadingScene::JumpToFilings() {
    openLink(node(), "links.filing");
}

} // namespace core
