#include "ui/menus/language/language_flag_art.h"

#include "engine/base/log.h"
#include "engine/content/content.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI {

SpritePtr LanguageFlagArt::GetSprite(GameLanguage language) {
    const std::string code(GameLocalization::GetLanguageObjectCode(language));
    const SpritePtr flag = Sprite::TryLoad("art/flags/" + code);
    auto& reported =
        *Content::Get().Cached<std::set<GameLanguage>>("missing flags", std::make_shared<std::set<GameLanguage>>);
    if (!flag && reported.insert(language).second)
        Log::Error("[LanguageFlagArt] Missing real flag sprite for '{}'.", code);
    return flag;
}

} // namespace Wexmoral::UI
