#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Wexmoral {

/// A JSON value that had to be a whole number of some range, and was not.
struct JsonNumberError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// The integers that a JSON number may be read into: any but bool.
template <class T>
concept WholeNumberType = std::integral<T> && !std::same_as<T, bool>;

/// The value as a T when it is a whole number that T holds, in either of the forms that JSON numbers are read in
/// (2 and 2.0, or 1e3); nothing for a fraction, a number out of T's range, or what is no number. Reading a number
/// into an integer any other way is undefined when it is out of range, and files from outside may hold any.
template <WholeNumberType T>
std::optional<T> WholeNumber(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (std::in_range<T>(number)) return static_cast<T>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (std::in_range<T>(number)) return static_cast<T>(number);
    } else if (value.is_number_float()) {
        using Limits = std::numeric_limits<T>;
        const double number = value.get<double>();
        // Both ends are exact as doubles: the least T, and 2 to the power of its value bits, which lies just past the
        // greatest. NaN fails the first test.
        const double past = std::ldexp(1.0, Limits::digits);
        if (std::trunc(number) == number && number >= static_cast<double>(Limits::min()) && number < past)
            return static_cast<T>(number);
    }
    return std::nullopt;
}

/// The value as a whole number from `min` to `max`. Throws JsonNumberError, naming `key`, for anything else.
template <WholeNumberType T>
T WholeNumber(const nlohmann::json& value, std::string_view key, T min = std::numeric_limits<T>::min(),
              T max = std::numeric_limits<T>::max()) {
    const std::optional<T> number = WholeNumber<T>(value);
    if (!number || *number < min || *number > max) {
        throw JsonNumberError(
            fmt::format("\"{}\" must be a whole number from {} to {}, not {}", key, min, max,
                        value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40)));
    }
    return *number;
}

} // namespace Wexmoral
