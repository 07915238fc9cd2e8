#include "shop/my_shop.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core/stored.h"
#include "core/tabs.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"
#include "platform/call_android.h"
#include "platform/services.h"
#include "shop/cards.h"
#include "shop/my_bag.h"

#include <nlohmann/json.hpp>

namespace shop {
namespace {

using core::game;
using core::Item;
using core::ItemKind;
using core::tr;

constexpr const char* kCuePages[] = {"Content_gold", "Content_diamond", "Content_bill", "Content_exchange",
                                     "Content_mission"};
constexpr const char* kCueButtons[] = {"btn_normalCue", "btn_diamondCue", "btn_billCue", "btn_exchangeCue",
                                       "btn_missionCue"};
constexpr const char* kDecorPages[] = {"Content_gold", "Content_diamond", "Content_table"};
constexpr const char* kDecorButtons[] = {"btn_goldDecotory", "btn_diamondDecotory", "btn_table"};
constexpr const char* kExchangePages[] = {"panel_exchange_normal", "panel_exchange_cue", "panel_exchange_decorate"};
constexpr const char* kExchangeButtons[] = {"btn_normalExchange", "btn_cueExchange", "btn_decorateExchange"};
constexpr const char* kTabPanels[] = {"panel_cue", "panel_decotory", "panel_gold", "panel_diamond",
                                      "panel_exchange"};
constexpr const char* kUnitKeys[] = {"100127", "100128", "100129", "100130"};
constexpr int kExchangeRewardType[] = {lobby::RewardGold, lobby::RewardTicket, lobby::RewardEnergy,
                                       lobby::RewardExp};
constexpr const char* kPages = "myscrollView/Viewport/Panel/";
constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 1};
constexpr const char* kCommunicationFailed = "通信失败，请检查网络环境后重试。";
constexpr const char* kUnder8 = "您无法进行充值，当前操作将被取消。\n8周岁以下（不含8周岁）不允许充值消费。";

std::string bandText(int perPurchase, int perPeriod, int remaining) {
    return fmt::format(
        "尊敬的用户：根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》及《关于进一步严格管理切实防止"
        "未成年人沉迷网络游戏的通知》的要求，当前付费的额度或当月付费额度已超上限，无法进行充值。根据政"
        "策您当次付费不得超过{}元人民币，当月付费金额累计不得超过{}元人民币。（剩余{}人民币）",
        perPurchase, perPeriod, remaining);
}

std::string totalKey() {
    return game().m_strAccountID + "consumeNum";
}

int freeGoldLeft() {
    return prefs().getInt(kFreeGoldCountKey, kFreeGoldPerDay);
}

// Kinds of the exchange rows: two rows each of gold, tickets, energy and experience.
int exchangeKind(int row) {
    return row / 2;
}

void refreshOthers() {
    if (lobby::HallUIManager* hall = lobby::hall())
        hall->updateProperty();
    if (MyBag::instance)
        MyBag::instance->updateProperty();
}

void announce(int rewardType, int count) {
    if (lobby::HallUIManager* hall = lobby::hall())
        if (auto* popup = lobby::openReward(hall->node(), false))
            popup->setRewardInfo(rewardType, count);
}

} // namespace

std::optional<std::string> topUpRefusal(int age, int price, int total, const std::function<bool()>& periodOver) {
    if (age <= 7)
        return kUnder8;
    if (age >= 18)
        return std::nullopt;
    const int perPurchase = age <= 15 ? 50 : 100, perPeriod = age <= 15 ? 200 : 400;
    if (price > perPurchase || (price + total > perPeriod && !periodOver()))
        return bandText(perPurchase, perPeriod, perPeriod - total);
    return std::nullopt;
}

