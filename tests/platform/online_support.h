#pragma once

#include "core/define_data.h"
#include "support/loopback.h"
#include "support/test_game.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace online {

using namespace prelude;
using support::LoopbackServer;
using support::TestGame;

// What a test server was asked.
struct Asked {
    int count = 0;
    std::string path, contentType, body;
};

// A route that records its request and answers with `status` and `body`.
inline void answerWith(httplib::Server& server, const std::string& path, Asked& asked, int status,
                       std::string body) {
    server.Post(path, [&asked, status, body](const httplib::Request& request, httplib::Response& response) {
        ++asked.count;
        asked.path = request.path;
        asked.contentType = request.get_header_value("Content-Type");
        asked.body = request.body;
        response.status = status;
        response.set_content(body, "application/json");
    });
}

// How the wait for a prompt went: its text, the game seconds it took, and the longest frame in real time.
struct Outcome {
    std::string title, text;
    double seconds = 0, longestFrame = 0;
};

inline Outcome awaitPrompt(TestGame& game, double limit = 10) {
    const double start = gameTime().now;
    double longest = 0;
    while (!game.shows("UI/DialogPrompt")) {
        const auto before = std::chrono::steady_clock::now();
        game.frame();
        longest =
            std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        if (gameTime().now - start > limit)
            throw std::runtime_error("no prompt came");
    }
    return {game.text("UI/DialogPrompt/frame/titlePlate/text_title"), game.text("UI/DialogPrompt/frame/text_info"),
            gameTime().now - start, longest};
}

inline void closePrompt(TestGame& game) {
    game.tapAndWait("UI/DialogPrompt/frame/buttons/btn_sure", 0.2);
}

// Every line logged, at every level, while it lives.
struct LogRecord {
    std::vector<std::string> lines;
    engine::log::Listener listener{[this](engine::log::Level, const std::string& line) { lines.push_back(line); }};
    LogRecord() { engine::log::setLevel(engine::log::Level::Debug); }
    ~LogRecord() { engine::log::setLevel(engine::log::Level::Info); }
    bool mentions(std::string_view text) const {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(text) != line.npos; });
    }
};

} // namespace online
