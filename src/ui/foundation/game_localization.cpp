/*
 * Holds the current language, looks up or converts texts for it, and keeps the choice in the
 * preferences. The language is settled at first use, since CurrentLanguage calls Initialize and
 * the text functions go through CurrentLanguage. ApplyLanguage is the path for a later choice: it
 * switches, saves and then tells the subscribers. Language codes and names come from one table,
 * and a separate list says which languages are offered. The file also gathers the characters that
 * the fonts have to cover.
 */
#include "ui/foundation/game_localization.h"

#include <algorithm>
#include <set>

#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/text/typography.h"
#include "engine/text/utf8.h"
#include "ui/foundation/chinese_script_pairs.h"
#include "ui/foundation/game_localization_catalog.h"

namespace Wexmoral::UI::GameLocalization {
namespace {

using enum GameLanguage;

struct LanguageNames {
    GameLanguage language;
    std::string_view code;
    std::string_view nativeName;
    std::string_view objectCode;
};

/// The first also answers for a value that is no language.
constexpr LanguageNames Languages[] = {
    {English, "en-GB", "English", "En"},
    {SimplifiedChinese, "zh-CN", "简体中文", "ZhHans"},
    {TraditionalChinese, "zh-HK", "繁體中文", "ZhHant"},
    {Portuguese, "pt-BR", "Português (Brasil)", "Pt"},
    {Spanish, "es", "Español", "Es"},
    {French, "fr", "Français", "Fr"},
    {German, "de", "Deutsch", "De"},
    {Japanese, "ja", "日本語", "Ja"},
    {Korean, "ko", "한국어", "Ko"},
};

/// Read, but never written.
constexpr std::pair<std::string_view, GameLanguage> VariantCodes[] = {
    {"en", English}, {"zh-TW", TraditionalChinese}, {"pt", Portuguese}, {"pt-PT", Portuguese}};

// The order is the one SupportedLanguages hands out. German has a row in `Languages` but none
// here, so its code can be parsed while IsSupported refuses it.
constexpr GameLanguage SupportedLanguageValues[] = {
    SimplifiedChinese, TraditionalChinese, English, Portuguese, Spanish, French, Japanese, Korean};

/// Beside printable ASCII, what the code may put into any text.
constexpr std::string_view BasePunctuation = "·…×←✓，。！？：；（）【】《》「」『』、";

/// Empty until initialised.
std::optional<GameLanguage> currentLanguage;

const LanguageNames& NamesOf(GameLanguage language) {
    const LanguageNames* names = std::ranges::find(Languages, language, &LanguageNames::language);
    return names != std::end(Languages) ? *names : Languages[0];
}

// Switches the language in memory and in the typography only; saving and raising LanguageChanged
// are left to the caller.
void Use(GameLanguage language) {
    currentLanguage = language;
    Typography::Get().SetLanguage(std::string(GetLanguageCode(language)));
}

void AddCharacters(std::set<char32_t>& characters, std::string_view text) {
    for (const char32_t character : DecodeUtf8(text)) {
        if (!IsControlCharacter(character)) characters.insert(character);
    }
}

std::u32string BuildRequiredCharacterSet() {
    // The table goes in whole, so the set covers the Traditional forms that Select produces at run
    // time as well as the texts as written. The set also removes duplicates and sorts.
    std::set<char32_t> characters(SimplifiedToTraditional.begin(), SimplifiedToTraditional.end());
    for (char32_t character = U' '; character <= U'~'; ++character) characters.insert(character);
    AddCharacters(characters, BasePunctuation);
    for (const auto& entry : GameLocalizationCatalog::AllEntries()) {
        for (const std::string_view text : entry.Values()) AddCharacters(characters, text);
    }
    for (const GameLanguage language : SupportedLanguageValues)
        AddCharacters(characters, GetLanguageNativeName(language));
    return {characters.begin(), characters.end()};
}

// The table has a stride of three: the simplified character, its Traditional form, and one more
// place. A find at 6 returns the character at 7; a find at 7 is no key, as 7 % 3 is 1, and the
// character passes through. Since `find` stops at the first occurrence, a simplified character
// must not stand earlier in another place.
char32_t TraditionalFormOf(char32_t character) {
    constexpr std::size_t PairStride = 3;
    const std::size_t at = SimplifiedToTraditional.find(character);
    const bool isSimplified = at != SimplifiedToTraditional.npos && at % PairStride == 0;
    return isSimplified ? SimplifiedToTraditional[at + 1] : character;
}

} // namespace

std::string Get(std::string_view key) {
    if (const auto* entry = GameLocalizationCatalog::TryGet(key)) return std::string(entry->Resolve(CurrentLanguage()));
    // These two keys fall back to the languages' own names, but a catalogue entry for them would
    // win.
    if (key == "settings.chinese") return std::string(GetLanguageNativeName(SimplifiedChinese));
    if (key == "settings.english") return std::string(GetLanguageNativeName(English));
    return std::string(key);
}

std::string PlayerFireLabel(int playerNumber) {
    return Format("player.fire", playerNumber);
}

std::string Select(std::string_view simplifiedChinese, std::string_view english) {
    if (CurrentLanguage() == TraditionalChinese) return ToTraditionalChinese(simplifiedChinese);
    return std::string(CurrentLanguage() == SimplifiedChinese ? simplifiedChinese : english);
}

Signal<>& LanguageChanged() {
    // Built on first call, so code that subscribes during static initialisation finds it ready.
    static Signal<> signal;
    return signal;
}

GameLanguage CurrentLanguage() {
    Initialize();
    return *currentLanguage;
}

bool IsEnglish() {
    return CurrentLanguage() == English;
}

bool HasConfirmedLanguageSelection() {
    return Preferences::GetInt(LanguageConfirmationPrefKey) == 1;
}

// No stored code, or an unknown one, leads to the system's language. A supported one is used as it
// is. One that is known but not offered, such as "de", becomes English, and the preference is
// rewritten.
void Initialize() {
    if (currentLanguage) return;
    const std::optional<GameLanguage> stored = TryParseLanguageCode(Preferences::GetString(LanguagePrefKey));
    // Not saved, so later starts keep following the system until a choice is stored.
    if (!stored) return Use(LanguageForSystem(Application::Language()));
    if (IsSupported(*stored)) return Use(*stored);

    Use(English);
    Preferences::SetString(LanguagePrefKey, GetLanguageCode(English));
    Preferences::Save();
}

void ResetForRuntime() {
    LanguageChanged().Clear();
    // Has to come before Initialize, which returns at once while a language is set.
    currentLanguage.reset();
    Initialize();
}

void ApplyLanguage(GameLanguage language, bool confirm) {
    // Read before the switch; this also initialises, so `previous` is valid even when this is the
    // first call.
    const GameLanguage previous = CurrentLanguage();
    // Replaced before the saving and the comparison: asking for German while English is current
    // stores "en-GB" and raises nothing.
    if (!IsSupported(language)) language = English;
    Use(language);

    Preferences::SetString(LanguagePrefKey, GetLanguageCode(language));
    // Without `confirm` an earlier confirmation stays in place.
    if (confirm) Preferences::SetInt(LanguageConfirmationPrefKey, 1);
    // Saved even when the language is unchanged, which turns a language taken from the system into
    // a stored choice.
    Preferences::Save();

    if (language != previous) LanguageChanged().Emit();
}

std::span<const GameLanguage> SupportedLanguages() {
    return SupportedLanguageValues;
}

bool IsSupported(GameLanguage language) {
    return std::ranges::count(SupportedLanguageValues, language) > 0;
}

GameLanguage LanguageForSystem(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::ChineseSimplified: return SimplifiedChinese;
        case SystemLanguage::ChineseTraditional: return TraditionalChinese;
        case SystemLanguage::Portuguese: return Portuguese;
        case SystemLanguage::Spanish: return Spanish;
        case SystemLanguage::French: return French;
        case SystemLanguage::Japanese: return Japanese;
        case SystemLanguage::Korean: return Korean;
        default: return English;
    }
}

