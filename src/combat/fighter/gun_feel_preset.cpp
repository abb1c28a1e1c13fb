/*
 * Keeps one handling preset for all guns and hands it out as factors on mass, recoil, drag and
 * torque.
 */
#include "combat/fighter/gun_feel_preset.h"

namespace Wexmoral::TwoD::GunFeelPresetRuntime2D {
namespace {

struct Multipliers {
    float mass = 1, recoil = 1, drag = 1, torque = 1;
};

GunFeelPreset2D current = GunFeelPreset2D::Balanced;

Multipliers CurrentMultipliers() {
    switch (current) {
        // The values stand in the order of the struct's fields: mass, recoil, drag, torque.
        case GunFeelPreset2D::Featherlight: return {0.72f, 0.72f, 0.70f, 0.74f};
        case GunFeelPreset2D::Agile: return {0.88f, 0.88f, 0.85f, 0.88f};
        case GunFeelPreset2D::Weighty: return {1.18f, 1.16f, 1.18f, 1.12f};
        case GunFeelPreset2D::HeavyImpact: return {1.42f, 1.34f, 1.38f, 1.28f};
        // Balanced ends here, with each factor at 1.
        default: return {};
    }
}

} // namespace

GunFeelPreset2D Current() {
    return current;
}

void Set(GunFeelPreset2D preset) {
    if (preset == current) return;
    current = preset;
    // Emitted after the change, so listeners already read the new factors.
    Changed.Emit();
}

float MassMultiplier() {
    return CurrentMultipliers().mass;
}

float RecoilMultiplier() {
    return CurrentMultipliers().recoil;
}

float DragMultiplier() {
    return CurrentMultipliers().drag;
}

float TorqueMultiplier() {
    return CurrentMultipliers().torque;
}

} // namespace Wexmoral::TwoD::GunFeelPresetRuntime2D
