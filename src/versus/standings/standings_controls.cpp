/*
 * Collects pointers to the relevant buttons once, at construction, and answers both queries by
 * scanning that list. The buttons belong to the input system, and each query skips those whose
 * device is disconnected, so the list is not rebuilt when a device drops out.
 */
#include "versus/standings/standings_controls.h"

#include "combat/fighter/gun_player.h"
#include "combat/fighter/player_input.h"
#include "core/session/game_config.h"
#include "engine/input/input.h"
#include "versus/versus_roster.h"

namespace Wexmoral::TwoD {

StandingsControls::StandingsControls(const VersusRoster& roster) {
    for (const Key key : {Key::Enter, Key::NumpadEnter, Key::Space}) controls.push_back(&Input::Keys()[key]);
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right})
        controls.push_back(&Input::Pointer()[button]);
    for (const Touch& touch : Input::Fingers().touches) controls.push_back(touch.press);
    for (int player = 0; player < roster.Count(); ++player) AddPlayer(roster, player);
}

void StandingsControls::AddPlayer(const VersusRoster& roster, int playerIndex) {
    const auto assignment = Core::GameConfig::GetLocalPlayerInputAssignment(playerIndex);
    const InputDevice* device = Input::FindDevice(assignment.deviceId);
    // South may also be the player's assigned button and so be listed twice, which does not change
    // the result of any_of.
    if (device && device->kind == DeviceKind::Gamepad)
        controls.push_back(&static_cast<const Gamepad&>(*device)[PadButton::South]);

    if (const InputButton* assigned = device ? device->Find(assignment.controlPath) : nullptr) {
        // The fighter's own fire controls are used only if the device is gone or lacks the
        // assigned path, and then only while the action is enabled.
        controls.push_back(assigned);
    } else if (const GunPlayer2D* gun = roster.Gun(playerIndex)) {
        const InputAction& fire = gun->Object().Get<PlayerInput>()->Fire();
        if (fire.enabled) controls.insert(controls.end(), fire.Controls().begin(), fire.Controls().end());
    }
}

bool StandingsControls::AnyHeld() const {
    // Without the connection test, a button left held on a lost gamepad could keep
    // StandingsInterlude::Run waiting for its release.
    return std::ranges::any_of(controls, [](const InputButton* it) { return it->held && it->device->connected; });
}

bool StandingsControls::SubmitPressed() const {
    return std::ranges::any_of(controls, [](const InputButton* it) {
        const DeviceKind kind = it->device->kind;
        return it->pressed && it->device->connected && (kind == DeviceKind::Keyboard || kind == DeviceKind::Gamepad);
    });
}

} // namespace Wexmoral::TwoD
