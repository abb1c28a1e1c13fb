#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ui/foundation/game_language.h"

/// Every player-visible text in every language, compiled in from assets/text.
namespace Wexmoral::UI::GameLocalizationCatalog {

struct Entry {
    /// English for a value that is no language.
    std::string_view Resolve(GameLanguage language) const;
    std::array<std::string_view, 9> Values() const {
        return {simplifiedChinese, traditionalChinese, english, portuguese, spanish, french, german, japanese, korean};
    }

    std::string_view key;
    std::string_view simplifiedChinese, traditionalChinese, english, portuguese, spanish, french, german, japanese,
        korean;
};

/// Nothing for an unknown key. Case matters.
const Entry* TryGet(std::string_view key);

/// Sorted by key.
std::span<const Entry> AllEntries();

} // namespace Wexmoral::UI::GameLocalizationCatalog
