/*
 * Checks, cuts and converts text, with no state kept between calls. decodeUtf8() and encodeUtf8()
 * are a pair that goes through whole code points, so callers can handle characters rather than
 * bytes in between. trimmed() returns a view that lasts no longer than the caller's text, while
 * the other functions that return text build new strings.
 */
#include "engine/base/strings.h"

#include <algorithm>
#include <bit>
#include <fmt/core.h>
#include <openssl/evp.h>

namespace engine {

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A separator at an end, or two in a row, gives an empty piece: "a,,b" becomes "a", "" and "b",
// and an empty text becomes one empty piece.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so turning "a" into "aa" comes to an end.
    for (std::size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // The leading one bits give the sequence's length: 0xE4 has three, so its low four bits
        // start the code and two more bytes must follow. A byte that doesn't continue the sequence
        // stays unread and becomes the next lead.
        const int length = std::countl_one(lead);
        char32_t code = lead & (0x7F >> length);
        int missing = std::max(length - 1, 0);
        for (; missing > 0 && i < text.size() && (text[i] & 0xC0) == 0x80; --missing)
            code = code << 6 | (text[i++] & 0x3F);
        result += missing > 0 || length == 1 || length > 4 || code > 0x10FFFF ? U'\uFFFD' : code;
    }
    return result;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t code : text) {
        const int tail = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        // U+20AC has a tail of 2: the lead is 0xE0 | 2 = 0xE2, and the loop adds 0x82 and 0xAC.
        result += char(tail == 0 ? code : (0xFF80 >> tail & 0xFF) | code >> 6 * tail);
        for (int i = tail - 1; i >= 0; --i)
            result += char(0x80 | (code >> 6 * i & 0x3F));
    }
    return result;
}

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string text;
    for (unsigned i = 0; i < length; ++i)
        text += fmt::format("{:02x}", digest[i]);
    return text;
}

} // namespace engine
