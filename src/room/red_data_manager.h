#pragma once

#include "room/room_rules.h"

#include <map>
#include <vector>

namespace room {

// The upgrade hints. The summary answer tells the lobby, the profile and the room screen whether any facility
// of the current room can take its next purchase; the update event carries the upgrade panel's hint for each
// facility to the dot managers.
class RedDataManager {
public:
    using DataUpdatedHandler = std::function<void(const std::string& itemId, float value)>;

    // The shared instance.
    static RedDataManager& Ins();

    // Handlers are called in the order they were attached; a handler ends with its owner.
    Signal<const std::string&, float> OnDataUpdated;

    void UpdateData(const std::string& itemId, float value) const;
    static std::vector<Room> ReadData();
    static bool IsHaveRedPoint();
};

// Shows the dots among its node's direct children: a dot answers to the item id that is its node's name.
class RedDotManager : public Behaviour {
public:
    std::vector<std::string> redDotItemIds{"ItemId1", "ItemId2", "ItemId3", "ItemId4", "ItemId5", "ItemId6"};
    std::map<std::string, bool> redDotStatus;

    void HandleDataUpdated(const std::string& itemId, float value);
    void UpdateRedDot(const std::string& itemId, bool showRedDot);
    void UpdateRedDotUI();

    void onCreate() override;
};

// One dot; without a picture of its own it shows or hides its node.
class RedDotUI : public Behaviour {
public:
    Ref<Node> redDotImage;
    void SetRedDotVisible(bool visible);
};

} // namespace room
