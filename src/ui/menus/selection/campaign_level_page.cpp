/*
 * Lets the player pick a campaign chapter and level and passes the choice to the enter callback.
 * The chapter and selectedLevel fields are the state; Build creates the view from them, and
 * ShowSelection writes the current choice into labels, highlight and navigation. A click on
 * another chapter's tab goes through PlaySwitch, which swaps the content by way of
 * ShowSwitchedChapter and ends in FinishSwitch. An unlock plays its reveal first and then the same
 * switch. Update drives both animations, and CancelAnimations ends them early.
 */
#include "ui/menus/selection/campaign_level_page.h"

#include "core/progress/campaign_progress_service.h"
#include "core/session/game_config.h"
#include "core/settings/scopes.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/runtime_ui_platform.h"
#include "ui/screens/campaign_selection_catalog.h"

namespace Wexmoral::UI {

using namespace Core;

CampaignLevelPage::CampaignLevelPage(SelectionFrame& owner, const CampaignSelectionCatalog& levels,
                                     std::function<void(int, int)> onEnter)
    : SelectionPage(owner),
      catalog(levels),
      enter(std::move(onEnter)),
      customization(owner, levels),
      chapterSwitch({.replaceContent = std::bind_front(&CampaignLevelPage::ShowSwitchedChapter, this),
                     .finished = [this] { FinishSwitch(); }}) {
    customization.loadoutClosed.Connect(*this, [this] { ReturnFocusTo(*view.loadoutButton); });
    customization.facesClosed.Connect(*this, [this] { ReturnFocusTo(*view.faceButton); });
}

void CampaignLevelPage::SelectFurthestLevel() {
    chapter =
        CampaignChapterStatus::Of(PortraitPreviewScope::Active() ? 1 : CampaignProgressService::UnlockedChapterCount());
    selectedLevel = chapter.Frontier();
}

void CampaignLevelPage::SelectLastPlayedLevel() {
    chapter = CampaignChapterStatus::Of(
        Clamp(GameConfig::SelectedCampaignChapter(), 1, CampaignProgressService::UnlockedChapterCount()));
    // The chapter is settled first, as its frontier bounds the saved level: a saved 9 in a chapter
    // open up to 6 selects 6.
    selectedLevel = Clamp(GameConfig::SelectedCampaignLevel(), 1, chapter.Frontier());
}

void CampaignLevelPage::Rebuild() {
    // Both states are read before CancelAnimations ends them; chapter 0 stands for no reveal. An
    // interrupted switch is replayed with its original plan, so its direction and its GameConfig
    // update are kept.
    const int revealedChapter = reveal.Chapter();
    const std::optional<ChapterSwitch::Plan> interrupted = chapterSwitch.Current();
    if (revealedChapter == 0 && !interrupted) return SelectionPage::Rebuild();

    CancelAnimations();
    ReplaceContent();
    if (interrupted) return PlaySwitch(*interrupted);
    PlayChapterUnlock(revealedChapter);
}

void CampaignLevelPage::Build() {
    // Only the number is carried over; the rest is read from the saved progress again, which lets
    // ShowSwitchedChapter set the number alone. The frontier can lower selectedLevel but not raise
    // it, so 0 stays none.
    chapter = CampaignChapterStatus::Of(chapter.number);
    selectedLevel = std::min(selectedLevel, chapter.Frontier());
    view = CampaignPageView::Build(*frame, chapter);

    OnClick(*view.loadoutButton, [this] { customization.OpenLoadout(); });
    OnClick(*view.faceButton, [this] { customization.OpenFaces(); });
    OnClick(*view.enterButton, [this] { enter(chapter.number, selectedLevel); });
    // The init-capture gives each callback its own copy of the number, counted from 1 as chapters
    // and levels are.
    for (int number = 1; Button * tab : view.tabs)
        OnClick(*tab, [this, tabChapter = number++] { ChooseTab(tabChapter); });
    for (int number = 1; Button * button : view.levelButtons)
        OnClick(*button, [this, level = number++] { ChooseLevel(level); });
    ShowSelection();
}

void CampaignLevelPage::OnClick(Button& button, std::function<void()> action) {
    button.clicked.Connect(*this, [this, action = std::move(action)] {
        if (frame->AcceptsInput() && !IsCovered()) action();
    });
}

void CampaignLevelPage::PlayIntro() {
    constexpr Vec2 Rise{0, -8};
    constexpr float Duration = 0.2f;
    for (int index = 0; Button * tab : view.tabs)
        UiMotion::PlayButtonIntro(*tab, 0.02f * index++, Rise, Duration, true);
    UiMotion::PlayButtonIntro(*view.faceButton, 0.03f, Rise, Duration, true);
    UiMotion::PlayButtonIntro(*view.loadoutButton, 0.05f, Rise, Duration, true);
    frame->PlayContentIntro(view.progress->Layout(), {0, -6}, Duration);
    for (int i = 0; i < view.grid.count; ++i) {
        // The wave runs down the rows and faster along them: the cell in row 1, column 1 starts
        // after 0.045 + 0.012 = 0.057 s.
        const float delay = 0.045f * view.grid.RowOf(i) + 0.012f * (i % view.grid.columns);
        UiMotion::PlayButtonIntro(*view.levelButtons[i], delay, {0, -14}, 0.24f, true);
    }
    PlayDetailFeedback(1, 0.04f);
}

Button* CampaignLevelPage::PreferredFocus() const {
    return selectedLevel > 0 ? view.levelButtons[selectedLevel - 1] : view.tabs[chapter.number - 1];
}

void CampaignLevelPage::ReturnFocusTo(const Button& button) const {
    // A finger leaves no focus behind: its frame would stay lit like a choice.
    if (RuntimeUiPlatform::UsesTouchUi()) return;
    if (frame->AcceptsInput() && button.IsInteractable()) button.Select();
}

void CampaignLevelPage::ChooseLevel(int level) {
    const int previous = std::exchange(selectedLevel, level);
    ShowSelection();
    if (level != previous) PlayDetailFeedback(level < previous ? -1 : 1);
}

void CampaignLevelPage::ChooseTab(int tabChapter) {
    if (tabChapter != chapter.number) return SwitchTo(tabChapter, false);
    // A click on the shown chapter's own tab drops the level selection, after which PreferredFocus
    // names the tab.
    selectedLevel = 0;
    ShowSelection();
    FocusInitialControl();
}

void CampaignLevelPage::ShowSelection() {
    using GameLocalization::Format;
    using GameLocalization::Get;
    const bool any = selectedLevel > 0;
    const CampaignSelectionCatalog::Level* row = catalog.TryGetLevel(chapter.number, selectedLevel);

    view.HighlightLevel(selectedLevel, chapter.locked);
    view.objectiveLabel->Object().SetActive(any);
    view.levelLabel->text = any ? Format("campaign.level", selectedLevel) : "";
    view.stateLabel->text = !any                                     ? ""
                            : chapter.locked                         ? Get("selection.locked")
                            : selectedLevel <= chapter.clearedLevels ? Get("selection.cleared")
                                                                     : "";
    view.mapLabel->text = row ? Get(fmt::format("selection.map.{}", row->mapIndex))
                              : Get(any ? "selection.unavailable" : "selection.level");
    view.enemyLabel->text = row ? Format("campaign.enemies", row->enemyCount) : "";
    // Saved progress alone is not enough: a level without a catalogue row cannot be entered.
    view.enterButton->interactable = row && chapter.IsPlayable(selectedLevel);
    // Comes last, because the links depend on whether enterButton is interactable.
    view.ConfigureNavigation(*frame->backButton, chapter.number, selectedLevel);
}

void CampaignLevelPage::PlayDetailFeedback(float direction, float delay) {
    frame->PlayContentIntro(*view.detail, {10 * direction, 0}, 0.18f, delay);
}

void CampaignLevelPage::PlayChapterUnlock(int unlockedChapter) {
    CancelAnimations();
    reveal.Play(*view.tabs[unlockedChapter - 1], unlockedChapter,
                [this, unlockedChapter] { SwitchTo(unlockedChapter, true); });
    // Set after CancelAnimations, which would clear it again. It stays on through the switch that
    // follows the reveal, until FinishSwitch.
    frame->SetAnimating(true);
}

void CampaignLevelPage::SwitchTo(int targetChapter, bool updateGameConfig) {
    // Going from chapter 3 to 1 gives a direction of -1, from 1 to 2 gives 1. A tab click leaves
    // GameConfig alone; an unlock stores the new chapter there.
    PlaySwitch({.chapter = targetChapter,
                .direction = targetChapter < chapter.number ? -1.0f : 1.0f,
                .updatesGameConfig = updateGameConfig});
}

void CampaignLevelPage::PlaySwitch(const ChapterSwitch::Plan& plan) {
    chapterSwitch.Play(*view.chapterContent, plan);
    frame->SetAnimating(true);
}

UiRect& CampaignLevelPage::ShowSwitchedChapter(const ChapterSwitch::Plan& plan) {
    chapter.number = plan.chapter;
    selectedLevel = 0;
    if (plan.updatesGameConfig) {
        GameConfig::SetSelectedCampaignChapter(plan.chapter);
        GameConfig::SetSelectedCampaignLevel(1);
    }
    ReplaceContent();
    // ReplaceContent has built a new view, so the switch must go on with the new chapterContent,
    // not with the rect that PlaySwitch gave it.
    return *view.chapterContent;
}

void CampaignLevelPage::FinishSwitch() {
    frame->SetAnimating(false);
    FocusInitialControl();
}

void CampaignLevelPage::CancelAnimations() {
    reveal.Cancel();
    chapterSwitch.Cancel();
    frame->SetAnimating(false);
}

void CampaignLevelPage::Update() {
    reveal.Update();
    chapterSwitch.Update();
    customization.Update();
}

void CampaignLevelPage::Leave() {
    // Dismiss raises no signal, so no focus is handed back to a page that is being left.
    customization.Dismiss();
    CancelAnimations();
}

} // namespace Wexmoral::UI
