/*
 * Holds the table of which sizes each enemy kind comes in and the hit points of each, and answers
 * questions about size, health, colour and scale from it. Lookups fold older kinds into their
 * current one first, then match the exact size; a size without a row falls back to the kind's
 * default. Health leads on to colour, so the table and the colour switch have to agree.
 */
#include "campaign/enemies/enemy_variants.h"

#include <stdexcept>

#include <fmt/core.h>

namespace Wexmoral::TwoD::CampaignEnemyVariants2D {
namespace {

using enum CampaignEnemyType2D;
using enum CampaignEnemySize2D;

constexpr float ExtraLargeVisualScale = 1.77f;
constexpr float LargeLaserWidth = 1.6f;
constexpr float LargeRepulsorRange = 1.4f;

struct Variant {
    CampaignEnemyType2D type;
    CampaignEnemySize2D size;
    // Has to be 1, 2, 3 or 5, as `ColorForMaxHealth` throws for anything else.
    int maxHealth;
};

// clang-format off
constexpr Variant Variants[] = {
    {TinyPistol, Small, 1}, {TinyPistol, Medium, 2}, {TinyPistol, Large, 3},
    {Dagger, Small, 1},     {Dagger, Medium, 2},     {Dagger, Large, 3},
    {Shotgun, Medium, 2},   {Shotgun, Large, 3},     {Shotgun, ExtraLarge, 5},
    {Laser, Medium, 1},     {Laser, Large, 2},
    {Repulsor, Medium, 2},  {Repulsor, Large, 3},
    {HeavyCore, Medium, 2}, {HeavyCore, Large, 3},
    {Grenade, Medium, 1},
};
// clang-format on

const Variant* Find(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    for (const Variant& variant : Variants) {
        // Only the type asked for is normalised, not the row's, so a row under an older kind such
        // as `Elite` would never match.
        if (variant.type == NormalizeType(type) && variant.size == size) return &variant;
    }
    return nullptr;
}

float FamilyScale(CampaignEnemyType2D type) {
    switch (NormalizeType(type)) {
        case TinyPistol: return PistolFamilyVisualScale;
        case Shotgun: return 1.1f;
        case Laser: return 0.78f;
        case Repulsor: return 0.62f;
        case HeavyCore: return 0.69f;
        default: return 1;
    }
}

} // namespace

CampaignEnemyType2D NormalizeType(CampaignEnemyType2D type) {
    // A folded kind maps to itself, so normalising twice changes nothing.
    switch (type) {
        case Pistol:
        case GiantPistol:
        case Elite:
        case RetiredEnemyType12:
        case RetiredEnemyType13: return TinyPistol;
        case Melee: return Dagger;
        case Bomber: return Grenade;
        case EliteShotgun: return Shotgun;
        default: return type;
    }
}

bool IsValid(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    return Find(type, size) != nullptr;
}

CampaignEnemySize2D DefaultValidSize(CampaignEnemyType2D type) {
    // Each kind in the table has a row for its default size. Giving a new kind no medium row would
    // break that, and with it the fallback in `ResolveSize`.
    return NormalizeType(type) == TinyPistol ? Small : Medium;
}

CampaignEnemySize2D ResolveSize(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    return IsValid(type, size) ? size : DefaultValidSize(type);
}

CampaignEnemySize2D DefaultSizeForType(CampaignEnemyType2D legacyType) {
    // Compares the type unfolded, because folding `GiantPistol` into `TinyPistol` would lose the
    // large size that it implies. A `Pistol` gets medium here, while `DefaultValidSize` gives it
    // small.
    return legacyType == TinyPistol ? Small : legacyType == GiantPistol ? Large : Medium;
}

int MaxHealth(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    // A small laser has no row, so it resolves to medium and 1 hit point. A kind with no rows,
    // such as `MirrorBoss`, also ends at 1.
    const Variant* variant = Find(type, ResolveSize(type, size));
    return variant ? variant->maxHealth : 1;
}

Color ColorForMaxHealth(int maxHealth) {
    switch (maxHealth) {
        case 1: return OneHealthColor;
        case 2: return TwoHealthColor;
        case 3: return ThreeHealthColor;
        case 5: return FiveHealthColor;
        default:
            throw std::invalid_argument(fmt::format(
                "Campaign enemy health colors support 1, 2, 3 and 5 maximum health. (maxHealth: {})", maxHealth));
    }
}

Color ColorForVariant(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    return ColorForMaxHealth(MaxHealth(type, size));
}

float VisualScale(CampaignEnemySize2D size) {
    switch (size) {
        case Small: return SmallVisualScale;
        case Large: return LargeVisualScale;
        case ExtraLarge: return ExtraLargeVisualScale;
        default: return 1;
    }
}

float VisualScale(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    // A large shotgun is drawn at 1.1 * 1.18 = 1.298.
    return FamilyScale(type) * VisualScale(size);
}

float LaserWidthMultiplier(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    // The raw type will do here and for the repulsor, since no older kind folds into either.
    return type == Laser && size == Large ? LargeLaserWidth : 1;
}

float RepulsorRangeMultiplier(CampaignEnemyType2D type, CampaignEnemySize2D size) {
    return type == Repulsor && size == Large ? LargeRepulsorRange : 1;
}

} // namespace Wexmoral::TwoD::CampaignEnemyVariants2D