void MyShop::onCreate() {
    if (!instance)
        instance = this;
    onClick("btnGoHome", &MyShop::OnGoHomeClick);
    updateProperty();

    onClick("btn_gold", [this] { OnShopModeClick(TabGold); });
    onClick("btn_energy", [this] { OnShopModeClick(TabDiamonds); });
    onClick("btn_diamond", [this] { OnShopModeClick(TabDiamonds); });
    onClick("btn_bill", [this] { OnShopModeClick(TabExchange); });
    tabButtons = numbered("list_btnShopMode");
    for (std::size_t i = 0; i < tabButtons.size(); ++i)
        onClick(*tabButtons[i], [this, i] { OnShopModeClick(int(i)); });
    for (const char* name : kTabPanels)
        tabPanels.emplace_back(&child(name));
    if (game().myEnergy >= game().m_nEnergyRestoreLimit)
        child<Button>("btn_energy").setInteractable(false);

    for (int k = 0; k < 5; ++k) {
        cuePages.emplace_back(&child("panel_cue").child(std::string(kPages) + kCuePages[k]));
        cueButtons.emplace_back(&child("panel_cue").child(kCueButtons[k]));
        onClick(*cueButtons.back(), [this, k] { OnCuePageClick(k); });
    }
    for (int k = 0; k < 3; ++k) {
        decorPages.emplace_back(&child("panel_decotory").child(std::string(kPages) + kDecorPages[k]));
        decorButtons.emplace_back(&child("panel_decotory").child(kDecorButtons[k]));
        onClick(*decorButtons.back(), [this, k] { OnDecotoryPageClick(k); });
        exchangePages.emplace_back(&child("panel_exchange").child(std::string(kPages) + kExchangePages[k]));
        exchangeButtons.emplace_back(&child("panel_exchange").child(kExchangeButtons[k]));
        onClick(*exchangeButtons.back(), [this, k] { OnExchangePageClick(k); });
    }

    setupGold();
    for (int i = 0; i < 6; ++i)
        onClick(child("panel_diamond").child("myscrollView/Viewport/Content/btn_diamond_" + std::to_string(i)),
                [this, i] { BuyDiamond(i); });

    InitCueLayer();
    InitDecotoryLayer();
    InitExchange();
    onClick("btn_tableSampleReturn", &MyShop::OnTableSampleReturnClick);

    adjustToScreen();
    // The panel opens on the cue tab and the first page of every tab.
    OnShopModeClick(TabCues);
    OnCuePageClick(0);
    OnDecotoryPageClick(0);
    OnExchangePageClick(0);
    restoreRecord();

    // A paid pack is credited by the shop that is open when the host reports it.
    if (platform::CallAndroid* bridge = platform::CallAndroid::instance.get())
        bridge->till = {Ref<Behaviour>(*this), [shop = Ref<MyShop>(this)](int pack) {
                            if (shop)
                                shop->GetRecharge(pack);
                        }};
}

void MyShop::onUpdate() {
    if (core::isDayDue(kExchangeDayKey)) {
        game().myCanExchangeCount = kExchangesPerDay;
        core::storeToday(kExchangeDayKey);
        setExchangeRows(kExchangesPerDay);
    }
}

void MyShop::OnGoHomeClick() {
    if (instance.get() == this)
        instance = nullptr;
    destroyNode();
}

void MyShop::updateProperty() {
    child("btn_gold/text_count").setText(game().myGold(0));
    child("btn_energy/text_limit/text_count")
        .setText(std::to_string(game().myEnergy.get()) + "/" + std::to_string(game().m_nEnergyRestoreLimit));
    child("btn_diamond/text_count").setText(std::to_string(game().myDiamond.get()));
    child("btn_bill/text_count").setText(game().myBill(0));
}

void MyShop::refreshAll() {
    updateProperty();
    refreshOthers();
}

void MyShop::toast(const std::string& text) {
    log::debug("{}", text);
    core::PoolManager::TipsLife(node(), text);
}

void MyShop::OnShopModeClick(int nIndex) {
    nNowIndex = nIndex;
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        tabButtons[i]->need<Button>().setInteractable(int(i) != nIndex);
        tabButtons[i]->child<Text>("text_mode").color =
            int(i) == nIndex ? Color::hex(0xFFFFFF) : core::kIdleTabText;
    }
    const int shown = nIndex >= 1 && nIndex <= 4 ? nIndex : 0;
    for (std::size_t i = 0; i < tabPanels.size(); ++i)
        tabPanels[i]->setActive(int(i) == shown);
    if (shown == TabExchange && game().myCanExchangeCount <= 0)
        toast(tr("shop.exchange.none"));
}

void MyShop::markSubPages(const std::vector<Ref<Node>>& buttons, int chosen) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        core::showTab(*buttons[i], int(i) == chosen);
}

namespace {

void showOnly(const std::vector<Ref<Node>>& pages, int page, Node& panel, bool onlyWhenTaller) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i]->setActive(int(i) == page);
    const float view = panel.child("myscrollView").size().y;
    showPage(panel.child("myscrollView/Viewport/Panel"), *pages[std::size_t(page)], view, onlyWhenTaller);
}

} // namespace

