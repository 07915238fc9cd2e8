#pragma once

#include "core/define_data.h"
#include "core/items.h"
#include "support/lobby_fixture.h"

namespace shop_test {

using namespace prelude;
using core::Item;
using core::ItemKind;
using support::TestGame;

// A balance in the currency of a price type, as the game stores it.
void setBalance(TestGame& game, int priceType, std::int64_t amount);
std::string balance(TestGame& game, int priceType);

// Every item that the shop sells and the player does not own yet.
std::vector<Item> itemsOnSale();

// Opens the shop if needed and shows the page that lists the item.
void showPageOf(TestGame& game, Item item);
// Taps a tab or sub-page button unless it is the one shown already.
void choose(TestGame& game, std::string_view button);

// How many items of the kind are in use.
int inUseCount(ItemKind kind);

} // namespace shop_test
