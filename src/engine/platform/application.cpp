/*
 * Turns a locale string into one of the languages the game knows, and passes changes of focus on
 * to input and to listeners.
 */
#include "engine/platform/application.h"

#include "engine/base/strings.h"
#include "engine/input/input.h"

namespace Wexmoral {

SystemLanguage LanguageOfLocale(std::string_view locale) {
    using enum SystemLanguage;
    constexpr std::pair<std::string_view, SystemLanguage> Languages[] = {
        {"en", English}, {"pt", Portuguese}, {"es", Spanish}, {"fr", French},
        {"de", German},  {"ja", Japanese},   {"ko", Korean},
    };
    // Scripts come first: they outrank the region.
    constexpr std::pair<std::string_view, SystemLanguage> ChineseTags[] = {
        {"hans", ChineseSimplified}, {"hant", ChineseTraditional}, {"cn", ChineseSimplified},
        {"sg", ChineseSimplified},   {"tw", ChineseTraditional},   {"hk", ChineseTraditional},
        {"mo", ChineseTraditional},
    };

    // Without its encoding or modifier, "zh_TW.UTF-8" is "zh_TW": the code is "zh", and "tw" is
    // found in the rest, "_TW", which gives ChineseTraditional.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view code = locale.substr(0, locale.find_first_of("_-"));
    for (const auto& [tag, language] : ChineseTags) {
        if (EqualsIgnoreCase(code, "zh") && ContainsIgnoreCase(locale.substr(code.size()), tag)) return language;
    }
    for (const auto& [tag, language] : Languages) {
        if (EqualsIgnoreCase(code, tag)) return language;
    }
    return Other;
}

std::string_view Application::Version() {
    return GAME_VERSION;
}

void Application::SetFocus(bool hasFocus) {
    // Stores the new state and compares the old one, so that a repeated report neither releases
    // input nor emits.
    if (std::exchange(focused, hasFocus) == hasFocus) return;
    if (!hasFocus) Input::Get().PostReleaseAll();
    focusChanged.Emit(hasFocus);
}

} // namespace Wexmoral
