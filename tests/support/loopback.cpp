/*
 * Runs an HTTP or HTTPS server on its own thread for as long as the object lives. The constructor
 * adds the routes and binds the port before listening starts, and returns once the server is
 * running, so address() can be used at once.
 */
#include "support/loopback.h"

#include <chrono>
#include <fmt/format.h>

namespace support {

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& routes, const Certificate* tls)
    : tls_(tls != nullptr) {
    if (tls)
        server_ = std::make_unique<httplib::SSLServer>(tls->chain.c_str(), tls->key.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
    if (!server_->is_valid())
        throw std::runtime_error("the test server can't read its certificate");
    routes(*server_);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Returning sooner would let the destructor call stop() on a server that is not listening yet.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Set before stop(), so that a handler waiting in linger() returns within about 5 ms and does
    // not hold up the join.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::address() const {
    return fmt::format("{}://127.0.0.1:{}", tls_ ? "https" : "http", port_);
}

void LoopbackServer::linger(double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::filesystem::path testCertificates() {
    return std::filesystem::path(EIGHTBALL_TEST_CERTIFICATES);
}

} // namespace support
