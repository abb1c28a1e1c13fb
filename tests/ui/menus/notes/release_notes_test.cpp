/*
 * Checks the shipped release history, the log text built from it, and the rules for turning pages
 * and sizing the announcement panel. The history tests walk the real data and hold it to fixed
 * dates and totals, then look up each key in each supported language. The log tests pass a small
 * history of their own, so their exact strings do not change with a release. Language is shared
 * static state, which the fixture resets before a test body sets the one it needs. The page and
 * panel rules are plain functions and need no engine.
 */
#include <regex>
#include <set>

#include "support/engine_test.h"
#include "ui/foundation/game_localization.h"
#include "ui/menus/notes/announcement_rules.h"
#include "ui/menus/notes/release_history.h"

namespace Wexmoral::UI {
namespace {

using namespace ReleaseNotes;

class ReleaseNotesTest : public EngineTest {
protected:
    ReleaseNotesTest() { GameLocalization::ResetForRuntime(); }
};

TEST_F(ReleaseNotesTest, TheHistoryRunsNewestFirstAndEveryLineHasATextInEveryLanguage) {
    const auto history = ReleaseHistory();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.front().Date(), "2026.11.12");
    EXPECT_EQ(history.back().Date(), "2026.09.02");
    for (std::size_t row = 0; row < history.size(); ++row) {
        const ReleaseUpdate& update = history[row];
        SCOPED_TRACE(update.Date());
        // The zero-padded, fixed-width form matters for the next check, which compares dates as
        // text: only in this form is text order also time order.
        EXPECT_TRUE(std::regex_match(update.Date(), std::regex(R"(\d{4}\.\d\d\.\d\d)")));
        if (row > 0) {
            // Equal neighbours are allowed, since several entries may share a date.
            EXPECT_LE(update.Date(), history[row - 1].Date());
        }
        EXPECT_FALSE(update.LocalizationKeys().empty());
        // The summaries end with the entry of 2026.09.25; older entries are notes.
        const std::string_view prefix = row < 138 ? "announcement.summary." : "announcement.note.";
        for (const std::string& key : update.LocalizationKeys()) EXPECT_TRUE(key.starts_with(prefix)) << key;
    }
    // No entry lost or doubled: two lines stand in two entries each.
    std::set<std::string> dates, keys;
    std::size_t lines = 0;
    for (const ReleaseUpdate& update : history) {
        dates.insert(update.Date());
        keys.insert(update.LocalizationKeys().begin(), update.LocalizationKeys().end());
        lines += update.LocalizationKeys().size();
    }
    // The totals hang together: 252 lines with 250 different keys leave the two repeats. A new
    // entry changes them, and with them the newest date and the row boundary above.
    EXPECT_EQ(history.size(), 189u);
    EXPECT_EQ(dates.size(), 50u);
    EXPECT_EQ(lines, 252u);
    EXPECT_EQ(keys.size(), 250u);
    // A key without a text comes back as the key itself, so getting the key back means that a
    // translation is missing.
    for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
        GameLocalization::SetLanguage(language);
        for (const ReleaseUpdate& update : history) {
            for (const std::string& key : update.LocalizationKeys())
                EXPECT_NE(GameLocalization::Get(key), key) << GameLocalization::GetLanguageCode(language);
        }
    }
}