void MyShop::OnCuePageClick(int page) {
    showOnly(cuePages, page, child("panel_cue"), true);
    nNowPage = page;
    markSubPages(cueButtons, page);
}

void MyShop::OnDecotoryPageClick(int page) {
    showOnly(decorPages, page, child("panel_decotory"), true);
    nNowPage = page;
    markSubPages(decorButtons, page);
}

void MyShop::OnExchangePageClick(int page) {
    showOnly(exchangePages, page, child("panel_exchange"), true);
    nNowPage = page;
    markSubPages(exchangeButtons, page);
}

// The one purchase rule of the shop: pay, own, announce. A refused purchase changes nothing.
void MyShop::buyItem(Item item, Button& button) {
    const std::string price = item.priceText();
    const int type = item.priceType();
    if (!core::isForSale(type) || item.state() != core::Ownership::None)
        return refreshAll();
    const int amount = std::stoi(price);
    const bool enough = type == core::PriceInGold       ? game().canPayGold(amount)
                        : type == core::PriceInDiamonds ? game().myDiamond >= amount
                                                        : game().CheckBillIsEnough(price);
    if (!enough) {
        toast(core::tooLittleText(type));
        return refreshAll();
    }
    game().m_nRefureshShopIndex = nNowIndex;
    game().m_nRefureshShopPage = nNowPage;
    core::pay(type, amount);
    item.grant();
    button.setInteractable(false);
    core::playSound(core::Sound::Buy);
    announce(item);
    refreshAll();
}

void MyShop::InitCueLayer() {
    const auto& cues = game().listCueAttribute;
    std::array<int, 5> counts{};
    auto listed = [](int id) {
        const Item item{ItemKind::Cue, id};
        const int type = item.priceType();
        return item.state() == core::Ownership::None &&
               (type == core::PriceInGold || type == core::PriceInDiamonds);
    };
    auto seriesOf = [&](int id) { return std::clamp(cues[std::size_t(id)].strCueIndex[0] - '1', 0, 4); };
    for (int id = 0; id < int(cues.size()); ++id)
        if (listed(id))
            ++counts[std::size_t(seriesOf(id))];
    const float view = child("panel_cue/myscrollView").size().y;
    for (std::size_t k = 0; k < 5; ++k)
        cuePages[k]->setSize({cuePages[k]->size().x, cuePageHeight(counts[k], view)});
    showPage(child("panel_cue/myscrollView/Viewport/Panel"), *cuePages[0], view, true);
    for (int id = 0; id < int(cues.size()); ++id)
        if (listed(id)) {
            const int series = seriesOf(id);
            Node& card = addCueCard(*cuePages[std::size_t(series)], id, counts[std::size_t(series)]);
            card.child("btn_use").setActive(false);
            Button& buy = card.child<Button>("btn_buy");
            onClick(buy.node(), [this, id, &buy] { BuyCueIndex(id, buy); });
        }
}

namespace {

std::vector<Item> listedOf(ItemKind kind, bool inBills) {
    std::vector<Item> items;
    for (Item item{kind, 0}; item.index < Item::count(kind); ++item.index) {
        const int type = item.priceType();
        if (item.state() == core::Ownership::None && core::isForSale(type) &&
            (type == core::PriceInBills) == inBills)
            items.push_back(item);
    }
    return items;
}

} // namespace

void MyShop::InitDecotoryLayer() {
    constexpr ItemKind kinds[] = {ItemKind::ShootSpecial, ItemKind::InHoleSpecial, ItemKind::Table};
    const float view = child("panel_decotory/myscrollView").size().y;
    for (std::size_t k = 0; k < 3; ++k) {
        const auto items = listedOf(kinds[k], false);
        const int n = int(items.size());
        decorPages[k]->setSize({decorPages[k]->size().x, decorPageHeight(n, view)});
        if (k == 0)
            showPage(child("panel_decotory/myscrollView/Viewport/Panel"), *decorPages[0], view, true);
        for (int j = 0; j < n; ++j) {
            Node& card = addDecorCard(*decorPages[k], items[std::size_t(j)], j, decorRows(n));
            const Item item = items[std::size_t(j)];
            Button& buy = card.child<Button>("btn_buy");
            onClick(buy.node(), [this, item, &buy] { buyItem(item, buy); });
            if (item.kind == ItemKind::Table)
                onClick(card.child("btn_showSample"), [this, item] { ShowSample(item.index); });
            else
                onClick(card.child("btn_showSample"), [this, item] {
                    ShowSpecialSample(item.kind == ItemKind::ShootSpecial ? 0 : 1, item.index);
                });
        }
    }
}

