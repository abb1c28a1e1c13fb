/*
 * Holds the fixed table of how attachment kinds sit on the gun, and finds a kind's row by its
 * type. Two helpers, one for each collider role, build the rows at compile time, so a row made as
 * a grip replacement is bound to go in the magazine slot. The lookups give out copies, while the
 * whole table is seen through a span that stays valid as long as the program runs.
 */
#include "combat/attachments/attachment_collider_profiles.h"

#include <stdexcept>

namespace Wexmoral::TwoD::AttachmentColliderProfiles2D {
namespace {

using enum PowerupType2D;
using enum AttachmentSlot2D;

constexpr AttachmentColliderProfile2D Physical(PowerupType2D type, AttachmentSlot2D slot, Vec2 size, Vec2 offset,
                                               int durability = 1) {
    return {type, slot, AttachmentColliderRole2D::PhysicalHull, size, offset, durability};
}

// Gives no durability, so these rows keep the struct's default of 1.
constexpr AttachmentColliderProfile2D Grip(PowerupType2D type, Vec2 size, Vec2 offset) {
    return {type, Magazine, AttachmentColliderRole2D::GripReplacement, size, offset};
}

// A lookup by type stops at the first match, so a second row for one type would show up only to
// code that walks the whole table.
constexpr AttachmentColliderProfile2D Profiles[] = {
    Physical(TripleShot, Underbarrel, {0.781f, 0.203f}, {0.008f, 0.031f}),
    Physical(Shotgun, Underbarrel, {0.781f, 0.297f}, {0.008f, 0.016f}),
    Grip(RapidFire, {0.1953125f, 0.3515625f}, {0, -0.0234375f}),
    Physical(AdvancedShield, Optic, {0.609f, 0.281f}, {0.031f, 0.039f}),
    Physical(Laser, Optic, {0.797f, 0.203f}, {0.016f, 0.031f}),
    Physical(Bayonet, Underbarrel, {0.71875f, 0.203125f}, {-0.0234375f, 0.046875f}, 4),
    Physical(Repulsor, Underbarrel, {0.766f, 0.297f}, {0.031f, 0.016f}),
    Physical(Echo, Optic, {0.688f, 0.313f}, {0.008f, 0.039f}),
    Physical(Traction, Optic, {0.75f, 0.266f}, {0.023f, -0.016f}),
    Grip(HeavyCore, {0.242f, 0.305f}, {0, 0.008f}),
    Grip(Afterburn, {0.18f, 0.336f}, {0, -0.008f}),
    Grip(Fragmentation, {0.195f, 0.305f}, {0, 0.008f}),
    Grip(Ricochet, {0.18f, 0.297f}, {0, 0.012f}),
};

} // namespace

std::span<const AttachmentColliderProfile2D> All() {
    return Profiles;
}

std::optional<AttachmentColliderProfile2D> TryGet(PowerupType2D type) {
    const auto* profile = std::ranges::find(Profiles, type, &AttachmentColliderProfile2D::type);
    return profile != std::end(Profiles) ? std::optional(*profile) : std::nullopt;
}

AttachmentColliderProfile2D Get(PowerupType2D type) {
    if (const auto profile = TryGet(type)) return *profile;
    throw std::out_of_range("Every equippable attachment requires an explicit collider profile.");
}

} // namespace Wexmoral::TwoD::AttachmentColliderProfiles2D
