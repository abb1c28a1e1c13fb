#pragma once

namespace Wexmoral::TwoD {

/// The campaign's enemies. Some are older kinds, which the campaign folds into current ones.
enum class CampaignEnemyType2D {
    Pistol = 0,
    TinyPistol = 1,
    GiantPistol = 2,
    Shotgun = 3,
    Melee = 4,
    Dagger = 5,
    Shield = 6,
    Sniper = 7,
    Bomber = 8,
    Grenade = 9,
    Turret = 10,
    Elite = 11,
    RetiredEnemyType12 = 12,
    RetiredEnemyType13 = 13,
    Laser = 14,
    Repulsor = 15,
    HeavyCore = 16,
    MirrorBoss = 17,
    EliteShotgun = 18,
};

} // namespace Wexmoral::TwoD
