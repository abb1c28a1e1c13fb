/*
 * Shows the standings panel with made-up stages and checks its rows, its size, its input and the
 * marks drawn for wins. Summaries come from a real score session, so ranks and totals follow the
 * rules of the game. The panel is created on the first showing and reused for later ones, which
 * also tests that a new summary replaces the old. Input has to be enabled after the entrance has
 * ended, and one showing takes one choice.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_events.h"
#include "support/game_test.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/wexmoral_ui_palette.h"
#include "versus/standings/versus_standings_panel.h"
#include "versus/standings/versus_standings_player_graphic.h"
#include "versus/standings/versus_standings_wins_graphic.h"

namespace Wexmoral::TwoD {
namespace {

namespace GameLocalization = UI::GameLocalization;

/// The panel on a canvas of its own, one canvas unit to a pixel.
class StandingsPanel : public GameTest {
protected:
    void SetUp() override { StartGame(); }

    void StartOnScreen(Resolution size) {
        // The restart takes the old world with it, so the panel is forgotten here and Show builds
        // a new one on the new canvas.
        panel = nullptr;
        options.screenSize = size;
        RestartEngine();
        StartGame();
    }

    /// Through the entrance.
    VersusStandingsPanel2D& Show(VersusScoreSummary2D summary) {
        if (!panel) {
            Canvas& canvas = Canvas::Create("StandingsHost", 50);
            panel = canvas.Object().Add<VersusStandingsPanel2D>(canvas);
        }
        panel->Show(std::move(summary));
        RunSeconds(VersusStandingsPanel2D::IntroDuration + 0.1);
        return *panel;
    }

    /// A stage of five rounds in which each player won as many as given.
    static VersusScoreSummary2D StageOf(std::vector<int> wins) {
        VersusScoreSession2D session(static_cast<int>(wins.size()));
        for (int player = 0; player < std::ssize(wins); ++player) {
            // The wins may add up to five at most, since the session refuses rounds once its
            // summary is due. Wins of 3 and 1 leave one round, which is filled with a draw.
            for (int round = 0; round < wins[player]; ++round) session.RecordRound(player);
        }
        while (!session.SummaryDue()) session.RecordRound(std::nullopt);
        return session.CreateSummary();
    }

    static SceneObject& Named(std::string_view name) { return *Ref(World::Find(name)); }
    // Rows are numbered from 0 by their place in the standings, not by player.
    static std::string RowText(int row, std::string_view name) {
        return Named(fmt::format("RankRow{}", row)).FindChild(name)->Get<Label>()->text;
    }
    static bool RowHasCrown(int row) {
        return Named(fmt::format("RankRow{}", row)).FindChild("PlayerPortrait")->FindChild("Crown")->ActiveSelf();
    }
    // The anchored position grows more negative down the card, so it is negated to give a distance
    // from the top.
    static float RowTop(int row) { return -Named(fmt::format("RankRow{}", row)).Get<UiRect>()->AnchoredPosition().y; }
    static const VersusStandingsPlayerGraphic2D& Emblem() {
        return *Named("HeaderEmblem").Get<VersusStandingsPlayerGraphic2D>();
    }

    Ref<VersusStandingsPanel2D> panel;
};

TEST_F(StandingsPanel, NamesTheLeadersOrTheStageThatNobodyWon) {
    const std::string joint = GameLocalization::Get("versus.summary.jointLeader");
    const std::string alone = GameLocalization::Get("versus.summary.leader");
    const std::string nobody = GameLocalization::Get("versus.summary.noWins");

    Show(StageOf({1, 2, 2, 0}));
    // Two wins each put players 1 and 2 in front, shown as P2 and P3 in player order.
    EXPECT_EQ(RowText(0, "Player") + RowText(1, "Player"), "P2P3");
    EXPECT_EQ(std::tuple(RowText(0, "Leader"), RowText(1, "Leader"), RowText(2, "Leader")),
              std::tuple(joint, joint, std::string()));
    EXPECT_TRUE(RowHasCrown(0) && RowHasCrown(1));
    EXPECT_FALSE(RowHasCrown(2));
    EXPECT_EQ(Named("NoWinner").Get<Label>()->text, "");
    EXPECT_TRUE(Emblem().crownOnly);
    EXPECT_EQ(RowTop(0), 126);

    Show(StageOf({3, 1}));
    EXPECT_EQ(RowText(0, "Leader") + "|" + RowText(1, "Leader"), alone + "|");
    // Stage wins and total wins are both 3 in a first stage, and the two texts are joined.
    EXPECT_EQ(RowText(0, "StageWins") + RowText(0, "TotalWins"), "33");

    Show(StageOf({0, 0, 0}));
    EXPECT_EQ(Named("NoWinner").Get<Label>()->text, nobody);
    for (int row = 0; row < 3; ++row) {
        // With no wins at all everybody ties for rank 1, yet nobody is named leader or wears a
        // crown.
        EXPECT_EQ(RowText(row, "Rank"), "1");
        EXPECT_EQ(RowText(row, "Leader"), "");
        EXPECT_FALSE(RowHasCrown(row));
    }
    EXPECT_FALSE(Emblem().crownOnly);
    EXPECT_EQ(Emblem().color, UI::Palette::Accent);
    // The rows start 24 units lower than the 126 of a stage with a winner, as the line about
    // nobody winning is shown too.
    EXPECT_EQ(RowTop(0), 150);
    EXPECT_EQ(RowTop(1), 150 + 122 + 10);
    // The first summary had four players, so its fourth row must be gone now that three are shown.
    EXPECT_FALSE(World::Find("RankRow3"));

    VersusScoreSummary2D five = StageOf({1, 1, 1, 1});
    // Added by hand, because a session takes no more than four players.
    five.standings.push_back({.playerIndex = 4, .rank = 5});
    Show(std::move(five));
    EXPECT_TRUE(World::Find("RankRow3"));
}

TEST_F(StandingsPanel, FitsItsCardToTheSafeArea) {
    struct Case {
        Resolution screen;
        float cardWidth;
        bool narrow;
    };
    // The first two cards are 64 units narrower than their screens. At 400 the card keeps 420
    // units, wider than the screen, so it has to be scaled down to fit.
    for (const Case& it : {Case{{1000, 800}, 936, false}, Case{{600, 900}, 536, true}, Case{{400, 900}, 420, true}}) {
        SCOPED_TRACE(it.screen.width);
        StartOnScreen(it.screen);
        Show(StageOf({2, 1, 1, 1}));
        const UiRect& card = *Named("StandingsCard").Get<UiRect>();
        EXPECT_EQ(card.Size().x, it.cardWidth);
        const float rowHeight = it.narrow ? 142 : 122;
        // Four rows with three gaps of 10 between them, plus fixed parts: 764 units for the wide
        // card and 902 for the narrow one.
        EXPECT_EQ(card.Size().y, 126 + 4 * rowHeight + 3 * 10 + (it.narrow ? 154 : 96) + 24);
        EXPECT_EQ(World::Find("TotalWinsLabel") == nullptr, it.narrow);
        EXPECT_LE(card.ScreenRect().width, it.screen.width - 28 + 0.5f);
    }
}

TEST_F(StandingsPanel, TakesOneChoiceAShowingAndFollowsTheFocus) {
    Show(StageOf({1, 4}));
    int toContinue = 0, toMenu = 0;
    panel->continueRequested.Connect(*panel, [&] { ++toContinue; });
    panel->returnToMenuRequested.Connect(*panel, [&] { ++toMenu; });

    panel->SetInputEnabled(true);
    ASSERT_EQ(UiEvents::Selected(), &Named("Continue"));
    // The focus is moved off Continue, so the first submit must follow it to the menu. The second
    // submit and the direct request come after the choice and must do nothing.
    UiEvents::Select(&Named("MainMenu"));
    panel->SubmitFocused();
    panel->SubmitFocused();
    panel->RequestContinue();
    EXPECT_EQ(std::pair(toContinue, toMenu), std::pair(0, 1));
    EXPECT_FALSE(panel->InputEnabled());

    // Showing the panel again allows a new choice, but enabling input during the entrance has no
    // effect and must be asked for again afterwards.
    panel->Show(StageOf({1, 4}));
    panel->SetInputEnabled(true);
    EXPECT_FALSE(panel->InputEnabled()) << "not during the entrance";
    RunSeconds(VersusStandingsPanel2D::IntroDuration);
    panel->SetInputEnabled(true);
    panel->SubmitFocused();
    // The menu count stays at 1 from the first showing; this time the focus is back on Continue.
    EXPECT_EQ(std::pair(toContinue, toMenu), std::pair(1, 1));

    bool hidden = false;
    panel->Hide([&] { hidden = true; });
    RunSeconds(0.3);
    EXPECT_TRUE(hidden && !panel->IsVisible());
}

/// The marks as rectangles, in the order drawn.
std::vector<Rect> MarksOf(const VersusStandingsWinsGraphic2D& marks) {
    Mesh mesh;
    marks.BuildMesh(mesh);
    std::vector<Rect> rects;
    // Each mark is four vertices, of which the first and third are opposite corners. The bound
    // skips an incomplete group and gives no marks for an empty mesh.
    for (std::size_t i = 0; i + 3 < mesh.vertices.size(); i += 4)
        rects.push_back(Rect::FromCorners(mesh.vertices[i].position, mesh.vertices[i + 2].position));
    return rects;
}

TEST_F(StandingsPanel, DrawsAMarkForEachRoundOfTheStage) {
    Canvas& canvas = Canvas::Create("MarksHost", 0);
    auto& marks = canvas.Layout().CreateChild("WinMarks").Add<VersusStandingsWinsGraphic2D>();
    marks.Layout().SetSizeDelta({300, 27});
    UiEvents::ForceLayout();
    const Color identity{0.2f, 0.6f, 1, 1};

    // The number of marks is held between 1 and 20: 0 rounds still draw one, and 25 draw 20.
    marks.Configure(0, identity);
    EXPECT_EQ(MarksOf(marks).size(), 1u);
    marks.Configure(25, identity);
    EXPECT_EQ(MarksOf(marks).size(), 20u);

    marks.Configure(12, identity);
    marks.SetWins(11);
    // Wins are held between 0 and the number of marks, so -1 fills none and 13 fills 12.
    marks.SetWins(-1);
    EXPECT_EQ(marks.FilledCount(), 0);
    marks.SetWins(13);
    EXPECT_EQ(marks.FilledCount(), 12);
    marks.SetWins(1);
    const std::vector<Rect> rects = MarksOf(marks);
    ASSERT_EQ(rects.size(), 12u);
    const Rect area = marks.Layout().LocalRect();
    // Ten marks go on a line, so each has 30 of the 300 units; a fifth of that is 6, which the
    // limit brings down to 5.
    const float gap = 300.0f / 50; // a fifth of a mark's share, at most 5
    EXPECT_NEAR(std::min(gap, 5.0f), rects[1].x - rects[0].Right(), 1e-4f);
    EXPECT_NEAR(rects[0].Top(), area.Top(), 1e-4f);
    EXPECT_NEAR(rects[9].Right(), area.Right(), 1e-3f);
    // Mark 10 begins the second line, 3 units below the first. In a height of 27 this leaves 12
    // for each line.
    EXPECT_NEAR(rects[0].Bottom() - rects[10].Top(), 3, 1e-4f);
    EXPECT_NEAR(rects[11].x, rects[1].x, 1e-4f);
    EXPECT_NEAR(rects[10].Bottom(), area.Bottom(), 1e-4f);

    Mesh mesh;
    marks.BuildMesh(mesh);
    // Vertex 0 belongs to the first mark, which is won and a little brighter than the player's
    // color. Vertex 4 begins the second, which with one win is still empty.
    EXPECT_EQ(mesh.vertices[0].color, Lerp(identity, Color::White, 0.22f));
    EXPECT_EQ(mesh.vertices[4].color, (Color{0.2f, 0.23f, 0.29f, 0.65f}));

    for (const Vec2 size : {Vec2{0, 27}, Vec2{300, 2}}) {
        marks.Layout().SetSizeDelta(size);
        UiEvents::ForceLayout();
        EXPECT_TRUE(MarksOf(marks).empty()) << "a strip too small for two lines of marks";
    }
}

} // namespace
} // namespace Wexmoral::TwoD
