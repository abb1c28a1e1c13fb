/*
 * Gives a fighter its own fire and parry actions, filled by `ResetBindings` with the bindings of
 * every scheme and switched off. `Pair` then picks one scheme and its devices and switches both
 * on. The two remaining methods override single bindings, so a later reset undoes them.
 */
#include "combat/fighter/player_input.h"

#include "combat/fighter/player_controls.h"
#include "engine/base/strings.h"

namespace Wexmoral::TwoD {
namespace {

constexpr std::array DefaultParryKeys = {"<Keyboard>/leftShift", "<Keyboard>/rightShift", "<Keyboard>/w",
                                         "<Keyboard>/o"};
constexpr std::array SpareParryKeys = {"<Keyboard>/leftCtrl", "<Keyboard>/rightCtrl", "<Keyboard>/e", "<Keyboard>/i"};
constexpr const char* DefaultParryPadButton = "<Gamepad>/leftShoulder";

} // namespace

void PlayerInput::ResetBindings() {
    pairedScheme.clear();
    fire = PlayerControls::Fire();
    // The assignment brings the shared action's flag along, so it is cleared here.
    fire.enabled = false;

    parry = {};
    parry.enabled = false;
    // One parry key per player makes the binding index equal the player slot, which
    // `KeepParryOffFireKeys` relies on.
    for (std::size_t slot = 0; slot < DefaultParryKeys.size(); ++slot)
        parry.AddBinding(DefaultParryKeys[slot], std::string(KeyboardSchemes[slot]));
    parry.AddBinding(DefaultParryPadButton, std::string(GamepadScheme));
}

void PlayerInput::Pair(std::string_view scheme, std::vector<int> deviceIds) {
    pairedScheme = scheme;
    for (InputAction* action : {&fire, &parry}) {
        action->Pair(std::string(scheme), deviceIds);
        action->enabled = true;
    }
}

void PlayerInput::ConfigureExclusiveFireBinding(std::string_view scheme, std::string_view controlPath) {
    if (controlPath.empty()) return;
    for (std::size_t i = 0; i < fire.Bindings().size(); ++i) {
        // The scheme's first binding takes the path, which leaves the empty one for the rest.
        if (EqualsIgnoreCase(fire.Bindings()[i].scheme, scheme))
            fire.OverrideBinding(i, std::string(std::exchange(controlPath, {})));
    }
}

void PlayerInput::KeepParryOffFireKeys(bool (*isFireKey)(std::string_view path)) {
    for (std::size_t slot = 0; slot < DefaultParryKeys.size(); ++slot) {
        if (!isFireKey(DefaultParryKeys[slot])) continue;
        // Slot 2 moves from W to E when W fires; if E fires too, the path is empty.
        parry.OverrideBinding(slot, isFireKey(SpareParryKeys[slot]) ? "" : SpareParryKeys[slot]);
    }
}

} // namespace Wexmoral::TwoD
