/*
 * Turns the states of a fire action and a virtual button into charges and shots. ReadAction, run
 * by the input signal, and SetVirtualPressed both lead to Press and Release, which branch on the
 * game feel mode. A charge is stored only as its start time, and its strength is worked out when
 * asked for. Update drops a charge that may no longer fire and releases one that neither button
 * holds. A preview runs on a separate unscaled clock and becomes a charge only through
 * CommitPreview.
 */
#include "combat/fighter/fire_control.h"

#include "combat/fighter/aim_line.h"
#include "combat/fighter/game_feel.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/player_input.h"
#include "combat/fighter/tuning.h"
#include "combat/weapon/weapon.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {
namespace {

/// A click on a button belongs to the button, and is no shot.
bool IsClickOnControl(const InputButton* control) {
    return control && control->device->kind == DeviceKind::Mouse &&
           UiEvents::IsOverControl(static_cast<const Mouse*>(control->device)->position);
}

} // namespace

void FireControl::Enable() {
    // Read before anything else runs, so that the press which unlocks the guns does not also charge one.
    inputUpdated = Input::Get().updated.Connect([this] { ReadAction(); });
    // Update releases a charge whatever the mode, so one begun in a charging mode would still go
    // off after a switch to the instant one.
    modelChanged = GameFeel2D::ModeChanged.Connect([this](GameFeelMode2D) { AbandonPress(); });
    attacksCancelled = GameplayTimeController2D::PendingAttacksCancelled.Connect([this] { CancelVirtual(); });
    // Keys let go because the window lost focus, or the game was sent away, are no release: the charge is dropped.
    const auto abandonWhen = [this](bool leaving) {
        if (!leaving) return;
        virtualPressed = false;
        AbandonPress();
    };
    // This signal reports having focus while pauseChanged reports being away, so only this one is
    // inverted.
    focusChanged = Application::Get().focusChanged.Connect([abandonWhen](bool focused) { abandonWhen(!focused); });
    pauseChanged = Application::Get().pauseChanged.Connect(abandonWhen);
}

// Leaves no press, charge or preview for the next Enable to inherit; the lock, however, stays as
// it was.
void FireControl::Disable() {
    inputUpdated.Disconnect();
    modelChanged.Disconnect();
    attacksCancelled.Disconnect();
    focusChanged.Disconnect();
    pauseChanged.Disconnect();
    virtualPressed = false;
    AbandonPress();
}

// A live gun's preview is served first, so it runs on even while the gun is locked. A dead gun
// falls through to DropCharge, which ends its preview too.
void FireControl::Update() {
    if (preview && !gun.Health().IsDead()) {
        UpdatePreview(Time::UnscaledNow());
    } else if (!MayFire()) {
        DropCharge();
    } else if (!virtualPressed && !ActionHeld()) {
        ReleaseCharge();
    }
}

void FireControl::DrawAim() const {
    std::optional<float> held;
    if (preview) {
        held = preview->elapsed;
    } else if (chargeStartedAt) {
        held = Time::Since(*chargeStartedAt);
    }
    DrawAimLine(gun, held);
}

void FireControl::SetLocked(bool value) {
    locked = value;
    if (!locked) return;
    virtualPressed = false;
    AbandonPress();
}

void FireControl::SetVirtualPressed(bool pressed) {
    // While the action is held, the virtual button only changes its flag: the joint button is down
    // already, or stays down.
    if (std::exchange(virtualPressed, pressed) == pressed || ActionHeld()) return;
    if (pressed) {
        Press();
    } else {
        Release();
    }
}

// Withdraws the virtual press without the shot that SetVirtualPressed(false) could fire. A hold on
// the real action keeps its charge.
void FireControl::CancelVirtual() {
    if (std::exchange(virtualPressed, false) && !ActionHeld()) AbandonPress();
}

void FireControl::DropCharge() {
    chargeStartedAt.reset();
    CancelPreview();
}

float FireControl::Charge() const {
    return chargeStartedAt ? gun.tuning->ChargeAfter(Time::Since(*chargeStartedAt)) : 0;
}

void FireControl::BeginPreview(double realtime) {
    if (gun.Health().IsDead()) return;
    chargeStartedAt.reset();
    preview = Preview{realtime};
    DrawAim();
}

void FireControl::UpdatePreview(double realtime) {
    if (!preview) return;
    preview->elapsed = static_cast<float>(std::max(realtime - preview->startedAt, 0.0));
    DrawAim();
}

// Dates the charge back by the previewed time, so the aim does not jump. With 0.4 s previewed and
// Time::Now() at 10, the charge starts at 9.6. The next Update then fires it unless a button is
// held.
void FireControl::CommitPreview(double realtime) {
    if (!preview) return;
    UpdatePreview(realtime);
    chargeStartedAt = Time::Now() - preview->elapsed;
    preview.reset();
}

void FireControl::CancelPreview() {
    preview.reset();
    DrawAim();
}

void FireControl::ReadAction() {
    const PlayerInput* input = gun.Object().Get<PlayerInput>();
    if (!input || !input->Enabled()) return;

    const InputAction& action = input->Fire();
    const bool onControl = IsClickOnControl(action.PressedControl());
    // Press comes before Release, so a tap that begins and ends within one update still fires. If
    // the action was down before, a running charge makes this Press do nothing.
    if (action.Pressed() && !onControl) Press();
    if (action.Released() && !virtualPressed) {
        Release();
        if (action.Held() && !onControl) Press(); // down again within the frame
    }
}

bool FireControl::ActionHeld() const {
    const PlayerInput* input = gun.Object().Get<PlayerInput>();
    return input && input->Enabled() && input->Fire().Held();
}

bool FireControl::MayFire() const {
    return !locked && !gun.Health().IsDead();
}

// In the charging modes a second button going down does not restart a running charge. In the
// instant mode the flag allows one shot until Release or AbandonPress clears it.
void FireControl::Press() {
    if (!GameFeel2D::FireLightShotOnPress()) {
        if (MayFire() && !chargeStartedAt) chargeStartedAt = Time::Now();
    } else if (!std::exchange(firedOnThisPress, true)) {
        DropCharge();
        Fire(0);
    }
}

void FireControl::Release() {
    if (GameFeel2D::FireLightShotOnPress()) {
        AbandonPress();
    } else {
        ReleaseCharge();
    }
}

void FireControl::ReleaseCharge() {
    if (!chargeStartedAt) return;
    // Read before the reset, after which Charge() would return 0.
    const float charge = Charge();
    chargeStartedAt.reset();
    DrawAim();
    Fire(charge);
}

void FireControl::AbandonPress() {
    firedOnThisPress = false;
    DropCharge();
}

// Asks MayFire itself, so callers need not, and announces the shot only if the weapon reports that
// it fired.
void FireControl::Fire(float charge) {
    if (MayFire() && gun.Weapon().Fire(gun, gun.Body(), charge)) GunPlayer2D::AnyPlayerShotFired.Emit(gun);
}

} // namespace Wexmoral::TwoD
