/*
 * Sets a fighter's line renderer from how long the shot has been held. Before the tuned delay the
 * line is off; after it the line fades in, while growing charge makes it more opaque and changes
 * the width of its tip.
 */
#include "combat/fighter/aim_line.h"

#include "combat/fighter/gun_player.h"
#include "combat/fighter/tuning.h"
#include "combat/weapon/weapon.h"
#include "engine/render/line_renderer.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float ChargedTipWidthShare = 0.55f;
/// Where along the line the pale root has become the player's colour.
constexpr float FullColorAt = 0.42f;
constexpr float RootTint = 0.45f;

Gradient AimGradient(Color color, float charge, float fade) {
    // Colour and opacity have separate keys. With the fade complete, the root's alpha runs from
    // 0.34 without charge to 0.72 at full charge; the tip's stays 0, so the line dissolves at its
    // far end.
    return {{{0, Lerp(Color::White, color, RootTint)}, {FullColorAt, color}, {1, color}},
            {{0, Lerp(0.34f, 0.72f, charge) * fade}, {FullColorAt, Lerp(0.2f, 0.56f, charge) * fade}, {1, 0}}};
}

} // namespace

void DrawAimLine(const GunPlayer2D& gun, std::optional<float> heldSeconds) {
    LineRenderer* line = gun.aimLine;
    if (!line) return;

    const TwoDTuning& tuning = *gun.tuning;
    // A missing hold fails the first test before it can be dereferenced, so the lines past the
    // next check can rely on a value.
    line->SetEnabled(heldSeconds && *heldSeconds >= tuning.AimLineDelay());
    if (!line->Enabled()) return;

    const float charge = tuning.ChargeAfter(*heldSeconds);
    const float fade = SmoothStep((*heldSeconds - tuning.AimLineDelay()) / tuning.AimLineFadeTime());
    const Vec2 muzzle = gun.Weapon().MuzzlePosition();
    const float rootWidth = tuning.AimLineStartWidth();
    line->points = {muzzle, muzzle + gun.Weapon().FireDirection() * tuning.AimLineLength()};
    // At full charge the tip is 55 percent of the root's width: a root of 0.2 gives 0.11.
    line->SetWidth(rootWidth, Lerp(tuning.AimLineEndWidth(), rootWidth * ChargedTipWidthShare, charge));
    line->gradient = AimGradient(gun.PlayerColor(), charge, fade);
}

} // namespace Wexmoral::TwoD
