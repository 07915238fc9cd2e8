#include "services/stand_in.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fmt/format.h>
#include <httplib.h>
#include <thread>

// Stand-ins for the payment server, the real-name verification service and the parameter server, on this
// machine only.
int main(int argc, char** argv) {
    CLI::App cli("Stand-ins for the game's online services, listening on 127.0.0.1 only.", "eightball-services");
    int port = 8400;
    std::string codes, parameters, certificate, key;
    cli.add_option("--port", port, "The port; 0 takes any free one")->capture_default_str();
    cli.add_option("--codes", codes, "Exchange codes, one a line: CODE TYPE:COUNT ...")->type_name("FILE");
    cli.add_option("--parameters", parameters, "Online parameters, one a line: NAME=VALUE")->type_name("FILE");
    cli.add_option("--certificate", certificate, "Serve HTTPS with this certificate (PEM)")->type_name("FILE");
    cli.add_option("--key", key, "The certificate's private key (PEM)")->type_name("FILE");
    CLI11_PARSE(cli, argc, argv);
    if (certificate.empty() != key.empty()) {
        fmt::print(stderr, "HTTPS needs both --certificate and --key\n");
        return 2;
    }
    // Interrupted or terminated, it stops serving and ends normally. The signals are taken by one thread.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // Must come before any thread is started: threads inherit the mask, so the signals stay
    // pending until sigwait() takes them instead of killing the process.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);
    try {
        services::StandIn standIn(codes, parameters);
        std::unique_ptr<httplib::Server> server;
        if (certificate.empty())
            server = std::make_unique<httplib::Server>();
        else
            server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
        if (!server->is_valid()) {
            fmt::print(stderr, "the certificate or its key can't be read\n");
            return 1;
        }
        standIn.mount(*server);
        // One request a connection, so that stopping never waits for an idle one.
        server->set_keep_alive_max_count(1);
        const std::string scheme = certificate.empty() ? "http" : "https";
        const int asked = port;
        // Binding is separate from listening so that the real port is known before it is printed.
        // Both ways of failing end up as a port of -1, while asked keeps the number for the
        // message.
        if (port == 0)
            port = server->bind_to_any_port("127.0.0.1");
        else if (!server->bind_to_port("127.0.0.1", port))
            port = -1;
        if (port <= 0) {
            fmt::print(stderr, "can't listen on 127.0.0.1:{}\n", asked);
            return 1;
        }
        fmt::print("Stand-in services at {0}://127.0.0.1:{1}, with {2} exchange codes.\n"
                   "It verifies nobody: every name with a 15- or 18-character number passes the real-name check.\n"
                   "Point the game at it: --set services.payment={0}://127.0.0.1:{1} --set "
                   "services.realname={0}://127.0.0.1:{1}\n",
                   scheme, port, standIn.codeCount());
        // Output to a pipe is buffered, and a program that waits for the address would not see it
        // while the server runs.
        std::fflush(stdout);
        std::thread ender([&] {
            int ending = 0;
            sigwait(&endings, &ending);
            server->stop();
        });
        // Not joined, because sigwait() would hold main back if listening ended without a signal.
        ender.detach();
        // Blocks until stop() is called; main then returns 0.
        server->listen_after_bind();
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
