#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/progress/campaign_attachment.h"
#include "engine/math/color.h"
#include "feel/powerup_type.h"

/// The fixed facts about each kind of attachment.
namespace Wexmoral::TwoD::AttachmentKinds {

/// The enumerator's name; empty for any other value.
std::string_view NameOf(PowerupType2D type);
/// The charges that one pickup grants.
int UsesOf(PowerupType2D type);
/// Stays mounted without charges.
constexpr bool IsPassive(PowerupType2D type) {
    return type == PowerupType2D::Bayonet || type == PowerupType2D::AdvancedShield;
}
/// The kinds in other slots that must come off for this one, in the order in which they do.
std::vector<PowerupType2D> ConflictsOf(PowerupType2D incoming);

/// Of its cues and its hit flash.
Color ColorForType(PowerupType2D type);
/// What the gun flashes in when it picks one up.
Color PickupFlashColor(PowerupType2D type);

std::optional<PowerupType2D> TryConvertCampaignAttachment(Core::CampaignAttachmentType type);
std::optional<Core::CampaignAttachmentType> TryConvertPowerupToCampaignAttachment(PowerupType2D type);

} // namespace Wexmoral::TwoD::AttachmentKinds
