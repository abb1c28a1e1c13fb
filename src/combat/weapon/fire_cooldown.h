#pragma once

#include <cstdint>

namespace Wexmoral::TwoD {

/// The wait between two shots. It runs on game time, only while the weapon is enabled, and reads the same all through
/// a frame.
class FireCooldown {
public:
    float Remaining() const;
    bool IsOver() const { return Remaining() <= 0; }
    void Start(float seconds);

    /// Counts the time since the last call, at most once a frame.
    void Sync() const;
    /// Forgets the time since the last `Sync`.
    void RestartBaseline();

private:
    mutable float remaining = 0;
    mutable double lastSyncTime = 0;
    mutable std::int64_t lastSyncFrame = -1;
};

} // namespace Wexmoral::TwoD
