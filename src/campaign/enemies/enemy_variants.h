#pragma once

#include "engine/math/color.h"
#include "feel/campaign_enemy_type.h"

namespace Wexmoral::TwoD {

enum class CampaignEnemySize2D { Medium = 0, Small = 1, Large = 2, ExtraLarge = 3 };

/// The sizes that each kind of enemy comes in, and what a size means. All but `DefaultSizeForType` normalise the type.
namespace CampaignEnemyVariants2D {

// An enemy's colour tells its hit points.
constexpr Color OneHealthColor{1, 0.18f, 0.14f};
constexpr Color TwoHealthColor{1, 0.52f, 0.1f};
constexpr Color ThreeHealthColor{0.62f, 0.3f, 1};
constexpr Color FiveHealthColor{0.12f, 0.27f, 0.72f};

constexpr float PistolFamilyVisualScale = 1.5f;
constexpr float SmallVisualScale = 0.82f;
constexpr float LargeVisualScale = 1.18f;

/// Folds an older kind into the one that it is built and driven as.
CampaignEnemyType2D NormalizeType(CampaignEnemyType2D type);

bool IsValid(CampaignEnemyType2D type, CampaignEnemySize2D size);
CampaignEnemySize2D DefaultValidSize(CampaignEnemyType2D type);
/// The size itself where it is valid, else the default one.
CampaignEnemySize2D ResolveSize(CampaignEnemyType2D type, CampaignEnemySize2D size);
/// The size that an older kind implies.
CampaignEnemySize2D DefaultSizeForType(CampaignEnemyType2D legacyType);

int MaxHealth(CampaignEnemyType2D type, CampaignEnemySize2D size);
/// Throws std::invalid_argument for all but 1, 2, 3 and 5.
Color ColorForMaxHealth(int maxHealth);
Color ColorForVariant(CampaignEnemyType2D type, CampaignEnemySize2D size);

float VisualScale(CampaignEnemySize2D size);
float VisualScale(CampaignEnemyType2D type, CampaignEnemySize2D size);
float LaserWidthMultiplier(CampaignEnemyType2D type, CampaignEnemySize2D size);
float RepulsorRangeMultiplier(CampaignEnemyType2D type, CampaignEnemySize2D size);

} // namespace CampaignEnemyVariants2D
} // namespace Wexmoral::TwoD
