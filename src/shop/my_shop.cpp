/*
 * Builds the shop panel and carries out its purchases of items, gold packs and bill exchanges.
 * Creation binds the nodes first, then fills the pages with cards, fits the panels to the screen,
 * and last returns to the tab and page recorded by an earlier purchase. A purchase checks the
 * balance, takes the price, credits the goods, announces them and refreshes the counters here, in
 * the hall and in the bag. Balances live in the shared game state, so the panels show copies that
 * have to be refreshed after each change. A small second behaviour plays effect samples in a
 * preview panel.
 */
#include "shop/my_shop.h"

#include "core/audio_manager.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core/stored.h"
#include "core/tabs.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"
#include "platform/call_android.h"
#include "shop/cards.h"
#include "shop/my_bag.h"

namespace shop {
namespace {

using core::game;
using core::Item;
using core::ItemKind;
using core::tr;

// Holding 12 with a limit of 30 gives "12/30". Both the counter refresh and the clock check in
// onUpdate use this text, so the two can be compared as strings.
std::string energyText() {
    return std::to_string(game().myEnergy.get()) + "/" + std::to_string(game().m_nEnergyRestoreLimit);
}

// The order is the page number: seriesPage and the click handlers of the cue tab index these pages
// from 0, and kCueButtons has to keep the same order.
constexpr const char* kCuePages[] = {"Content_gold", "Content_diamond", "Content_bill", "Content_exchange",
                                     "Content_mission"};
constexpr const char* kCueButtons[] = {"btn_normalCue", "btn_diamondCue", "btn_billCue", "btn_exchangeCue",
                                       "btn_missionCue"};
// Page 0 holds shot effects, 1 in-hole effects and 2 tables, whatever the node names say;
// kDecorButtons runs in step with it.
constexpr const char* kDecorPages[] = {"Content_gold", "Content_diamond", "Content_table"};
constexpr const char* kDecorButtons[] = {"btn_goldDecotory", "btn_diamondDecotory", "btn_table"};
constexpr const char* kExchangePages[] = {"panel_exchange_normal", "panel_exchange_cue", "panel_exchange_decorate"};
constexpr const char* kExchangeButtons[] = {"btn_normalExchange", "btn_cueExchange", "btn_decorateExchange"};
// In the order of ShopTab, because OnShopModeClick compares a position in this list with the tab
// number.
constexpr const char* kTabPanels[] = {"panel_cue", "panel_decotory", "panel_gold", "panel_diamond",
                                      "panel_exchange"};
// Indexed by exchangeKind, as is kExchangeRewardType; the switch in ExchangeProp follows the same
// order, so a new kind has to be added in all three.
constexpr const char* kUnitKeys[] = {"100127", "100128", "100129", "100130"};
constexpr int kExchangeRewardType[] = {lobby::RewardGold, lobby::RewardTicket, lobby::RewardEnergy,
                                       lobby::RewardExp};
// Path from a tab's panel to its pages. The closing slash matters, as a page name is appended
// directly.
constexpr const char* kPages = "myscrollView/Viewport/Panel/";
constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 1};

int freeGoldLeft() {
    // With nothing stored yet the full daily allowance counts as left, so a new player starts at
    // 5.
    return prefs().getInt(kFreeGoldCountKey, kFreeGoldPerDay);
}

// Kinds of the exchange rows: two rows each of gold, tickets, energy and experience.
int exchangeKind(int row) {
    // Rows 0 and 1 give 0, rows 4 and 5 give 2. The tables indexed by the result have four
    // entries, so the row has to be between 0 and 7.
    return row / 2;
}

// The hall and the bag show the same balances, and either may be absent while the shop is open,
// hence the two tests.
void refreshOthers() {
    if (lobby::HallUIManager* hall = lobby::hall())
        hall->updateProperty();
    if (MyBag::instance)
        MyBag::instance->updateProperty();
}

} // namespace

