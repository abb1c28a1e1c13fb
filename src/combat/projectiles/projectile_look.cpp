/*
 * Chooses the colours of a shot and writes them to its sprite and trail. A shot with a resolved
 * identity wears its seat's hue at full strength, with a hint of its function in the tail; one
 * without falls back on the shot's own colour, blended with white on the body and trail head. A
 * look holds its shot by reference, so the shot must outlive it.
 */
#include "combat/projectiles/projectile_look.h"

#include <array>

#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/projectiles/bullet_shot.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float DefaultBodyColorBlend = 0.58f;
constexpr float DefaultTrailHeadColorBlend = 0.35f;
constexpr float IdentityChargedColorMultiplier = 1.45f;
constexpr float FunctionalTrailAccentBlend = 0.17f;
constexpr float MaxAfterburnTrailTime = 0.22f;
constexpr float TrailTailStart = 0.45f;

constexpr std::array<Color, 4> SeatHues{{{0.08f, 0.92f, 1}, {1, 0.09f, 0.06f}, {1, 0.9f, 0.025f}, {0.08f, 1, 0.06f}}};

constexpr bool IsSeat(int playerIndex) {
    return playerIndex >= 0 && playerIndex < std::ssize(SeatHues);
}

constexpr float TrailWidthFactor(BulletBehavior2D behavior) {
    switch (behavior) {
        case BulletBehavior2D::HeavyCore: return 1.85f;
        case BulletBehavior2D::Afterburn: return 1.12f;
        case BulletBehavior2D::Fragmentation:
        case BulletBehavior2D::Ricochet: return 1.08f;
        default: return 1;
    }
}

/// The material's own glow would wash a player's hue out.
void SuppressEmission(MaterialRenderer& renderer, bool suppress) {
    renderer.properties.Clear();
    if (suppress) renderer.properties.SetColor("_EmissionColor", Color::Clear);
}

} // namespace

// The shot's team has to match both the seat's versus team and the fighter's present team. If any
// test fails, there is no identity and the shot's own colour applies.
std::optional<ProjectileIdentity> ProjectileLook::ResolveIdentity(const SceneObject* owner, int teamId) {
    const auto* fighter = owner ? owner->GetInParents<GunPlayer2D>() : nullptr;
    if (!fighter || !IsSeat(fighter->PlayerIndex())) return std::nullopt;
    if (teamId != CombatTeam2D::VersusTeamId(fighter->PlayerIndex()) || teamId != fighter->TeamId())
        return std::nullopt;
    return ProjectileIdentity{fighter->PlayerIndex(), fighter->PlayerColor()};
}

Color ProjectileLook::IdentityPrimaryColorFor(Color identityColor, int playerIndex, float charge01) {
    // The charge raises brightness along a smooth curve: half charge gives 1.225, full charge
    // 1.45.
    const float brightness = Lerp(1, IdentityChargedColorMultiplier, SmoothStep(charge01));
    return DisplayColorFor(identityColor.Brightened(brightness), playerIndex);
}

Color ProjectileLook::DisplayColorFor(Color color, int playerIndex) {
    if (!IsSeat(playerIndex)) return color;
    // Only the brightest channel and the alpha of the given colour survive. For player index 1,
    // (0.2, 0.5, 0.3) becomes (0.5, 0.045, 0.03).
    return SeatHues[playerIndex].Brightened(std::max(color.MaxChannel(), 0.0f)).WithAlpha(color.a);
}

// Several channels exceed 1. The tail rescales an accent by its largest channel, so there only the
// ratio between the channels matters.
Color ProjectileLook::FunctionalAccentColorFor(ProjectileColorSemantic2D semantic) {
    switch (semantic) {
        case ProjectileColorSemantic2D::RapidFire: return {0.45f, 1.7f, 0.55f};
        case ProjectileColorSemantic2D::Traction: return {0.18f, 1.42f, 1.05f};
        case ProjectileColorSemantic2D::HeavyCore: return {1.18f, 0.42f, 1.72f};
        case ProjectileColorSemantic2D::Afterburn: return {1.8f, 0.54f, 0.16f};
        case ProjectileColorSemantic2D::Fragmentation: return {1.65f, 0.3f, 0.92f};
        case ProjectileColorSemantic2D::Ricochet: return {0.18f, 1.45f, 1.75f};
        default: return Color::White;
    }
}

Color ProjectileLook::PrimaryColor() const {
    return identity ? IdentityPrimaryColorFor(identity->color, identity->playerIndex, shot.charge01) : shot.color;
}

void ProjectileLook::ApplyTo(SpriteRenderer& body) const {
    body.color = Tinted(DefaultBodyColorBlend).Brightened(1 + 0.28f * shot.charge01);
    SuppressEmission(body, identity.has_value());
}

void ProjectileLook::ApplyTo(TrailRenderer& trail) const {
    const float charge = shot.charge01;
    const float width = TrailWidthFactor(shot.behavior) * shot.projectileScale;
    const Color head = Tinted(DefaultTrailHeadColorBlend).Brightened(1 + 0.35f * charge);
    const Color tail = TailColor().Brightened(1 + 0.25f * charge);

    SuppressEmission(trail, identity.has_value());
    // Only ever shortens the trail: the template's 0.24 becomes 0.22, and a shorter time stays.
    if (shot.behavior == BulletBehavior2D::Afterburn) trail.time = std::min(trail.time, MaxAfterburnTrailTime);
    // Charge, behaviour and projectile scale multiply. A fully charged heavy core at scale 1
    // starts 1.85 * 0.13 = 0.24 wide and ends near 0.03.
    trail.SetWidth(width * Lerp(0.075f, 0.13f, charge), width * Lerp(0.006f, 0.016f, charge));
    // The colour runs from head to tail by 0.45 of the length and then stays, while the alpha goes
    // on falling to zero at the end.
    trail.gradient = {{{0, head}, {TrailTailStart, tail}},
                      {{0, 1}, {TrailTailStart, Lerp(0.56f, 0.82f, charge)}, {1, 0}}};
    // Drops points left from before, which would otherwise be joined to the new flight by a
    // streak.
    trail.Clear();
    trail.emitting = true;
}

Color ProjectileLook::Tinted(float blendWithoutIdentity) const {
    // With an identity the colour is used in full; otherwise it is mixed into white by the given
    // share, so 0.58 leaves the body 42 percent white.
    return Lerp(Color::White, PrimaryColor(), identity ? 1 : blendWithoutIdentity);
}

Color ProjectileLook::TailColor() const {
    const Color primary = PrimaryColor();
    const float brightness = primary.MaxChannel();
    // A primary that is nearly black is returned unchanged, as there is no brightness for the
    // accent to match.
    if (!identity || shot.colorSemantic == ProjectileColorSemantic2D::Identity || brightness <= 1e-4f) return primary;
    const Color accent = FunctionalAccentColorFor(shot.colorSemantic);
    // The accent is first brought to the primary's brightness, so the blend shifts the hue and not
    // the peak. At brightness 1, the heavy core accent becomes about (0.69, 0.24, 1), of which 17
    // percent goes in.
    return Lerp(primary, accent.Brightened(brightness / accent.MaxChannel()), FunctionalTrailAccentBlend);
}

} // namespace Wexmoral::TwoD
