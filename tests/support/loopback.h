#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <httplib.h>
#include <memory>
#include <string>
#include <thread>

namespace support {

// A server on 127.0.0.1 for the length of a test, on a free port, plain or with a certificate.
class LoopbackServer {
public:
    struct Certificate {
        std::filesystem::path chain, key;
    };

    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes, const Certificate* tls = nullptr);
    LoopbackServer(const LoopbackServer&) = delete;
    ~LoopbackServer();

    // "http://127.0.0.1:PORT", or https.
    std::string address() const;
    // For a handler that answers late or never: true once the server is stopping.
    bool stopping() const { return stopping_; }
    // Waits up to `seconds`, or until the server stops.
    void linger(double seconds) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
    std::atomic<bool> stopping_ = false;
};

// The test certificates: an authority, a certificate it signed for 127.0.0.1 and localhost, one it signed
// for another host, and one that signed itself.
std::filesystem::path testCertificates();

} // namespace support