void MyShop::onCreate() {
    // The first shop alive keeps the slot; OnGoHomeClick empties it only when it holds the shop
    // being closed.
    if (!instance)
        instance = this;
    onClick("btnGoHome", &MyShop::OnGoHomeClick);
    txt_gold = &child("btn_gold/text_count");
    txt_energy = &child("btn_energy/text_limit/text_count");
    txt_diamond = &child("btn_diamond/text_count");
    txt_bill = &child("btn_bill/text_count");
    // Needs the four counter nodes bound just above, since it writes to them without a test.
    updateProperty();

    onClick("btn_gold", [this] { OnShopModeClick(TabGold); });
    // Energy has no tab of its own, so its counter leads to the diamond packs.
    onClick("btn_energy", [this] { OnShopModeClick(TabDiamonds); });
    onClick("btn_diamond", [this] { OnShopModeClick(TabDiamonds); });
    onClick("btn_bill", [this] { OnShopModeClick(TabExchange); });
    list_btnShopMode = numbered("list_btnShopMode");
    // The position in the list is the tab number, captured by value because each handler runs long
    // after the loop has ended.
    for (std::size_t i = 0; i < list_btnShopMode.size(); ++i)
        onClick(*list_btnShopMode[i], [this, i] { OnShopModeClick(int(i)); });
    for (const char* name : kTabPanels)
        tabPanels.emplace_back(&child(name));
    // With energy at or above the limit the energy button is switched off; ExchangeProp does the
    // same when an exchange fills it up.
    if (game().myEnergy >= game().m_nEnergyRestoreLimit)
        child<Button>("btn_energy").setInteractable(false);

    // The scroll views, their contents and the pages have to be bound before the Init methods
    // below, which size the pages and put cards on them.
    cueScrollView = &child("panel_cue/myscrollView");
    decotoryScrollView = &child("panel_decotory/myscrollView");
    exchangeScrollView = &child("panel_exchange/myscrollView");
    panelCueTotal = &cueScrollView->child("Viewport/Panel");
    panelDecotoryTotal = &decotoryScrollView->child("Viewport/Panel");
    panelExchangeTotal = &exchangeScrollView->child("Viewport/Panel");
    for (const char* page : kCuePages)
        panel_cueInfo.emplace_back(&child("panel_cue").child(std::string(kPages) + page));
    for (const char* name : kCueButtons)
        cueButtons.emplace_back(&child("panel_cue").child(name));
    onClick(*cueButtons[0], &MyShop::OnNormalCueClick);
    onClick(*cueButtons[1], &MyShop::OnDiamondCueClick);
    onClick(*cueButtons[2], &MyShop::OnBillCueClick);
    onClick(*cueButtons[3], &MyShop::OnExchangeCueClick);
    onClick(*cueButtons[4], &MyShop::OnMissionCueClick);
    panel_decotory_gold = &child("panel_decotory").child(std::string(kPages) + kDecorPages[0]);
    panel_decotory_diamond = &child("panel_decotory").child(std::string(kPages) + kDecorPages[1]);
    panel_decotory_table = &child("panel_decotory").child(std::string(kPages) + kDecorPages[2]);
    for (const char* name : kDecorButtons)
        decorButtons.emplace_back(&child("panel_decotory").child(name));
    onClick(*decorButtons[0], &MyShop::OnGoldDecotoryClick);
    onClick(*decorButtons[1], &MyShop::OnDiamondDecotoryClick);
    onClick(*decorButtons[2], &MyShop::OnTableClick);

    setupGold();
    // Six packs, matching the price and diamond lists in the header; the number in the node name
    // is the index into both.
    for (int i = 0; i < 6; ++i)
        onClick(child("panel_diamond").child("myscrollView/Viewport/Content/btn_diamond_" + std::to_string(i)),
                [this, i] { BuyDiamond(i); });
    panel_exchange_normal = &child("panel_exchange").child(std::string(kPages) + kExchangePages[0]);
    panel_exchange_cue = &child("panel_exchange").child(std::string(kPages) + kExchangePages[1]);
    panel_exchange_decorate = &child("panel_exchange").child(std::string(kPages) + kExchangePages[2]);
    for (const char* name : kExchangeButtons)
        exchangeButtons.emplace_back(&child("panel_exchange").child(name));
    onClick(*exchangeButtons[0], &MyShop::OnNormalExchangeClick);
    onClick(*exchangeButtons[1], &MyShop::OnCueExchangeClick);
    onClick(*exchangeButtons[2], &MyShop::OnDecorateExchangeClick);

    InitCueLayer();
    InitDecotoryLayer();
    InitExchange();
    onClick("btn_tableSampleReturn", &MyShop::OnTableSampleReturnClick);

    adjustToScreen();
    // The panel opens on the cue tab and the first page of every tab.
    OnShopModeClick(TabCues);
    // These three calls also set nNowPage, which the tabs share; after them it is 0.
    OnNormalCueClick();
    OnGoldDecotoryClick();
    OnNormalExchangeClick();
    // Comes last because it overrides the default tab and page chosen just above.
    restoreRecord();

    // A paid pack is credited by the shop that is open when the host reports it; one that the host finds
    // uncredited later is credited by the bridge, and the shop's bar shows it at once.
    if (platform::CallAndroid* bridge = platform::CallAndroid::instance.get()) {
        // The callback outlives this method, so it holds a Ref and tests it: a report that arrives
        // after the shop is gone does nothing here.
        bridge->till = {Ref<Behaviour>(*this), [shop = Ref<MyShop>(this)](int pack) {
                            if (shop)
                                shop->GetRecharge(pack);
                        }};
        bridge->missedOrderCredited.connect(*this, [this](int) { updateProperty(); });
    }
    // The under-age notice offers only to quit or to switch account: no shop stays open beneath it.
    core::events().exitPromptShown.connect(*this, [this] { OnGoHomeClick(); });
}

