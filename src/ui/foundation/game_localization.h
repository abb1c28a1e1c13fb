#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/signal.h"
#include "engine/text/format_text.h"
#include "ui/foundation/game_language.h"

namespace Wexmoral {
enum class SystemLanguage;
}

/// The source of every text that the player reads, and the player's choice of language.
namespace Wexmoral::UI::GameLocalization {

constexpr std::string_view LanguagePrefKey = "Settings_Language";
constexpr std::string_view LanguageConfirmationPrefKey = "Settings_LanguageConfirmed";

/// The text of a key in the current language. A key that the catalogue lacks comes back as it is.
std::string Get(std::string_view key);

/// That text with its placeholders filled; see FormatText.
template <class... Args>
std::string Format(std::string_view key, const Args&... arguments) {
    return FormatText(Get(key), {arguments...});
}

/// Players are numbered from 1.
std::string PlayerFireLabel(int playerNumber);

/// For texts written in the code: the Chinese one in the current script, or the English one in any other language.
std::string Select(std::string_view simplifiedChinese, std::string_view english);

/// Raised after the current language changed and the choice was saved.
Signal<>& LanguageChanged();

/// Always one of the supported languages.
GameLanguage CurrentLanguage();
bool IsEnglish();
bool HasConfirmedLanguageSelection();

/// Takes the stored language, else the system's. Runs by itself at first use.
void Initialize();
/// Start-up hook: drops the subscribers and chooses the language afresh.
void ResetForRuntime();

/// Stores the choice, with English in place of an unsupported language.
void ApplyLanguage(GameLanguage language, bool confirm);
inline void SetLanguage(GameLanguage language) {
    ApplyLanguage(language, false);
}
inline void ConfirmLanguageSelection(GameLanguage language) {
    ApplyLanguage(language, true);
}

/// In the picker's order.
std::span<const GameLanguage> SupportedLanguages();
bool IsSupported(GameLanguage language);
GameLanguage LanguageForSystem(SystemLanguage language);

// A value that is no language gets the answers for English.
std::string_view GetLanguageNativeName(GameLanguage language);
std::string_view GetLanguageCode(GameLanguage language);
/// Goes into the names of per-language objects: "ZhHans".
std::string_view GetLanguageObjectCode(GameLanguage language);
/// Case matters.
std::optional<GameLanguage> TryParseLanguageCode(std::string_view code);

/// Character by character; what has no Traditional form passes through.
std::string ToTraditionalChinese(std::string_view simplified);

/// Every character that any text can show, each once, in ascending order.
const std::u32string& RequiredCharacterSet();

} // namespace Wexmoral::UI::GameLocalization
