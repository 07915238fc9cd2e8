#pragma once

#include "core/items.h"
#include "core/prelude.h"

namespace shop {

using namespace prelude;

// The grid of the shop and the bag: cue cards stand one under the other, decoration cards four to a row.
inline constexpr float kCueRowHeight = 410, kDecorColumnWidth = 395, kDecorRowHeight = 410, kDecorCardHeight = 392;
// The well behind the pages is never lower than this; on a taller screen it grows with its page.
inline constexpr float kLeastWellHeight = 810;
inline constexpr int kDecorColumns = 4, kDecorCardsInView = 8;

// Cards are named by their item: "card_2-3" for a cue, "shot_4", "hole_4" and "table_4" for the others.
std::string cardName(core::Item item);

// A cue page is as tall as its cards, and one card high when it has none.
float cuePageHeight(int count);
// The height of the card-th card (1 = the first) on a cue page of `count` cards.
float cueCardY(int count, int card);
// A decoration page is as tall as its rows; up to two rows it is no taller than the scroll view, as long
// as their cards fit in it: in a lower view (a long screen's) they scroll.
float decorPageHeight(int count, float viewHeight);
int decorRows(int count);
// Where the j-th card (from 0) of a decoration page with `rows` rows stands.
Vec2 decorCardAt(int j, int rows);

// Sizes a page and places its scroll content so that the page starts at its top. The well behind the
// scroll view (its sibling "well") is as tall as the page, from kLeastWellHeight to the view's height.
void showPage(Node& content, const Node& page, float viewHeight);

// A cue card on `page`: picture, grade, name and numbers, and the price on its buy button. The exchange
// page shows every cue's ordinary picture.
Node& addCueCard(Node& page, int id, int count, bool checkPicture = true);
// A table or effect card on `page` at the j-th place of a grid of `rows` rows, its price on the button.
Node& addDecorCard(Node& page, core::Item item, int j, int rows);
// The button shows the price and its currency; an item not for sale can't be bought.
void showPrice(Node& buy, core::Item item, std::string_view priceText);

// The big table picture.
std::string tablePreviewPicture(int id);
// The popup announcing what was just bought: an item, or an amount of a reward type.
void announce(core::Item item);
void announce(int rewardType, int count);

} // namespace shop