void MyShop::onUpdate() {
    // When a new day is due the exchange quota goes back to ten, even with the shop left open
    // overnight. Storing today's date ends the due state; without it the quota would be refilled
    // on each update and never run down.
    if (core::isDayDue(kExchangeDayKey)) {
        game().myCanExchangeCount = kExchangesPerDay;
        core::storeToday(kExchangeDayKey);
        setExchangeRows(kExchangesPerDay);
    }
    // Energy comes back by the clock while the shop is open.
    if (const std::string energy = energyText(); txt_energy && txt_energy->need<Text>().text() != energy)
        txt_energy->setText(energy);
}

void MyShop::OnGoHomeClick() {
    // The test keeps a second shop from clearing the slot of the one that registered first.
    if (instance.get() == this)
        instance = nullptr;
    destroyNode();
}

void MyShop::updateProperty() {
    // Asking for a change of 0 is how the gold and bill balances are read as display text.
    txt_gold->setText(game().myGold(0));
    txt_energy->setText(energyText());
    txt_diamond->setText(std::to_string(game().myDiamond.get()));
    txt_bill->setText(game().myBill(0));
}

void MyShop::refreshAll() {
    // Called after a balance changes, and also after a refused item purchase, so that the counters
    // match the game state in both cases.
    updateProperty();
    refreshOthers();
}

void MyShop::toast(const std::string& text) {
    log::debug("{}", text);
    core::PoolManager::TipsLife(node(), text);
}

void MyShop::OnShopModeClick(int nIndex) {
    // Keeps the index as given, while the panel choice below falls back to the cue tab. buyItem,
    // BuyGold and ExchangeProp record this value for the next opening.
    nNowIndex = nIndex;
    for (std::size_t i = 0; i < list_btnShopMode.size(); ++i) {
        // The chosen tab's button is switched off, so tapping the open tab again has no effect.
        list_btnShopMode[i]->need<Button>().setInteractable(int(i) != nIndex);
        list_btnShopMode[i]->child<Text>("text_mode").color =
            int(i) == nIndex ? Color::hex(0xFFFFFF) : core::kIdleTabText;
    }
    // Values outside 1 to 4 show the cue panel: both 0 and 7 lead to panel 0.
    const int shown = nIndex >= 1 && nIndex <= 4 ? nIndex : 0;
    for (std::size_t i = 0; i < tabPanels.size(); ++i)
        tabPanels[i]->setActive(int(i) == shown);
    // Tells the player at once why the exchange rows are greyed out, rather than after a tap on a
    // button that does not respond.
    if (shown == TabExchange && game().myCanExchangeCount <= 0)
        toast(tr("shop.exchange.none"));
}

void MyShop::markSubPages(const std::vector<Ref<Node>>& buttons, int chosen) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        core::showTab(*buttons[i], int(i) == chosen);
}

namespace {

// Shows one page of a tab alone, from its top.
void showOnly(const std::vector<Ref<Node>>& pages, int page, Node& content, const Node& view) {
    // The page number also indexes the list directly below, so it has to be a valid position;
    // there is no fallback as there is for tabs.
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i]->setActive(int(i) == page);
    showPage(content, *pages[std::size_t(page)], view.size().y);
}

} // namespace

void MyShop::showCuePage(int page) {
    showOnly(panel_cueInfo, page, *panelCueTotal, *cueScrollView);
    // Remembered for buyItem, which records it so that the shop can reopen on this page.
    nNowPage = page;
    setCueBtnTextColor(page);
}

void MyShop::setCueBtnTextColor(int nIndex) {
    markSubPages(cueButtons, nIndex);
}

