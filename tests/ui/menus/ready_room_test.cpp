/*
 * Plays through the room where local players claim seats, get ready and start a match, on a
 * desktop with keys, mouse and pad and on a phone by touch. Tests open the room through the player
 * count page, send input as a device would, and read the result from card labels, the shared game
 * configuration and the list of started matches. The phone fixture reuses the desktop one with
 * another screen and touch helpers. The checks for borders and for empty seats are shared by both,
 * and take the name of the seat objects as a parameter.
 */
#include "core/appearance/local_player_appearance.h"
#include "engine/platform/application.h"
#include "selection_test.h"
#include "support/pictures.h"

namespace Wexmoral::UI {
namespace {

using namespace Core;

class ReadyRoomTest : public SelectionTest {
protected:
    explicit ReadyRoomTest(bool phone = false) : SelectionTest(phone) { CompleteChapters(1); }

    // Goes the player's way through the count page. Both waits are needed: the button must be in
    // place before the click, and the room before a test reads it.
    void OpenRoom(int playerCount) {
        panels->ShowMultiplayerSetup();
        Settle();
        ClickOn(fmt::format("Players_{}", playerCount));
        Settle();
    }
    // Press and release are separate so that a key can stay down across other steps. Frames run
    // after each, or the room would not see the change.
    void SetKey(Key key, bool down) {
        PostKey(key, down);
        RunFrames();
    }
    void TapSouth(int pad) {
        for (const bool down : {true, false}) {
            Input::Get().PostButton(pad, static_cast<int>(PadButton::South), down);
            RunFrames();
        }
    }
    // Players count from zero here while the cards count from one: the player of PlayerSlot_1 is
    // SourceOf(0).
    static LocalPlayerInputSource SourceOf(int player) {
        return GameConfig::GetLocalPlayerInputAssignment(player).source;
    }
    // Compares the English text, so it holds only while the language is English.
    static bool IsReady(std::string_view card) { return TextOf(card, "Details/InputHint") == "READY"; }

    /// At each window size and player count, every card of the room, named `seatName` and its number, has its border
    /// line on all four sides: across the middle of each, the first pixel past the card's fill is like the left one's,
    /// and unlike the page a little further out.
    void ExpectEveryCardBordered(const std::string& seatName, std::span<const Resolution> sizes) {
        struct Side {
            const char* name;
            int x, y; ///< the way out
        };
        constexpr Side Sides[] = {{"left", -1, 0}, {"right", 1, 0}, {"bottom", 0, -1}, {"top", 0, 1}};
        // Where the line's copies overlap, they may round a step apart; the line stands some ten steps off the page.
        const auto apart = [](Pixel a, Pixel b) {
            // The largest difference in any one colour channel; alpha is left out.
            return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        };
        const auto text = [](Pixel pixel) { return fmt::format("({}, {}, {})", pixel.r, pixel.g, pixel.b); };
        // As the menu's own camera, which draws its straight edges sharp.
        Camera::Main()->allowMsaa = false;
        for (const Resolution size : sizes) {
            Screen::Get().size = size;
            for (int players = 2; players <= 4; ++players) {
                OpenRoom(players);
                const TexturePtr frame = DrawPicture();
                for (int seat = 1; seat <= players; ++seat) {
                    const Rect area = AreaOf(seatName + std::to_string(seat));
                    // From a pixel of the fill just inside the edge's middle, out to the first that is not the fill's,
                    // and two more out.
                    const auto outside = [&](Side side) {
                        // The way out is zero on one axis, so the point stays in the middle of the
                        // side and moves only towards the edge. On a card 200 wide, the right side
                        // starts 100 - 3 = 97 pixels from the centre.
                        const Vec2 inside = area.Center() + Vec2(side.x, side.y) * (area.Size() / 2 - Vec2::Splat(3));
                        int x = FloorToInt(inside.x), y = FloorToInt(inside.y);
                        const Pixel fill = frame->At(x, y);
                        // Starting three pixels inside, six steps reach about three past the edge.
                        // The limit ends the walk when a border is missing and the page looks like
                        // the fill.
                        for (int step = 0; step < 6 && frame->At(x, y) == fill; ++step) x += side.x, y += side.y;
                        return std::pair(frame->At(x, y), frame->At(x + 2 * side.x, y + 2 * side.y));
                    };
                    // The left side is the measure for all four, so the loop compares it with
                    // itself once, which costs nothing.
                    const Pixel leftLine = outside(Sides[0]).first;
                    for (const Side side : Sides) {
                        SCOPED_TRACE(fmt::format("{} x {}, the {} of card {} of {}", size.width, size.height, side.name,
                                                 seat, players));
                        const auto [line, page] = outside(side);
                        // The line must differ from the page by at least 6 in some channel, and
                        // from the left line by at most 2. The gap between these limits keeps
                        // rounding from passing for a missing border.
                        EXPECT_GE(apart(line, page), 6) << text(line) << " against the page's " << text(page);
                        EXPECT_LE(apart(line, leftLine), 2) << text(line) << " against the left's " << text(leftLine);
                    }
                }
            }
        }
    }

