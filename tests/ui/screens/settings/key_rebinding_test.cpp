/*
 * Checks that fire keys can be rebound in the settings, saved and loaded again. Clicking a slot
 * starts a wait, and the next key ends it by binding, or Escape by cancelling. Results are read in
 * three places: the row's text, the effective path of the fire action and the stored JSON. Rows
 * are named from player 1, while KeyOf counts players and slots from 0.
 */
#include "../../modal_screen_test.h"
#include "combat/fighter/player_controls.h"
#include "engine/platform/preferences.h"
#include "ui/foundation/game_localization.h"
#include "ui/screens/settings/settings_bindings.h"
#include "ui/screens/settings/settings_menu.h"

namespace Wexmoral::UI {
namespace {

using TwoD::PlayerControls::KeyboardBindingIndex;

class KeyRebindingTest : public ModalScreenTest {
protected:
    void LaunchAndOpen(Resolution screen = Desktop) {
        // Set before the panel is created, since the rows depend on it. Resetting the controls
        // then puts the default keys back.
        Core::buildSwitches.keyRebinding = true;
        Launch(screen);
        TwoD::PlayerControls::ResetRuntime();
        menu = SettingsMenu::CreateRuntime(SceneObject::Create("Host"));
        menu->Toggle();
        Settle();
    }

    static std::string KeyOf(int player, int slot) {
        // Each player has two slots in a row, so the index is twice the player plus the slot:
        // player 0 slot 1 is binding 1, and player 2 slot 0 is binding 4. The saved JSON uses the
        // same numbers.
        return TwoD::PlayerControls::Fire().Bindings()[KeyboardBindingIndex(player, slot)].EffectivePath();
    }