void MyShop::showDecotoryPage(int page) {
    // The list is in the order of kDecorPages, so one number picks both the page and its
    // highlighted button.
    showOnly({panel_decotory_gold, panel_decotory_diamond, panel_decotory_table}, page, *panelDecotoryTotal,
             *decotoryScrollView);
    nNowPage = page;
    markSubPages(decorButtons, page);
}

void MyShop::showExchangePage(int page) {
    showOnly({panel_exchange_normal, panel_exchange_cue, panel_exchange_decorate}, page, *panelExchangeTotal,
             *exchangeScrollView);
    nNowPage = page;
    markSubPages(exchangeButtons, page);
}

// The one purchase rule of the shop: pay, own, announce. A refused purchase changes nothing.
void MyShop::buyItem(Item item, Button& button) {
    // The price stays text because bills are checked in that form; gold and diamonds use the
    // number parsed from it below.
    const std::string price = item.priceText();
    const int type = item.priceType();
    // This test has to precede std::stoi, which throws on text that does not start with a number.
    // It also stops a second payment for an item that has been acquired since its card was built,
    // for instance through the bag.
    if (!core::isForSale(type) || item.state() != core::Ownership::None)
        return refreshAll();
    const int amount = std::stoi(price);
    // The test depends on the currency. With a diamond price of 30, holding 30 is enough and
    // holding 29 ends in the notice below with nothing paid.
    const bool enough = type == core::PriceInGold       ? game().canPayGold(amount)
                        : type == core::PriceInDiamonds ? game().myDiamond >= amount
                                                        : game().CheckBillIsEnough(price);
    if (!enough) {
        toast(core::tooLittleText(type));
        return refreshAll();
    }
    // Written once the purchase is certain, so a refusal does not change where the shop opens next
    // time; restoreRecord reads and clears both values.
    game().m_nRefureshShopIndex = nNowIndex;
    game().m_nRefureshShopPage = nNowPage;
    core::pay(type, amount);
    item.grant();
    // The card stays on its page, so its button is switched off to show that the item is taken.
    button.setInteractable(false);
    core::playSound(core::Sound::Buy);
    announce(item);
    refreshAll();
}

namespace {

// Series 1 to 5 of a cue, from the number before the dash of its index text, as a page from 0.
int seriesPage(const core::Catalogue::CueAttribute& cue) {
    // Only the first character counts: "3-12" gives '3' - '1' = 2, the third page. The clamp keeps
    // other characters on a real page, so '0' lands on 0 and '8' on 4.
    return std::clamp(cue.strCueIndex[0] - '1', 0, 4);
}

// The items of a kind that the shop lists: those not owned, for bills or for gold and diamonds.
std::vector<Item> listedOf(ItemKind kind, bool inBills) {
    std::vector<Item> items;
    for (Item item{kind, 0}; item.index < Item::count(kind); ++item.index) {
        const int type = item.priceType();
        // The last comparison splits the goods in two without overlap: false yields the gold and
        // diamond items for the cue and decoration tabs, true yields the bill items for the
        // exchange tab.
        if (item.state() == core::Ownership::None && core::isForSale(type) &&
            (type == core::PriceInBills) == inBills)
            items.push_back(item);
    }
    return items;
}

} // namespace

void MyShop::InitCueLayer() {
    const auto& cues = game().listCueAttribute;
    const auto listed = listedOf(ItemKind::Cue, false);
    // Cues are counted per series before a card is made, because the page height and AddCueInPanel
    // both need the final count. The reset keeps a repeated call from adding to old numbers.
    list_cueCount = {};
    for (const Item cue : listed)
        ++list_cueCount[std::size_t(seriesPage(cues[std::size_t(cue.index)]))];
    const float view = cueScrollView->size().y;
    // Only the height follows the number of cards; the width set in the layout is kept.
    for (std::size_t k = 0; k < 5; ++k)
        panel_cueInfo[k]->setSize({panel_cueInfo[k]->size().x, cuePageHeight(list_cueCount[k])});
    showPage(*panelCueTotal, *panel_cueInfo[0], view);
    for (const Item cue : listed) {
        AddCueInPanel(seriesPage(cues[std::size_t(cue.index)]), cue.index);
    }
}

