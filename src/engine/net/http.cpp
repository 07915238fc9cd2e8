/*
 * Sends HTTP requests through one libcurl multi handle and moves them forward only when poll() is
 * called, so nothing blocks the frame. The caller owns the HttpCall, which owns its Transfer; Http
 * keeps weak pointers, so letting go of a call ends its transfer. When a transfer finishes, poll()
 * fills in the status and error and frees the curl side, while the body stays with the call.
 */
#include "engine/net/http.h"

#include <curl/curl.h>
#include <fmt/core.h>

namespace engine {
namespace {

constexpr std::size_t kLargestReply = 1 << 20;

// Works byte by byte, so a character outside ASCII gives several groups: é becomes %C3%A9. The
// cast keeps bytes above 0x7F from being formatted as negative numbers.
std::string percentEncode(std::string_view text) {
    std::string result;
    for (const char c : text) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           std::string_view("-._~").find(c) != std::string_view::npos;
        result += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return result;
}

std::size_t receive(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // Taking fewer bytes than were offered makes libcurl end the transfer with a write error,
    // which poll() then reports.
    if (body.size() + count > kLargestReply)
        return 0;
    body.append(bytes, count);
    return count;
}

} // namespace

std::string formEncode(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + percentEncode(name) + "=" + percentEncode(value);
    return body;
}

// Owns the curl side of one call. It shares the multi handle, which therefore outlives the Http
// object while calls remain.
struct HttpCall::Transfer {
    std::shared_ptr<void> multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;

    ~Transfer() {
        // The order matters: a handle must leave the multi handle before its clean-up, and libcurl
        // uses the header list without copying it, so the list goes last.
        curl_multi_remove_handle(multi.get(), easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// Defined here because the header only declares Transfer, and destroying the unique_ptr needs the
// full type.
HttpCall::HttpCall() = default;
HttpCall::~HttpCall() = default;

std::shared_ptr<HttpCall> Http::send(const HttpRequest& request) {
    if (!multi_)
        multi_ = std::shared_ptr<void>(curl_multi_init(), curl_multi_cleanup);
    auto call = std::make_shared<HttpCall>();
    call->transfer_ = std::make_unique<HttpCall::Transfer>();
    HttpCall::Transfer& transfer = *call->transfer_;
    transfer.multi = multi_;
    for (const auto& [name, value] : request.headers)
        transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());

    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L); // cancelling never waits for a name look-up
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    // 2.5 seconds become 2500; 0 stays 0, which libcurl takes as no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(request.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    // libcurl keeps this address. The body lives in the call on the heap, and transfer_ is
    // declared after it and so destroyed before it.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &call->body);
    // A plain pointer, since a shared one would keep the call alive and defeat cancelling.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, call.get());
    if (!request.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    if (request.post) {
        // The size must come before the copy, which relies on it; a body with zero bytes inside is
        // then sent whole.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    curl_multi_add_handle(multi_.get(), easy);
    calls_.push_back(call);
    return call;
}

void Http::poll() {
    if (calls_.empty())
        return;
    int count = 0;
    curl_multi_perform(multi_.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
        HttpCall* call = nullptr;
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &call);
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        call->done = true;
        // Stays 0 when no response arrived.
        call->status = int(status);
        if (message->data.result != CURLE_OK)
            call->error = curl_easy_strerror(message->data.result);
        // Removing the handle invalidates the message, so everything needed from it has been read
        // by now.
        call->transfer_.reset();
    }
    // Also sweeps out calls that their owners have dropped.
    std::erase_if(calls_, [](const std::weak_ptr<HttpCall>& call) { return call.expired() || call.lock()->done; });
}

} // namespace engine
