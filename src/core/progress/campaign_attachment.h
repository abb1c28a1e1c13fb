#pragma once

#include <string_view>

namespace Wexmoral::Core {

/// The values are saved. 3 and 8 belonged to retired attachments.
enum class CampaignAttachmentType {
    None = -1,
    TripleShot = 0,
    Shotgun = 1,
    RapidFire = 2,
    Laser = 4,
    Bayonet = 5,
    Repulsor = 6,
    Echo = 7,
    Traction = 9,
    HeavyCore = 10,
    Afterburn = 11,
    Fragmentation = 12,
    Ricochet = 13,
    AdvancedShield = 14,
};

enum class CampaignAttachmentSlot { Underbarrel = 0, Overbarrel = 1, Module = 2, Magazine = 3 };

/// One row of the attachment catalogue. Screens prefer localised texts to the ones here.
struct CampaignAttachmentInfo {
    CampaignAttachmentType type;
    CampaignAttachmentSlot slot;
    int unlockLevel;
    std::string_view displayName;
    std::string_view shortName;
    std::string_view description;
};

/// The enumerator's name; empty for any other value.
std::string_view NameOf(CampaignAttachmentType type);
std::string_view NameOf(CampaignAttachmentSlot slot);

} // namespace Wexmoral::Core
