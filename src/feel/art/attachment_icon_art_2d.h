#pragma once

#include <string>

#include "core/progress/campaign_attachment.h"
#include "engine/render/sprite.h"

/// The attachments' icons: white silhouettes on transparency.
namespace Wexmoral::UI::AttachmentIconArt2D {

constexpr int TextureSize = 128;
constexpr float PixelsPerUnit = 128;
/// The side of the square in which the shapes are given.
constexpr float LogicalSize = 64;

/// A new sprite, one unit square. Callers cache it.
SpritePtr CreateSprite(Core::CampaignAttachmentType type, const std::string& name);

/// Clears a texture of any size and centres the icon on it. A type that has no icon gets a ring.
void Draw(Texture& texture, Core::CampaignAttachmentType type);

} // namespace Wexmoral::UI::AttachmentIconArt2D