void MyShop::AddCueInPanel(int nPageIndex, int i) {
    const std::size_t page = std::size_t(nPageIndex);
    // Relies on list_cueCount being complete, as the card is given the total of its page and not
    // its own position.
    Node& card = addCueCard(*panel_cueInfo[page], i, list_cueCount[page]);
    // The shop sells and does not equip, so the card's use button is hidden.
    card.child("btn_use").setActive(false);
    Button& buy = card.child<Button>("btn_buy");
    onClick(buy.node(), [this, i, &buy] { BuyCueIndex(i, buy); });
}

void MyShop::AddCueInExchange(int i, int nShowCount) {
    // Bill cues share one page whatever their series, so the total is passed in and not read from
    // list_cueCount.
    Node& card = addCueCard(*panel_exchange_cue, i, nShowCount, false);
    card.child("btn_use").setActive(false);
    Button& buy = card.child<Button>("btn_buy");
    onClick(buy.node(), [this, i, &buy] { BuyCueIndex(i, buy); });
}

// A table or effect card: buying it, and its preview.
void MyShop::addDecorCardOn(Node& page, Item item, int nTotalLine, int nShowIndex) {
    // The row total and the position change places in this call. Both are int, so the compiler
    // would not notice a mix-up.
    Node& card = addDecorCard(page, item, nShowIndex, nTotalLine);
    Button& buy = card.child<Button>("btn_buy");
    Node& sample = card.child("btn_showSample");
    // The kind picks the purchase method and the preview: effects play in the sample panel, with
    // type 0 for shots and 1 for in-hole, while tables open a still picture.
    switch (item.kind) {
    case ItemKind::ShootSpecial:
        onClick(buy.node(), [this, item, &buy] { BuyShootSpecial(item.index, buy); });
        onClick(sample, [this, item] { ShowSpecialSample(0, item.index); });
        break;
    case ItemKind::InHoleSpecial:
        onClick(buy.node(), [this, item, &buy] { BuyInHoleSpecial(item.index, buy); });
        onClick(sample, [this, item] { ShowSpecialSample(1, item.index); });
        break;
    default:
        onClick(buy.node(), [this, item, &buy] { BuyTable(item.index, buy); });
        onClick(sample, [this, item] { ShowSample(item.index); });
        break;
    }
}

void MyShop::AddShootSpecialInPanel(int nIndex, int nTotalLine, int nShowIndex) {
    addDecorCardOn(*panel_decotory_gold, {ItemKind::ShootSpecial, nIndex}, nTotalLine, nShowIndex);
}

void MyShop::AddInHoleSpecialInPanel(int nIndex, int nTotalLine, int nShowIndex) {
    addDecorCardOn(*panel_decotory_diamond, {ItemKind::InHoleSpecial, nIndex}, nTotalLine, nShowIndex);
}

void MyShop::AddTableInPanel(int nIndex, int nTotalLine, int nShowIndex) {
    addDecorCardOn(*panel_decotory_table, {ItemKind::Table, nIndex}, nTotalLine, nShowIndex);
}

void MyShop::AddShootSpecialInExchange(int nIndex, int nTotalLine, int nShowIndex) {
    addDecorCardOn(*panel_exchange_decorate, {ItemKind::ShootSpecial, nIndex}, nTotalLine, nShowIndex);
}

void MyShop::AddInHoleSpecialInExchange(int nIndex, int nTotalLine, int nShowIndex) {
    addDecorCardOn(*panel_exchange_decorate, {ItemKind::InHoleSpecial, nIndex}, nTotalLine, nShowIndex);
}

void MyShop::AddTableInExchange(int nIndex, int nTotalLine, int nShowIndex) {
    addDecorCardOn(*panel_exchange_decorate, {ItemKind::Table, nIndex}, nTotalLine, nShowIndex);
}

void MyShop::InitDecotoryLayer() {
    using Builder = void (MyShop::*)(int, int, int);
    // Ties each kind to its page and to the method that adds a card there. The page refs are
    // copied here, so onCreate has to bind the three panels before this runs.
    const struct {
        ItemKind kind;
        Ref<Node> page;
        Builder add;
    } pages[] = {{ItemKind::ShootSpecial, panel_decotory_gold, &MyShop::AddShootSpecialInPanel},
                 {ItemKind::InHoleSpecial, panel_decotory_diamond, &MyShop::AddInHoleSpecialInPanel},
                 {ItemKind::Table, panel_decotory_table, &MyShop::AddTableInPanel}};
    const float view = decotoryScrollView->size().y;
    for (const auto& [kind, page, add] : pages) {
        const auto items = listedOf(kind, false);
        const int n = int(items.size());
        // The height is set before showPage and before the cards are added, because both work on
        // the page at its final size.
        page->setSize({page->size().x, decorPageHeight(n, view)});
        if (kind == ItemKind::ShootSpecial)
            showPage(*panelDecotoryTotal, *page, view);
        // The first argument is the item's index in the catalogue, the last its place on the page.
        // They differ as soon as an owned or unlisted item is skipped: if item 0 is owned, item 1
        // gets place 0.
        for (int j = 0; j < n; ++j)
            (this->*add)(items[std::size_t(j)].index, decorRows(n), j);
    }
}

