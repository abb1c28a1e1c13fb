/*
 * Turns one action, bound to the left mouse button and the fire keys, into virtual presses on the
 * gun. The `armed` flag gates `Update`: a cancel clears it, and a frame with nothing held or one
 * of the adopt calls sets it.
 */
#include "campaign/director/desktop_fire.h"

#include "campaign/director/solo_input.h"
#include "combat/fighter/gun_player.h"
#include "engine/input/input.h"
#include "ui/foundation/runtime_ui_platform.h"

namespace Wexmoral::TwoD {

using UI::RuntimeUiPlatform::UsesTouchUi;

DesktopFire::DesktopFire() {
    if (UsesTouchUi()) return;
    action.AddBinding(Input::Pointer()[MouseButton::Left].Path());
    for (const InputButton& key : Input::Keys().buttons) {
        if (SoloInput::IsSoloFireKey(static_cast<Key>(key.code))) action.AddBinding(key.Path());
    }
}

void DesktopFire::Update(GunPlayer2D& gun) {
    if (UsesTouchUi()) return;
    if (SoloInput::IsDesktopInputTaken() || SoloInput::HasSystemShortcutModifier()) return Cancel(&gun);

    const bool held = action.Held();
    if (!armed) {
        // The arming frame itself passes nothing on, so a press counts from the next frame at the
        // earliest.
        armed = !held;
        return;
    }
    // A tap shorter than a frame is still a press and a release.
    if (!held && action.Pressed()) gun.SetVirtualFirePressed(true);
    gun.SetVirtualFirePressed(held);
}

void DesktopFire::AdoptStartPress(GunPlayer2D& gun) {
    // Without arming here, the press still held would be ignored until it was released.
    armed = true;
    gun.SetVirtualFirePressed(true);
}

void DesktopFire::AdoptHeldPress(GunPlayer2D& gun) {
    if (UsesTouchUi()) return;
    armed = true;
    if (action.Held()) gun.SetVirtualFirePressed(true);
}

void DesktopFire::Cancel(GunPlayer2D* gun) {
    armed = false;
    if (gun && !UsesTouchUi()) gun->CancelVirtualFire();
}

} // namespace Wexmoral::TwoD
