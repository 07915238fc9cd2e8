/*
 * Runs the bag screen, which lists cues and decorations as cards and lets the player buy, equip
 * and preview them. onCreate collects the pages and tabs, builds the cards of both layers and only
 * then opens the first pages. Every card is recorded in `cards` with its item, and buy and use go
 * through that list to redraw an item's cards, since a cue stands on two pages. The filter lives
 * in the game's g_bBagShowAll, so switching it destroys this bag and has the hall open another.
 */
#include "shop/my_bag.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core/tabs.h"
#include "lobby/hall_ui_manager.h"
#include "platform/call_android.h"
#include "shop/cards.h"
#include "shop/my_shop.h"

namespace shop {
namespace {

using core::game;
using core::Item;
using core::ItemKind;
using core::Ownership;
using core::tr;

// Pages, tabs and the counts in buildCues share one index: 0 is the page of all cues, 1 to 5 are
// the series, so these lists must keep the same order.
constexpr const char* kCuePages[] = {"Content_total", "Content_gold",     "Content_diamond",
                                     "Content_bill",  "Content_exchange", "Content_mission"};
constexpr const char* kCueTabs[] = {"btn_totalCue", "btn_normalCue",   "btn_diamondCue",
                                    "btn_billCue",  "btn_exchangeCue", "btn_missionCue"};
// The page names don't tell the contents: buildDecorations puts shoot specials on the first page,
// in-hole specials on the second and tables on the third.
constexpr const char* kDecorPages[] = {"Content_gold", "Content_diamond", "Content_table"};
constexpr const char* kDecorTabs[] = {"btn_goldDecotory", "btn_diamondDecotory", "btn_table"};
constexpr const char* kPages = "myscrollView/Viewport/Panel/";
constexpr Color color_maxEnergy{0.443f, 1, 0.666f, 1};

bool shown(Item item) {
    return game().g_bBagShowAll || item.state() != Ownership::None;
}

void openShopOn(int tab) {
    if (lobby::HallUIManager* hall = lobby::hall())
        hall->openShop(tab);
}

} // namespace

void MyBag::onCreate() {
    // A bag already registered keeps its place, which is why refilter clears instance before
    // asking for a new bag.
    if (!instance)
        instance = this;
    onClick("btnGoHome", &MyBag::OnGoHomeClick);
    onClick("btn_gold", &MyBag::OnGoldClick);
    for (const char* name : {"btn_energy", "btn_diamond", "btn_bill"})
        onClick(name, &MyBag::OnDiamondClick);
    onClick("btn_cue", &MyBag::OnCueClick);
    onClick("btn_decotory", &MyBag::OnDecotoryClick);
    onClick("btn_showAll", &MyBag::OnShowAllClick);
    onClick("btn_onlyShowIHave", &MyBag::OnOnlyShowIHaveClick);
    Node& cueLayer = child("panel_cue");
    Node& decorLayer = child("panel_decotory");
    panelCueTotal = &cueLayer.child("myscrollView/Viewport/Panel");
    panelDecotoryTotal = &decorLayer.child("myscrollView/Viewport/Panel");
    for (int k = 0; k < 6; ++k) {
        panel_cueInfo.emplace_back(&cueLayer.child(std::string(kPages) + kCuePages[k]));
        cueTabs.emplace_back(&cueLayer.child(kCueTabs[k]));
    }
    onClick(*cueTabs[0], &MyBag::OnTotalCueClick);
    onClick(*cueTabs[1], &MyBag::OnNormalCueClick);
    onClick(*cueTabs[2], &MyBag::OnDiamondCueClick);
    onClick(*cueTabs[3], &MyBag::OnBillCueClick);
    onClick(*cueTabs[4], &MyBag::OnExchangeCueClick);
    onClick(*cueTabs[5], &MyBag::OnMissionCueClick);
    for (int k = 0; k < 3; ++k) {
        panel_decotoryInfo.emplace_back(&decorLayer.child(std::string(kPages) + kDecorPages[k]));
        decorTabs.emplace_back(&decorLayer.child(kDecorTabs[k]));
    }
    onClick(*decorTabs[0], &MyBag::OnGoldDecotoryClick);
    onClick(*decorTabs[1], &MyBag::OnDiamondDecotoryClick);
    onClick(*decorTabs[2], &MyBag::OnTableClick);
    updateProperty();
    // A payment credited with no shop open shows in the bag's counters too.
    if (platform::CallAndroid* bridge = platform::CallAndroid::instance.get())
        bridge->missedOrderCredited.connect(*this, [this](int) { updateProperty(); });
    buildCues();
    buildDecorations();
    core::showTab(child("btn_showAll"), game().g_bBagShowAll);
    core::showTab(child("btn_onlyShowIHave"), !game().g_bBagShowAll);
    onClick("panel_tableSample/btn_return", &MyBag::OnTableSampleReturnClick);
    adjustToScreen();
    showLayer(false);
    // Pages may be opened only after the builders have run, because showPage copies the page's
    // height into the scroll content.
    OnTotalCueClick();
    OnGoldDecotoryClick();
}

// The button's interactable flag doubles as the remembered state, so the colour and the plus sign
// change only when the energy reaches or leaves the limit, while the number is rewritten on each
// update.
void MyBag::onUpdate() {
    Node& energy = child("btn_energy");
    Button& button = energy.need<Button>();
    Text& text = energy.child<Text>("text_count");
    text.setText(std::to_string(game().myEnergy.get()));
    const bool full = game().myEnergy >= game().m_nEnergyRestoreLimit;
    if (full && button.interactable()) {
        text.color = color_maxEnergy;
        energy.child("spr_plus").setActive(false);
        button.setInteractable(false);
    } else if (!full && !button.interactable()) {
        text.color = Color::hex(0xFFFFFF);
        energy.child("spr_plus").setActive(true);
        button.setInteractable(true);
    }
}

void MyBag::updateProperty() {
    child("btn_gold/text_count").setText(game().myGold(0));
    child("btn_diamond/text_count").setText(std::to_string(game().myDiamond.get()));
    child("btn_bill/text_count").setText(game().myBill(0));
}

// onCreate leaves the cue layer showing, so just 1, the decorations, needs a switch; other values
// change nothing.
void MyBag::showSelectInfo(int nShowIndex) {
    if (nShowIndex == 1)
        OnDecotoryClick();
}

void MyBag::OnGoHomeClick() {
    if (instance.get() == this)
        instance = nullptr;
    destroyNode();
}

void MyBag::showLayer(bool decorations) {
    child("panel_cue").setActive(!decorations);
    child("panel_decotory").setActive(decorations);
    child<Button>("btn_cue").setInteractable(decorations);
    child<Button>("btn_decotory").setInteractable(!decorations);
    child<Text>("btn_cue/text_mode").color = decorations ? core::kIdleTabText : Color::hex(0xFFFFFF);
    child<Text>("btn_decotory/text_mode").color = decorations ? Color::hex(0xFFFFFF) : core::kIdleTabText;
}

void MyBag::OnGoldClick() {
    openShopOn(TabGold);
}

// The energy and bill counters are bound here as well, so all three open the shop's diamond tab.
void MyBag::OnDiamondClick() {
    openShopOn(TabDiamonds);
}

void MyBag::showCuePage(int page) {
    for (std::size_t i = 0; i < panel_cueInfo.size(); ++i) {
        panel_cueInfo[i]->setActive(int(i) == page);
        core::showTab(*cueTabs[i], int(i) == page);
    }
    const float view = child("panel_cue/myscrollView").size().y;
    // The pages share one scroll content, so each switch has to give it the new page's height and
    // starting position.
    showPage(*panelCueTotal, *panel_cueInfo[std::size_t(page)], view);
}

void MyBag::showDecotoryPage(int page) {
    for (std::size_t i = 0; i < panel_decotoryInfo.size(); ++i) {
        panel_decotoryInfo[i]->setActive(int(i) == page);
        core::showTab(*decorTabs[i], int(i) == page);
    }
    const float view = child("panel_decotory/myscrollView").size().y;
    showPage(*panelDecotoryTotal, *panel_decotoryInfo[std::size_t(page)], view);
}

// Cards are positioned for a fixed count, so a changed filter means a new bag. The flag is set
// first, since the new bag's onCreate reads it, and the visible layer is read before the node is
// destroyed.
void MyBag::refilter(bool showAll) {
    game().g_bBagShowAll = showAll;
    const int layer = child("panel_decotory").activeSelf() ? 1 : 0;
    if (instance.get() == this)
        instance = nullptr;
    destroyNode();
    if (lobby::HallUIManager* hall = lobby::hall())
        hall->ShowBagInfo(layer);
}

void MyBag::buildCues() {
    const auto& cues = game().listCueAttribute;
    const int total = int(cues.size());
    auto& counts = list_cueCount;
    counts = {};
    counts[0] = total;
    // The first character of strCueIndex picks the page: '3' gives 2, plus 1 to skip the total
    // page, so page 3. Characters outside '1' to '5' are clamped to the nearest series.
    auto seriesOf = [&](int id) { return 1 + std::clamp(cues[std::size_t(id)].strCueIndex[0] - '1', 0, 4); };
    for (int id = 0; id < total; ++id)
        if (shown({ItemKind::Cue, id}))
            ++counts[std::size_t(seriesOf(id))];
    // The total includes cues not owned, so the filtered page 0 takes the sum of the series: of 20
    // cues with 2 owned in series 1 and 1 in series 3, it is 3.
    if (!game().g_bBagShowAll)
        counts[0] = counts[1] + counts[2] + counts[3] + counts[4] + counts[5];
    // The counts must be final from here on, as addCueCard places each card by them.
    for (std::size_t k = 0; k < 6; ++k)
        panel_cueInfo[k]->setSize({panel_cueInfo[k]->size().x, cuePageHeight(counts[k])});
    // Owned cues first, then those for sale, then those earned elsewhere.
    auto pass = [&](auto&& wanted) {
        for (int id = 0; id < total; ++id) {
            const Item item{ItemKind::Cue, id};
            if (!wanted(item))
                continue;
            for (const int page : {0, seriesOf(id)})
                AddCueInPanel(page, id);
        }
    };
    // The three conditions exclude one another and together cover each cue, so with everything
    // shown a cue is added once to each of its two pages and the cards match the counts.
    pass([](Item item) { return item.state() != Ownership::None; });
    if (game().g_bBagShowAll) {
        pass([](Item item) { return item.state() == Ownership::None && core::isForSale(item.priceType()); });
        pass([](Item item) { return item.state() == Ownership::None && !core::isForSale(item.priceType()); });
    }
}

void MyBag::AddCueInPanel(int nPageIndex, int i) {
    const std::size_t page = std::size_t(nPageIndex);
    Node& card = addCueCard(*panel_cueInfo[page], i, list_cueCount[page]);
    const Item item{ItemKind::Cue, i};
    Button& buy = card.child<Button>("btn_buy");
    Button& useButton = card.child<Button>("btn_use");
    onClick(buy.node(), [this, i, &buy] { BuyCueIndex(i, buy); });
    onClick(useButton.node(), [this, i, &useButton] { UseCueIndex(i, useButton); });
    cards.emplace_back(item, Ref<Node>(&card));
    const bool owned = item.state() != Ownership::None;
    buy.node().setActive(!owned);
    useButton.node().setActive(owned);
    if (owned)
        showUse(card, item.state() == Ownership::InUse);
}

// Cue cards have a btn_use of their own. Decoration cards don't, so there the buy button is
// relabelled: its currency icon goes and the text moves to the centre. Hiding btn_buy on a cue
// card is up to the caller.
void MyBag::showUse(Node& card, bool inUse) {
    Node* useNode = card.find("btn_use");
    if (useNode) {
        useNode->setActive(true);
        useNode->child("text_use").setText(tr(inUse ? "100093" : "100092"));
        useNode->need<Button>().setInteractable(!inUse);
        return;
    }
    Node& button = card.child("btn_buy");
    button.child("spr_useType").setActive(false);
    Node& text = button.child("text_cost");
    text.setText(tr(inUse ? "100093" : "100092"));
    text.anchoredPosition.x = 0;
    button.need<Button>().setInteractable(!inUse);
}

void MyBag::buildDecorations() {
    constexpr ItemKind kinds[] = {ItemKind::ShootSpecial, ItemKind::InHoleSpecial, ItemKind::Table};
    const float view = child("panel_decotory/myscrollView").size().y;
    for (std::size_t k = 0; k < 3; ++k) {
        std::vector<Item> items;
        for (Item item{kinds[k], 0}; item.index < Item::count(kinds[k]); ++item.index)
            if (shown(item))
                items.push_back(item);
        const int n = int(items.size());
        panel_decotoryInfo[k]->setSize({panel_decotoryInfo[k]->size().x, decorPageHeight(n, view)});
        for (int j = 0; j < n; ++j) {
            // Places are counted among the listed items, so filtered-out ones leave no gaps: with
            // items 0, 3 and 7 listed, item 7 is at place 2.
            Node& card = addDecorCard(*panel_decotoryInfo[k], items[std::size_t(j)], j, decorRows(n));
            bindDecorCard(card, items[std::size_t(j)]);
        }
    }
}

void MyBag::bindDecorCard(Node& card, Item item) {
    cards.emplace_back(item, Ref<Node>(&card));
    Button& button = card.child<Button>("btn_buy");
    // One button buys the item and, once it is owned, puts it in use.
    using Operation = void (MyBag::*)(int, Button&);
    // Indexed by ItemKind; the cue slot is null, so a cue must not be bound here.
    static constexpr Operation kBuy[] = {nullptr, &MyBag::BuyShootSpecial, &MyBag::BuyInHoleSpecial,
                                         &MyBag::BuyTable};
    static constexpr Operation kUse[] = {nullptr, &MyBag::UseShootSpecial, &MyBag::UseInHoleSpecial,
                                         &MyBag::UseTable};
    // The state is looked up at the click, not when binding, so the same handler goes from buying
    // to using after a purchase.
    onClick(button.node(), [this, item, &button] {
        const auto kind = std::size_t(item.kind);
        (this->*(item.state() == Ownership::None ? kBuy : kUse)[kind])(item.index, button);
    });
    Node& preview = card.child("btn_showSample");
    const bool noEffect = item.index == 0 && item.kind != ItemKind::Table;
    if (noEffect) {
        preview.need<Button>().setInteractable(false);
        if (Node* sample = card.findDeep("spr_showSample"))
            sample->setActive(false);
    } else if (item.kind == ItemKind::Table) {
        onClick(preview, [this, item] { ShowSample(item.index); });
    } else {
        onClick(preview,
                [this, item] { ShowSpecialSample(item.kind == ItemKind::ShootSpecial ? 0 : 1, item.index); });
    }
    if (item.state() != Ownership::None)
        showUse(card, item.state() == Ownership::InUse);
}

// The same rule as the shop's; the bag keeps no shop tab.
void MyBag::buy(Item item, Button&) {
    const int type = item.priceType();
    if (item.state() != Ownership::None) {
        // Bought in a shop opened over the bag: its cards offer it for use, and nothing is charged.
        showOwned(item);
    } else if (core::isForSale(type)) {
        // The isForSale check comes first because std::stoi throws on text that doesn't start with
        // a number. showOwned has to follow grant, since it reads the new state.
        if (core::pay(type, std::stoi(item.priceText()))) {
            item.grant();
            core::playSound(core::Sound::Buy);
            showOwned(item);
            announce(item);
        } else {
            const std::string text = core::tooLittleText(type);
            log::debug("{}", text);
            core::PoolManager::TipsLife(node(), text);
        }
    }
    updateProperty();
    if (lobby::HallUIManager* hall = lobby::hall())
        hall->updateProperty();
}

void MyBag::showOwned(Item item) {
    for (auto& [owner, card] : cards)
        if (owner == item && card) {
            // Only a card with both buttons loses btn_buy; on a decoration card it is the one
            // showUse is about to relabel.
            if (Node* buyNode = card->find("btn_buy"); buyNode && card->find("btn_use"))
                buyNode->setActive(false);
            showUse(*card, item.state() == Ownership::InUse);
        }
}

void MyBag::use(Item item, Button&) {
    if (item.state() == Ownership::None)
        return;
    // Must be read before equip changes it. Going from cue 2 to cue 5 enables the use buttons on
    // cue 2's cards and disables those on cue 5's.
    const Item before = Item::inUse(item.kind);
    item.equip();
    for (auto& [owner, card] : cards)
        if (card && (owner == before || owner == item) && owner.state() != Ownership::None)
            showUse(*card, owner == item);
    if (lobby::HallUIManager* hall = lobby::hall())
        hall->refreshMyCueImg();
}

void MyBag::ShowSample(int nIndex) {
    child("panel_tableSample/spr_table").setPicture(tablePreviewPicture(nIndex));
    child("panel_tableSample").setActive(true);
}

void MyBag::OnTableSampleReturnClick() {
    child("panel_tableSample").setActive(false);
}

void MyBag::ShowSpecialSample(int nType, int nIndex) {
    Node& panel = child("panel_specialSample");
    panel.setActive(true);
    panel.need<ShopSpecialSample>().ShowSpecial(nType, nIndex);
}

// The moves are relative, so this may run just once per bag, as onCreate does. A long screen takes
// precedence over a pad.
void MyBag::adjustToScreen() {
    Node& cueLayer = child("panel_cue");
    Node& decorLayer = child("panel_decotory");
    if (game().g_bIsLongScreen) {
        for (Node* layer : {&cueLayer, &decorLayer, &child("panel_tableSample")})
            layer->scale = core::GameManager::g_vec3LongScreenScale;
        const float drop = 0.1f * cueLayer.size().y;
        cueLayer.moveBy(0, -drop);
        decorLayer.anchoredPosition.y = cueLayer.anchoredPosition.y;
        child("panel_leftButton").moveBy(100, -drop);
        for (const char* name : {"btnGoHome", "btn_showAll", "btn_onlyShowIHave"})
            child(name).moveBy(100, 0);
    } else if (game().g_bIsPad) {
        const Vec2 screen = screenSize();
        // The height beyond 16:9, halved on screens wider than 1920: 2048 x 1536 gives (1536 -
        // 1152) * 0.5 = 192, while 1600 x 1200 gives the full 300.
        const float rise = (screen.y - 0.5625f * screen.x) * (screen.x > 1920 ? 0.5f : 1.f);
        for (Node* layer : {&cueLayer, &decorLayer})
            layer->moveBy(0, rise);
    }
}

} // namespace shop
