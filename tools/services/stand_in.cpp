/*
 * Answers the game's payment, real-name and parameter requests from two text files read at
 * construction. mount() ties each path to a method that takes the request's body, if it needs one,
 * and returns JSON; a refusal shows in the code inside that JSON. The server may run handlers on
 * several threads, so mutex_ guards used_ and orders_, while gifts_ and parameters_ don't change
 * after the constructor and can be read without it.
 */
#include "services/stand_in.h"

#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace services {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kJson = "application/json;charset=utf-8";

std::vector<std::string> lines(const std::filesystem::path& file) {
    std::vector<std::string> found;
    if (file.empty())
        return found;
    std::ifstream in(file);
    // A missing ".used" file is normal: no code has been exchanged yet. Other files must be
    // readable.
    if (!in && file.extension() != ".used")
        throw std::runtime_error("can't read " + file.string());
    for (std::string line; std::getline(in, line);) {
        // getline() leaves the carriage return of files with Windows line ends, which would become
        // part of a value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() != '#')
            found.push_back(line);
    }
    return found;
}

// The whole text must be a number that fits an int: "17" and "-3" pass, while "", "17x" and an
// overflowing number give nothing.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

Gift readGift(std::istringstream& words, const std::string& line) {
    Gift gift;
    for (std::string pair; words >> pair;) {
        const auto colon = pair.find(':');
        const auto type = number(std::string_view(pair).substr(0, colon));
        // Without a colon, npos + 1 would wrap to 0 and "17" would be read as its own count, so
        // this case is sorted out first.
        const auto count = colon == pair.npos ? std::nullopt : number(std::string_view(pair).substr(colon + 1));
        if (!type || !count || *count < 0)
            throw std::runtime_error("a code's items are type:count pairs, not \"" + line + "\"");
        gift.items.emplace_back(*type, *count);
    }
    return gift;
}

// A body that isn't valid JSON, a missing key and a value that isn't a string all give "", so
// callers need only test for empty.
std::string field(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                           : std::string();
}

} // namespace

StandIn::StandIn(std::filesystem::path codes, std::filesystem::path parameters) {
    for (const std::string& line : lines(codes)) {
        std::istringstream words(line);
        std::string code;
        words >> code;
        // A code listed twice keeps the items of its last line.
        gifts_[code] = readGift(words, line);
    }
    if (!codes.empty()) {
        usedFile_ = codes;
        // += appends without a separator: "codes.txt" becomes "codes.txt.used". Without a codes
        // file usedFile_ stays empty and nothing is written.
        usedFile_ += ".used";
        for (const std::string& code : lines(usedFile_))
            used_.insert(code);
    }
    for (const std::string& line : lines(parameters)) {
        // Only the first "=" separates, so "A=b=c" gives the name A and the value "b=c".
        const auto equals = line.find('=');
        if (equals == line.npos)
            throw std::runtime_error("a parameter is name=value, not \"" + line + "\"");
        parameters_.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
}

void StandIn::mount(httplib::Server& server) {
    // The handlers hold a copy of this lambda, which ends with mount(), but only a pointer to the
    // StandIn, which must outlive the serving.
    const auto answer = [](httplib::Response& response, const std::string& json) {
        response.set_content(json, kJson);
    };
    server.Post("/api/rn/check/mivo", [this, answer](const httplib::Request& request, httplib::Response& response) {
        answer(response, verify(request.body));
    });
    server.Post("/cdk/exchange/single",
                [this, answer](const httplib::Request& request, httplib::Response& response) {
                    answer(response, exchange(request.body));
                });
    server.Post("/midas/order/create/single",
                [this, answer](const httplib::Request& request, httplib::Response& response) {
                    answer(response, order(request.body));
                });
    server.Get(
        R"(/QVGameServer/app/v1/gameParam/[0-9a-f]{32})",
        [this, answer](const httplib::Request&, httplib::Response& response) { answer(response, parameters()); });
    // The path and the status only: bodies carry names, identity numbers and codes.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        fmt::print("{} {} {}\n", request.method, request.path, response.status);
        std::fflush(stdout);
    });
}

std::string StandIn::verify(const std::string& body) const {
    httplib::Params fields;
    httplib::detail::parse_query_text(body, fields);
    const auto value = [&](const char* key) {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    };
    const std::string id = value("idNum");
    // Only the length of the number is checked, not its digits.
    const bool wellFormed = !value("ai").empty() && !value("name").empty() && (id.size() == 18 || id.size() == 15);
    if (!wellFormed)
        return Json{{"errcode", 1}, {"errmsg", "name and identity number needed"}}.dump();
    return Json{{"errcode", 0}, {"data", {{"result", {{"status", 0}}}}}}.dump();
}

std::string StandIn::exchange(const std::string& body) {
    const Json request = Json::parse(body, nullptr, false);
    const std::string code = field(request, "cdk");
    if (code.empty() || field(request, "userID").empty())
        return Json{{"code", 2}, {"msg", "malformed request"}}.dump();
    // Held from the look-up to the end, so two requests with the same code can't both find it
    // unused, and lines in the used file don't mix.
    const std::lock_guard lock(mutex_);
    const auto gift = gifts_.find(code);
    if (gift == gifts_.end())
        return Json{{"code", 3}, {"msg", "no such code"}}.dump();
    if (used_.contains(code))
        return Json{{"code", 1}, {"msg", "already used"}}.dump();
    used_.insert(code);
    if (!usedFile_.empty())
        std::ofstream(usedFile_, std::ios::app) << code << '\n';
    // Starts as an array so that a code without items answers [] and not null. "17:20" becomes
    // {"propType":17,"sendCnt":20}.
    Json data = Json::array();
    for (const auto& [type, count] : gift->second.items)
        data.push_back({{"propType", type}, {"sendCnt", count}});
    return Json{{"code", 0}, {"data", data}}.dump();
}

std::string StandIn::order(const std::string& body) {
    const Json request = Json::parse(body, nullptr, false);
    if (field(request, "goodsID").empty())
        return Json{{"code", 2}, {"msg", "malformed request"}}.dump();
    const std::lock_guard lock(mutex_);
    // The first order is standin-000001. The count isn't saved, so it begins again with each
    // StandIn.
    return Json{{"code", 0}, {"data", {{"orderID", fmt::format("standin-{:06}", ++orders_)}}}}.dump();
}

std::string StandIn::parameters() const {
    Json list = Json::array();
    for (const auto& [name, value] : parameters_)
        list.push_back({{"name", name}, {"value", value}});
    return Json{{"code", 0}, {"dataList", list}}.dump();
}

} // namespace services
