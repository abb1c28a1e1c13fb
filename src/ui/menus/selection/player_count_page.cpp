/*
 * Builds the page that asks for the number of players: a button for each entry of the choice
 * table, with a row of silhouettes on it. Build must run first, as PlayIntro and PreferredFocus
 * use the buttons it stores. A click remembers the index and passes the player count to the
 * callback.
 */
#include "ui/menus/selection/player_count_page.h"

#include "ui/foundation/game_localization.h"
#include "ui/foundation/ui_button_tint_target.h"
#include "ui/menus/selection/player_silhouette.h"

namespace Wexmoral::UI {
namespace {

struct Choice {
    int playerCount;
    float x;
    float figureHeight;
    float figureSpacing;
};
constexpr Choice Choices[] = {{2, -270, 94, 70}, {3, 0, 82, 53}, {4, 270, 70, 40}};

constexpr Color ModeColor{0.58f, 0.76f, 0.82f, 0.9f};

void CreatePlayerCountIcon(Button& button, const Choice& choice) {
    const SpritePtr figure = PlayerSilhouetteSprite();
    // Scaled to the wanted height with its proportions kept: 64 x 96 at a height of 94 comes out
    // about 63 wide.
    const Vec2 size = figure->Size() * (choice.figureHeight / figure->Size().y);
    UiRect& row = Widgets::CreateRect(button, fmt::format("{}PlayersIcon", choice.playerCount), {.size{180, 112}});
    for (int i = 0; i < choice.playerCount; ++i) {
        // Centres the row: four figures spaced by 40 stand at -60, -20, 20 and 60.
        const Vec2 position{choice.figureSpacing * (i - (choice.playerCount - 1) / 2.0f), 0};
        Widgets::CreateIcon(row, fmt::format("Person_{}", i + 1), {.size = size, .position = position}, figure,
                            Palette::Paper)
            .Object()
            .Add<UiButtonTintTarget>();
    }
}

} // namespace

void PlayerCountPage::Build() {
    frame->title->text = GameLocalization::Get("selection.playerCount");
    modeLabel = Widgets::CreateText(*frame->content, "ModeLabel", GameLocalization::Get("selection.localVersus"),
                                    {.size{560, 48}, .position{0, 190}}, 21, {.color = ModeColor});
    buttons.clear();
    for (const Choice& choice : Choices) {
        Button& button = Widgets::CreateButton(*frame->content, fmt::format("Players_{}", choice.playerCount), {},
                                               {.size{210, 210}, .position{choice.x, 20}}, 58);
        CreatePlayerCountIcon(button, choice);
        // The size is read before this button is appended, so the first one captures 0 and the
        // index fits both `buttons` and `Choices`.
        button.clicked.Connect(*this, [this, index = static_cast<int>(buttons.size())] {
            if (!frame->AcceptsInput()) return;
            // Build doesn't reset this, so a rebuilt page focuses the button chosen last.
            lastChoice = index;
            chosen(Choices[index].playerCount);
        });
        buttons.emplace_back(button);
    }
}

void PlayerCountPage::PlayIntro() {
    for (int index = 0; Button * button : buttons)
        UiMotion::PlayButtonIntro(*button, 0.045f * index++, {0, -20}, 0.25f, true);
    frame->PlayContentIntro(modeLabel->Layout(), {0, -8}, 0.2f);
}

} // namespace Wexmoral::UI