    /// In every language, each empty seat's label says what it waits for and how to take it, within its box.
    void ExpectEmptySeatsToSayHowToJoin(const std::string& seatName, int first, int last, const char* join) {
        // The loop leaves the last supported language set, so a check that follows it cannot count
        // on English texts.
        for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
            SCOPED_TRACE(std::string(NameOf(language)));
            GameLocalization::SetLanguage(language);
            // The room needs time to take on the new texts before their fit is measured.
            Settle();
            for (int seat = first; seat <= last; ++seat) {
                const Label& label = Named<Label>(seatName + std::to_string(seat), "Waiting/WaitingPlayer");
                const std::string& text = label.text;
                EXPECT_NE(text.find(GameLocalization::Get("selection.waitingPlayer")), std::string::npos) << text;
                EXPECT_NE(text.find(GameLocalization::Get(join)), std::string::npos) << text;
                EXPECT_TRUE(label.Lines().fits) << text;
                EXPECT_GE(label.Lines().lineCount, 2) << text;
            }
        }
    }
};

TEST_F(ReadyRoomTest, TheMatchStartsWhenAllAreReadyAndHaveLetGo) {
    OpenRoom(2);
    // None of these keys may claim a seat, so the title still asks players to join.
    for (const Key key : {Key::Enter, Key::Tab, Key::F5, Key::LeftArrow}) Tap(key);
    EXPECT_EQ(TextOf("Title"), "PLAYERS JOIN");

    // A stays down while others press. Space takes the second seat, and the room of two has no
    // third player for B.
    SetKey(Key::A, true);
    Tap(Key::Space);
    Tap(Key::B);
    EXPECT_EQ(TextOf("PlayerSlot_1", "Details/InputHint"), "Control: A");
    EXPECT_EQ(SourceOf(2), LocalPlayerInputSource::None);

    SetKey(Key::A, false);
    // The first press of A only took the seat; a new press after letting go makes the player
    // ready.
    Tap(Key::A);
    // Both players are now ready, but the held Space keeps the match from starting, and the title
    // says so.
    SetKey(Key::Space, true);
    Settle();
    EXPECT_EQ(TextOf("Title"), "Release controls to start");
    EXPECT_TRUE(startedMatches.empty());
    SetKey(Key::Space, false);
    // Escape after the last release no longer calls the match off.
    Tap(Key::Escape);
    EXPECT_EQ(startedMatches, std::vector{2});

    // After a failed load it waits for the players, rather than trying for ever.
    panels->CancelSceneTransition();
    // Waiting alone must not start a second match. One tap from each player is then enough, which
    // shows that the seats were kept and only the ready marks dropped.
    Settle();
    EXPECT_EQ(startedMatches.size(), 1u);
    Tap(Key::A);
    Tap(Key::Space);
    EXPECT_EQ(startedMatches.size(), 2u);
}

TEST_F(ReadyRoomTest, EveryEmptySeatSaysHowToJoin) {
    OpenRoom(4);
    // Takes the first seat, so that seats 2 to 4 are the empty ones.
    Tap(Key::A);
    ExpectEmptySeatsToSayHowToJoin("PlayerSlot_", 2, 4, "selection.joinDesktop");
    EXPECT_EQ(TextOf("PlayerSlot_1", "Details/PlayerLabel"), "P1");
    EXPECT_EQ(TextOf("PlayerSlot_2", "Details/PlayerLabel"), "") << "the label of an empty seat stays empty";
}

TEST_F(ReadyRoomTest, EveryCardHasItsBorderAtEveryWindowSize) {
    constexpr Resolution Sizes[] = {{1600, 900}, {1920, 1080}, {1280, 720}, {1366, 768}};
    ExpectEveryCardBordered("PlayerSlot_", Sizes);
}

TEST_F(ReadyRoomTest, AClickOnACardBelongsToItsButtons) {
    OpenRoom(3);
    // The click lands on the ready button of a free card, but only claims the seat for the mouse.
    // Getting ready takes another click.
    Click(AreaOf("PlayerSlot_1", "Details/Ready").Center());
    Settle();
    EXPECT_EQ(SourceOf(0), LocalPlayerInputSource::Mouse);
    EXPECT_FALSE(IsReady("PlayerSlot_1"));

    ClickOn("ColorSelector", "Next");
    EXPECT_EQ(LocalPlayerAppearance::ColorFor(0), LocalPlayerAppearance::Palette[3]);
    ClickOn("Ready");
    EXPECT_TRUE(IsReady("PlayerSlot_1"));
    // A ready player's colour is locked, so this click leaves it at the colour chosen before.
    ClickOn("ColorSelector", "Next");
    EXPECT_EQ(LocalPlayerAppearance::ColorFor(0), LocalPlayerAppearance::Palette[3]);

    // A click away from the buttons still acts for the player who holds the mouse: it takes back
    // ready and claims no second seat.
    Click({100, 100});
    EXPECT_FALSE(IsReady("PlayerSlot_1"));
    EXPECT_EQ(SourceOf(1), LocalPlayerInputSource::None);
}

TEST_F(ReadyRoomTest, AnUnpluggedPadHoldsTheStartAndLosingFocusClearsReady) {
    const int pad = Input::Get().ConnectGamepad("pad");
    panels->ShowMultiplayerSetup();
    Settle();
    // On the count page this press picks the number of players, and the room it opens must not
    // take the same press as a claim.
    TapSouth(pad);
    ASSERT_EQ(TextOf("Title"), "PLAYERS JOIN") << "the press that chose the count claims no seat";

    TapSouth(pad);
    EXPECT_EQ(TextOf("PlayerSlot_1", "Details/InputHint"), "Control: A Button") << "not the name of the A key";
    TapSouth(pad);
    // The pad leaves after its player is seated and ready. The second player then joins and gets
    // ready, which would start the match if the pad were still there.
    Input::Get().DisconnectGamepad(pad);
    Tap(Key::A);
    Tap(Key::A);
    // A change of window size must keep the seats and ready marks while the start is held.
    Screen::SetResolution({1280, 720}, DisplayMode::Windowed);
    Settle();
    EXPECT_TRUE(IsReady("PlayerSlot_1") && IsReady("PlayerSlot_2"));
    EXPECT_TRUE(startedMatches.empty());

    Application::Get().SetFocus(false);
    // Checked with no frame in between: the loss of focus itself clears the marks.
    EXPECT_FALSE(IsReady("PlayerSlot_1") || IsReady("PlayerSlot_2"));
    Application::Get().SetFocus(true);
    // With nobody ready, Escape leaves the room, frees the seats and returns to the count page
    // with the same count selected.
    Tap(Key::Escape);
    EXPECT_EQ(SourceOf(0), LocalPlayerInputSource::None);
    EXPECT_EQ(SelectedName(), "Players_2");
}

class TouchRoomTest : public ReadyRoomTest {
protected:
    TouchRoomTest() : ReadyRoomTest(true) {}

