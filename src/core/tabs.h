#pragma once

#include "core/prelude.h"

namespace core {

inline constexpr Color kChosenTabText = Color::hex(0x7B3F28), kIdleTabText = Color::hex(0xBBA8D4);

// A chosen tab is gold and can't be clicked again.
inline void showTab(Node& tab, bool chosen) {
    tab.need<Button>().setInteractable(!chosen);
    tab.child<Text>("text_mode").color = chosen ? kChosenTabText : kIdleTabText;
}

} // namespace core