void MyShop::InitExchange() {
    exchangeRows = numbered("list_btnExchange");
    const auto counts = numbered("list_textExchangeCount"), costs = numbered("list_textExchangeCost");
    for (std::size_t i = 0; i < exchangeRows.size(); ++i) {
        onClick(*exchangeRows[i], [this, i] { ExchangeProp(int(i)); });
        counts[i]->setText(std::to_string(game().list_shopExchangeCount.at(i)) +
                           tr(kUnitKeys[exchangeKind(int(i))]));
        costs[i]->setText(std::to_string(game().list_shopExchangeCost.at(i)));
    }
    setExchangeRows(game().myCanExchangeCount);

    const float view = child("panel_exchange/myscrollView").size().y;
    const auto cues = listedOf(ItemKind::Cue, true);
    const int n = int(cues.size());
    Node& cuePage = *exchangePages[1];
    cuePage.setSize({cuePage.size().x, cuePageHeight(n, view)});
    for (const Item cue : cues) {
        Node& card = addCueCard(cuePage, cue.index, n, false);
        card.child("btn_use").setActive(false);
        Button& buy = card.child<Button>("btn_buy");
        onClick(buy.node(), [this, cue, &buy] { buyItem(cue, buy); });
    }

    // InitDecotoryExchange: the three kinds on one page, one running number across them.
    std::vector<Item> decor;
    for (const ItemKind kind : {ItemKind::ShootSpecial, ItemKind::InHoleSpecial, ItemKind::Table})
        std::ranges::copy(listedOf(kind, true), std::back_inserter(decor));
    Node& decorPage = *exchangePages[2];
    const int m = int(decor.size());
    decorPage.setSize({decorPage.size().x, decorPageHeight(m, view)});
    for (int j = 0; j < m; ++j) {
        const Item item = decor[std::size_t(j)];
        Node& card = addDecorCard(decorPage, item, j, decorRows(m));
        Button& buy = card.child<Button>("btn_buy");
        onClick(buy.node(), [this, item, &buy] { buyItem(item, buy); });
        if (item.kind == ItemKind::Table)
            onClick(card.child("btn_showSample"), [this, item] { ShowSample(item.index); });
        else
            onClick(card.child("btn_showSample"),
                    [this, item] { ShowSpecialSample(item.kind == ItemKind::ShootSpecial ? 0 : 1, item.index); });
    }
}

void MyShop::setExchangeRows(int left) {
    child("text_exchangeRefreshInfo").setText(std::to_string(left) + "/" + std::to_string(kExchangesPerDay));
    for (const auto& row : exchangeRows)
        row->need<Button>().setInteractable(left > 0);
}

void MyShop::setupGold() {
    for (int i = 0; i < 8; ++i) {
        goldButtons.emplace_back(
            &child("panel_gold").child("myscrollView/Viewport/Content/btn_gold_" + std::to_string(i)));
        onClick(*goldButtons.back(), [this, i] { BuyGold(i); });
    }
    if (!game().g_bIsNeedVideoAd) {
        const Vec3 videoPlace = goldButtons[7]->localPosition();
        for (int i = 5; i >= 0; --i)
            goldButtons[std::size_t(i + 1)]->setLocalPosition(goldButtons[std::size_t(i)]->localPosition());
        goldButtons[0]->setLocalPosition(videoPlace);
        goldButtons[7]->setActive(false);
    }
    showFreeGoldCount(freeGoldLeft());
}

void MyShop::showFreeGoldCount(int left) {
    Node& free = *goldButtons[7];
    free.child("spr_buyIt/text_count")
        .setText(std::to_string(std::max(left, 0)) + "/" + std::to_string(kFreeGoldPerDay));
    if (left < 1) {
        free.need<Button>().enabled = false;
        free.child<Image>("spr_buyIt").color = kDimmed;
    }
}

