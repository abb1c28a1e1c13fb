#pragma once

#include <string>
#include <string_view>

/// Every text in the game is UTF-8. A malformed byte reads as one replacement character.
namespace Wexmoral::Utf8 {

constexpr char32_t ReplacementCharacter = U'\uFFFD';

/// Removes the first character of a non-empty text and returns it.
char32_t TakeFirst(std::string_view& text);
void Append(std::string& text, char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

/// In characters.
std::size_t Length(std::string_view text);
/// At most that many characters from the start.
std::string_view Prefix(std::string_view text, std::size_t characters);
/// The longest start of at most that many bytes that does not end inside a character.
std::string_view PrefixOfBytes(std::string_view text, std::size_t bytes);

constexpr bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

} // namespace Wexmoral::Utf8
