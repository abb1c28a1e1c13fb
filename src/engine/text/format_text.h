#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Wexmoral {

struct FormatArgument {
    template <class Number>
    requires std::is_arithmetic_v<Number> FormatArgument(Number number) : value(static_cast<double>(number)) {}
    template <std::convertible_to<std::string_view> Text>
    FormatArgument(const Text& text) : value(std::string_view(text)) {}

    std::variant<double, std::string_view> value;
};

/// Fills the placeholders of a translatable text: `{0}`, `{1:00}`, `{0:0.#}`. In a number's pattern 0 is a digit that
/// always shows and # one that shows unless it is a trailing zero. `{{` and `}}` are braces.
/// Throws std::invalid_argument for a malformed placeholder or a missing argument.
std::string FormatText(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

} // namespace Wexmoral
