#include "combat/weapon/fire_cooldown.h"

#include <algorithm>

#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

float FireCooldown::Remaining() const {
    // Keeps a cooldown that ends exactly on a frame from missing it by a rounding error.
    constexpr float Slack = 1e-5f;
    Sync();
    return remaining > Slack ? remaining : 0;
}

void FireCooldown::Start(float seconds) {
    RestartBaseline();
    remaining = seconds;
}

void FireCooldown::Sync() const {
    if (lastSyncFrame == Time::Frame()) return;
    remaining = std::max(0.0f, remaining - std::max(0.0f, Time::Since(lastSyncTime)));
    lastSyncTime = Time::Now();
    lastSyncFrame = Time::Frame();
}

void FireCooldown::RestartBaseline() {
    lastSyncTime = Time::Now();
    lastSyncFrame = Time::Frame();
}

} // namespace Wexmoral::TwoD