void MyShop::InitExchange() {
    list_btnExchange = numbered("list_btnExchange");
    const auto counts = numbered("list_textExchangeCount"), costs = numbered("list_textExchangeCost");
    // The three node lists run in parallel, so each button needs a count text and a cost text at
    // the same position. The amounts and costs come from the game state through at(), which throws
    // if those lists are shorter.
    for (std::size_t i = 0; i < list_btnExchange.size(); ++i) {
        onClick(*list_btnExchange[i], [this, i] { ExchangeProp(int(i)); });
        const int count = game().list_shopExchangeCount.at(i);
        std::string unit = tr(kUnitKeys[exchangeKind(int(i))]);
        // "1 Ticket", "5 Tickets": the English units are written in the plural, and apart from the number.
        const bool chinese = core::LanguageManager::isChinese();
        // All three conditions matter: a count of 5 keeps the plural, Chinese units are left as
        // they are, and a unit without a final s is not cut.
        if (count == 1 && !chinese && unit.ends_with('s'))
            unit.pop_back();
        counts[i]->setText(std::to_string(count) + (chinese ? "" : " ") + unit);
        costs[i]->setText(std::to_string(game().list_shopExchangeCost.at(i)));
    }
    // Uses the list of buttons filled at the top of this method to switch the rows on or off by
    // what is left of the quota.
    setExchangeRows(game().myCanExchangeCount);

    const auto cues = listedOf(ItemKind::Cue, true);
    const int n = int(cues.size());
    panel_exchange_cue->setSize({panel_exchange_cue->size().x, cuePageHeight(n)});
    for (const Item cue : cues)
        AddCueInExchange(cue.index, n);
    InitDecotoryExchange();
}

// Shot effects, then in-hole effects, then tables on one page, one running number across them.
void MyShop::InitDecotoryExchange() {
    const auto shots = listedOf(ItemKind::ShootSpecial, true), holes = listedOf(ItemKind::InHoleSpecial, true),
               tables = listedOf(ItemKind::Table, true);
    // The row count comes from the sum of the three kinds, because they share one grid.
    const int n = int(shots.size() + holes.size() + tables.size()), rows = decorRows(n);
    Node& page = *panel_exchange_decorate;
    page.setSize({page.size().x, decorPageHeight(n, exchangeScrollView->size().y)});
    // With 3 shot effects, 2 in-hole effects and 1 table, the places run 0 to 2, 3 to 4, and 5.
    // Restarting the number for a kind would lay its cards over earlier ones.
    int j = 0;
    for (const Item item : shots)
        AddShootSpecialInExchange(item.index, rows, j++);
    for (const Item item : holes)
        AddInHoleSpecialInExchange(item.index, rows, j++);
    for (const Item item : tables)
        AddTableInExchange(item.index, rows, j++);
}

void MyShop::setExchangeRows(int left) {
    child("text_exchangeRefreshInfo").setText(std::to_string(left) + "/" + std::to_string(kExchangesPerDay));
    // The quota is shared by the rows, so they go on and off together: 1 left keeps them on, 0
    // turns them off.
    for (const auto& row : list_btnExchange)
        row->need<Button>().setInteractable(left > 0);
}

void MyShop::setupGold() {
    for (int i = 0; i < 8; ++i) {
        // Packs are stored in index order, which puts the video pack at 7, the position used for
        // it below and in showFreeGoldCount.
        list_btnBuyGold.emplace_back(
            &child("panel_gold").child("myscrollView/Viewport/Content/btn_gold_" + std::to_string(i)));
        onClick(*list_btnBuyGold.back(), [this, i] { BuyGold(i); });
    }
    if (!game().g_bIsNeedVideoAd) {
        const Vec3 videoPlace = list_btnBuyGold[7]->localPosition();
        // Without video ads the free pack is hidden and its place goes to pack 0, while packs 1 to
        // 6 each take the place of the one before. Going down from 5 matters: pack 6 reads the old
        // place of pack 5 before that one moves. Counting up would put them all in the place of
        // pack 0.
        for (int i = 5; i >= 0; --i)
            list_btnBuyGold[std::size_t(i + 1)]->setLocalPosition(list_btnBuyGold[std::size_t(i)]->localPosition());
        list_btnBuyGold[0]->setLocalPosition(videoPlace);
        list_btnBuyGold[7]->setActive(false);
    }
    showFreeGoldCount(freeGoldLeft());
}

