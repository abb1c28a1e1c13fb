/*
 * Checks which control fires which player's gun after the keys in the settings have changed. Fire
 * bindings are overridden before or during a match, then single controls are tapped and the guns
 * that fired are collected. A control that a player claimed wins over the settings, and parry keys
 * give way to fire keys.
 */
#include "combat/fighter/player_controls.h"
#include "combat/fighter/player_input.h"
#include "core/build_switches.h"
#include "versus/versus_pause_menu.h"
#include "versus/versus_test.h"

namespace Wexmoral::TwoD {
namespace {

using Players = std::vector<int>;
using PlayerControls::KeyboardBindingIndex;

/// Players who claimed no control fire with the keys of the settings.
class SettingsKeys : public VersusTest {
protected:
    // The bindings outlive a single test, so they are reset on both sides of it; the build
    // switches are put back afterwards too.
    SettingsKeys() { PlayerControls::ResetRuntime(); }
    ~SettingsKeys() override {
        PlayerControls::ResetRuntime();
        Core::buildSwitches = {};
    }

    static void SetKey(int player, int slot, std::string path) {
        PlayerControls::Fire().OverrideBinding(KeyboardBindingIndex(player, slot), std::move(path));
    }
    static const InputButton& KeyButton(Key key) { return Input::Keys()[key]; }
    static std::vector<const InputButton*> ParryKeysOf(int player) {
        return Gun(player).Object().Get<PlayerInput>()->Parry().Controls();
    }
};

TEST_F(SettingsKeys, AChangedKeyFiresItsPlayersGunAndMovesAParryOffIt) {
    SetKey(0, 0, "<Keyboard>/x");
    SetKey(0, 1, "<Keyboard>/leftShift");
    SetKey(1, 1, "<Keyboard>/w");
    StartMatch(2);

    EXPECT_EQ(FiredBy(KeyButton(Key::X)), Players{0});
    EXPECT_EQ(FiredBy(KeyButton(Key::LeftShift)), Players{0});
    // Space no longer fires anything, because X took its slot. Player 1's slot 0 was left alone
    // and still answers to Enter.
    EXPECT_EQ(FiredBy(KeyButton(Key::Space)), Players{});
    EXPECT_EQ(FiredBy(KeyButton(Key::Enter)), Players{1});
    EXPECT_EQ(FiredBy(KeyButton(Key::W)), Players{1});
    // Left Shift now fires for player 0, so that player's parry moves to Left Ctrl, while player
    // 1's stays on Right Shift.
    EXPECT_EQ(ParryKeysOf(0), std::vector{&KeyButton(Key::LeftCtrl)});
    EXPECT_EQ(ParryKeysOf(1), std::vector{&KeyButton(Key::RightShift)});
}

TEST_F(SettingsKeys, AKeyThatAnotherPlayerClaimedStaysTheirs) {
    SetKey(0, 0, "<Keyboard>/a");
    Join(1, Source::Keyboard, KeyButton(Key::A));
    StartMatch(2);
    EXPECT_EQ(FiredBy(KeyButton(Key::A)), Players{1});
}

TEST_F(SettingsKeys, AKeyChangedInThePauseMenuServesTheFightersInPlay) {
    Core::buildSwitches.keyRebinding = true;
    StartMatch(2);
    // A click on the slot makes it wait, and the next key tapped becomes its binding.
    const auto rebind = [&](std::string_view slot, Key key) {
        Click(slot);
        Tap(key);
    };
    Tap(Key::Escape);
    RunSeconds(0.4);
    Click("Settings");
    RunSeconds(0.5);
    rebind("RebindP1Slot0", Key::X);
    rebind("RebindP1Slot1", Key::RightShift);
    Tap(Key::Escape);
    RunSeconds(0.5);
    Tap(Key::Escape);
    ASSERT_FALSE(Match().Object().Get<VersusPauseMenu2D>()->IsOpen());

    EXPECT_EQ(FiredBy(KeyButton(Key::X)), Players{0});
    EXPECT_EQ(FiredBy(KeyButton(Key::Space)), Players{});
    EXPECT_EQ(FiredBy(KeyButton(Key::RightShift)), Players{0});
    // Right Shift was player 1's parry key. Player 0 took it for firing, so the parry moves even
    // though it belongs to somebody else.
    EXPECT_EQ(ParryKeysOf(1), std::vector{&KeyButton(Key::RightCtrl)});
}

TEST_F(SettingsKeys, AChangedKeyLeavesAPlayersOwnControlAlone) {
    const auto plug = [](const char* name) -> const InputButton& {
        return *Input::FindDevice(Input::Get().ConnectGamepad(name))->Find("buttonSouth");
    };
    const InputButton& lost = plug("lost pad");
    Join(0, Source::Keyboard, KeyButton(Key::A));
    Join(1, Source::Gamepad, plug("pad"));
    Join(2, Source::Gamepad, lost);
    // This pad goes before the match starts, so the third player begins without a device; the
    // second player's pad is pulled out once the match is running.
    Input::Get().DisconnectGamepad(lost.device->id);
    StartMatch(4);
    EXPECT_EQ(TakeLogged("Input for player 3 disconnected"), 1);
    Input::Get().DisconnectGamepad(Gun(1).Object().Get<PlayerInput>()->Fire().Controls().front()->device->id);

    // The player index counts up with the keys: g, h, j and k go to players 0 to 3.
    for (int player = 0; const char* key : {"g", "h", "j", "k"}) SetKey(player++, 0, fmt::format("<Keyboard>/{}", key));
    PlayerControls::Changed.Emit();
    // Refreshing the bindings must not report the missing pads again.
    EXPECT_EQ(TakeLogged("disconnected"), 0);
    EXPECT_EQ(FiredBy(KeyButton(Key::A)), Players{0});
    EXPECT_EQ(FiredBy(KeyButton(Key::G)), Players{});
    // A pad plugged in again under the same name serves its old player, while player 2, whose pad
    // never came back, plays with the key from the settings.
    EXPECT_EQ(FiredBy(plug("pad")), Players{1});
    EXPECT_EQ(FiredBy(KeyButton(Key::J)), Players{2});
    EXPECT_EQ(FiredBy(KeyButton(Key::K)), Players{3});
}

} // namespace
} // namespace Wexmoral::TwoD
