#pragma once

#include <string_view>

namespace Wexmoral::UI {

enum class GameLanguage {
    SimplifiedChinese = 0,
    English = 1,
    TraditionalChinese = 2,
    Portuguese = 3,
    Spanish = 4,
    French = 5,
    German = 6, ///< translated, but not offered
    Japanese = 7,
    Korean = 8,
};

/// The value's own name, as logs give it; empty for a value outside the enumeration.
constexpr std::string_view NameOf(GameLanguage language) {
    constexpr std::string_view Names[] = {
        "SimplifiedChinese", "English", "TraditionalChinese", "Portuguese", "Spanish", "French", "German",
        "Japanese",          "Korean"};
    const int value = static_cast<int>(language);
    return value >= 0 && value < static_cast<int>(std::size(Names)) ? Names[value] : std::string_view{};
}

} // namespace Wexmoral::UI
