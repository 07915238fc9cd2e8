#pragma once

#include "engine/device/device.h"

#include <filesystem>

namespace desktop {

// The real machine.
class SystemDevice : public engine::Device {
public:
    // An empty `language` follows the system's locale.
    explicit SystemDevice(std::string language);

    std::int64_t unixTime() override;
    std::string language() override { return language_; }
    std::string uniqueId() override;
    bool openUrl(const std::string& url) override;

private:
    std::string language_;
};

// The device's name for a locale such as "zh_TW.UTF-8".
std::string languageOfLocale(std::string_view locale);
// "eightball" in the XDG data folder.
std::filesystem::path defaultDataFolder();

} // namespace desktop
