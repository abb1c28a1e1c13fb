#pragma once

#include <optional>

#include "engine/math/vec2.h"

namespace Wexmoral::TwoD {

/// Joined by the component that makes a fighter a campaign enemy. Its shots are quieter and yield to other sounds.
class EnemyShooter2D {
public:
    /// The giant pistol has a shot of its own.
    virtual bool FiresGiantPistol() const = 0;

protected:
    ~EnemyShooter2D() = default;
};

/// Joined by the component that knows the campaign's player, with whose distance the enemies' shots fade.
class CampaignListener2D {
public:
    /// Nothing while there is no player.
    virtual std::optional<Vec2> ListenerPosition() const = 0;

protected:
    ~CampaignListener2D() = default;
};

} // namespace Wexmoral::TwoD
