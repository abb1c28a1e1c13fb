/*
 * Moves, turns, scales and fades the targets of its channels along slow waves. Enabling copies
 * each channel that has a target and records the target's pose and colours; each update works out
 * offsets and writes them on top of that record; disabling writes the record back and drops the
 * copies. Writes start from the recorded base, not from the last frame's pose.
 */
#include "arena/maps/map_ambient_motion.h"

#include "arena/mechanics/map_bunker.h"
#include "arena/mechanics/map_momentum_balance.h"
#include "arena/mechanics/map_tournament_gate.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

// These keep a channel's waves out of step with each other.
constexpr float VariationPhase = 0.17f, SwingPhase = 0.31f, PulsePhase = 0.53f;

/// Two sines of unrelated periods, so that it never quite repeats.
float Wave(float cyclesPerSecond, float phase) {
    // Phase counts in cycles, so 0.5 is half a turn. The weights 0.78 and 0.22 add up to 1, which
    // keeps the result between -1 and 1. At zero frequency the wave stands still but need not be
    // zero: with phase 0 it stays at sin(1.37) * 0.22, about 0.216.
    const double angle = Tau * (Time::Now() * std::max(cyclesPerSecond, 0.0f) + phase);
    return static_cast<float>(std::sin(angle) * 0.78 + std::sin(angle * 0.47 + 1.37) * 0.22);
}

Vec2 RemappedTravel(const SceneObject& target, Vec2 travel, Vec2 mapping) {
    const auto* mechanism = target.GetInParents<MapPlaytestMechanism2D>();
    if (MobileArenaLayout2D::KeepsCircularShape(mechanism) || dynamic_cast<const MapBunker2D*>(mechanism) ||
        dynamic_cast<const MapTournamentGate2D*>(mechanism)) {
        return travel;
    }
    if (dynamic_cast<const MapMomentumBalance2D*>(mechanism)) return travel * MobileArenaLayout2D::BalanceScale;
    const Affine parent = target.Parent() ? target.Parent()->LocalToWorld() : Affine{};
    // Travel is in the parent's space but the mapping stretches world axes, hence the way there
    // and back. Under a parent turned by 90 degrees, a travel of (1, 0) is scaled by mapping.y.
    return parent.Inverse().Vector(parent.Vector(travel) * mapping);
}

} // namespace

MapAmbientMotion2D::RuntimeChannel::RuntimeChannel(const Channel& channel)
    : settings(channel),
      baseLocalPosition(channel.target->LocalPosition()),
      baseLocalRotation(channel.target->LocalRotation()),
      baseLocalScale(channel.target->LocalScale()) {
    if (channel.alphaPulseAmount <= 0) return;
    const SceneObject& target = *channel.target;
    for (SpriteRenderer* renderer : channel.includeChildRenderers
                                        ? target.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)
                                        : target.GetAll<SpriteRenderer>()) {
        baseColors.emplace_back(renderer, renderer->color);
    }
}

void MapAmbientMotion2D::RuntimeChannel::Animate() {
    const Channel& s = settings;
    const float wobble = Wave(std::max(s.rotationVariationCyclesPerSecond, 0.01f), s.phaseOffset + VariationPhase);
    const float speed = s.rotationDegreesPerSecond * (1 + std::max(s.rotationSpeedVariation, 0.0f) * wobble);
    // Summed up frame by frame because the speed varies: 10 degrees a second with a variation of
    // 0.5 runs between 5 and 15.
    accumulatedRotation = Repeat(accumulatedRotation + Time::Delta() * speed, 360);

    const float swing =
        s.rotationOscillationDegrees * Wave(s.rotationOscillationCyclesPerSecond, s.phaseOffset + SwingPhase);
    const float pulse = Wave(s.pulseCyclesPerSecond, s.phaseOffset + PulsePhase);
    Show(s.travelOffset * Wave(s.travelCyclesPerSecond, s.phaseOffset), swing + accumulatedRotation,
         std::max(0.05f, 1 + s.scalePulseAmount * pulse), Clamp(1 + s.alphaPulseAmount * pulse, 0.12f, 1.9f));
}

void MapAmbientMotion2D::RuntimeChannel::Show(Vec2 offset, float turn, float scale, float opacity) const {
    SceneObject* target = settings.target;
    if (!target) return;
    target->SetLocalPosition(baseLocalPosition + offset);
    target->SetLocalRotation(baseLocalRotation + turn);
    target->SetLocalScale(baseLocalScale * scale);
    for (const auto& [renderer, color] : baseColors) {
        if (renderer) renderer->color = color.WithAlpha(Clamp01(color.a * opacity));
    }
}

// Changes the settings alone, so a running channel keeps its old travel until the next enable.
// Each call stretches the result of the one before.
void MapAmbientMotion2D::RemapLayoutTravel(Vec2 mapping) {
    for (Channel& channel : channels) {
        if (channel.target) channel.travelOffset = RemappedTravel(*channel.target, channel.travelOffset, mapping);
    }
}

void MapAmbientMotion2D::OnEnable() {
    for (const Channel& channel : channels) {
        if (channel.target) runtimeChannels.emplace_back(channel);
    }
}

void MapAmbientMotion2D::OnUpdate() {
    if (Time::Delta() <= 0) return;
    for (RuntimeChannel& channel : runtimeChannels) channel.Animate();
}

// Empties the list so that the next enable starts afresh, and puts the base pose back, or that
// enable would record a pose in mid-swing as the base.
void MapAmbientMotion2D::OnDisable() {
    for (const RuntimeChannel& channel : std::exchange(runtimeChannels, {})) channel.Show({}, 0, 1, 1);
}

} // namespace Wexmoral::TwoD
