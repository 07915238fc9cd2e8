#pragma once

#include "core/items.h"
#include "core/prelude.h"

namespace shop {

using namespace prelude;

// The bag: every cue, effect and table, or only those owned; an owned one is put in use here, one that is
// for sale can be bought without going to the shop.
class MyBag : public Behaviour {
public:
    static inline Ref<MyBag> instance;

    void updateProperty();
    void showSelectInfo(int nShowIndex);

    void OnGoHomeClick();
    void OnGoldClick();
    void OnDiamondClick();
    void OnCueClick() { showLayer(false); }
    void OnDecotoryClick() { showLayer(true); }
    // Cue pages: every cue, then series 1 to 5; decoration pages: shot effects, in-hole effects, tables.
    void OnTotalCueClick() { showCuePage(0); }
    void OnNormalCueClick() { showCuePage(1); }
    void OnDiamondCueClick() { showCuePage(2); }
    void OnBillCueClick() { showCuePage(3); }
    void OnExchangeCueClick() { showCuePage(4); }
    void OnMissionCueClick() { showCuePage(5); }
    void OnGoldDecotoryClick() { showDecotoryPage(0); }
    void OnDiamondDecotoryClick() { showDecotoryPage(1); }
    void OnTableClick() { showDecotoryPage(2); }
    void OnShowAllClick() { refilter(true); }
    void OnOnlyShowIHaveClick() { refilter(false); }

    void BuyCueIndex(int nIndex, Button& b) { buy({core::ItemKind::Cue, nIndex}, b); }
    void UseCueIndex(int nIndex, Button& b) { use({core::ItemKind::Cue, nIndex}, b); }
    void BuyShootSpecial(int nIndex, Button& b) { buy({core::ItemKind::ShootSpecial, nIndex}, b); }
    void UseShootSpecial(int nIndex, Button& b) { use({core::ItemKind::ShootSpecial, nIndex}, b); }
    void BuyInHoleSpecial(int nIndex, Button& b) { buy({core::ItemKind::InHoleSpecial, nIndex}, b); }
    void UseInHoleSpecial(int nIndex, Button& b) { use({core::ItemKind::InHoleSpecial, nIndex}, b); }
    void BuyTable(int nIndex, Button& b) { buy({core::ItemKind::Table, nIndex}, b); }
    void UseTable(int nIndex, Button& b) { use({core::ItemKind::Table, nIndex}, b); }
    void ShowSample(int nIndex);
    void OnTableSampleReturnClick();
    void ShowSpecialSample(int nType, int nIndex);

    // Cue cards on each cue page.
    std::array<int, 6> list_cueCount{};

    void onCreate() override;
    void onUpdate() override;

private:
    void buy(core::Item item, Button& button);
    void use(core::Item item, Button& button);
    void showCuePage(int page);
    void showDecotoryPage(int page);
    void showLayer(bool decorations);
    void refilter(bool showAll);
    void buildCues();
    void buildDecorations();
    void AddCueInPanel(int nPageIndex, int i);
    void bindDecorCard(Node& card, core::Item item);
    void showUse(Node& card, bool inUse);
    void showOwned(core::Item item);
    void adjustToScreen();

    std::vector<Ref<Node>> panel_cueInfo, panel_decotoryInfo, cueTabs, decorTabs;
    Ref<Node> panelCueTotal, panelDecotoryTotal;
    // Every card by item, two for a cue (the "all" page and its series page).
    std::vector<std::pair<core::Item, Ref<Node>>> cards;
};

} // namespace shop
