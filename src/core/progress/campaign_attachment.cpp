/*
 * Turns attachment and slot values into fixed identifiers. The loadout code appends a slot's name
 * to its preference key, so changing one of those strings would orphan what players have saved.
 */
#include "core/progress/campaign_attachment.h"

namespace Wexmoral::Core {

std::string_view NameOf(CampaignAttachmentType type) {
    using enum CampaignAttachmentType;
    switch (type) {
        case None: return "None";
        case TripleShot: return "TripleShot";
        case Shotgun: return "Shotgun";
        case RapidFire: return "RapidFire";
        case AdvancedShield: return "AdvancedShield";
        case Laser: return "Laser";
        case Bayonet: return "Bayonet";
        case Repulsor: return "Repulsor";
        case Echo: return "Echo";
        case Traction: return "Traction";
        case HeavyCore: return "HeavyCore";
        case Afterburn: return "Afterburn";
        case Fragmentation: return "Fragmentation";
        case Ricochet: return "Ricochet";
    }
    // Reached by numbers without an enumerator, such as one cast from a save. With no default
    // above, compilers can warn when a new enumerator is left out.
    return {};
}

std::string_view NameOf(CampaignAttachmentSlot slot) {
    using enum CampaignAttachmentSlot;
    switch (slot) {
        case Underbarrel: return "Underbarrel";
        case Overbarrel: return "Overbarrel";
        case Module: return "Module";
        case Magazine: return "Magazine";
    }
    return {};
}

} // namespace Wexmoral::Core