TEST_F(ReleaseNotesTest, TheLogPrintsTheNewestThreeEachUnderItsOwnDateThenTheCredits) {
    GameLocalization::SetLanguage(GameLanguage::English);
    // Four entries, so that the oldest must drop out. The first two share a date and still get a
    // heading each, and the unknown key is printed as it stands.
    const std::vector<ReleaseUpdate> history = {
        {"2026.11.12", {"announcement.summary.publicStartupOverlay", "no.such.key"}},
        {"2026.11.12", {"announcement.summary.publicOfflineDemo"}},
        {"2026.11.11", {"announcement.summary.layeredMusicBlend"}},
        {"2026.11.10", {"announcement.summary.remoteDiagnostics"}},
    };
    EXPECT_EQ(BuildReleaseLog(history, "Vask"),
              "<color=#14C7E0><b>2026.11.12</b></color>\n"
              "• Fixed the startup logo overlapping the menu in the public build and improved the flow into the game.\n"
              "• no.such.key\n\n"
              "<color=#14C7E0><b>2026.11.12</b></color>\n"
              "• The public offline build uses a simpler startup flow, without hot updates or debug controls.\n\n"
              "<color=#14C7E0><b>2026.11.11</b></color>\n"
              "• Paired music now blends layers more gently, reducing abrupt tone changes between stages.\n\n"
              "<size=65%>Music and sound credits\nVask</size>");

    // The blank line separates blocks and does not end them, so a single entry without credits
    // contains none.
    EXPECT_EQ(BuildReleaseLog(std::span(history).first(1), std::nullopt).find("\n\n"), std::string::npos);
    EXPECT_EQ(BuildReleaseLog({}, std::nullopt), "");
    // The credits bring their own leading blank line, even with no entry before them.
    EXPECT_EQ(BuildReleaseLog({}, "Vask"), "\n\n<size=65%>Music and sound credits\nVask</size>");

    GameLocalization::SetLanguage(GameLanguage::Japanese);
    const std::string japanese = BuildReleaseLog(std::span(history).first(1), std::nullopt);
    EXPECT_TRUE(japanese.starts_with("<color=#14C7E0><b>2026.11.12</b></color>\n• 公開版"));
}

TEST_F(ReleaseNotesTest, TheGameShipsItsCredits) {
    EXPECT_NE(BuildReleaseLog().find("<size=65%>"), std::string::npos);
}

TEST(AnnouncementRulesTest, PagesStayWithinTheText) {
    using AnnouncementRules::TurnPage;
    // Each row gives the input, then the expected page, page count and buttons. Page 5 of 2 is
    // pulled back to 2, a step back from page 1 stays there, and a count of 0 is treated as one
    // page.
    const struct {
        int current, direction, pageCount;
        int page, pages;
        bool previous, next;
    } cases[] = {
        {1, 0, 1, 1, 1, false, false}, {1, 1, 1, 1, 1, false, false}, {1, -1, 3, 1, 3, false, true},
        {1, 1, 3, 2, 3, true, true},   {3, 1, 3, 3, 3, true, false},  {5, 0, 2, 2, 2, true, false},
        {1, 0, 0, 1, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " + " << c.direction << " of " << c.pageCount);
        const auto page = TurnPage(c.current, c.direction, c.pageCount);
        EXPECT_EQ(page.page, c.page);
        EXPECT_EQ(page.pageCount, c.pages);
        EXPECT_EQ(page.HasPrevious(), c.previous);
        EXPECT_EQ(page.HasNext(), c.next);
    }
    EXPECT_EQ(TurnPage(2, 0, 5).Counter(), "2 / 5");
}

TEST(AnnouncementRulesTest, TheDesktopPanelKeepsAMarginOnSmallScreens) {
    using AnnouncementRules::DesktopPanelSizeFor;
    // The panel is at most 920 x 540. At 960 wide it gives up 72 and is 888; at 899 it gives up
    // only 28 and is 871, with 560 - 24 = 536 high. A screen smaller than the margin still gets a
    // size of 1 x 1, never zero or negative.
    EXPECT_VEC_NEAR(DesktopPanelSizeFor({1920, 1080}), Vec2(920, 540), 0);
    EXPECT_VEC_NEAR(DesktopPanelSizeFor({960, 600}), Vec2(888, 540), 0);
    EXPECT_VEC_NEAR(DesktopPanelSizeFor({899, 560}), Vec2(871, 536), 0);
    EXPECT_VEC_NEAR(DesktopPanelSizeFor({20, 10}), Vec2(1, 1), 0);
}

} // namespace
} // namespace Wexmoral::UI
