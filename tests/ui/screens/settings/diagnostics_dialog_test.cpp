/*
 * Checks the diagnostics dialog that opens from the settings: when its button exists, how it
 * shares Escape and focus with the panel behind it, what it says for each upload status and
 * whether it fits. Build switches decide whether diagnostics are available, so tests normally set
 * them before launching. Statuses are then mostly pushed in through GameDiagnostics, and the
 * visible text is read back.
 */
#include "../../modal_screen_test.h"
#include "core/diagnostics/game_diagnostics.h"
#include "engine/ui/scroll_view.h"
#include "ui/screens/settings/settings_menu.h"

namespace Wexmoral::UI {
namespace {

using Core::DiagnosticUploadStatus;
using Core::GameDiagnostics;

class DiagnosticsDialogTest : public ModalScreenTest {
protected:
    // The diagnostics state is static and would otherwise outlive the test and reach the next one.
    ~DiagnosticsDialogTest() override { GameDiagnostics::Reset(); }

    /// Diagnostics on, sending to a port where nothing listens, so that every upload fails at once.
    static void MakeAvailable() {
        Core::buildSwitches.diagnostics = true;
        Core::buildSwitches.diagnosticsHost = "127.0.0.1:9";
    }

    // Takes an upright screen for a phone. A phone held sideways or nearly square needs the other
    // overload.
    void LaunchAndOpen(Resolution size) { LaunchAndOpen(size, size.width < size.height); }
    void LaunchAndOpen(Resolution size, bool phone) {
        GameDiagnostics::Reset();
        Launch(size, phone);
        GameLocalization::SetLanguage(GameLanguage::English);
        SettingsMenu::ResetDisplayRestore();
        menu = SettingsMenu::CreateRuntime(SceneObject::Create("Host"));
        menu->Toggle();
        Settle();
    }
    void OpenDialog() {
        // On a phone the button can lie below the visible part. The offset is far larger than the
        // content and stands for its end; the frame that follows lets the layout catch up before
        // the click position is read.
        if (options.phone) Named("MobileSettingsScroll").Get<ScrollView>()->SetOffset(1e6f);
        RunFrames();
        ClickOn("SendDiagnosticsButton");
        Settle();
    }
    static bool SendIsUsable() { return Named("ConfirmSendDiagnostics").Get<Button>()->interactable; }

