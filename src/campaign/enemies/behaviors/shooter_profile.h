#pragma once

#include <optional>

#include "feel/campaign_enemy_type.h"

namespace Wexmoral::TwoD {

struct EnemyArchetype2D;

/// How often and how hard a kind of enemy shoots. Times are seconds.
struct ShooterProfile {
    static constexpr float RegularEnemyFireIntervalMultiplier = 0.8f;

    /// For a normalised type. Only a special weapon takes its interval from the archetype.
    static ShooterProfile Of(CampaignEnemyType2D type, const EnemyArchetype2D* archetype = nullptr);
    /// An opening shot lands about as soon for every kind, whatever `leadTime` its wind-up takes.
    static float FirstFireDelay(float leadTime);

    float RandomizedFireInterval(float difficulty) const;
    float RandomCharge() const;

    float fireInterval;
    float minCharge, maxCharge;
    /// The least cosine between muzzle and target at which it fires. Without one it fires blind.
    std::optional<float> triggerAlignment{};
    /// How long past its time a shot waits for that.
    float maxAimWait = 1.35f;
    /// Special weapons keep a steadier rhythm.
    bool special = false;
};

} // namespace Wexmoral::TwoD
