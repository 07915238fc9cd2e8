/*
 * Carries upgrade hints from whoever reports them to the dots on screen. An update passes through
 * the shared manager's signal to each RedDotManager, which records it by item id and then redraws
 * its child dots.
 */
#include "room/red_data_manager.h"

#include "core/json_manager.h"

namespace room {

RedDataManager& RedDataManager::Ins() {
    return Engine::current().shared<RedDataManager>();
}

void RedDataManager::UpdateData(const std::string& itemId, float value) const {
    if (OnDataUpdated.connected())
        OnDataUpdated.emit(itemId, value);
}

std::vector<Room> RedDataManager::ReadData() {
    const auto rooms = core::JsonManager::ReadJsonFile(core::DefineData::BallRoomFile);
    // A failed read yields an empty list, so callers must cope with having no rooms.
    return rooms ? *rooms : std::vector<Room>{};
}

bool RedDataManager::IsHaveRedPoint() {
    return room::IsHaveRedPoint();
}

void RedDotManager::onCreate() {
    RedDataManager::Ins().OnDataUpdated.connect(
        *this, [this](const std::string& itemId, float value) { HandleDataUpdated(itemId, value); });
}

void RedDotManager::HandleDataUpdated(const std::string& itemId, float value) {
    // Ids outside the list are ignored; a value of 0 or less turns the dot off.
    for (const std::string& id : redDotItemIds)
        if (id == itemId)
            UpdateRedDot(id, value > 0);
}

void RedDotManager::UpdateRedDot(const std::string& itemId, bool showRedDot) {
    redDotStatus[itemId] = showRedDot;
    UpdateRedDotUI();
}

void RedDotManager::UpdateRedDotUI() {
    for (Node* child : node().children())
        if (RedDotUI* dot = child->get<RedDotUI>()) {
            const auto status = redDotStatus.find(child->name);
            // A dot whose name has no recorded status yet is hidden, not left as it was.
            dot->SetRedDotVisible(status != redDotStatus.end() && status->second);
        }
}

void RedDotUI::SetRedDotVisible(bool visible) {
    (redDotImage ? *redDotImage : node()).setActive(visible);
}

} // namespace room