    Ref<SettingsMenu> menu;
};

TEST_F(KeyRebindingTest, AKeyChangesTheSlotAndIsSavedAtOnce) {
    LaunchAndOpen();
    EXPECT_EQ(TextOf("RebindP1Slot0"), "Space");
    EXPECT_EQ(TextOf("RebindP1Slot1"), "None");
    ClickOn("RebindP1Slot1");
    EXPECT_EQ(TextOf("RebindP1Slot1"), "...");
    EXPECT_EQ(TextOf("RebindHint"), "PRESS A KEY...");

    Tap(Key::X);
    EXPECT_EQ(TextOf("RebindP1Slot1"), "X");
    EXPECT_EQ(TextOf("RebindHint"), "Select a key · Esc to cancel");
    EXPECT_EQ(KeyOf(0, 1), "<Keyboard>/x");
    EXPECT_EQ(KeyOf(0, 0), "<Keyboard>/space");
    // Only the changed binding is stored; the slot left at its default does not appear.
    EXPECT_EQ(Preferences::GetString(SettingsBindings::PrefPrefix), R"([{"binding":1,"path":"<Keyboard>/x"}])");
}

TEST_F(KeyRebindingTest, AKeyTakenFromAnotherSlotIsSwappedNotShared) {
    LaunchAndOpen();
    // Space also submits the focused slot; it is bound, and starts no new wait.
    ClickOn("RebindP2Slot0");
    // Space belongs to player 1 and Enter to player 2, so binding Space here must give Enter to
    // player 1.
    Tap(Key::Space);
    EXPECT_FALSE(menu->IsRebinding());
    EXPECT_EQ(KeyOf(1, 0), "<Keyboard>/space");
    EXPECT_EQ(KeyOf(0, 0), "<Keyboard>/enter");
    EXPECT_EQ(TextOf("RebindP1Slot0"), "Enter");
    EXPECT_EQ(TextOf("RebindP2Slot0"), "Space");

    // A slot that had no key leaves the other one without.
    ClickOn("RebindP1Slot1");
    Tap(Key::Q);
    EXPECT_EQ(KeyOf(0, 1), "<Keyboard>/q");
    EXPECT_EQ(KeyOf(2, 0), "");
    EXPECT_EQ(TextOf("RebindP3Slot0"), "None");
    // Holds all four bindings that the two swaps touched. The slot that lost its key is stored
    // with an empty path, so its default does not come back on loading.
    EXPECT_EQ(Preferences::GetString(SettingsBindings::PrefPrefix),
              R"([{"binding":0,"path":"<Keyboard>/enter"},{"binding":1,"path":"<Keyboard>/q"},)"
              R"({"binding":2,"path":"<Keyboard>/space"},{"binding":4,"path":""}])");
}

TEST_F(KeyRebindingTest, AnEmptySlotSaysSoInThePlayersLanguage) {
    LaunchAndOpen();
    GameLocalization::SetLanguage(GameLanguage::Japanese);
    EXPECT_EQ(TextOf("RebindP1Slot1"), "なし");
    // Only the word for an empty slot is translated; the key's name stays as it was.
    EXPECT_EQ(TextOf("RebindP1Slot0"), "Space");
    ClickOn("RebindP1Slot1");
    Tap(Key::Escape);
    EXPECT_EQ(TextOf("RebindP1Slot1"), "なし");
    // Puts the language back, so that the Japanese texts do not carry over.
    GameLocalization::SetLanguage(GameLanguage::English);
}

TEST_F(KeyRebindingTest, APhoneHasNoRowsToRebind) {
    LaunchAndOpen(Phone);
    EXPECT_EQ(World::Find("RebindP1Slot0", Search::IncludeInactive), nullptr);
    EXPECT_EQ(World::Find("RebindHint", Search::IncludeInactive), nullptr);
}

TEST_F(KeyRebindingTest, EscapeEndsTheWaitButNotThePanel) {
    LaunchAndOpen();
    ClickOn("RebindP2Slot0");
    Tap(Key::Escape);
    Settle();
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_FALSE(menu->IsRebinding());
    EXPECT_EQ(TextOf("RebindP2Slot0"), "Enter");
    EXPECT_EQ(TextOf("RebindHint"), "Cancelled");
    // A cancelled wait must write nothing at all, not even the unchanged keys.
    EXPECT_FALSE(Preferences::Has(SettingsBindings::PrefPrefix));

    Tap(Key::Escape);
    Settle();
    EXPECT_FALSE(menu->IsVisible());
}

TEST_F(KeyRebindingTest, ASecondSlotEndsTheFirstAndNoWaitOutlivesThePanel) {
    LaunchAndOpen();
    ClickOn("RebindP1Slot0");
    // Clicked while the first slot still waits, which must end that wait and give the slot its old
    // label back.
    ClickOn("RebindP2Slot0");
    EXPECT_EQ(TextOf("RebindP1Slot0"), "Space");
    EXPECT_EQ(TextOf("RebindP2Slot0"), "...");
    EXPECT_TRUE(menu->IsRebinding());

    menu->HideImmediate();
    EXPECT_FALSE(SettingsBindings::IsRebindActive());
    // Pressed after the panel has gone: a wait left behind would bind X to player 2.
    Tap(Key::X);
    EXPECT_EQ(KeyOf(0, 0), "<Keyboard>/space");
    EXPECT_EQ(KeyOf(1, 0), "<Keyboard>/enter");
    EXPECT_FALSE(Preferences::Has(SettingsBindings::PrefPrefix));
}

TEST_F(KeyRebindingTest, StoredBindingsLoadOnlyWhenTheyAreKeyboardKeys) {
    LaunchAndOpen();
    // An empty path is valid and clears the slot, and an index out of range is passed over
    // quietly. Broken JSON, an object in place of the array, a mouse path, an unknown key or a
    // number too large for an index gives one warning and leaves the defaults.
    const struct {
        const char* stored;
        std::string firstKey, secondKey;
        int warnings;
    } cases[] = {
        {R"([{"binding":1,"path":"<Keyboard>/x"}])", "<Keyboard>/space", "<Keyboard>/x", 0},
        {R"([{"binding":0,"path":""}])", "", "", 0},
        {R"([{"binding":99,"path":"<Keyboard>/x"}])", "<Keyboard>/space", "", 0},
        {"", "<Keyboard>/space", "", 0},
        {"[{\"binding\":0,", "<Keyboard>/space", "", 1},
        {R"({"binding":0,"path":"<Keyboard>/x"})", "<Keyboard>/space", "", 1},
        {R"([{"binding":0,"path":"<Mouse>/leftButton"}])", "<Keyboard>/space", "", 1},
        {R"([{"binding":0,"path":"<Keyboard>/nosuchkey"}])", "<Keyboard>/space", "", 1},
        {R"([{"binding":1e30,"path":"<Keyboard>/x"}])", "<Keyboard>/space", "", 1},
    };
    for (const auto& [stored, firstKey, secondKey, warnings] : cases) {
        SCOPED_TRACE(stored);
        // Goes back to the defaults for each case, so overrides from the previous one cannot make
        // it pass. The reset comes before the new text is stored, which leaves the loading to
        // LoadOverrides below.
        InputAction fire = [] {
            TwoD::PlayerControls::ResetRuntime();
            return TwoD::PlayerControls::Fire();
        }();
        Preferences::SetString(SettingsBindings::PrefPrefix, stored);
        SettingsBindings::LoadOverrides(&fire);
        EXPECT_EQ(fire.Bindings()[0].EffectivePath(), firstKey);
        EXPECT_EQ(fire.Bindings()[1].EffectivePath(), secondKey);
        EXPECT_EQ(TakeLogged("[SettingsBindings] The saved key bindings are damaged"), warnings);
    }

    // A file may hold a mebibyte of damaged bindings: the warning shows their start, not all of them.
    const std::string nested = std::string(100'000, '[') + std::string(100'000, ']');
    Preferences::SetString(SettingsBindings::PrefPrefix, nested);
    InputAction fire = TwoD::PlayerControls::Fire();
    SettingsBindings::LoadOverrides(&fire);
    EXPECT_EQ(TakeLogged(std::string(1000, '[')), 0);
    EXPECT_EQ(TakeLogged("(200000 bytes in all)"), 1);

    // An index beyond the bindings and a null action both read as an empty slot.
    EXPECT_EQ(SettingsBindings::GetBindingDisplayString(&TwoD::PlayerControls::Fire(), 99), "None");
    EXPECT_EQ(SettingsBindings::GetBindingDisplayString(nullptr, 0), "None");
}

} // namespace
} // namespace Wexmoral::UI
