#pragma once

#include <string>

#include "core/progress/campaign_attachment.h"
#include "engine/render/sprite.h"

namespace Wexmoral {
class Painter;
}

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

// Shapes that icons are built from, in the units of the square.
/// A shaft `width` × 0.56 thick with a head 10 long and `width` × 1.44 wide at `endX`, pointing either way.
void DrawArrow(Painter& canvas, float startX, float endX, float y, float width, Color color = Color::White);
/// A round-ended shot that flies towards +x, with a pointed head twice `thickness` wide ending at `tipX`.
void DrawBullet(Painter& canvas, float startX, float y, float tipX, float thickness);

} // namespace Wexmoral::UI::AttachmentIconArt2D
