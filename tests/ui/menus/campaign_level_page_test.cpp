/*
 * Plays the campaign level page with clicks, keys, touches and a pad, and reads the outcome from
 * named objects, the selection and the list of started levels. Progress is set before the page
 * opens, because the page chooses its chapter and level from it. Most tests let the opening settle
 * first, since a running switch takes no input; those about interruptions step the clock by exact
 * amounts instead. The grid's arithmetic and the unlock reveal are also tested directly, and a
 * second fixture repeats the setup as a phone.
 */
#include "ui/menus/selection/campaign_level_page.h"

#include "core/session/gameplay_audio_requests.h"
#include "selection_test.h"
#include "ui/foundation/ui_button_motion.h"
#include "ui/foundation/ui_selection_frame.h"

namespace Wexmoral::UI {
namespace {

using namespace Core;

class CampaignLevelPageTest : public SelectionTest {
protected:
    explicit CampaignLevelPageTest(bool phone = false) : SelectionTest(phone) {}
    void Open() {
        panels->ShowCampaignLevels();
        Settle();
    }
    // Looks for the English word, so this holds only while the language is English.
    static bool LooksLocked(std::string_view tab) { return TextOf(tab).find("LOCKED") != std::string::npos; }

    /// Opens the loadout and then the face chooser from the page, closes each with Escape, and gives what is
    /// selected after each close.
    std::vector<std::string> SelectedAfterEscapingEachUtility() {
        std::vector<std::string> selected;
        for (const char* button : {"CampaignLoadout", "CampaignFace"}) {
            ClickOn(button);
            Settle();
            EXPECT_TRUE(panels->CampaignCustomizationOpen()) << button;
            Tap(Key::Escape);
            Settle();
            EXPECT_FALSE(panels->CampaignCustomizationOpen()) << button;
            selected.push_back(SelectedName());
        }
        return selected;
    }
};

TEST(LevelGridTest, NeighborsFollowTheCentredRowsAndSkipWhatIsLocked) {
    // Indices count from 0, so the rows are 0 to 3, 4 to 7 and a centred 8 to 10, which is shifted
    // by half a column. Below 5, in column 1, the centres of 8 and 9 are equally near at 0.5 and
    // 1.5, and the left one wins; going up from 10, at 2.5, 6 wins over 7 likewise.
    const LevelGrid open{.count = 11, .columns = 4, .usable = 11};
    EXPECT_EQ(open.VerticalNeighbor(5, 1), 8);
    EXPECT_EQ(open.VerticalNeighbor(7, 1), 10);
    EXPECT_EQ(open.VerticalNeighbor(10, -1), 6);
    // Sideways steps do not wrap into the next row.
    EXPECT_FALSE(open.HorizontalNeighbor(3, 1));
    EXPECT_FALSE(open.HorizontalNeighbor(4, -1));

    const LevelGrid partial{.count = 11, .columns = 4, .usable = 5};
    // Directly below 3 lies 7, which is locked, so the nearest usable cell of that row is taken,
    // and that is 4.
    EXPECT_EQ(partial.VerticalNeighbor(3, 1), 4);
    EXPECT_FALSE(partial.VerticalNeighbor(4, 1));
    EXPECT_FALSE(partial.HorizontalNeighbor(4, 1));
}

TEST_F(CampaignLevelPageTest, ALockedChapterCanBeLookedAtButNotEntered) {
    Open();
    EXPECT_EQ(SelectedName(), "Level_001");
    EXPECT_EQ(TextOf("OverallProgress"), "0 / 9 cleared");
    EXPECT_FALSE(Named<Button>("Level_002").interactable);

    ClickOn("Chapter_03");
    Tap(Key::Escape);
    // The click has just begun the change of chapter, so this Escape is ignored instead of closing
    // the page.
    EXPECT_TRUE(panels->IsOpen()) << "a switch takes no input";
    Settle();
    EXPECT_EQ(TextOf("Title"), "CHAPTER PREVIEW");
    EXPECT_EQ(TextOf("EnterCampaignLevel"), "CLEAR CHAPTER 2 TO UNLOCK");
    EXPECT_EQ(SelectedName(), "Chapter_03");
    ClickOn("Level_001");
    ClickOn("EnterCampaignLevel");
    EXPECT_TRUE(startedLevels.empty());
    // Looking at chapter 3 must not store it as the chosen chapter.
    EXPECT_EQ(GameConfig::SelectedCampaignChapter(), 1);
}

TEST_F(CampaignLevelPageTest, EveryControlLeadsWhereTheArrowsPoint) {
    // Chapter three, reached as far as level 6 of its rows of 4, 4 and 3; the face is still locked.
    CompleteChapters(2);
    CampaignProgressService::MarkLevelReached(3, 6);
    Open();
    ASSERT_EQ(SelectedName(), "Level_006");

    struct Step {
        const char* from;
        Vec2 direction;
        const char* to; ///< empty for nowhere
    };
    // The usable cells are levels 1 to 6. Down from level 3 therefore goes to 6, as 7 is locked,
    // and down from 6 skips the locked last row and goes to Enter. Coming from a chapter or from
    // Enter, the arrows return to the chosen level 6 and not to the nearest one. The locked face
    // button has ways out, but no step leads to it.
    constexpr Step Steps[] = {
        {"Level_006", Vec2::Up, "Level_002"},
        {"Level_006", Vec2::Down, "EnterCampaignLevel"},
        {"Level_006", Vec2::Right, "EnterCampaignLevel"},
        {"Level_005", Vec2::Left, "Back"},
        {"Level_005", Vec2::Right, "Level_006"},
        {"Level_003", Vec2::Down, "Level_006"},
        {"Level_002", Vec2::Up, "Chapter_03"},
        {"Level_004", Vec2::Right, "EnterCampaignLevel"},
        {"Chapter_01", Vec2::Left, "Back"},
        {"Chapter_03", Vec2::Left, "Chapter_02"},
        {"Chapter_04", Vec2::Right, "CampaignLoadout"},
        {"Chapter_02", Vec2::Up, "CampaignLoadout"},
        {"Chapter_02", Vec2::Down, "Level_006"},
        {"EnterCampaignLevel", Vec2::Up, "Level_006"},
        {"EnterCampaignLevel", Vec2::Left, "Level_006"},
        {"EnterCampaignLevel", Vec2::Down, "Chapter_03"},
        {"EnterCampaignLevel", Vec2::Right, "CampaignLoadout"},
        {"CampaignLoadout", Vec2::Up, "Back"},
        {"CampaignLoadout", Vec2::Right, "Back"},
        {"CampaignLoadout", Vec2::Left, "Chapter_03"},
        {"CampaignLoadout", Vec2::Down, "Chapter_03"},
        {"CampaignFace", Vec2::Left, "Back"},
        {"CampaignFace", Vec2::Right, "CampaignLoadout"},
        {"Back", Vec2::Right, "CampaignLoadout"},
        {"Back", Vec2::Down, "Chapter_03"},
        {"Back", Vec2::Up, ""},
        {"Back", Vec2::Left, ""},
    };
    for (const auto& [from, direction, to] : Steps) {
        // Asking for the neighbour leaves the selection alone, so level 6 stays chosen for the
        // whole table and the steps do not affect one another.
        const Selectable* next = Named<Button>(from).Neighbor(direction);
        EXPECT_EQ(next ? next->Object().Name() : "", to) << from << " towards " << direction.x << ", " << direction.y;
    }

    // Choosing the shown chapter again lets go of the level, and Enter with it.
    ClickOn("Chapter_03");
    EXPECT_EQ(SelectedName(), "Chapter_03");
    EXPECT_EQ(TextOf("MapName"), "SELECT LEVEL");
    EXPECT_FALSE(Named<Button>("EnterCampaignLevel").interactable);
    // In the table this step led to Enter. Enter can no longer be used, so the shown chapter takes
    // its place.
    EXPECT_EQ(Named<Button>("Level_004").Neighbor(Vec2::Right)->Object().Name(), "Chapter_03");
}

TEST_F(CampaignLevelPageTest, TheKeyboardStartsALevelAndCanAgainAfterAFailedLoad) {
    CompleteChapters(1);
    CampaignProgressService::MarkLevelReached(2, 3);
    Open();
    // Left goes from level 3 to level 2 and Enter chooses it. Down finds only locked levels below
    // and so lands on the start button, which the second Enter presses.
    for (const Key key : {Key::LeftArrow, Key::Enter, Key::DownArrow, Key::Enter}) {
        Tap(key);
        RunFrames(2);
    }
    EXPECT_EQ(startedLevels, std::vector{2});
    EXPECT_EQ(GameConfig::SelectedCampaignChapter(), 2);

    ClickOn("EnterCampaignLevel");
    Tap(Key::Escape);
    // While the first load is pending, neither another start nor Escape gets through.
    EXPECT_EQ(startedLevels.size(), 1u);
    EXPECT_TRUE(panels->IsOpen());

    panels->CancelSceneTransition();
    // Cancelling the transition puts the focus back on the level that failed to load, and starting
    // works again.
    EXPECT_EQ(SelectedName(), "Level_002");
    ClickOn("EnterCampaignLevel");
    EXPECT_EQ(startedLevels.size(), 2u);
}

TEST_F(CampaignLevelPageTest, ALevelWithoutARowCannotStart) {
    CampaignProgressService::MarkLevelReached(1, 9);
    Open();
    // Level 9 is reached and open, but it has no data to load. Level 8 has data and counts as
    // cleared because 9 was reached.
    EXPECT_EQ(TextOf("MapName"), "Level data unavailable");
    EXPECT_FALSE(Named<Button>("EnterCampaignLevel").interactable);
    ClickOn("Level_008");
    EXPECT_EQ(TextOf("MapName"), "Open Field");
    EXPECT_EQ(TextOf("LevelState"), "Cleared");
}

TEST_F(CampaignLevelPageTest, TheRevealRestartsAfterARebuildAndEndsOnTheNewChapter) {
    std::string sounds;
    const Connection locked = GameplayAudioRequests::UiLockedRequested.Connect([&] { sounds += "locked "; });
    const Connection confirm = GameplayAudioRequests::UiConfirmRequested.Connect([&] { sounds += "confirm "; });
    CompleteChapters(2);
    GameConfig::SetSelectedCampaignChapter(2);
    panels->ShowCampaignLevels(true);
    panels->ShowChapterUnlockSequence(4);
    // With two chapters completed, chapter 4 is still locked, so its reveal is refused and does
    // not block input.
    EXPECT_FALSE(panels->IsInputBlocked());

    panels->ShowChapterUnlockSequence(3);
    RunSeconds(0.8);
    Screen::SetResolution({1280, 720}, DisplayMode::Windowed);
    RunSeconds(0.9);
    // The new resolution rebuilds the page and starts the reveal over. The tab is therefore still
    // locked 0.9 s after the restart, though 1.7 s have passed in all, and opens by 1.1 s.
    EXPECT_TRUE(LooksLocked("Chapter_03"));
    RunSeconds(0.2);
    EXPECT_FALSE(LooksLocked("Chapter_03"));
    EXPECT_TRUE(panels->IsInputBlocked());

    RunSeconds(1.1);
    EXPECT_FALSE(panels->IsInputBlocked());
    // One locked sound belongs to each start of the reveal, while the confirmation is heard once.
    EXPECT_EQ(sounds, "locked locked confirm ");
    EXPECT_EQ(TextOf("OverallProgress"), "0 / 11 cleared");
    EXPECT_EQ(GameConfig::SelectedCampaignChapter(), 3);
}

TEST_F(CampaignLevelPageTest, AnInterruptedSwitchComesInAgainFromTheSameSide) {
    CompleteChapters(2);
    Open();
    ClickOn("Chapter_01");
    RunSeconds(0.3);
    GameLocalization::SetLanguage(GameLanguage::French);
    // Chapter 1 lies before chapter 3, so its content enters from the left. Read before any frame
    // runs, this is the first position of the restarted entrance.
    EXPECT_FLOAT_EQ(Named<UiRect>("ChapterContent").AnchoredPosition().x, -16);
    // This is time enough for the entrance alone, after which input must be free again.
    RunSeconds(0.32);
    EXPECT_FALSE(panels->IsInputBlocked());
    EXPECT_EQ(Named<CanvasGroup>("ChapterContent").alpha, 1);
    EXPECT_EQ(SelectedName(), "Chapter_01");
}

TEST_F(CampaignLevelPageTest, ARevealWhoseTweenIsLostStillEnds) {
    CompleteChapters(1);
    Open();
    ChapterUnlockReveal reveal;
    bool finished = false;
    reveal.Play(Named<Button>("Chapter_02"), 2, [&] { finished = true; });
    // With the tween gone, Update has to end the reveal by the time passed: not yet after 2.5 s,
    // but by 2.7 s.
    Tween::KillOwnedBy(&reveal);
    RunSeconds(2.5);
    reveal.Update();
    EXPECT_FALSE(finished);
    RunSeconds(0.2);
    reveal.Update();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(LooksLocked("Chapter_02"));
}

TEST_F(CampaignLevelPageTest, EscapeClosesOneLayerAtATime) {
    CompleteChapters(4);
    Open();
    EXPECT_EQ(SelectedAfterEscapingEachUtility(), (std::vector<std::string>{"CampaignLoadout", "CampaignFace"}));
    EXPECT_FALSE(homeVisible);
    Tap(Key::Escape);
    EXPECT_TRUE(homeVisible);
    // The home page is shown at once, yet the closing page still catches the pointer until the
    // next frame.
    EXPECT_TRUE(UiEvents::IsOverUi({900, 500}));
    RunFrames();
    EXPECT_FALSE(UiEvents::IsOverUi({900, 500}));

    // Opening again cuts the fade short.
    Open();
    EXPECT_EQ(Named<CanvasGroup>("MainMenuSelectionCanvas").alpha, 1);
}

class PhoneCampaignLevelPageTest : public CampaignLevelPageTest {
protected:
    PhoneCampaignLevelPageTest() : CampaignLevelPageTest(true) {}
};

TEST_F(PhoneCampaignLevelPageTest, ClosingWhatTheUtilityButtonsOpenedLeavesNoFocusBehind) {
    CompleteChapters(4);
    Open();
    EXPECT_EQ(SelectedAfterEscapingEachUtility(), (std::vector<std::string>{"", ""}));
}

TEST_F(PhoneCampaignLevelPageTest, FingersLeaveNoLevelLitWhileAPadStillWalksTheGrid) {
    CompleteChapters(4);
    Open();
    const auto frameAlpha = [](const char* level) { return Named<UiSelectionFrame>(level, "SelectionFrame").color.a; };
    // A finger that scrolls the list by a level, and one that taps another.
    const Vec2 start = AreaOf("Level_002").Center();
    Input::Get().PostTouchBegin(1, start);
    RunFrames();
    // Moving 90 units makes this a scroll, so lifting the finger must not choose the level it
    // started on.
    Input::Get().PostTouchMove(1, start + Vec2{0, 90});
    RunFrames();
    Input::Get().PostTouchEnd(1, start + Vec2{0, 90});
    Settle();
    EXPECT_EQ(SelectedName(), "");
    EXPECT_EQ(frameAlpha("Level_002"), 0);
    Touch(AreaOf("Level_003").Center());
    Settle();
    EXPECT_EQ(SelectedName(), "");
    // A tap does choose the level, which shows in its lasting highlight, while the focus stays
    // empty.
    EXPECT_TRUE(Named<UiButtonMotion>("Level_003").IsPersistentlySelected());

    const int pad = Input::Get().ConnectGamepad("pad");
    Named<Button>("Level_001").Select();
    // Press and release are posted with no frame between them, and the short press must still move
    // the focus by one level.
    for (const bool down : {true, false}) Input::Get().PostButton(pad, static_cast<int>(PadButton::DpadRight), down);
    Settle();
    EXPECT_EQ(SelectedName(), "Level_002");
    EXPECT_GT(frameAlpha("Level_002"), 0.9f);
}

} // namespace
} // namespace Wexmoral::UI