void MyShop::showFreeGoldCount(int left) {
    Node& free = *list_btnBuyGold[7];
    // A stored count below zero is shown as 0, giving "0/5".
    free.child("spr_buyIt/text_count")
        .setText(std::to_string(std::max(left, 0)) + "/" + std::to_string(kFreeGoldPerDay));
    if (left < 1) {
        // With nothing left the pack stays visible but cannot be pressed, and its picture is
        // dimmed.
        free.need<Button>().enabled = false;
        free.child<Image>("spr_buyIt").color = kDimmed;
    }
}

void MyShop::BuyGold(int nIndex) {
    game().m_nRefureshShopIndex = nNowIndex;
    // The gold tab has no sub-pages, and nNowPage may still hold a page of another tab, so 0 is
    // recorded.
    game().m_nRefureshShopPage = 0;
    const std::size_t i = std::size_t(nIndex);
    // The last pack is the free one and never reaches the diamond payment below. It needs a free
    // turn left and a platform bridge; otherwise the tap does nothing.
    if (i + 1 == list_buyGoldGet.size()) {
        if (freeGoldLeft() >= 1 && platform::CallAndroid::instance)
            platform::CallAndroid::instance->showVideoForAndroid([shop = Ref<MyShop>(this)] {
                // A video that ends after its shop was closed still pays.
                if (shop)
                    shop->GetVideoReward();
                else {
                    // Repeats the steps of GetVideoReward without its widgets, which are gone with
                    // the shop; the hall and the bag are still refreshed.
                    prefs().setInt(kFreeGoldCountKey, freeGoldLeft() - 1);
                    game().myGold(list_buyGoldGet.back(), true);
                    announce(lobby::RewardGold, list_buyGoldGet.back());
                    refreshOthers();
                }
            });
        return;
    }
    // Checked before the subtraction so the balance cannot fall below zero. Pack 3 costs 50
    // diamonds and brings 50000 gold; with 49 diamonds the method stops here.
    if (game().myDiamond < list_buyGoldCost[i]) {
        toast(tr("100243"));
        return;
    }
    game().myDiamond -= list_buyGoldCost[i];
    game().myGold(list_buyGoldGet[i], true);
    core::playSound(core::Sound::Buy);
    announce(lobby::RewardGold, list_buyGoldGet[i]);
    refreshAll();
}

void MyShop::GetVideoReward() {
    // The turn is used up when the video has ended, not when it is started, so a video that brings
    // no reward callback costs nothing.
    const int left = freeGoldLeft() - 1;
    prefs().setInt(kFreeGoldCountKey, left);
    showFreeGoldCount(left);
    game().myGold(list_buyGoldGet.back(), true);
    announce(lobby::RewardGold, list_buyGoldGet.back());
    refreshAll();
}

void MyShop::ExchangeProp(int nIndex) {
    const std::size_t i = std::size_t(nIndex);
    // The quota is tested before the bills, so a player who lacks both is told about the quota.
    if (game().myCanExchangeCount <= 0) {
        toast(tr("shop.exchange.none"));
        return;
    }
    const std::string price = std::to_string(game().list_shopExchangeCost.at(i));
    if (!game().CheckBillIsEnough(price)) {
        toast(tr("100311"));
        return;
    }
    game().m_nRefureshShopIndex = nNowIndex;
    game().m_nRefureshShopPage = 0;
    // Both tests have passed by now, so the bills and one turn of the quota are taken together.
    // With 1 turn left the count becomes 0, and setExchangeRows shows "0/10" and switches the rows
    // off.
    game().SetBillPlus(price, false);
    game().myCanExchangeCount -= 1;
    setExchangeRows(game().myCanExchangeCount);
    const int amount = game().list_shopExchangeCount.at(i);
    // Row 5, for example, is kind 2: its amount goes to energy and is announced as RewardEnergy.
    const int kind = exchangeKind(nIndex);
    switch (kind) {
    case 0: game().myGold(amount, true); break;
    case 1: game().myTicket += amount; break;
    case 2:
        game().myEnergy += amount;
        // The hall decides whether energy is full; if there is no hall the button is left as it
        // is.
        if (lobby::hall() && lobby::hall()->CheckEnergyFull())
            child<Button>("btn_energy").setInteractable(false);
        break;
    default: game().m_nMyAccountExp += amount; break;
    }
    core::playSound(core::Sound::Buy);
    announce(kExchangeRewardType[kind], amount);
    refreshAll();
}

