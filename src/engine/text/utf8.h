#pragma once

#include <string>
#include <string_view>

namespace Wexmoral {

/// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// At most that many characters from the start of a text, which is never cut inside one.
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

constexpr bool IsControlCharacter(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

} // namespace Wexmoral
