#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/polygon.h"
#include "feel/campaign_enemy_type.h"

namespace Wexmoral::TwoD {

enum class SpecialEnemyWeaponPart2D {
    ShotgunReceiver,
    ShotgunBarrels,
    ShotgunGrip,
    ShotgunTrigger,
    LaserReceiver,
    LaserRails,
    LaserGrip,
    RepulsorReceiver,
    RepulsorHorn,
    RepulsorGrip,
    HeavyCoreReceiver,
    HeavyCoreBarrel,
    HeavyCoreMagazine,
    HeavyCoreGrip,
    ShotgunPump,
    LaserBodyShell,
    LaserGripGuard,
    LaserFocusRing,
    LaserDish,
    LaserSupport,
    LaserCrystal,
    LaserLowerFrame,
    LaserEmitterHousing,
    RepulsorHardware,
};

/// One part of a weapon, which gets a collider, a renderer and a break piece of its own.
struct SpecialEnemyWeaponPartDefinition2D {
    SpecialEnemyWeaponPartDefinition2D(SpecialEnemyWeaponPart2D kind, int order, float tintInfluence);

    SpecialEnemyWeaponPart2D part;
    std::string_view partId; ///< names the part's object on the gun
    std::vector<Path> colliderPaths;
    int sortingOrder;
    float bodyTintInfluence; ///< 0 keeps the sprite's own colours, 1 takes the body's
};

/// The shapes of the enemies' special weapons, in local units with the muzzle towards +x.
namespace SpecialEnemyWeaponArt2D {

/// The shotgun's pump and the panel of the heavy core's grip.
constexpr Color WoodColor = Color::FromBytes(88, 62, 43);

bool IsSupported(CampaignEnemyType2D type);
Color GetBodyColor(CampaignEnemyType2D type);
Vec2 GetMuzzleLocalPosition(CampaignEnemyType2D type);
/// Empty for a type that has no special weapon.
std::span<const SpecialEnemyWeaponPartDefinition2D> GetParts(CampaignEnemyType2D type);

// One value for each of `GetParts`.
std::vector<float> GetRuntimePartTintInfluences(CampaignEnemyType2D type);
std::vector<bool> GetRuntimePartWhiteTintOnly(CampaignEnemyType2D type);

std::string_view NameOf(SpecialEnemyWeaponPart2D part);
std::vector<Path> ColliderPathsFor(SpecialEnemyWeaponPart2D part);
Color BaseColorFor(SpecialEnemyWeaponPart2D part);
/// Only the white of this part takes the body's colour.
bool UsesWhiteTintOnly(SpecialEnemyWeaponPart2D part);
/// This part is turned grey, so that the colour of the enemy's health shows true.
bool UsesNeutralHealthTintBase(SpecialEnemyWeaponPart2D part);

/// From x, y pairs on a 1024 x 640 picture at 640 pixels a unit, y down. Throws for fewer than three whole pairs.
Path ReferencePolygon(std::initializer_list<float> coordinates);
Path ReferenceRectangle(float xMin, float yMin, float xMax, float yMax);
/// The same for a 512 x 256 picture at 320 pixels a unit.
Path ProductionPixelPolygon(std::initializer_list<float> coordinates);

} // namespace SpecialEnemyWeaponArt2D
} // namespace Wexmoral::TwoD
