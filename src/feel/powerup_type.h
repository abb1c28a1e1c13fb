#pragma once

namespace Wexmoral::TwoD {

/// The attachments, as combat knows them. The campaign's loadout stores them under other numbers.
enum class PowerupType2D {
    TripleShot = 0,
    Shotgun = 2,
    RapidFire = 3,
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

} // namespace Wexmoral::TwoD
