/*
 * Fills numbered placeholders such as {0} or {1:0.00} in a pattern. FormatText copies plain
 * characters and hands the inside of each pair of braces to Fill, which picks the argument and
 * passes numbers on to FormatNumber. A placeholder that Refuse rejects throws, so no half-filled
 * text is returned.
 */
#include "engine/text/format_text.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <fmt/core.h>

namespace Wexmoral {
namespace {

[[noreturn]] void Refuse(std::string_view part) {
    throw std::invalid_argument(fmt::format("The placeholder '{}' is malformed or has no argument.", part));
}

// A '0' before the point raises the least digit count, the characters after it set the most
// decimals, and each '#' there lets one trailing zero go: 3.5 under "00.0#" becomes 3.50, then
// 3.5, then 03.5.
std::string FormatNumber(double number, std::string_view pattern) {
    if (pattern.empty())
        return number == std::trunc(number) ? fmt::format("{:.0f}", number) : fmt::format("{:.7g}", number);
    if (pattern.find_first_not_of("0#.") != std::string_view::npos) Refuse(pattern);

    const std::string_view whole = pattern.substr(0, pattern.find('.'));
    const std::string_view decimals = pattern.substr(std::min(whole.size() + 1, pattern.size()));
    std::string digits = fmt::format("{:.{}f}", std::abs(number), decimals.size());
    for (auto optional = std::ranges::count(decimals, '#'); optional > 0 && digits.ends_with('0'); --optional) {
        digits.pop_back();
    }
    if (digits.ends_with('.')) digits.pop_back();

    const auto missing = std::ranges::count(whole, '0') - std::ssize(digits.substr(0, digits.find('.')));
    // The sign is judged after rounding, so -0.04 under "0.0" gives 0.0, not -0.0.
    const bool negative = number < 0 && digits.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "") + std::string(std::max<std::ptrdiff_t>(missing, 0), '0') + digits;
}

std::string Fill(std::string_view placeholder, std::initializer_list<FormatArgument> arguments) {
    const std::string_view number = placeholder.substr(0, placeholder.find(':'));
    std::size_t index = 0;
    // The index must fill the whole part before the colon, so "0x" is refused although it starts
    // with a digit.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (error != std::errc{} || end != number.data() + number.size() || index >= arguments.size()) Refuse(placeholder);

    const auto& value = arguments.begin()[index].value;
    if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
    return FormatNumber(std::get<double>(value), placeholder.substr(std::min(number.size() + 1, placeholder.size())));
}

} // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        std::size_t used = 1;
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            text += pattern.front();
            used = 2;
        } else if (pattern.front() == '{' || pattern.front() == '}') {
            // A lone '}' finds itself at 0 and is refused. For "{0}m" close is 2, so Fill gets "0"
            // and 3 characters are used.
            const std::size_t close = pattern.find('}');
            if (close == 0 || close == std::string_view::npos) Refuse(pattern);
            text += Fill(pattern.substr(1, close - 1), arguments);
            used = close + 1;
        } else {
            text += pattern.front();
        }
        pattern.remove_prefix(used);
    }
    return text;
}

} // namespace Wexmoral
