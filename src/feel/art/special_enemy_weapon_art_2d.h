#pragma once

#include "engine/render/sprite.h"
#include "feel/art/special_enemy_weapon_parts.h"

/// The sprites of the special weapons' parts: cut from a picture of the whole weapon, or drawn when there is none.
namespace Wexmoral::TwoD::SpecialEnemyWeaponArt2D {

// Of a drawn part. It is tall enough for the heavy core's grip, which reaches 0.45 below the pivot.
constexpr int TextureWidth = 512;
constexpr int TextureHeight = 320;
constexpr float PixelsPerUnit = 320;
/// How far a part's picture reaches past its outlines, so that no seam shows between neighbours.
constexpr float VisualSplitPaddingPixels = 2;

/// One sprite for each of `GetParts`: that of `productionParts` where it has one. The laser uses only those.
std::vector<SpritePtr> GetRuntimePartSprites(CampaignEnemyType2D type, const SpritePtr& source, const SpritePtr& pump,
                                             std::span<const SpritePtr> productionParts = {});
/// Made once for each picture and part. The shotgun's pump is cut from `pump`, every other part from `source`.
SpritePtr GetRuntimeSprite(SpecialEnemyWeaponPart2D part, const SpritePtr& source = {}, const SpritePtr& pump = {});
/// A copy of `source` that is transparent outside the part. Nothing without a source.
SpritePtr CreatePartFromProductionSprite(const SpritePtr& source, SpecialEnemyWeaponPart2D part);

/// Draws in flat colours, with the pivot at the texture's centre.
void DrawPart(Texture& texture, SpecialEnemyWeaponPart2D part);
void DrawCombined(Texture& texture, CampaignEnemyType2D type);
/// Takes the colour out of the heavy core's parts where the enemy's health is to tint them.
void NormalizeHealthTintBase(SpecialEnemyWeaponPart2D part, Texture& texture);

/// Whether a local point lies in a part, padding included.
bool IsCoveredByVisiblePart(CampaignEnemyType2D type, Vec2 point);
/// The same for the shotgun's pump alone, or for all but the pump.
bool IsCoveredBySpriteLayer(CampaignEnemyType2D type, Vec2 point, bool shotgunPumpLayer);

} // namespace Wexmoral::TwoD::SpecialEnemyWeaponArt2D
