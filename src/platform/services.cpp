/*
 * Builds and sends requests to the services named in the settings, and words their failures for
 * the log.
 */
#include "platform/services.h"

namespace platform {

std::shared_ptr<engine::HttpCall> sendToService(std::string_view setting, std::string_view path,
                                                engine::HttpRequest request) {
    const std::string& address = settings().text(setting);
    if (address.empty()) {
        log::warning("{} is not set, so the request to {} fails", setting, path);
        // Already done when returned, so a caller that waits for done goes straight on to its
        // usual failure branch.
        auto failed = std::make_shared<engine::HttpCall>();
        failed->done = true;
        failed->error = "no address is set";
        return failed;
    }
    std::string_view base = address;
    // Cuts all trailing slashes, so a path that starts with one isn't doubled.
    while (base.ends_with('/'))
        base.remove_suffix(1);
    request.url = std::string(base) + std::string(path);
    request.caFile = settings().text("services.caFile");
    return Engine::current().http.send(request);
}

std::string failureOf(const engine::HttpCall& call) {
    return call.error.empty() ? fmt::format("HTTP {}", call.status) : call.error;
}

} // namespace platform