    Ref<SettingsMenu> menu;
};

TEST_F(DiagnosticsDialogTest, TheButtonShowsOnlyWhereDiagnosticsAreAvailable) {
    LaunchAndOpen(Phone);
    EXPECT_FALSE(World::Find("SendDiagnosticsButton"));
    EXPECT_NEAR(AreaOf("MobileSettingsContent").height, 828, 0.01f);

    // Switched on while the panel shows: the phone view makes room at once.
    MakeAvailable();
    GameDiagnostics::SetStatus(DiagnosticUploadStatus::Idle, "", "");
    RunFrames();
    // The extra row takes 80, from 828 to 908.
    EXPECT_NEAR(AreaOf("MobileSettingsContent").height, 908, 0.01f);
    EXPECT_NEAR(AreaOf("SendDiagnosticsButton").width, 310, 0.01f);

    // Goes back to the default switches. Searching for inactive objects too shows that the dialog
    // is not merely hidden.
    Core::buildSwitches = {};
    LaunchAndOpen(Desktop);
    EXPECT_FALSE(World::Find("SendDiagnosticsButton"));
    EXPECT_FALSE(World::Find("DiagnosticsDialog", Search::IncludeInactive));
}

TEST_F(DiagnosticsDialogTest, BackClosesTheDialogAloneAndHandsTheFocusBack) {
    MakeAvailable();
    LaunchAndOpen(Desktop);
    OpenDialog();
    EXPECT_EQ(SelectedName(), "CloseDiagnostics");
    EXPECT_FALSE(Named("SettingsPanel").Get<CanvasGroup>()->interactable);
    EXPECT_NEAR(AreaOf("DiagnosticsCard").width, 520, 0.01f);
    EXPECT_NEAR(AreaOf("DiagnosticsCard").height, 440, 0.01f);

    Tap(Key::Escape);
    EXPECT_FALSE(World::Find("DiagnosticsDialog"));
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(SelectedName(), "SendDiagnosticsButton");
    EXPECT_TRUE(Named("SettingsPanel").Get<CanvasGroup>()->interactable);

    OpenDialog();
    // Two presses in a row: the first closes the dialog and the second the settings behind it,
    // without waiting in between.
    Tap(Key::Escape);
    Tap(Key::Escape);
    Settle();
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_FALSE(World::Find("DiagnosticsDialog", Search::ActiveOnly));
}

TEST_F(DiagnosticsDialogTest, ShowsTheStatusAndCountsTheWaitDown) {
    MakeAvailable();
    LaunchAndOpen(Desktop);
    OpenDialog();
    EXPECT_EQ(TextOf("DiagnosticsStatus"), "Send soon after a slowdown and keep the report ID.");
    ASSERT_TRUE(SendIsUsable());

    ClickOn("ConfirmSendDiagnostics");
    RunFrames(2);
    TakeLogged("[GameDiagnosticRecorder]");
    EXPECT_EQ(GameDiagnostics::LastErrorCode(), "network");
    EXPECT_EQ(TextOf("DiagnosticsStatus"),
              "Could not send. Check your connection and retry.\nYou can send again in 60 seconds.");
    EXPECT_FALSE(SendIsUsable());

    // The failed upload began a wait of 60 seconds, and 18 of them leave 42. The wait must go on
    // although the status changes to success.
    RunSeconds(18);
    GameDiagnostics::SetStatus(DiagnosticUploadStatus::Success, "", "diag_42");
    EXPECT_EQ(TextOf("DiagnosticsStatus"), "Sent. Report ID:\ndiag_42\nYou can send again in 42 seconds.");
    // After 19.5 seconds 40.5 remain, shown rounded up as 41. One second alone would not be
    // enough, since the text may be up to half a second old and still say 42.
    RunSeconds(1.5); // the text is refreshed twice a second
    EXPECT_EQ(TextOf("DiagnosticsStatus"), "Sent. Report ID:\ndiag_42\nYou can send again in 41 seconds.");

    GameDiagnostics::SetStatus(DiagnosticUploadStatus::Uploading, "", "");
    EXPECT_EQ(TextOf("DiagnosticsStatus"), "Sending. You can close this window.");
    EXPECT_FALSE(SendIsUsable());

    // That makes 61.5 seconds since the upload, so the wait is over. The cooldown status then
    // falls back to the opening advice, and sending works again.
    RunSeconds(42);
    GameDiagnostics::SetStatus(DiagnosticUploadStatus::Cooldown, "cooldown", "");
    EXPECT_EQ(TextOf("DiagnosticsStatus"), "Send soon after a slowdown and keep the report ID.");
    EXPECT_TRUE(SendIsUsable());
}

TEST_F(DiagnosticsDialogTest, TheCardFitsThePhonesSafeArea) {
    MakeAvailable();
    struct Case {
        Resolution screen;
        float safeHeight, cardHeight;
    };
    // The notch and the gesture bar take their share of the shorter side. The last phone is held sideways, and its
    // settings scroll before the button shows.
    constexpr Case Cases[] = {{{390, 881}, 800, 420}, {{390, 481}, 400, 372}, {{390, 381}, 302, 300}};
    for (const auto& [screen, safeHeight, cardHeight] : Cases) {
        SCOPED_TRACE(screen.height);
        LaunchAndOpen(screen, true);
        OpenDialog();

        // Asserted first, because the card's height is only meaningful against the expected safe
        // area.
        ASSERT_NEAR(AreaOf("DiagnosticsSafeArea").height, safeHeight, 0.01f);
        EXPECT_NEAR(AreaOf("DiagnosticsCard").width, 342, 0.01f);
        EXPECT_NEAR(AreaOf("DiagnosticsCard").height, cardHeight, 0.01f);
    }
}

TEST_F(DiagnosticsDialogTest, FitsEveryScreenInEveryLanguage) {
    MakeAvailable();
    for (const auto& [size, phone] : {std::pair{Desktop, false}, {Phone, true}, {Resolution{390, 381}, true}}) {
        LaunchAndOpen(size, phone);
        OpenDialog();
        // A long report ID makes the status text a hard one to fit.
        GameDiagnostics::SetStatus(DiagnosticUploadStatus::Success, "", "diag_0123456789abcdef0123456789");
        ExpectTextsToFit(Named("DiagnosticsDialog"), "diagnostics");
    }
}

} // namespace
} // namespace Wexmoral::UI
