/*
 * Draws a player's rank as a tier picture, a row of stars or a star count, and a coloured name. On
 * creation the badge reads level and stars once from the game's stored values; a later change
 * shows after another call of show(), which redraws all of these parts.
 */
#include "core/rank_badge.h"

#include "core/game_manager.h"

namespace core {
namespace {

constexpr int kMostStarsShown = 5;

} // namespace

std::string rankName(int level) {
    return game().list_strMyRankName.at(std::size_t(level / kLevelsPerTier)) +
           (level < kTopRankLevel ? Catalogue::list_strMyRankPlus[level % kLevelsPerTier] : "");
}

void myRankShow::onCreate() {
    show({game().m_nMyRankLevel, game().m_nMyRankExp});
    if (!game().g_bIsLongScreen || profilePanel)
        return;
    fitLongScreen(child("spr_rank"));
    for (const char* name : {"text_rank", "spr_maxRank"})
        if (Node* caption = node().findDeep(name)) {
            fitLongScreen(*caption);
            caption->setLocalPosition(0, caption->localPosition().y + 50);
        }
}

void myRankShow::show(Rank rank) {
    child("spr_rank").setPicture(fmt::format("Hall/RankInfo/spr_rank{}", rank.tier()));
    const bool counted = rank.stars > kMostStarsShown;
    for (const bool odd : {true, false}) {
        // The odd and even rows take turns: 3 stars light three of "spr_star" and clear
        // "spr_starDouble", while 6 clears both rows and shows "x6" instead.
        int left = !counted && rank.stars % 2 == odd ? rank.stars : 0;
        for (const Ref<Node>& star : numbered(odd ? "spr_star" : "spr_starDouble"))
            star->setActive(left-- > 0);
    }
    child("text_starCount").setActive(counted);
    child("text_starCount").setText(fmt::format("x{}", rank.stars));

    // The name is optional; a badge without that caption is finished here.
    Node* name = node().findDeep("text_rank");
    if (!name)
        return;
    const bool top = rank.level == kTopRankLevel;
    child("spr_maxRank").setActive(top);
    name->setActive(!top);
    name->setText(rankName(rank.level));
    name->need<Text>().color = *Color::parse(Catalogue::list_strMyRankColor[rank.tier()]);
}

} // namespace core
