#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace services {

// One exchange code and what it grants: item types and counts, in order.
struct Gift {
    std::vector<std::pair<int, int>> items;
};

// Stand-ins for the game's online services, for development only. The real-name check verifies nobody:
// every name with a well-formed number passes. Nothing a player sends is logged.
class StandIn {
public:
    // `codes` holds one code a line: the code, then "type:count" pairs ("SPRING 17:20 0:50000 6:5000"); a
    // line starting with # is a comment. Codes used are appended to `codes` + ".used" and stay used.
    // `parameters` holds "name=value" lines for the online parameters. Either may be empty.
    StandIn(std::filesystem::path codes, std::filesystem::path parameters);

    void mount(httplib::Server& server);
    std::size_t codeCount() const { return gifts_.size(); }

private:
    std::string exchange(const std::string& body);
    std::string verify(const std::string& body) const;
    std::string order(const std::string& body);
    std::string parameters() const;

    std::filesystem::path usedFile_;
    std::map<std::string, Gift> gifts_;
    std::set<std::string> used_;
    std::vector<std::pair<std::string, std::string>> parameters_;
    int orders_ = 0;
    std::mutex mutex_;
};

} // namespace services
