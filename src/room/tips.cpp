/*
 * Runs one popup in three guises, picked by the text given to SetWhere: an offer of bills for a
 * player who has too few, the progress of the four facilities, and a preview of the next level's
 * reward. onCreate wires the buttons before the guise is known, so the confirm button looks at
 * where_ when it is pressed. The offer can be paid with diamonds through buyBills or with a video
 * through GetVideoReward, and both credit one hour of output.
 */
#include "room/ball_room.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "platform/call_android.h"

namespace room {
namespace {

using core::DefineData;
using core::game;
using core::tr;

// An hour's output, as the offers give it.
BigInt hourOfOutput() {
    // The fraction is dropped: 1234.9 gives 1234. The output is read at each call, so the credit
    // follows the output at the moment of payment and not the figure shown earlier.
    return BigInt(std::to_string(std::int64_t(DefineData::OutSuperMoney.get())));
}

// An unknown tab gives an empty key, which SetWhere tests before translating.
const char* facilityKey(int tab) {
    switch (tab) {
    case 2: return "100237";
    case 3: return "100238";
    case 4: return "100239";
    case 5: return "100240";
    default: return "";
    }
}

} // namespace

void Tips::onCreate() {
    // The popup starts at one and a half times its size, shrinks to normal and gives a small
    // bounce, 0.1 seconds in all.
    node().setScale(1.5f);
    tween(0.05f)
        .scaleTo(node(), 1.f)
        .next(0.03f)
        .scaleTo(node(), Vec3{1.01f, 1.05f, 1})
        .next(0.02f)
        .scaleTo(node(), 1.f);
    onClick("CloseBtn", [this] { close(); });
    onClick("CannelBtn", [this] { close(); });
    onClick("SureBtn", [this] {
        if (where_ == "NotMoney")
            return buyBills();
        core::playSound(core::Sound::BtnClick);
        close();
    });
    if (game().g_bIsLongScreen)
        child("PanelObj").setScale(0.8f);
}

// The facility's tab arrives by a different argument in each guise: "Progress" reads it from `num`
// as text, "UplevelRewared" from `stage`, and "NotMoney" uses neither.
void Tips::SetWhere(const std::string& where, Node& parent, int stage, const std::string& num) {
    where_ = where;
    parent_ = &parent;
    const Room room = currentRoom();
    if (where == "NotMoney") {
        child("Title").setText(tr("100230"));
        child("TipDescription").setText(tr("100231"));
        child("OfflineReward").setActive(true);
        child("OfflineReward/text").setText("×" + DefineData::FormatNumber(hourOfOutput()));
        child("SureBtn/row/text_sure").setText(tr("100232"));
        if (game().g_bIsNeedVideoAd) {
            Node& sure = child("SureBtn");
            // Moves the confirm button aside so that the video button has room beside it.
            sure.anchoredPosition.x = 220;
            child("VideoBtn").setActive(true);
            onClick("VideoBtn", [this] { platform::playVideoThen(*this, &Tips::GetVideoReward); });
        }
    } else if (where == "Progress") {
        child("Title").setText(tr("100233"));
        child("CloseBtn").setActive(false);
        child("MoneyImageObj").setActive(false);
        child("AllProgressObj").setActive(true);
        child("SureBtn/row/Image").setActive(false);
        const int total = stepsPerFacility(room.Level);
        for (int tab = kFirstTab; tab <= kLastTab; ++tab) {
            const int done = CalculateLevelSum(room.Level, room.*fieldsOf(tab).numerator, levelOf(room, tab));
            const float percent = total > 0 ? float(done) / float(total) * 100.f : 0.f;
            Text& text = child<Text>(fmt::format("T{}2", tab - 1));
            text.setText(fmt::format("{:.2f}%", percent));
            // Equality is exact here because done equal to total divides to exactly 1. With 19 of
            // 30 steps the text is "63.33%" and keeps its colour.
            if (percent == 100.f)
                text.color = Color{0, 1, 0, 1};
        }
        // Text without a number becomes tab 0, whose key is empty, and the description stays
        // blank.
        const char* key = facilityKey(std::atoi(num.c_str()));
        child("TipDescription").setText(*key ? tr("100234", tr(key)) : "");
    } else if (where == "UplevelRewared") {
        child("Title").setText(tr("100228"));
        child("MoneyImageObj").setActive(false);
        child("SureBtn/row/Image").setActive(false);
        const bool known = stage >= kFirstTab && stage <= kLastTab;
        // Looks one level ahead, since the reward shown is the one the next level-up brings.
        // Without a row the amounts read 0.
        const Row* row = core::JsonManager::GetFacilityData(room.Level, known ? levelOf(room, stage) + 1 : 0);
        child("TipDescription")
            .setText((known ? tr(facilityKey(stage)) : "") + tr("100241", row ? row->OverallFacilityLevel : 0));
        Node& slots = child("UplevelRewared");
        slots.setActive(true);
        slots.child("slot0/icon").setPicture("Hall/spr_property_0");
        slots.child("slot0/amount").setText(std::to_string(row ? row->gold : 0));
        slots.child("slot1/amount").setText(std::to_string(row ? row->Ticket : 0));
    }
}

void Tips::buyBills() {
    // A balance equal to the price is enough. The refusal is shown on the parent, because this
    // popup closes right after.
    if (game().myDiamond < kDiamondPrice) {
        if (parent_)
            core::PoolManager::TipsLife(*parent_, tr("100243"));
        return close();
    }
    core::playSound(core::Sound::Buy);
    game().myDiamond -= kDiamondPrice;
    DefineData::GetSuperMoney = DefineData::GetSuperMoney.get() + hourOfOutput();
    // More bills can bring an upgrade within reach, so the room screen's hints are worked out
    // again.
    if (BallRoom::instance)
        BallRoom::instance->UpdateRedPoint();
    close();
}

// The same credit as buyBills, with no diamonds taken.
void Tips::GetVideoReward() {
    core::playSound(core::Sound::Buy);
    DefineData::GetSuperMoney = DefineData::GetSuperMoney.get() + hourOfOutput();
    if (BallRoom::instance)
        BallRoom::instance->UpdateRedPoint();
    close();
}

// Every path that calls this does so as its last step and leaves the popup alone afterwards.
void Tips::close() {
    core::PoolManager::DestroyGameObj(node());
}

} // namespace room
