/*
 * Answers the engine's questions about the machine it runs on: the environment gives the language
 * and the data folder, the system gives the time and an id, and links are handed to xdg-open. The
 * language is settled once, in the constructor; the other answers are worked out at the time of
 * the call.
 */
#include "desktop/system_device.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/store/files.h"

#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop {
namespace {

// A variable that is set but empty counts as unset, so the search goes on to the next name.
std::string firstSet(std::initializer_list<const char*> variables) {
    for (const char* name : variables)
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return {};
}

} // namespace

std::string languageOfLocale(std::string_view locale) {
    for (const char* traditional : {"zh_TW", "zh_HK", "zh_MO"})
        if (locale.starts_with(traditional))
            return "ChineseTraditional";
    // Must come after the traditional regions, since "zh_TW" starts with "zh" too.
    if (locale.starts_with("zh"))
        return "ChineseSimplified";
    const bool english = locale.empty() || locale.starts_with("en") || locale[0] == 'C' || locale == "POSIX";
    return english ? "English" : "Other";
}

std::filesystem::path defaultDataFolder() {
    // An unset variable gives an empty path, which isn't absolute, so it falls through to HOME
    // just as a relative one does.
    if (const std::filesystem::path xdg = firstSet({"XDG_DATA_HOME"}); xdg.is_absolute())
        return xdg / "eightball";
    const std::filesystem::path home = firstSet({"HOME"});
    if (home.empty())
        throw engine::FatalError("HOME is not set; say where to keep progress with --data-dir");
    return home / ".local/share/eightball";
}

SystemDevice::SystemDevice(std::string language)
    : language_(language.empty() ? languageOfLocale(firstSet({"LC_ALL", "LC_MESSAGES", "LANG"})) : language) {}

std::int64_t SystemDevice::unixTime() {
    return std::time(nullptr);
}

// Derived from the machine's id, which is not meant to leave the machine as it is.
std::string SystemDevice::uniqueId() {
    return engine::md5Hex("eightball" + engine::readFile("/etc/machine-id").value_or(std::to_string(gethostid())));
}

bool SystemDevice::openUrl(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return false;
    // Collects children that have ended without waiting for those still running; uncollected, they
    // would stay as zombies.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {} // openers started earlier
    std::string program = "xdg-open", argument = url;
    // The spawn call wants writable strings, hence the local copies.
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t opener = 0;
    // True means that the opener was started, not that it showed the page.
    return posix_spawnp(&opener, program.c_str(), nullptr, nullptr, arguments, environ) == 0;
}

} // namespace desktop
