#pragma once

#include "core/items.h"
#include "core/prelude.h"

#include <nlohmann/json.hpp>

namespace shop {

using namespace prelude;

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

    // The sub-pages of the cue, decoration and exchange tabs.
    void OnNormalCueClick() { showCuePage(0); }
    void OnDiamondCueClick() { showCuePage(1); }
    void OnBillCueClick() { showCuePage(2); }
    void OnExchangeCueClick() { showCuePage(3); }
    void OnMissionCueClick() { showCuePage(4); }
    void setCueBtnTextColor(int nIndex);
    void OnGoldDecotoryClick() { showDecotoryPage(0); }
    void OnDiamondDecotoryClick() { showDecotoryPage(1); }
    void OnTableClick() { showDecotoryPage(2); }
    void OnNormalExchangeClick() { showExchangePage(0); }
    void OnCueExchangeClick() { showExchangePage(1); }
    void OnDecorateExchangeClick() { showExchangePage(2); }

    void ShowSample(int nIndex);
    void OnTableSampleReturnClick();
    void ShowSpecialSample(int nType, int nIndex);

    void BuyGold(int nIndex);
    void GetVideoReward();
    void ExchangeProp(int nIndex);

    void BuyDiamond(int nIndex);
    bool TopUpLimits();
    void GetRecharge(int nIndex);
    // A JSON value as one compact line.
    static std::string ChangedInfo(const nlohmann::ordered_json& value) { return value.dump(); }

    // Diamond packs by index: the price in yuan and the diamonds it brings.
    static constexpr std::array<int, 6> list_buyDiamondCostRMB{1, 6, 30, 60, 128, 328};
    static constexpr std::array<int, 6> list_buyDiamondGet{10, 60, 300, 600, 1280, 3280};
    // Gold packs by index; the last is free for a watched video, up to kFreeGoldPerDay times a day.
    static constexpr std::array<int, 8> list_buyGoldCost{1, 10, 30, 50, 100, 500, 1000, 5000};
    static constexpr std::array<int, 8> list_buyGoldGet{1000, 10000, 30000, 50000, 100000, 500000, 1000000, 10000};

    int nNowIndex = 0, nNowPage = 0;
    int sendMsgIndex = -1;
    // Cue cards on each series page.
    std::array<int, 5> list_cueCount{};

    void onCreate() override;
    void onUpdate() override;

private:
    void buyItem(core::Item item, Button& button);
    void refreshAll();
    void toast(const std::string& text);
    void showCuePage(int page);
    void showDecotoryPage(int page);
    void showExchangePage(int page);
    void InitCueLayer();
    void InitDecotoryLayer();
    void InitExchange();
    void InitDecotoryExchange();
    void AddCueInPanel(int nPageIndex, int i);
    void AddCueInExchange(int i, int nShowCount);
    void AddShootSpecialInPanel(int nIndex, int nTotalLine, int nShowIndex);
    void AddInHoleSpecialInPanel(int nIndex, int nTotalLine, int nShowIndex);
    void AddTableInPanel(int nIndex, int nTotalLine, int nShowIndex);
    void AddShootSpecialInExchange(int nIndex, int nTotalLine, int nShowIndex);
    void AddInHoleSpecialInExchange(int nIndex, int nTotalLine, int nShowIndex);
    void AddTableInExchange(int nIndex, int nTotalLine, int nShowIndex);
    void addDecorCardOn(Node& page, core::Item item, int nTotalLine, int nShowIndex);
    void setupGold();
    void showFreeGoldCount(int left);
    void setExchangeRows(int left);
    void adjustToScreen();
    void restoreRecord();
    void markSubPages(const std::vector<Ref<Node>>& buttons, int chosen);
    void uploadPayInfo(int nIndex);
    Routine SendPaySuccessMsg(std::string body);

    Ref<Node> txt_gold, txt_energy, txt_diamond, txt_bill;
    std::vector<Ref<Node>> list_btnShopMode, tabPanels, list_btnBuyGold, list_btnExchange;
    // The five series pages of the cue tab, and the sub-page buttons of the three paged tabs.
    std::vector<Ref<Node>> panel_cueInfo, cueButtons, decorButtons, exchangeButtons;
    Ref<Node> panel_decotory_gold, panel_decotory_diamond, panel_decotory_table;
    Ref<Node> panel_exchange_normal, panel_exchange_cue, panel_exchange_decorate;
    Ref<Node> cueScrollView, decotoryScrollView, exchangeScrollView;
    Ref<Node> panelCueTotal, panelDecotoryTotal, panelExchangeTotal;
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