void MyShop::BuyGold(int nIndex) {
    game().m_nRefureshShopIndex = nNowIndex;
    game().m_nRefureshShopPage = 0;
    const std::size_t i = std::size_t(nIndex);
    if (i + 1 == kGoldPackGold.size()) {
        if (freeGoldLeft() >= 1 && platform::CallAndroid::instance)
            platform::CallAndroid::instance->showVideoForAndroid([shop = Ref<MyShop>(this)] {
                // A video that ends after its shop was closed still pays.
                if (shop)
                    shop->GetVideoReward();
                else {
                    prefs().setInt(kFreeGoldCountKey, freeGoldLeft() - 1);
                    game().myGold(kGoldPackGold.back(), true);
                    announce(lobby::RewardGold, kGoldPackGold.back());
                    refreshOthers();
                }
            });
        return;
    }
    if (game().myDiamond < kGoldPackPrices[i]) {
        toast(tr("100243"));
        return;
    }
    game().myDiamond -= kGoldPackPrices[i];
    game().myGold(kGoldPackGold[i], true);
    core::playSound(core::Sound::Buy);
    announce(lobby::RewardGold, kGoldPackGold[i]);
    refreshAll();
}

void MyShop::GetVideoReward() {
    const int left = freeGoldLeft() - 1;
    prefs().setInt(kFreeGoldCountKey, left);
    showFreeGoldCount(left);
    game().myGold(kGoldPackGold.back(), true);
    announce(lobby::RewardGold, kGoldPackGold.back());
    refreshAll();
}

