/*
 * Traces a repulsor cone as fans of world points and draws them as screen polylines. Each GUI pass
 * calls Refresh, which rebuilds the nominal and the wall-clipped fan from the charge now held, at
 * most once per refresh interval while there is a fan to show. The last-shot fan comes from the
 * weapon's repulsorFired signal instead and stays until the next shot or Clear.
 */
#include "combat/debug/repulsor_range_debug.h"

#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/weapon/repulsor_contacts.h"
#include "combat/weapon/weapon.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MinRange = 0.1f;
constexpr float MinDirectionLength = 0.01f;
constexpr float MinStripLength = 0.5f; ///< GUI pixels

} // namespace

std::vector<Vec2> RepulsorRangeDebug2D::BuildSector(const SceneObject* owner, Vec2 origin, Vec2 direction, float range,
                                                    float halfAngle, bool clip) {
    if (!owner || range <= 0 || direction.Length() < MinDirectionLength) return {};
    const Vec2 forward = direction.Normalized();
    // Zero and negative ranges have already returned empty, so this only lifts tiny positive ones:
    // 0.03 becomes 0.1.
    range = std::max(range, MinRange);

    std::vector<Vec2> sector{origin};
    for (int i = 0; i < RaySamples; ++i) {
        // Dividing by RaySamples - 1 puts a ray on both edges. With 49 samples and a half angle of
        // 30, i = 0 gives -30, i = 24 gives 0 and i = 48 gives 30, in steps of 1.25 degrees.
        const float degrees = Lerp(-halfAngle, halfAngle, static_cast<float>(i) / (RaySamples - 1));
        const Vec2 ray = forward.Rotated(degrees);
        float reach = range;
        if (clip) {
            if (const auto blocker = RepulsorContacts::FindBlocker(*owner, origin, ray, range))
                reach = Clamp(blocker->distance, 0.0f, range);
        }
        sector.push_back(origin + ray * reach);
    }
    sector.push_back(origin);
    return sector;
}

void RepulsorRangeDebug2D::Clear() {
    nominal.clear();
    current.clear();
    lastShot.clear();
    nextRefreshTime = 0;
}

void RepulsorRangeDebug2D::OnCreate() {
    --sortingOrder; // under the collider outline
    weapon = Object().Get<Weapon2D>();
    if (!weapon) return SetEnabled(false);
    weapon->repulsorFired.Connect(*this, [this](Vec2 origin, Vec2 direction, float range) {
        // Built once from the shot's own values, so this fan stays where the spray went while the
        // weapon moves on.
        if (weapon && weapon->DebugRepulsorRangeVisible())
            lastShot = BuildSector(&Object(), origin, direction, range, HalfAngle(), true);
    });
}

float RepulsorRangeDebug2D::HalfAngle() const {
    // At 89 the whole fan opens 178 degrees, so it stays short of a half circle.
    return Clamp(weapon->settings.repulsorHalfAngle, 1.0f, 89.0f);
}

void RepulsorRangeDebug2D::Refresh() {
    if (!weapon || !weapon->DebugRepulsorRangeVisible()) return Clear();
    const GunPlayer2D* owner = Object().Get<GunPlayer2D>();
    // The last-shot fan is left alone here, so the spray that spent the final use can still be
    // seen.
    if (!owner || owner->Health().IsDead() || weapon->GetRemainingUses(PowerupType2D::Repulsor) <= 0) {
        nominal.clear();
        current.clear();
        return;
    }
    // An empty fan skips the wait, so the cone reappears at once when it becomes available again.
    // Otherwise the interval limits the blocker queries, one for each clipped ray. Unscaled time
    // keeps this going while game time is slowed.
    if (!current.empty() && Time::UnscaledNow() < nextRefreshTime) return;
    nextRefreshTime = Time::UnscaledNow() + RefreshInterval;

    const bool heavyCore = weapon->ActiveMagazineType() == PowerupType2D::HeavyCore;
    const float range = weapon->RepulsorRangeForCharge(owner->DebugCharge01(), heavyCore, true);
    const Vec2 origin = weapon->GetUnderbarrelMuzzlePosition(), direction = weapon->FireDirection();
    nominal = BuildSector(&Object(), origin, direction, range, HalfAngle(), false);
    current = BuildSector(&Object(), origin, direction, range, HalfAngle(), true);
}

void RepulsorRangeDebug2D::OnGui() {
    Refresh();
    DrawSector(nominal, NominalColor, 1);
    DrawSector(current, CurrentColor, 2);
    DrawSector(lastShot, LastShotColor, 3);
}

void RepulsorRangeDebug2D::DrawSector(const std::vector<Vec2>& sector, Color color, float width) {
    const Camera* camera = Camera::Main();
    if (!camera || sector.size() < 2) return;
    std::vector<Vec2> strip;
    for (const Vec2 point : sector) {
        const Vec2 onScreen = Flipped(camera->WorldToScreen(point));
        // Measured from the last point kept, not the previous one, so a run of tiny steps still
        // yields a point once it adds up to half a pixel.
        if (strip.empty() || Distance(strip.back(), onScreen) >= MinStripLength) strip.push_back(onScreen);
    }
    Polyline(strip, color, width);
}

} // namespace Wexmoral::TwoD