    // Frames run between touch and lift, so that the room sees both. It then settles, as a tap may
    // rebuild what the next one aims at.
    void TouchOn(std::string_view name, std::string_view path = {}) {
        const Vec2 point = AreaOf(name, path).Center();
        Input::Get().PostTouchBegin(0, point);
        RunFrames();
        Input::Get().PostTouchEnd(0, point);
        Settle();
    }
};

TEST_F(TouchRoomTest, PlayersAreNumberedByTheirTapsAndSpawnInTheirRegions) {
    OpenRoom(3);
    // Touching the ready button of a free region only claims it, and the touch on its status line
    // does not make the player ready either. Otherwise the later tap on Ready would take the mark
    // back and no match would start.
    TouchOn("MobileJoinRegion_3", "Details/Ready");
    TouchOn("MobileJoinRegion_3", "StatusLine");
    TouchOn("MobileJoinRegion_1");
    TouchOn("MobileJoinRegion_2");
    EXPECT_EQ(TextOf("MobileJoinRegion_3", "Details/PlayerLabel"), "P1");
    // Regions were claimed in the order 3, 1, 2. Player 0 thus spawns at index 2, which is region
    // 3, and player 2 at index 1, which is region 2.
    EXPECT_EQ(GameConfig::GetLocalSpawnSelection(0), 2);
    EXPECT_EQ(GameConfig::GetLocalSpawnSelection(2), 1);
    EXPECT_GT(AreaOf("MobileJoinRegion_2").height, 2 * AreaOf("MobileJoinRegion_1").height);

    for (int region = 1; region <= 3; ++region) TouchOn(fmt::format("MobileJoinRegion_{}", region), "Details/Ready");
    EXPECT_EQ(startedMatches, std::vector{3});
    EXPECT_TRUE(LocalPlayerAppearance::ShowJoinRegionHints());
}

TEST_F(TouchRoomTest, EveryEmptyRegionSaysToTapIt) {
    OpenRoom(4);
    TouchOn("MobileJoinRegion_1");
    ExpectEmptySeatsToSayHowToJoin("MobileJoinRegion_", 2, 4, "selection.joinTouch");
}

TEST_F(TouchRoomTest, EveryRegionHasItsBorderOnEveryPhone) {
    constexpr Resolution Sizes[] = {{390, 844}, {360, 800}, {412, 915}};
    ExpectEveryCardBordered("MobileJoinRegion_", Sizes);
}

TEST_F(TouchRoomTest, TheHeaderStaysClearOfTheRoomAndOfEarlierPages) {
    panels->ShowMultiplayerSetup();
    // Kept as a copy, to compare with the title after another page has used the same header.
    const TextStyle fresh = Named<Label>("Title").style;
    panels->ShowCampaignLevels();
    panels->ShowMultiplayerSetup();
    EXPECT_EQ(Named<Label>("Title").style, fresh);

    OpenRoom(4);
    EXPECT_FALSE(AreaOf("MobileJoinArena").Overlaps(AreaOf("Title")));
    EXPECT_FALSE(AreaOf("MobileJoinArena").Overlaps(AreaOf("Back")));
}

TEST_F(SelectionTest, TheSilhouetteIsAHeadFloatingOverShoulders) {
    const SpritePtr sprite = MainMenuSelectionPanels::GetPlayerSilhouetteSprite();
    // Asking again returns the same sprite rather than painting another.
    EXPECT_EQ(sprite, MainMenuSelectionPanels::GetPlayerSilhouetteSprite());
    // Rows count upwards. In the middle column the head fills rows 62 to 87, with clear pixels at
    // 58 and 61 parting it from the shoulders. These stand on row 7, where they reach from column
    // 6 to 57, and the alpha of 64 lies on their soft edge.
    const struct {
        int x, y, alpha;
    } samples[] = {{32, 75, 255}, {32, 87, 255}, {32, 88, 0}, {32, 58, 0},  {32, 61, 0}, {32, 62, 255},
                   {32, 6, 0},    {5, 7, 0},     {6, 7, 255}, {57, 7, 255}, {58, 7, 0},  {7, 20, 64}};
    for (const auto [x, y, alpha] : samples) EXPECT_EQ(sprite->texture->At(x, y).a, alpha) << x << ", " << y;
}

} // namespace
} // namespace Wexmoral::UI
