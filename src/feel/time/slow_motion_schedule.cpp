/*
 * Keeps one optional pulse and a list of zones, and works out a time scale from them. Requests
 * hold their start times and each scale is computed afresh from `now`, so uneven frames add up no
 * error. AdvanceTo drops what has finished, then blends the rest.
 */
#include "feel/time/slow_motion_schedule.h"

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD {
namespace {

float Eased(float from, float to, double elapsed, float duration) {
    return Lerp(from, to, SmoothStep(static_cast<float>(elapsed / duration)));
}

} // namespace

// The hold has no branch of its own: with an enter of 0.1 and a hold of 0.2, 0.25 s gives a ratio
// of 2.5, so SmoothStep has to stay at 1 there.
float SlowMotionSchedule::PulseRequest::ScaleAt(double now) const {
    if (now <= HoldEndTime()) return Eased(enterStartScale, scale, now - enterStartTime, enterDuration);
    return Eased(scale, 1, now - HoldEndTime(), recoverDuration);
}

float SlowMotionSchedule::ZoneRequest::ScaleAt(double now) const {
    // The exit freezes the entry: a zone of 0.2 ended halfway in stands at 0.6 and eases from
    // there to 1, without a jump.
    const float reached = Eased(1, scale, exitStartTime.value_or(now) - enterStartTime, enterDuration);
    return exitStartTime ? Eased(reached, 1, now - *exitStartTime, exitDuration) : reached;
}

int SlowMotionSchedule::BeginZone(std::string_view source, float scale, double now, float enterDuration,
                                  float exitDuration) {
    const int id = nextZoneId;
    // Wraps from LastZoneId to 1, so the sum neither overflows nor gives 0.
    nextZoneId = id % LastZoneId + 1;
    zones.push_back({id, std::string(source), scale, now, enterDuration, exitDuration});
    return id;
}

void SlowMotionSchedule::EndZone(int id, double now) {
    const auto zone = std::ranges::find(zones, id, &ZoneRequest::id);
    // A second call keeps the first exit time, else the easing would start over.
    if (zone != zones.end() && !zone->exitStartTime) zone->exitStartTime = now;
}

bool SlowMotionSchedule::RemoveZone(int id) {
    return std::erase_if(zones, [&](const ZoneRequest& zone) { return zone.id == id; }) > 0;
}

void SlowMotionSchedule::RemoveZonesExcept(std::string_view source) {
    std::erase_if(zones, [&](const ZoneRequest& zone) { return zone.source != source; });
}

void SlowMotionSchedule::Clear() {
    pulse.reset();
    zones.clear();
}

float SlowMotionSchedule::AdvanceTo(double now) {
    if (!HasPulseAt(now)) pulse.reset();
    std::erase_if(zones, [&](const ZoneRequest& zone) {
        return zone.exitStartTime && now >= *zone.exitStartTime + zone.exitDuration;
    });

    float scale = pulse ? pulse->ScaleAt(now) : 1;
    for (const ZoneRequest& zone : zones) scale = std::min(scale, zone.ScaleAt(now));
    return scale;
}

} // namespace Wexmoral::TwoD
