#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Wexmoral {

/// A value for a placeholder. It only views a text, so it is for passing, not for keeping.
struct TextArgument {
    TextArgument(std::signed_integral auto number) : value(std::int64_t{number}) {}
    TextArgument(std::unsigned_integral auto number) : value(std::uint64_t{number}) {}
    TextArgument(float number) : value(number) {}
    TextArgument(double number) : value(number) {}
    TextArgument(const std::convertible_to<std::string_view> auto& text) : value(std::string_view(text)) {}

    std::variant<std::int64_t, std::uint64_t, float, double, std::string_view> value;
};

std::string FormatTextWith(std::string_view pattern, std::initializer_list<TextArgument> arguments);

/// Fills the placeholders of a pattern that is only known at run time, such as a translation, the same way in every
/// locale: `{0}`, `{1:00}` (at least two digits), `{0:0.#}` (at most one decimal). `{{` and `}}` are braces.
/// Throws std::invalid_argument for a malformed placeholder and for one that has no argument.
template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... arguments) {
    return FormatTextWith(pattern, {TextArgument(arguments)...});
}

} // namespace Wexmoral
