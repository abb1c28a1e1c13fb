/*
 * Swaps the eye expression on a fighter's face marker in every late update, choosing focus first,
 * then a blink, then the relaxed look. A shot signal or the gun's charge brings focus, while
 * blinking runs on its own schedule underneath. Both deadlines are unscaled times, so slow motion
 * does not stretch them, and enabling the component resets them.
 */
#include "combat/visuals/sage_identity_visual.h"

#include "combat/fighter/gun_player.h"
#include "engine/scene/time.h"
#include "feel/art/sage_face_art_2d.h"

namespace Wexmoral::TwoD {
namespace {

// Unscaled seconds.
constexpr double FirstBlinkAfter = 2.8;
constexpr double BlinkStagger = 0.21;
constexpr double BlinkLength = 0.12;
constexpr double BlinkInterval = 3.1;
constexpr double FocusAfterShot = 0.26;

constexpr int StaggerSteps = 8;
constexpr float FocusedAboveCharge = 0.35f;

} // namespace

void SageIdentityVisual2D::Configure() {
    SageFaceArt2D::Prewarm();
    marker.Create(Object(), "SageEye");
    Present();
}

void SageIdentityVisual2D::OnEnable() {
    shotFired = GunPlayer2D::AnyPlayerShotFired.Connect([this](const GunPlayer2D& shooter) {
        if (&shooter.Object() == &Object()) focusedUntil = Time::UnscaledNow() + FocusAfterShot;
    });
    // The remainder is taken before the multiplication, so first blinks are spread over up to 1.47
    // seconds: instance 11 gives 11 % 8 = 3, and blinks first after 2.8 + 0.63 = 3.43 seconds.
    nextBlinkAt = Time::UnscaledNow() + FirstBlinkAfter + InstanceId() % StaggerSteps * BlinkStagger;
    focusedUntil = 0;
    Present();
}

void SageIdentityVisual2D::OnDisable() {
    shotFired.Disconnect();
    marker.Hide();
}

void SageIdentityVisual2D::Present() {
    using SageFaceArt2D::Expression;
    if (!IsActiveAndEnabled() || !marker.CanShow()) {
        marker.Hide();
        return;
    }

    const double now = Time::UnscaledNow();
    if (now >= nextBlinkAt + BlinkLength) nextBlinkAt = now + BlinkInterval;
    const bool focused = now < focusedUntil || Object().Get<GunPlayer2D>()->DebugCharge01() > FocusedAboveCharge;
    const Expression idle = now >= nextBlinkAt ? Expression::Blink : Expression::Relaxed;
    marker.Show(SageFaceArt2D::Get(focused ? Expression::Focused : idle));
}

} // namespace Wexmoral::TwoD
