#include "shop/install.h"

#include "core/game_manager.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/lobby_events.h"
#include "shop/my_bag.h"
#include "shop/my_shop.h"

namespace shop {

void install(engine::Engine& engine) {
    engine.templates.add<MyShop>("MyShop");
    engine.templates.add<MyBag>("MyBag");
    engine.templates.add<ShopSpecialSample>("ShopSpecialSample");

    lobby::LobbyEvents& events = engine.shared<lobby::LobbyEvents>();
    events.shopTabAsked.connect([](Node& panel, int tab) {
        if (MyShop* shop = panel.get<MyShop>())
            shop->SetShopNowShowMode(tab);
    });
    events.bagPageAsked.connect([](Node& panel, int page) {
        if (MyBag* bag = panel.get<MyBag>())
            bag->showSelectInfo(page);
    });
    // An item bought in the shop leaves its listing: the shop is built again on the tab and page where it was
    // bought. Gold and diamond packs leave the shop as it is.
    events.rewardClosed.connect([] {
        const int tab = core::game().m_nRefureshShopIndex;
        if (!MyShop::instance || tab == TabGold || tab == TabDiamonds)
            return;
        MyShop::instance->OnGoHomeClick();
        if (lobby::HallUIManager* hall = lobby::hall())
            hall->OnShopClick();
    });
}

} // namespace shop
