/*
 * Holds the fixed rows of cues, tables and effects and turns them into the catalogue's lists in
 * the player's language. The rows carry text keys where the lists carry finished text. Managerinit
 * copies each table through localised, which swaps the keys for words, and then builds the rank
 * names from a run of consecutive keys. The rows themselves stay unchanged, so the lists can be
 * rebuilt after a change of language.
 */
#include "core/catalogue.h"

#include "core/language_manager.h"

namespace core {
namespace {

// Names are text keys here, and so is the price of an item that is not for sale.
// clang-format off
const Catalogue::CueAttribute kCues[] = {
    // index, name, grade, aim line, power, spin, time, price type, price, effects
    {"1-1", "100002", "d", 50, 200, 100, 20, 0, "0", 0},
    {"1-2", "100003", "d", 60, 200, 100, 20, 0, "200000", 0},
    {"1-3", "100004", "d", 90, 195, 95, 22, 3, "100028", 0},
    {"1-4", "100005", "d", 100, 210, 105, 20, 0, "400000", 0},
    {"1-5", "100006", "d", 95, 210, 100, 23, 4, "100029", 0},
    {"1-6", "100007", "d", 100, 205, 105, 23, 5, "100030", 1},
    {"2-1", "100008", "c", 120, 220, 120, 25, 3, "100031", 0},
    {"2-2", "100009", "c", 130, 220, 125, 26, 0, "800000", 0},
    {"2-3", "100010", "c", 180, 225, 125, 25, 1, "100", 0},
    {"2-4", "100011", "c", 170, 230, 130, 26, 1, "150", 1},
    {"2-5", "100012", "c", 160, 235, 130, 25, 2, "2000000", 0},
    {"3-1", "100013", "b", 200, 240, 140, 30, 1, "300", 1},
    {"3-2", "100014", "b", 250, 240, 140, 30, 1, "400", 0},
    {"3-3", "100015", "b", 220, 240, 145, 33, 4, "100029", 0},
    {"3-4", "100016", "b", 260, 250, 140, 30, 2, "8000000", 1},
    {"3-5", "100017", "b", 260, 240, 150, 30, 5, "100030", 0},
    {"4-1", "100018", "a", 280, 260, 160, 35, 3, "100028", 0},
    {"4-2", "100019", "a", 300, 265, 165, 33, 2, "10000000", 0},
    {"4-3", "100020", "a", 350, 275, 160, 34, 2, "20000000", 0},
    {"4-4", "100021", "a", 320, 280, 180, 30, 1, "888", 2},
    {"4-5", "100022", "a", 350, 265, 165, 35, 1, "1000", 2},
    {"5-1", "100023", "s", 350, 270, 170, 40, 5, "100030", 2},
    {"5-2", "100024", "s", 350, 280, 180, 35, 4, "100029", 1},
    {"5-3", "100025", "s", 375, 285, 185, 35, 2, "200000000", 1},
    {"5-4", "100026", "s", 375, 275, 175, 35, 3, "100028", 2},
    {"5-5", "100027", "s", 380, 290, 190, 40, 1, "6666", 4},
};

// Index, name key, price type, price. The type decides how the price is read: row 5 has type 1, so
// "300" is an amount of diamonds, while row 2 has type 4, so "100029" is a text key.
const Catalogue::TableAttribute kTables[] = {
    {"0", "100032", 0, "0"},
    {"1", "100033", 0, "100000"},
    {"2", "100034", 4, "100029"},
    {"3", "100035", 2, "1000000"},
    {"4", "100036", 5, "100030"},
    {"5", "100037", 1, "300"},
    {"6", "100038", 4, "100029"},
    {"7", "100039", 2, "10000000"},
    {"8", "100040", 3, "100028"},
    {"9", "100041", 1, "1500"},
};

// The columns are those of the tables above. A row with a type above 2 must have a text key as its
// price, because localised will look it up.
const Catalogue::ShootSpecial kShootSpecials[] = {
    {"0", "100042", 0, "0"},
    {"1", "100043", 0, "200000"},
    {"2", "100044", 0, "200000"},
    {"3", "100045", 5, "100030"},
    {"4", "100046", 2, "2000000"},
    {"5", "100047", 2, "2000000"},
    {"6", "100048", 4, "100029"},
    {"7", "100049", 1, "300"},
    {"8", "100050", 3, "100028"},
    {"9", "100051", 2, "5000000"},
    {"10", "100052", 1, "500"},
    {"11", "100053", 4, "100029"},
    {"12", "100054", 2, "10000000"},
    {"13", "100055", 1, "800"},
};

// Same columns again, but the numbering is separate from the shot effects: index 3 costs 2000000
// bills here and is not for sale there.
const Catalogue::InHoleSpecial kInHoleSpecials[] = {
    {"0", "100056", 0, "0"},
    {"1", "100057", 0, "200000"},
    {"2", "100058", 0, "200000"},
    {"3", "100059", 2, "2000000"},
    {"4", "100060", 5, "100030"},
    {"5", "100061", 2, "2000000"},
    {"6", "100062", 2, "5000000"},
    {"7", "100063", 4, "100029"},
    {"8", "100064", 1, "500"},
    {"9", "100065", 1, "500"},
    {"10", "100066", 3, "100028"},
    {"11", "100067", 4, "100029"},
    {"12", "100068", 2, "10000000"},
    {"13", "100069", 1, "800"},
};
// clang-format on

constexpr int kFirstRankNameKey = 100070;

// The name and price fields are passed as member pointers because the item types call them
// differently, such as strNeed and nCost. The row count N is deduced from the array, so a new row
// needs no change here.
template <class Item, std::size_t N>
std::vector<Item> localised(const Item (&rows)[N], std::string Item::*name, std::string Item::*price) {
    // Works on a fresh copy, since the keys are overwritten in place. Running it over an already
    // translated list would look up words as if they were keys.
    std::vector<Item> items(rows, rows + N);
    for (Item& item : items) {
        item.*name = tr(item.*name);
        if (!isForSale(item.nType))
            item.*price = tr(item.*price);
    }
    return items;
}

} // namespace

// Replaces the lists as a whole, so references and iterators into the old ones don't survive a
// call. Item order is that of the rows.
void Catalogue::Managerinit() {
    listCueAttribute = localised(kCues, &CueAttribute::strCueName, &CueAttribute::strNeed);
    listTableAttribute = localised(kTables, &TableAttribute::strTableName, &TableAttribute::nCost);
    listShootSpecial = localised(kShootSpecials, &Special::strName, &Special::nCost);
    listInHoleSpecial = localised(kInHoleSpecials, &Special::strName, &Special::nCost);
    // The names are appended one by one, so without the clear a second call would leave 14 names
    // instead of 7.
    list_strMyRankName.clear();
    // The keys must stay consecutive: tier 0 is 100070 and tier 6 is 100076.
    for (int tier = 0; tier < kRankTiers; ++tier)
        list_strMyRankName.push_back(tr(kFirstRankNameKey + tier));
}

} // namespace core
