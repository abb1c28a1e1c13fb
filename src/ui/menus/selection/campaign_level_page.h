#pragma once

#include "ui/menus/selection/campaign_customization.h"
#include "ui/menus/selection/campaign_page_view.h"
#include "ui/menus/selection/chapter_switch.h"
#include "ui/menus/selection/chapter_unlock_reveal.h"
#include "ui/menus/selection/selection_page.h"

namespace Wexmoral::UI {

/// The chapters as tabs, one chapter's levels as a grid, and the way into the selected level.
class CampaignLevelPage final : public SelectionPage {
public:
    /// The catalogue outlives the page.
    CampaignLevelPage(SelectionFrame& owner, const CampaignSelectionCatalog& levels,
                      std::function<void(int chapter, int level)> onEnter);

    // What the page opens on.
    void SelectFurthestLevel();
    void SelectLastPlayedLevel();

    /// An interrupted reveal or switch starts again on the new objects.
    void Rebuild() override;
    bool IsCovered() const override { return customization.IsOpen(); }
    void Leave() override;

    /// Breaks the lock on that chapter's tab, then turns to the chapter.
    void PlayChapterUnlock(int unlockedChapter);
    void Update();
    /// Escape, while the page is covered.
    void CloseCover() { customization.HandleBack(); }

private:
    void Build() override;
    void PlayIntro() override;
    Button* PreferredFocus() const override;

    /// Runs `action` on a click, if the page takes input then.
    void OnClick(Button& button, std::function<void()> action);
    void ChooseLevel(int level);
    void ChooseTab(int tabChapter);
    void ShowSelection();
    void PlayDetailFeedback(float direction, float delay = 0);
    void ReturnFocusTo(const Button& button) const;

    void SwitchTo(int targetChapter, bool updateGameConfig);
    void PlaySwitch(const ChapterSwitch::Plan& plan);
    UiRect& ShowSwitchedChapter(const ChapterSwitch::Plan& plan);
    void FinishSwitch();
    void CancelAnimations();

    const CampaignSelectionCatalog& catalog;
    std::function<void(int, int)> enter;
    CampaignChapterStatus chapter;
    int selectedLevel = 1; ///< 0 is none
    CampaignPageView view;
    CampaignCustomization customization;
    ChapterUnlockReveal reveal;
    ChapterSwitch chapterSwitch;
};

} // namespace Wexmoral::UI
