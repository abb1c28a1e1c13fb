/*
 * Shows each player's total wins near a screen corner and one line of group progress at the top.
 * The constructor creates the labels empty and unplaced, so Refresh has to run before the scores
 * can be read. Both the session and the spawn points are held by reference and must outlive the
 * HUD. Numbers are read from them at each refresh and not cached, so a recorded round shows only
 * after the next Refresh.
 */
#include "versus/versus_score_hud.h"

#include "core/appearance/local_player_appearance.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/widgets.h"
#include "versus/versus_score_session.h"
#include "versus/versus_spawn_points.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;

constexpr Vec2 ScoreSize{112, 48};
constexpr Vec2 ScoreInset{12, 92};
/// The share of the screen's width that the arcade filter's bulge pushes out of sight on each side, at a score's
/// height.
constexpr Vec2 BulgeCrop{0.005f, 0};
/// The dark rim round the progress words, which keeps them legible where a map's walls run under the top edge.
constexpr Color ProgressRimColor{0, 0, 0, 0.85f};
constexpr Vec2 ProgressRimOffset{1.5f, 1.5f};

} // namespace

VersusScoreHud::VersusScoreHud(Canvas& canvas, const VersusScoreSession2D& scoreSession,
                               const VersusSpawnPoints& spawnPoints)
    : session(scoreSession), spawns(spawnPoints) {
    root = Widgets::CreateSafeArea(canvas, "VersusScoreHud");
    progress =
        Widgets::CreateText(*root, "VersusGroupProgress", {}, {.anchor = Align::Top, .size{-96, 30}, .position{0, -76}},
                            18, {.color = Palette::PaperMuted, .smallestSize = 12});
    progress->Layout().SetAnchors(Align::TopLeft, Align::TopRight);
    UiOutline& rim = progress->Object().Add<UiOutline>();
    rim.color = ProgressRimColor;
    rim.offset = ProgressRimOffset;

    // Labels are added in player order, so that RefreshScore can index them by player, while the
    // object names count from 1.
    for (int player = 1; player <= session.PlayerCount(); ++player) {
        Label& score = Widgets::CreateText(*root, fmt::format("PlayerScore_P{}", player), {}, {}, 32,
                                           {.bold = true, .autoSize = false});
        score.style.wrap = false;
        scores.push_back(score);
    }
    // Only the progress line goes through the localization; the scores are made of "P", a number
    // and the wins, so a new language leaves them as they are.
    GameLocalization::LanguageChanged().Connect(*this, [this] { RefreshProgress(); });
}

VersusScoreHud::~VersusScoreHud() {
    if (root) root->Object().Destroy();
}

void VersusScoreHud::Refresh() {
    for (int player = 0; player < session.PlayerCount(); ++player) RefreshScore(player);
    RefreshProgress();
}

void VersusScoreHud::SetProgressVisible(bool visible) {
    progress->Object().SetActive(visible);
    RefreshProgress();
}

void VersusScoreHud::RefreshScore(int playerIndex) {
    Label& label = *scores[playerIndex];
    label.text = fmt::format("P{}   {}", playerIndex + 1, session.TotalWins(playerIndex));
    label.color = Core::LocalPlayerAppearance::ColorFor(playerIndex);

    // The side comes from the spawn relative to the middle of all spawns. With a spawn at (-5.4,
    // -0.2) and the middle at (0, 1.25), the corner is (0, 0) and inwards is (1, 1); for the upper
    // right they are (1, 1) and (-1, -1), which turns crop and inset back towards the middle of
    // the screen.
    const Vec2 offset = spawns.For(playerIndex).position - spawns.Center();
    const Vec2 corner{offset.x >= 0 ? 1.0f : 0.0f, offset.y > 0 ? 1.0f : 0.0f};
    const Vec2 inwards = Vec2::One - 2 * corner;
    label.Layout().Place(corner + BulgeCrop * inwards, ScoreInset * inwards, ScoreSize).SetPivot(corner);
    label.style.alignment = {corner.x, Align::Center.y};
}

void VersusScoreHud::RefreshProgress() {
    progress->text = GameLocalization::Format("versus.summary.progress", session.GroupNumber(), session.RoundsInGroup(),
                                              session.RoundsPerSummary());
}

} // namespace Wexmoral::TwoD
