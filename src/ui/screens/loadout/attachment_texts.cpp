/*
 * Joins a key prefix to an attachment type's name and looks the result up in the current language.
 * Short names, descriptions and some effect tags go through one helper, which yields an empty text
 * for a type that the loadout config has no info on. The option label starts from the short name
 * and, depending on the lock, adds an unlock hint or an effect tag.
 */
#include "ui/screens/loadout/attachment_texts.h"

#include "core/progress/attachment_catalogue.h"
#include "core/progress/campaign_attachment_layout_config.h"
#include "engine/base/strings.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI::AttachmentTexts {
namespace {

using Type = Core::CampaignAttachmentType;

/// Keys end in the type's name in camel case.
std::string TextOf(const std::string& keyPrefix, Type type) {
    if (!Core::CampaignLoadoutConfig::TryGetInfo(type)) return {};
    std::string name(NameOf(type));
    // AdvancedShield becomes advancedShield, which gives keys such as
    // attachment.effect.advancedShield. The name must not be empty, as front() would then be
    // undefined.
    name.front() = ToLower(name.front());
    return GameLocalization::Get(keyPrefix + name);
}

std::string EffectTag(Type type) {
    if (type == Type::Laser || type == Type::Echo || type == Type::Traction) {
        return GameLocalization::Get("attachment.unlimitedUses");
    }
    const bool hasTag =
        type == Type::AdvancedShield || Core::CampaignAttachmentLayoutConfig::IsMagazineAttachment(type);
    return hasTag ? TextOf("attachment.effect.", type) : "";
}

} // namespace

std::string ShortName(Type type) {
    return TextOf("attachment.", type);
}

std::string Description(Type type) {
    return TextOf("attachment.description.", type);
}

std::string OptionLabel(Type type, bool unlocked) {
    const std::string name = ShortName(type);
    if (!unlocked) {
        const int chapter = Core::CampaignLoadoutConfig::UnlockChapterFor(type);
        // Without a positive chapter there is no unlock to promise, so the label says not released
        // instead.
        return chapter > 0 ? GameLocalization::Format("attachment.unlockChapter", name, chapter)
                           : GameLocalization::Format("attachment.notReleased", name);
    }
    const std::string effect = EffectTag(type);
    return effect.empty() ? name : name + '\n' + effect;
}

} // namespace Wexmoral::UI::AttachmentTexts
