#include "combat/fighter/player_controls.h"
#include "combat/fighter/player_input.h"
#include "versus/versus_test.h"

namespace Wexmoral::TwoD {
namespace {

using Players = std::vector<int>;
using PlayerControls::KeyboardBindingIndex;

/// Players who claimed no control fire with the keys of the settings.
class SettingsKeys : public VersusTest {
protected:
    SettingsKeys() { PlayerControls::ResetRuntime(); }
    ~SettingsKeys() override { PlayerControls::ResetRuntime(); }

    static void SetKey(int player, int slot, std::string path) {
        PlayerControls::Fire().OverrideBinding(KeyboardBindingIndex(player, slot), std::move(path));
    }
    static const InputButton& KeyButton(Key key) { return Input::Keys()[key]; }
};

TEST_F(SettingsKeys, AChangedKeyFiresItsPlayersGunAndMovesAParryOffIt) {
    SetKey(0, 0, "<Keyboard>/x");
    SetKey(0, 1, "<Keyboard>/leftShift");
    SetKey(1, 1, "<Keyboard>/w");
    StartMatch(2);

    EXPECT_EQ(FiredBy(KeyButton(Key::X)), Players{0});
    EXPECT_EQ(FiredBy(KeyButton(Key::LeftShift)), Players{0});
    EXPECT_EQ(FiredBy(KeyButton(Key::Space)), Players{});
    EXPECT_EQ(FiredBy(KeyButton(Key::Enter)), Players{1});
    EXPECT_EQ(FiredBy(KeyButton(Key::W)), Players{1});
    const auto parryKeysOf = [](int player) { return Gun(player).Object().Get<PlayerInput>()->Parry().Controls(); };
    EXPECT_EQ(parryKeysOf(0), std::vector{&KeyButton(Key::LeftCtrl)});
    EXPECT_EQ(parryKeysOf(1), std::vector{&KeyButton(Key::RightShift)});
}

TEST_F(SettingsKeys, AKeyThatAnotherPlayerClaimedStaysTheirs) {
    SetKey(0, 0, "<Keyboard>/a");
    Join(1, Source::Keyboard, KeyButton(Key::A));
    StartMatch(2);
    EXPECT_EQ(FiredBy(KeyButton(Key::A)), Players{1});
}

} // namespace
} // namespace Wexmoral::TwoD
