/*
 * Holds the text table and finds entries in it by binary search; an entry then picks its text for
 * a language.
 */
#include "ui/foundation/game_localization_catalog.h"

#include <algorithm>

namespace Wexmoral::UI::GameLocalizationCatalog {
namespace {

// The rows have to be in ascending order of key, or TryGet misses keys that exist.
constexpr Entry Entries[] = {
#include "text_rows.inc"
};

} // namespace

std::string_view Entry::Resolve(GameLanguage language) const {
    switch (language) {
        case GameLanguage::SimplifiedChinese: return simplifiedChinese;
        case GameLanguage::TraditionalChinese: return traditionalChinese;
        case GameLanguage::Portuguese: return portuguese;
        case GameLanguage::Spanish: return spanish;
        case GameLanguage::French: return french;
        case GameLanguage::German: return german;
        case GameLanguage::Japanese: return japanese;
        case GameLanguage::Korean: return korean;
        // Takes English itself and values outside the enumeration.
        default: return english;
    }
}

const Entry* TryGet(std::string_view key) {
    const Entry* entry = std::ranges::lower_bound(Entries, key, {}, &Entry::key);
    // The search gives the first key not less than the wanted one, so equality still has to be
    // checked.
    return entry != std::end(Entries) && entry->key == key ? entry : nullptr;
}

std::span<const Entry> AllEntries() {
    return Entries;
}

} // namespace Wexmoral::UI::GameLocalizationCatalog
