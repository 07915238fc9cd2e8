/*
 * Lays out and fills the item cards that list pages are made of, and announces purchases. The
 * layout functions turn counts and positions into coordinates measured from the page's centre, so
 * a caller has to know the final number of cards before it adds the first one. addCueCard and
 * addDecorCard instantiate a template, fill it from the item's data and finish with showPrice;
 * binding the clicks is left to the caller.
 */
#include "shop/cards.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"

namespace shop {

using core::game;
using core::Item;
using core::ItemKind;

std::string cardName(Item item) {
    // Indexed by the ItemKind value, so the order here has to follow that enum.
    constexpr const char* kPrefixes[] = {"card_", "shot_", "hole_", "table_"};
    return kPrefixes[int(item.kind)] + item.indexText();
}

float cuePageHeight(int count) {
    return float(std::max(count, 1)) * kCueRowHeight;
}

float cueCardY(int count, int card) {
    // With 3 cards, cards 1, 2 and 3 land at 410, 0 and -410.
    return (float(count - 1) * 0.5f - float(card - 1)) * kCueRowHeight;
}

float decorPageHeight(int count, float viewHeight) {
    const float rows = float(std::max(decorRows(count), 1)) * kDecorRowHeight;
    // The 18 units of spacing around the cards may be cut off: two rows take 820, yet a view of
    // 802 still holds them.
    const bool fits = rows - (kDecorRowHeight - kDecorCardHeight) <= viewHeight;
    return count <= kDecorCardsInView && fits ? std::min(rows, viewHeight) : rows;
}

int decorRows(int count) {
    return (count + kDecorColumns - 1) / kDecorColumns;
}

Vec2 decorCardAt(int j, int rows) {
    const float x = (float(j % kDecorColumns) - 1.5f) * kDecorColumnWidth;
    // With 2 rows, j = 5 is the second card of the second row: x = -197.5, y = -205.
    const float y = (float(rows) * 0.5f - 0.5f - float(j / kDecorColumns)) * kDecorRowHeight;
    return {x, y};
}

void showPage(Node& content, const Node& page, float viewHeight) {
    const Vec2 size = page.size();
    content.setSize(size);
    // A page of 1230 in a view of 810 moves down by 210, which brings its top edge level with the
    // view's.
    content.anchoredPosition = {0, (size.y - viewHeight) * -0.5f};
    Node* view = content.parent() ? content.parent()->parent() : nullptr;
    // The lower limit is itself capped by the view's height, because std::clamp requires low <=
    // high.
    if (Node* well = view && view->parent() ? view->parent()->find("well") : nullptr)
        well->setSize({well->size().x, std::clamp(size.y, std::min(kLeastWellHeight, viewHeight), viewHeight)});
}

void showPrice(Node& buy, Item item, std::string_view priceText) {
    Node& icon = buy.child("spr_useType");
    Node* text = buy.findDeep("text_exchange");
    if (!text)
        text = &buy.child("text_cost");
    const int type = item.priceType();
    text->setText(std::string(priceText));
    if (type == core::PriceInDiamonds)
        icon.setPicture("Hall/spr_property_1");
    else if (type == core::PriceInBills)
        icon.setPicture("Hall/spr_property_2");
    // Price types above PriceInBills can't be paid here: the text stays, centred now that the icon
    // is gone, but the button takes no clicks.
    if (type > core::PriceInBills) {
        icon.setActive(false);
        buy.need<Button>().setInteractable(false);
        text->anchoredPosition.x = 0;
    }
}

Node& addCueCard(Node& page, int id, int count, bool checkPicture) {
    const auto& cue = game().listCueAttribute.at(std::size_t(id));
    Node& card = *instantiate("Prefabs/spr_cueInfoBg", &page);
    card.name = cardName({ItemKind::Cue, id});
    // The new card is already a child here, so childCount gives its place counted from 1; the page
    // must hold nothing but its cards.
    card.anchoredPosition = {0, cueCardY(count, int(page.childCount()))};
    Node& picture = card.child("spr_cue");
    picture.setPicture(checkPicture ? Item{ItemKind::Cue, id}.picture()
                                    : "animationCue/SameSizeCue/" + cue.strCueIndex);
    card.child("spr_rank").setPicture("Shop/Rank/spr_rank" + cue.strRank);
    card.child("text_cueName").setText(cue.strCueName);
    card.child("text_lineLength").setText(std::to_string(cue.nLineLength));
    card.child("text_strange").setText(std::to_string(cue.nStrength));
    card.child("text_side").setText(std::to_string(cue.nSide));
    card.child("text_time").setText(std::to_string(cue.nTime));
    for (int k = 0; k < cue.nHaveSpecial; ++k)
        if (const std::string effect = "animationCue/useForUI/" + cue.strCueIndex + "/effect_" + std::to_string(k);
            Engine::current().templates.exists(effect))
            instantiate(effect, &picture);
    showPrice(card.child("btn_buy"), Item{ItemKind::Cue, id}, cue.strNeed);
    return card;
}

Node& addDecorCard(Node& page, Item item, int j, int rows) {
    Node& card = *instantiate("Prefabs/btn_shopTable", &page);
    card.name = cardName(item);
    card.anchoredPosition = decorCardAt(j, rows);
    card.child("spr_decorate").setPicture(item.picture());
    card.child("text_name").setText(item.name());
    showPrice(card.child("btn_buy"), item, item.priceText());
    return card;
}

std::string tablePreviewPicture(int id) {
    return "Shop/Table/spr_ballTable_" + Item{ItemKind::Table, id}.pictureSuffix();
}

void announce(int rewardType, int count) {
    if (lobby::HallUIManager* hall = lobby::hall())
        if (auto* popup = lobby::openReward(hall->node(), false))
            popup->setRewardInfo(rewardType, count);
}

void announce(Item item) {
    announce(item.rewardCode(), 1);
}

} // namespace shop
