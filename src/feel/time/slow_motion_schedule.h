#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral::TwoD {

/// One timed pulse and any number of open-ended zones, blended into one time scale: the lowest wins.
/// Times are unscaled seconds.
class SlowMotionSchedule {
public:
    static constexpr int LastZoneId = 2147483646;

    struct PulseRequest {
        float scale;
        float enterStartScale;
        double enterStartTime;
        float enterDuration;
        float holdDuration;
        float recoverDuration;

        double HoldEndTime() const { return enterStartTime + enterDuration + holdDuration; }
        double RecoverEndTime() const { return HoldEndTime() + recoverDuration; }
        float ScaleAt(double now) const;
    };

    explicit SlowMotionSchedule(int firstZoneId = 1) : nextZoneId(firstZoneId) {}

    bool IsEmpty() const { return !pulse && zones.empty(); }
    /// Entering, holding or recovering.
    bool HasPulseAt(double now) const { return pulse && now < pulse->RecoverEndTime(); }
    void SetPulse(const PulseRequest& request) { pulse = request; }

    /// The zone's id, which is never 0.
    int BeginZone(std::string_view source, float scale, double now, float enterDuration, float exitDuration);
    /// Eases back from wherever it has got to.
    void EndZone(int id, double now);
    /// False for an unknown id.
    bool RemoveZone(int id);
    void RemoveZonesExcept(std::string_view source);
    void Clear();

    /// Forgets what has finished, and gives the scale of the rest.
    float AdvanceTo(double now);

private:
    struct ZoneRequest {
        int id;
        std::string source;
        float scale;
        double enterStartTime;
        float enterDuration;
        float exitDuration;
        std::optional<double> exitStartTime = {};

        float ScaleAt(double now) const;
    };

    std::optional<PulseRequest> pulse;
    std::vector<ZoneRequest> zones;
    int nextZoneId;
};

} // namespace Wexmoral::TwoD
