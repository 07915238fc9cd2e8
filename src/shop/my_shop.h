#pragma once

#include "core/items.h"
#include "core/prelude.h"

namespace shop {

using namespace prelude;

// Diamond packs by index: the price in yuan and the diamonds it brings.
inline constexpr std::array<int, 6> kDiamondPackPrices{1, 6, 30, 60, 128, 328};
// Gold packs by index; the last is free for a watched video, up to kFreeGoldPerDay times a day.
inline constexpr std::array<int, 8> kGoldPackPrices{1, 10, 30, 50, 100, 500, 1000, 5000};
inline constexpr std::array<int, 8> kGoldPackGold{1000, 10000, 30000, 50000, 100000, 500000, 1000000, 10000};
inline constexpr int kFreeGoldPerDay = 5, kExchangesPerDay = 10;
inline constexpr const char* kFreeGoldCountKey = "qv_fesko_get_free_gold_count";
inline constexpr const char* kExchangeDayKey = "qv_fesko_saverefreshtime";
inline constexpr const char* kPeriodStartKey = "recordTimeStampKey";
inline constexpr const char* kOrderPath = "/midas/order/create/single";

// Tabs of the shop.
enum ShopTab : int { TabCues, TabDecorations, TabGold, TabDiamonds, TabExchange };

// The refusal of a minor's top-up, or nothing when it may go on. `periodOver` says whether the spending
// period began more than 30 days ago; it is asked only when the purchase would pass the period's limit.
std::optional<std::string> topUpRefusal(int age, int price, int total, const std::function<bool()>& periodOver);

// The shop: cues, decorations, gold, diamonds and the bill exchange. It lists only what the player does not
// own; the bag is where items are put in use.
class MyShop : public Behaviour {
public:
    static inline Ref<MyShop> instance;

    void SetShopNowShowMode(int nIndex) { OnShopModeClick(nIndex); }
    void OnShopModeClick(int nIndex);
    void OnGoHomeClick();
    void updateProperty();

    void BuyCueIndex(int nIndex, Button& btn_myself) { buyItem({core::ItemKind::Cue, nIndex}, btn_myself); }
    void BuyTable(int nIndex, Button& btn_myself) { buyItem({core::ItemKind::Table, nIndex}, btn_myself); }
    void BuyShootSpecial(int nIndex, Button& b) { buyItem({core::ItemKind::ShootSpecial, nIndex}, b); }
    void BuyInHoleSpecial(int nIndex, Button& b) { buyItem({core::ItemKind::InHoleSpecial, nIndex}, b); }

    void OnCuePageClick(int page);
    void OnDecotoryPageClick(int page);
    void OnExchangePageClick(int page);

    void ShowSample(int nIndex);
    void OnTableSampleReturnClick();
    void ShowSpecialSample(int nType, int nIndex);

    void BuyGold(int nIndex);
    void GetVideoReward();
    void ExchangeProp(int nIndex);

    void BuyDiamond(int nIndex);
    bool TopUpLimits();
    void GetRecharge(int nIndex);

    int nNowIndex = 0, nNowPage = 0;
    int sendMsgIndex = -1;

    void onCreate() override;
    void onUpdate() override;

private:
    void buyItem(core::Item item, Button& button);
    void refreshAll();
    void toast(const std::string& text);
    void InitCueLayer();
    void InitDecotoryLayer();
    void InitExchange();
    void setupGold();
    void showFreeGoldCount(int left);
    void setExchangeRows(int left);
    void adjustToScreen();
    void restoreRecord();
    void markSubPages(const std::vector<Ref<Node>>& buttons, int chosen);
    void uploadPayInfo(int nIndex);
    Routine SendPaySuccessMsg(std::string body);

    std::vector<Ref<Node>> tabButtons, tabPanels, cuePages, decorPages, exchangePages;
    std::vector<Ref<Node>> cueButtons, decorButtons, exchangeButtons, goldButtons, exchangeRows;
    Job order_;
};

// Shows an effect's sample in the preview, the earlier one gone first; the bag uses it too.
class ShopSpecialSample : public Behaviour {
public:
    void ShowSpecial(int nType, int nIndex);
    void ClickForClose() { node().setActive(false); }
    void onCreate() override;
};

} // namespace shop
