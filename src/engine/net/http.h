#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using Fields = std::vector<std::pair<std::string, std::string>>;

// "name=value&..." with everything but letters, digits and -._~ percent-encoded.
std::string formEncode(const Fields& fields);

struct HttpRequest {
    std::string url;
    bool post = false;
    Fields headers = {};
    std::string body = {};
    float timeoutSeconds = 0; // 0: none
    std::string caFile = {};  // empty: the system's authorities
};

// A request under way. Dropping the last pointer to it cancels it.
class HttpCall {
public:
    HttpCall();
    ~HttpCall();

    bool done = false;
    int status = 0;
    std::string body;
    // Why the transfer failed; empty when a whole reply arrived.
    std::string error;

    bool succeeded() const { return done && error.empty() && status >= 200 && status < 300; }

private:
    friend class Http;
    struct Transfer;
    std::unique_ptr<Transfer> transfer_;
};

// HTTP and HTTPS without threads or waiting; the engine polls it every frame. Certificates and host names
// are verified, redirects are not followed, and a reply of more than 1 MB fails.
class Http {
public:
    std::shared_ptr<HttpCall> send(const HttpRequest& request);
    void poll();
    bool busy() const { return !calls_.empty(); }

private:
    std::shared_ptr<void> multi_;
    std::vector<std::weak_ptr<HttpCall>> calls_;
};

} // namespace engine