void MyShop::ExchangeProp(int nIndex) {
    const std::size_t i = std::size_t(nIndex);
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
    game().SetBillPlus(price, false);
    game().myCanExchangeCount -= 1;
    setExchangeRows(game().myCanExchangeCount);
    const int amount = game().list_shopExchangeCount.at(i);
    const int kind = exchangeKind(nIndex);
    switch (kind) {
    case 0: game().myGold(amount, true); break;
    case 1: game().myTicket += amount; break;
    case 2:
        game().myEnergy += amount;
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
    panel.need<ShopSpecialSample>().ShowSpecial(nType, nIndex);
}

void MyShop::adjustToScreen() {
    constexpr const char* kScaled[] = {"panel_cue",     "panel_decotory", "panel_gold",
                                       "panel_diamond", "panel_exchange", "panel_tableSample"};
    if (game().g_bIsLongScreen) {
        for (const char* name : kScaled)
            child(name).scale = core::GameManager::g_vec3LongScreenScale;
        Node& cue = child("panel_cue");
        const float drop = 0.1f * cue.size().y;
        cue.moveBy(0, -drop);
        for (const char* name : {"panel_decotory", "panel_gold", "panel_diamond", "panel_exchange"})
            child(name).anchoredPosition.y = cue.anchoredPosition.y;
        child("panel_leftButton").moveBy(100, -drop);
        child("btnGoHome").moveBy(100, 0);
    } else if (game().g_bIsPad) {
        for (const char* name : {"panel_cue", "panel_decotory", "panel_exchange"})
            child(name).child("panelButtom").setActive(true);
        const Vec2 screen = screenSize();
        const float rise = (screen.y - 0.5625f * screen.x) * (screen.x > 1920 ? 0.5f : 1.f);
        for (const char* name : {"panel_cue", "panel_decotory", "panel_exchange", "panel_gold", "panel_diamond"})
            child(name).moveBy(0, rise);
    }
}

void MyShop::restoreRecord() {
    const int tab = std::exchange(game().m_nRefureshShopIndex, 0);
    const int page = std::exchange(game().m_nRefureshShopPage, 0);
    if (tab != 0) {
        OnShopModeClick(tab);
        if (tab == TabDecorations && (page == 1 || page == 2))
            OnDecotoryPageClick(page);
        if (tab == TabExchange && (page == 1 || page == 2))
            OnExchangePageClick(page);
    } else if (page >= 1 && page <= 4) {
        OnCuePageClick(page);
    }
}

// Diamonds. A minor's purchases are held to the limits of their age band, counted per account over a
// spending period that renews only when a purchase over the period's limit finds it older than 30 days.
void MyShop::BuyDiamond(int nIndex) {
    if (nIndex < 0 || nIndex >= int(kDiamondPackPrices.size()) || order_.running())
        return;
    const int price = kDiamondPackPrices[std::size_t(nIndex)];
    int total = prefs().getInt(totalKey(), 0);
    // A damaged total reads as the nearest that purchases could have made.
    if (constexpr int kMostSpent = 1'000'000'000; total < 0 || total > kMostSpent) {
        prefs().reportMalformed(totalKey());
        total = std::clamp(total, 0, kMostSpent);
    }
    const int age = game().UserAge;
    if (age <= 17 && !prefs().has(kPeriodStartKey))
        core::storeTime(kPeriodStartKey, engine::now());
    bool renewed = false;
    if (const auto refusal = topUpRefusal(age, price, total, [&] { return renewed = TopUpLimits(); })) {
        if (lobby::hall())
            lobby::hall()->showPrompt(*refusal, true, 32, false);
        return;
    }
    if (renewed)
        total = 0;
    prefs().setInt(totalKey(), price + total);
    game().m_nRefureshShopIndex = nNowIndex;
    game().m_nRefureshShopPage = 0;
    if (game().m_bNeedupPayMsgToQVService)
        uploadPayInfo(nIndex);
    else if (platform::CallAndroid::instance)
        platform::CallAndroid::instance->payForDiamond(nIndex, platform::kPackDiamonds[std::size_t(nIndex)], price);
}

bool MyShop::TopUpLimits() {
    if (prefs().has(kPeriodStartKey)) {
        const auto start = core::storedTime(kPeriodStartKey);
        if (!start) {
            // A start that can't be read back counts as one made now; the total stands.
            core::storeTime(kPeriodStartKey, engine::now());
            return false;
        }
        const auto days = std::abs(engine::now().secondsSince(*start)) / 86400;
        log::debug("距离上次充值过了{}天", days);
        if (days <= 30)
            return false;
    }
    core::storeTime(kPeriodStartKey, engine::now());
    return true;
}

void MyShop::uploadPayInfo(int nIndex) {
    sendMsgIndex = nIndex;
    const nlohmann::ordered_json body = {{"goodsID", "com.mivo.zuan" + std::to_string(nIndex)},
                                         {"buyCnt", 1},
                                         {"isPackage", 0},
                                         {"payType", 6},
                                         {"packageChannel", game().m_nPayPlatformIndex},
                                         {"productCode", "1010"}};
    order_ = startRoutine(SendPaySuccessMsg(body.dump()));
}

Routine MyShop::SendPaySuccessMsg(std::string body) {
    const auto call = platform::sendToService(
        "services.payment", kOrderPath,
        {.url = {}, .post = true, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)});
    const engine::HttpCall* const pending = call.get();
    co_await until([pending] { return pending->done; });
    if (!call->error.empty() || call->status < 200 || call->status >= 300) {
        log::error("the order was not created: {}", platform::failureOf(*call));
        co_return;
    }
    std::optional<std::string> orderId;
    const auto reply = nlohmann::json::parse(call->body, nullptr, false);
    if (reply.is_object() && reply.contains("code")) {
        const auto& code = reply["code"];
        const bool zero = (code.is_number_integer() && code.get<long long>() == 0) ||
                          (code.is_string() && code.get<std::string>() == "0");
        const auto* data = reply.contains("data") && reply["data"].is_object() ? &reply["data"] : nullptr;
        if (zero && data && data->contains("orderID")) {
            const auto& id = (*data)["orderID"];
            if (id.is_string() && !id.get<std::string>().empty())
                orderId = id.get<std::string>();
            else if (id.is_number_integer())
                orderId = std::to_string(id.get<long long>());
        }
    }
    if (!orderId) {
        if (lobby::hall())
            lobby::hall()->showPrompt(kCommunicationFailed, false, 55, false);
        co_return;
    }
    const std::size_t p = std::size_t(sendMsgIndex);
    if (platform::CallAndroid::instance)
        platform::CallAndroid::instance->payForDiamond(sendMsgIndex, platform::kPackDiamonds[p],
                                                       kDiamondPackPrices[p], *orderId);
}

void MyShop::GetRecharge(int nIndex) {
    log::debug("packs {} index {}", kDiamondPackPrices.size(), nIndex);
    if (nIndex < 0 || nIndex >= int(platform::kPackDiamonds.size()))
        return;
    const int diamonds = platform::kPackDiamonds[std::size_t(nIndex)];
    game().myDiamond += diamonds;
    announce(lobby::RewardDiamond, diamonds);
    refreshAll();
}

void ShopSpecialSample::onCreate() {
    if (Node* hint = node().find("ImageAry0"))
        core::PoolManager::SetImageNativeSize(core::LanguageManager::GetLanguageImagePath("onclickgoon"),
                                              hint->need<Image>());
    onClick("btn_closeSample", &ShopSpecialSample::ClickForClose);
}

void ShopSpecialSample::ShowSpecial(int nType, int nIndex) {
    Node& holder = child("obj_special");
    holder.destroyChildren();
    const std::string path = std::string("GameAnimations/UseForUI/") +
                             (nType == 0 ? "ShootSpecial" : "InHoleSpecial") + std::to_string(nIndex);
    core::LoadPrefebs(path, holder);
}

} // namespace shop