void MyShop::ShowSample(int nIndex) {
    child("spr_tableSample").setPicture(tablePreviewPicture(nIndex));
    child("panel_tableSample").setActive(true);
}

void MyShop::OnTableSampleReturnClick() {
    child("panel_tableSample").setActive(false);
}

void MyShop::ShowSpecialSample(int nType, int nIndex) {
    Node& panel = child("panel_specialSample");
    panel.setActive(true);
    // The type numbers are those passed by addDecorCardOn: 0 for a shot effect, 1 for an in-hole
    // effect.
    panel.need<ShopSpecialSample>().ShowSpecial(nType, nIndex);
}

void MyShop::adjustToScreen() {
    constexpr const char* kScaled[] = {"panel_cue",     "panel_decotory", "panel_gold",
                                       "panel_diamond", "panel_exchange", "panel_tableSample"};
    if (game().g_bIsLongScreen) {
        for (const char* name : kScaled)
            child(name).scale = core::GameManager::g_vec3LongScreenScale;
        Node& cue = child("panel_cue");
        // On long screens the panels move down by a tenth of the cue panel's height. The cue panel
        // moves first, as the others then copy its new position.
        const float drop = 0.1f * cue.size().y;
        cue.moveBy(0, -drop);
        for (const char* name : {"panel_decotory", "panel_gold", "panel_diamond", "panel_exchange"})
            child(name).anchoredPosition.y = cue.anchoredPosition.y;
        child("panel_leftButton").moveBy(100, -drop);
        child("btnGoHome").moveBy(100, 0);
    } else if (game().g_bIsPad) {
        const Vec2 screen = screenSize();
        // The rise is the screen height beyond a 16:9 picture of the same width, halved above a
        // width of 1920. At 2048 by 1536 that is (1536 - 1152) * 0.5 = 192; at 1024 by 768 it is
        // 768 - 576 = 192 as well.
        const float rise = (screen.y - 0.5625f * screen.x) * (screen.x > 1920 ? 0.5f : 1.f);
        for (const char* name : {"panel_cue", "panel_decotory", "panel_exchange", "panel_gold", "panel_diamond"})
            child(name).moveBy(0, rise);
    }
}

void MyShop::restoreRecord() {
    // Reading also resets the record, so it serves one opening; the next one starts on the cue tab
    // unless something is bought again.
    const int tab = std::exchange(game().m_nRefureshShopIndex, 0);
    const int page = std::exchange(game().m_nRefureshShopPage, 0);
    // After buying a table the record is tab 1, page 2, so the decoration tab opens on its table
    // page. Page 0 needs no call, because onCreate has already shown the first page of each tab.
    if (tab != 0) {
        OnShopModeClick(tab);
        if (tab == TabDecorations && (page == 1 || page == 2))
            showDecotoryPage(page);
        if (tab == TabExchange && (page == 1 || page == 2))
            showExchangePage(page);
    } else if (page >= 1 && page <= 4) {
        // Tab 0 is already open here, so only a later series page has to be brought up.
        showCuePage(page);
    }
}

void ShopSpecialSample::onCreate() {
    // The hint picture is optional: find may come back empty, and the panel then works without it.
    if (Node* hint = node().find("ImageAry0"))
        core::PoolManager::SetImageNativeSize(core::LanguageManager::GetLanguageImagePath("onclickgoon"),
                                              hint->need<Image>());
    onClick("btn_closeSample", &ShopSpecialSample::ClickForClose);
}

void ShopSpecialSample::ShowSpecial(int nType, int nIndex) {
    Node& holder = child("obj_special");
    holder.destroyChildren();
    // Type 1 with index 3 gives "GameAnimations/UseForUI/InHoleSpecial3". Any type other than 0
    // counts as an in-hole effect, and the prefab names have to follow the catalogue indices.
    const std::string path = std::string("GameAnimations/UseForUI/") +
                             (nType == 0 ? "ShootSpecial" : "InHoleSpecial") + std::to_string(nIndex);
    core::LoadPrefebs(path, holder);
}

} // namespace shop