std::string_view GetLanguageNativeName(GameLanguage language) {
    return NamesOf(language).nativeName;
}
std::string_view GetLanguageCode(GameLanguage language) {
    return NamesOf(language).code;
}
std::string_view GetLanguageObjectCode(GameLanguage language) {
    return NamesOf(language).objectCode;
}

std::optional<GameLanguage> TryParseLanguageCode(std::string_view code) {
    for (const LanguageNames& names : Languages) {
        if (names.code == code) return names.language;
    }
    // Variants come in but do not go out: "zh-TW" is read as TraditionalChinese, which is written
    // as "zh-HK".
    for (const auto& [variant, language] : VariantCodes) {
        if (variant == code) return language;
    }
    return {};
}

std::string ToTraditionalChinese(std::string_view simplified) {
    // Decoded first, because the table is searched by whole characters and not by UTF-8 bytes.
    std::u32string characters = DecodeUtf8(simplified);
    std::ranges::transform(characters, characters.begin(), TraditionalFormOf);
    return EncodeUtf8(characters);
}

const std::u32string& RequiredCharacterSet() {
    // Built once; the content does not depend on the current language, so a switch leaves it
    // valid.
    static const std::u32string characters = BuildRequiredCharacterSet();
    return characters;
}

} // namespace Wexmoral::UI::GameLocalization
