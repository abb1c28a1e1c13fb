/*
 * Holds the firing numbers of each enemy type and rolls the random variation on them. Of picks the
 * built-in row and may replace its interval; the interval and the charge are then drawn afresh on
 * each call.
 */
#include "campaign/enemies/behaviors/shooter_profile.h"

#include "campaign/enemies/enemy_archetype.h"
#include "engine/math/random.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float FirstFireDelayMin = 0.65f, FirstFireDelayMax = 0.85f, ShortestFirstFireDelay = 0.05f;

// Between these two difficulties the interval shortens by up to that share.
constexpr float EasyDifficulty = 0.9f, HardDifficulty = 1.5f, HardIntervalCut = 0.12f;

// Rows that stop after the charges have no alignment, so those types fire without aiming.
ShooterProfile BuiltIn(CampaignEnemyType2D type) {
    using enum CampaignEnemyType2D;
    switch (type) {
        case TinyPistol: return {1.65f, 0, 0.08f};
        case Shotgun: return {1.3f, 0.02f, 0.12f, 0.34f, 0.85f, true};
        case Laser: return {3.15f, 0.08f, 0.2f, 0.5f, 1.35f, true};
        case Repulsor: return {2.25f, 0.72f, 1, 0.5f, 1.35f, true};
        case HeavyCore: return {2.85f, 0.28f, 0.48f, 0.34f, 1.35f, true};
        default: return {1.75f, 0, 0.16f};
    }
}

} // namespace

ShooterProfile ShooterProfile::Of(CampaignEnemyType2D type, const EnemyArchetype2D* archetype) {
    ShooterProfile profile = BuiltIn(type);
    if (profile.special && archetype) profile.fireInterval = archetype->FireInterval();
    return profile;
}

float ShooterProfile::FirstFireDelay(float leadTime) {
    // A lead of 0.58 leaves 0.07 to 0.27 seconds; a lead too long to subtract ends at the floor of
    // 0.05.
    return std::max(ShortestFirstFireDelay, Random::Range(FirstFireDelayMin, FirstFireDelayMax) - leadTime);
}

float ShooterProfile::RandomizedFireInterval(float difficulty) const {
    const float jitter = special ? Random::Range(0.94f, 1.08f) : Random::Range(0.84f, 1.28f);
    const float haste = 1 - HardIntervalCut * InverseLerp(EasyDifficulty, HardDifficulty, difficulty);
    // At difficulty 1.2 the haste is 0.94, so an interval of 1.75 becomes 1.75 * 0.94 * 0.8 =
    // 1.316 seconds before jitter.
    return jitter * haste * fireInterval * RegularEnemyFireIntervalMultiplier;
}

float ShooterProfile::RandomCharge() const {
    return Random::Range(minCharge, maxCharge);
}

} // namespace Wexmoral::TwoD
