/*
 * Drives the update announcement through opening, closing and language changes, and checks what it
 * shows, stores and reports to its host. A test calls Start first, which sets the build switch and
 * language before the component is made, then Open, which requests the notes and lets the
 * transition finish. The host callback appends to a list, so both the order and the number of
 * reports can be compared.
 */
#include "../../foundation/toolkit_test.h"
#include "core/build_switches.h"
#include "engine/platform/preferences.h"
#include "ui/foundation/game_localization.h"
#include "ui/menus/notes/main_menu_update_announcement.h"

namespace Wexmoral::UI {
namespace {

using Announcement = MainMenuUpdateAnnouncement;

/// The notes on a menu canvas of their own, with a host that counts what it is told.
class UpdateAnnouncementTest : public ToolkitTest {
protected:
    // The switches are global and would otherwise carry the debug setting into the next test.
    ~UpdateAnnouncementTest() override { Core::buildSwitches = {}; }

    // With languageConfirmed false the language is set but not yet chosen by the player, which
    // holds back a request to show.
    void Start(bool debug, bool languageConfirmed = true) {
        Core::buildSwitches.debug = debug;
        GameLocalization::ResetForRuntime();
        GameLocalization::ApplyLanguage(GameLanguage::English, languageConfirmed);
        Canvas& menu = Widgets::CreateScreenCanvas("MainMenuCanvas", 0);
        notes = menu.Object().Add<Announcement>();
        notes->Initialize(nullptr, [this](bool visible) { shown.push_back(visible); });
    }
    void Open() {
        notes->RequestShow();
        Settle();
    }
    static std::string Text(std::string_view name) { return Ref(World::Find(name))->GetInChildren<Label>()->text; }

    Ref<Announcement> notes;
    std::vector<bool> shown;
};

TEST_F(UpdateAnnouncementTest, ClosingMarksTheAnnouncementReadOnceAndChangesOnlyTheStatus) {
    Start(true);
    EXPECT_FALSE(World::Find("UpdateAnnouncementCanvas"));
    Open();
    ASSERT_TRUE(notes->IsOpen());
    EXPECT_EQ(Text("UpdateStatus"), "UPDATED  |  2026.11.12");
    EXPECT_EQ(Text("UpdateTitle"), "UPDATE");
    EXPECT_EQ(Text("ContentIdentity"), "Current content: Unavailable\nHot-update hash: Unavailable");
    EXPECT_EQ(Text("AnnouncementCloseButton"), "GOT IT");

    // A request while the notes are open and a second close while they are closing must both go
    // unreported: the host hears one true and one false.
    notes->RequestShow();
    notes->Close();
    notes->Close();
    // Closing takes time, and the notes count as open until it is over.
    EXPECT_TRUE(notes->IsOpen()) << "still closing";
    Settle();
    EXPECT_FALSE(notes->IsOpen());
    EXPECT_FALSE(World::Find("UpdateAnnouncementCanvas"));
    EXPECT_EQ(shown, (std::vector{true, false}));
    EXPECT_EQ(Preferences::GetString(Announcement::LastSeenPrefKey), Announcement::AnnouncementId);

    Open();
    // The stored id now matches the announcement, so the same notes open with the status of an
    // update already seen.
    EXPECT_EQ(Text("UpdateStatus"), "LAST UPDATE  |  2026.11.12");
    notes->Close();
    Settle();
    EXPECT_EQ(shown, (std::vector{true, false, true, false}));
}

TEST_F(UpdateAnnouncementTest, ARequestWaitsForAConfirmedLanguage) {
    Start(true, false);
    Open();
    EXPECT_FALSE(notes->IsOpen());
    // No second request is made: the one from before is kept and served once the language is
    // confirmed.
    GameLocalization::ConfirmLanguageSelection(GameLanguage::Japanese);
    Settle();
    EXPECT_TRUE(notes->IsOpen());
    EXPECT_EQ(Text("UpdateTitle"), "アップデート");

    GameLocalization::SetLanguage(GameLanguage::English);
    // Checked without settling, as open notes take on a new language at once.
    EXPECT_EQ(Text("UpdateTitle"), "UPDATE");
}

TEST_F(UpdateAnnouncementTest, WithoutTheDebugSwitchNothingIsBuiltOrStored) {
    Start(false);
    Open();
    EXPECT_FALSE(notes->Enabled());
    EXPECT_FALSE(notes->IsOpen());
    // Inactive objects are searched too, so a canvas that was built but hidden would also fail the
    // test.
    EXPECT_FALSE(World::Find("UpdateAnnouncementCanvas", Search::IncludeInactive));
    // Closing notes that never opened must not mark them as read.
    notes->Close();
    EXPECT_FALSE(Preferences::Has(Announcement::LastSeenPrefKey));
    EXPECT_TRUE(shown.empty());
}

} // namespace
} // namespace Wexmoral::UI
