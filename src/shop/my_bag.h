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
    void OnCueClick() { showLayer(false); }
    void OnDecotoryClick() { showLayer(true); }
    void OnCuePageClick(int page);
    void OnDecotoryPageClick(int page);
    void OnShowAllClick() { refilter(true); }
    void OnOnlyShowIHaveClick() { refilter(false); }

    void buy(core::Item item, Button& button);
    void use(core::Item item, Button& button);
    void ShowSample(int nIndex);
    void ShowSpecialSample(int nType, int nIndex);

    void onCreate() override;
    void onUpdate() override;

private:
    void showLayer(bool decorations);
    void refilter(bool showAll);
    void buildCues();
    void buildDecorations();
    void bindCueCard(Node& card, int id);
    void bindDecorCard(Node& card, core::Item item);
    void showUse(Node& card, bool inUse);
    void adjustToScreen();

    std::vector<Ref<Node>> cuePages, decorPages, cueTabs, decorTabs;
    // Every card by item, two for a cue (the "all" page and its series page).
    std::vector<std::pair<core::Item, Ref<Node>>> cards;
};

} // namespace shop
