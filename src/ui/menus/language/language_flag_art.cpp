/*
 * Looks up flag sprites by language in a registry shared through the content cache.
 * RegisterSprites replaces all slots at once, and GetSprite reads one; as the slots are weak, a
 * flag that was registered can still come back empty once its owners have let it go.
 */
#include "ui/menus/language/language_flag_art.h"

#include <array>
#include <set>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/content/content.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI {
namespace {

struct Registry {
    std::array<std::weak_ptr<const Sprite>, LanguageFlagArt::LanguageCount> sprites;
    std::set<GameLanguage> missingSpriteWarnings;
};

/// Lives as long as the engine. It holds the flags without owning them: they are the main menu's pictures.
Registry& TheRegistry() {
    return *Content::Get().Cached<Registry>("language flags", std::make_shared<Registry>);
}

std::string DescribeLanguage(GameLanguage language) {
    const std::string_view name = NameOf(language);
    // A value without a name is logged as its number.
    return name.empty() ? std::to_string(static_cast<int>(language)) : std::string(name);
}

} // namespace

std::string LanguageFlagArt::AddressOf(GameLanguage language) {
    return fmt::format("art/flags/{}", GameLocalization::GetLanguageObjectCode(language));
}

void LanguageFlagArt::RegisterSprites(std::span<const SpritePtr> sprites) {
    Registry& registry = TheRegistry();
    // Runs over the slots, not the list, so that a shorter list leaves no old flag behind.
    for (std::size_t slot = 0; slot < registry.sprites.size(); ++slot)
        registry.sprites[slot] = slot < sprites.size() ? sprites[slot] : SpritePtr();
    registry.missingSpriteWarnings.clear();
}

SpritePtr LanguageFlagArt::GetSprite(GameLanguage language) {
    Registry& registry = TheRegistry();
    const int slot = static_cast<int>(language);
    // A value outside the table skips the lookup and is reported like a missing flag.
    if (slot >= 0 && slot < LanguageCount) {
        if (SpritePtr sprite = registry.sprites[slot].lock()) return sprite;
    }

    // Only the first insertion of a language succeeds, which limits the log to one entry.
    if (registry.missingSpriteWarnings.insert(language).second)
        Log::Error(
            "[LanguageFlagArt] Missing real flag sprite for '{}'. Run Wexmoral > UI > Configure Language Flag "
            "Assets.",
            DescribeLanguage(language));
    return nullptr;
}

} // namespace Wexmoral::UI
