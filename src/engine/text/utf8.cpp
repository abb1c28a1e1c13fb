/*
 * Converts between UTF-8 and code points. DecodeUtf8 and Utf8Prefix both step with TakeCharacter,
 * so they agree on what one character is, malformed bytes included.
 */
#include "engine/text/utf8.h"

#include <bit>

namespace Wexmoral {
namespace {

constexpr char32_t Replacement = 0xFFFD;
/// The smallest code point that needs one, two, three and four bytes.
constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};

bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

// Takes at least one byte, so callers' loops end; `text` must not be empty. A byte that breaks a
// sequence off stays, to start the next character.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return Replacement;

    // The shift binds first: for C3 A9 the mask is 1F, leaving 3, and the next byte makes it E9.
    char32_t code = lead & 0x7F >> length;
    for (int i = 1; i < length; ++i, text.remove_prefix(1)) {
        if (text.empty() || !IsContinuation(text.front())) return Replacement;
        code = code << 6 | (text.front() & 0x3F);
    }
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    // Overlong forms are refused: C0 80 would give 0, below 0x80.
    return code < Smallest[length - 1] || code > 0x10FFFF || isSurrogate ? Replacement : code;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    while (!text.empty()) decoded += TakeCharacter(text);
    return decoded;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
    std::string_view rest = text;
    for (; characters > 0 && !rest.empty(); --characters) TakeCharacter(rest);
    return text.substr(0, text.size() - rest.size());
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t code : text) {
        const int tail = (code >= Smallest[1]) + (code >= Smallest[2]) + (code >= Smallest[3]);
        // The cast keeps the low byte: E9 gives 7FC3, thus C3.
        encoded += static_cast<char>(tail == 0 ? code : 0xFF80u >> tail | code >> 6 * tail);
        for (int i = tail - 1; i >= 0; --i) encoded += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return encoded;
}

} // namespace Wexmoral
