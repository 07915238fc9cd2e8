/*
 * Lets a developer choose which lucky-target layout is played next. The entry button hides itself
 * unless the developer setting is on, and otherwise opens the panel. The panel reads a number from
 * its input field, checks it against the loaded layouts and writes it into the shared game state.
 * Input that fails a check gets a prompt and leaves the panel open for another try.
 */
#include "lobby/change_challenge_index.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "engine/base/strings.h"
#include "engine/ui/input_field.h"
#include "lobby/hall_ui_manager.h"

#include <system_error>

namespace lobby {
namespace {

using core::game;

constexpr int kPromptFontSize = 55;

void prompt(const std::string& text) {
    if (HallUIManager* hall = HallUIManager::instance.get())
        hall->showPrompt(text, true, kPromptFontSize, false);
}

} // namespace

void ChangeChallengeIndexEntry::onCreate() {
    if (!settings().flag("developer")) {
        node().setActive(false);
        return;
    }
    onClick(node(), [] {
        if (HallUIManager* hall = HallUIManager::instance.get())
            hall->GetUI("ChangeChallengeIndex");
    });
}

void ChangeChallengeIndex::onCreate() {
    onClick("btn_close", [this] { destroyNode(); });
    core::fitLongScreen(child("frame"));
    text_inputIndex = child<Text>("input_index/text_inputIndex");
    btn_sureChallengeIndex = child("btn_sureChallengeIndex");
    onClick(*btn_sureChallengeIndex, &ChangeChallengeIndex::OnSureChallengeIndexClick);
}

void ChangeChallengeIndex::OnSureChallengeIndexClick() {
    auto& field = text_inputIndex->node().parent()->need<engine::InputField>();
    const std::string_view typed = engine::trimmed(field.text());
    if (typed.empty()) {
        prompt(core::tr("dev.lucky.which"));
        return;
    }
    int index = 0;
    const auto result = std::from_chars(typed.data(), typed.data() + typed.size(), index);
    // Both tests are needed: from_chars stops at the first character that doesn't fit, so "12a"
    // yields 12 without an error and only the end pointer shows that something was left over.
    if (result.ec != std::errc() || result.ptr != typed.data() + typed.size()) {
        const auto error =
            result.ec != std::errc() ? std::make_error_code(result.ec).message() : "not a whole number";
        log::warning("OnSureChallengeIndexClick error:{}", error);
        prompt(core::tr("dev.lucky.invalid"));
        return;
    }
    auto& state = game();
    if (state.list_strLoadLuckyTargetByRead.empty())
        state.OnLoadLuckyTargetPosition();
    const int count = int(state.list_strLoadLuckyTargetByRead.size());
    if (count == 0) {
        // No layout to pick from: "0~-1" would name none.
        prompt(core::tr("layouts.none"));
        return;
    }
    // Layouts count from 0: with 20 of them, 0 to 19 pass, and 20 gets a prompt naming 19 as the
    // last.
    if (index < 0 || index >= count) {
        prompt(core::tr("dev.lucky.range", count - 1));
        return;
    }
    state.getLuckyTargetIndex = index;
    // The same two values that renewDailyAllowances sets for a new day.
    state.g_nTodayLuckyShootGetReawrdCount = 0;
    state.g_nTodayLuckyShootCount = 1;
    if (HallUIManager* hall = HallUIManager::instance.get())
        hall->toast(core::tr("dev.lucky.chosen", index));
    destroyNode();
}

} // namespace lobby
