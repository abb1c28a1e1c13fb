/*
 * Keeps one shot count per attachment kind, where a count above zero means the weapon has that
 * kind. Grant is what raises counts, and it empties the other kinds of the same group, so at most
 * one underbarrel, one optic and one magazine hold shots at a time. The shotgun's pellet override
 * is kept beside the counts and is reset when a shotgun is granted or cleared.
 */
#include "combat/weapon/attachment_charges.h"

#include <algorithm>
#include <span>
#include <utility>

namespace Wexmoral::TwoD {
namespace {

using enum PowerupType2D;

constexpr int StandardPelletCount = 3;
constexpr int MinPelletOverride = 2;
constexpr int MaxPelletOverride = 24;

constexpr PowerupType2D Underbarrels[] = {TripleShot, Shotgun, Repulsor};
constexpr PowerupType2D Optics[] = {Laser, Echo, Traction};
constexpr PowerupType2D Magazines[] = {RapidFire, HeavyCore, Afterburn, Fragmentation, Ricochet};

using Group = std::span<const PowerupType2D>;

bool IsIn(Group group, PowerupType2D type) {
    return std::find(group.begin(), group.end(), type) != group.end();
}

/// Empty for a kind that has no count.
Group GroupOf(PowerupType2D type) {
    for (const Group group : {Group(Underbarrels), Group(Optics), Group(Magazines)}) {
        if (IsIn(group, type)) return group;
    }
    return {};
}

constexpr std::size_t Index(PowerupType2D type) {
    return static_cast<std::size_t>(type);
}

} // namespace

int AttachmentCharges::Remaining(PowerupType2D type) const {
    return Index(type) < counts.size() ? counts[Index(type)] : 0;
}

std::optional<PowerupType2D> AttachmentCharges::ActiveMagazineType() const {
    for (const PowerupType2D type : Magazines) {
        if (Has(type)) return type;
    }
    return std::nullopt;
}

int AttachmentCharges::ShotgunProjectileCount() const {
    return shotgunProjectileCountOverride > 0 ? shotgunProjectileCountOverride : StandardPelletCount;
}

void AttachmentCharges::Grant(PowerupType2D type, int shots) {
    const Group group = GroupOf(type);
    if (group.empty()) return;

    // Read before the loop, which zeroes this kind along with its rivals. RapidFire with 5 left
    // and 3 granted stays at 5, whereas Shotgun goes to 3.
    const int kept = type == Shotgun ? 0 : Remaining(type);
    for (const PowerupType2D rival : group) counts[Index(rival)] = 0;
    counts[Index(type)] = IsIn(Optics, type) ? Unlimited : std::max({kept, shots, 1});
    // Laser resets the pellet count too, although it belongs to another group and leaves the
    // shotgun's shots alone.
    if (type == Shotgun || type == Laser) shotgunProjectileCountOverride = 0;
}

void AttachmentCharges::Spend(PowerupType2D type) {
    if (Has(type)) --counts[Index(type)];
}

void AttachmentCharges::Clear(PowerupType2D type) {
    if (Has(type)) counts[Index(type)] = 0;
    if (type == Shotgun) shotgunProjectileCountOverride = 0;
}

bool AttachmentCharges::SetShotgunProjectileCountOverride(int projectileCount) {
    // 1 becomes 0, which stands for the standard 3 pellets, and 30 becomes 24.
    const int value = projectileCount < MinPelletOverride ? 0 : std::min(projectileCount, MaxPelletOverride);
    return std::exchange(shotgunProjectileCountOverride, value) != value;
}

} // namespace Wexmoral::TwoD
