/*
 * Turns one release into beams that all hold the same volley, and keeps references to them so that
 * a cancel can end those that remain.
 */
#include "combat/weapon/laser/laser_emitter.h"

#include "combat/weapon/laser/laser_beam.h"
#include "combat/weapon/laser/laser_volley.h"

namespace Wexmoral::TwoD {
namespace {

LaserBeam2D::Presentation PresentationOf(const Shot& shot, bool leading) {
    using enum MuzzlePulse2D::BurstStyle;
    if (shot.shotgun) return {leading, Lerp(0.95f, 1.25f, shot.easedCharge), leading ? Wide : FlashOnly};
    return {leading, Lerp(1, 1.5f, shot.easedCharge), Compact};
}

} // namespace

std::shared_ptr<LaserVolley> LaserEmitter::Fire(const Shot& shot) {
    const auto volley = std::make_shared<LaserVolley>();
    const std::vector<Vec2> directions = shot.Directions();
    Shot beam = shot;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        beam.direction = directions[i];
        // The middle beam leads: index 2 of five, or index 0 when there is just one.
        SpawnBeam(beam, i == directions.size() / 2, volley);
    }
    return volley;
}

void LaserEmitter::FireFollowup(const Shot& shot, const std::shared_ptr<LaserVolley>& volley) {
    SpawnBeam(shot, false, volley);
}

void LaserEmitter::CancelLaserShots() {
    // The list is emptied before the first End, so the loop walks a copy of its own.
    for (LaserBeam2D* beam : std::exchange(beams, {})) {
        if (beam) beam->End();
    }
}

void LaserEmitter::SpawnBeam(const Shot& shot, bool leading, const std::shared_ptr<LaserVolley>& volley) {
    // References to beams that are gone read as null; dropping them here keeps the list from
    // growing shot after shot.
    std::erase_if(beams, [](const LaserBeam2D* beam) { return !beam; });
    beams.emplace_back(LaserBeam2D::Spawn(weapon, shot, PresentationOf(shot, leading), volley));
}

} // namespace Wexmoral::TwoD
