/*
 * Runs the unlock animation on a borrowed chapter tab. Play records the tab's resting position and
 * motion state, draws it locked and starts the sequence, which calls Reveal and then Complete.
 * Cancel gives the tab back, and every way out passes through it.
 */
#include "ui/menus/selection/chapter_unlock_reveal.h"

#include "core/session/gameplay_audio_requests.h"
#include "engine/scene/time.h"
#include "ui/menus/selection/campaign_page_view.h"

namespace Wexmoral::UI {
namespace {

constexpr float FallbackGrace = 1;

} // namespace

void ChapterUnlockReveal::Play(Button& chapterTab, int chapterNumber, std::function<void()> onFinished) {
    Cancel();
    tab = chapterTab;
    chapter = chapterNumber;
    finished = std::move(onFinished);

    // The sequence takes over the tab's pose and colours. This also ends its entrance.
    UiButtonMotion& motion = UiMotion::EnhanceButton(*tab);
    // Kept so that Cancel restores the earlier setting instead of always switching the motion on.
    motionWasEnabled = motion.Enabled();
    motion.SetEnabled(false);
    origin = tab->Layout().AnchoredPosition();
    ResetPose();
    tab->interactable = false;
    CampaignPageView::DrawChapterTab(*tab, chapter, true);
    Core::GameplayAudioRequests::RequestUiLocked();

    sequence = UiMotion::CreateButtonUnlockSequence(
                   tab->Layout(), *UiMotion::SurfaceOf(*tab), Widgets::LabelOf(*tab), origin, Palette::CampaignTile,
                   [this] { Reveal(); }, [this] { Complete(); }, ChapterUnlockSettleDuration)
                   .Unscaled()
                   .OwnedBy(this)
                   .LinkedTo(tab);
    // Counts unscaled time, as the sequence does: its full duration plus one second.
    fallbackAt = Time::UnscaledNow() + sequence.Duration() + FallbackGrace;
}

void ChapterUnlockReveal::Reveal() {
    ResetPose();
    CampaignPageView::DrawChapterTab(*tab, chapter, false);
    UiMotion::SurfaceOf(*tab)->color = Palette::Accent;
    Widgets::LabelOf(*tab).color = Palette::Ink;
    Core::GameplayAudioRequests::RequestUiConfirm();
}

void ChapterUnlockReveal::Update() {
    if (IsPlaying() && Time::UnscaledNow() >= fallbackAt) Complete();
}

void ChapterUnlockReveal::Complete() {
    // Cancel comes first, so IsPlaying is already false when the callback runs. The exchange
    // empties the member beforehand, which lets the callback start another reveal.
    Cancel();
    std::exchange(finished, {})();
}

void ChapterUnlockReveal::Cancel() {
    sequence.Kill();
    if (tab) {
        ResetPose();
        tab->interactable = true;
        // The lock state is looked up again, so a cancel before Reveal still leaves an unlocked
        // chapter drawn as open.
        CampaignPageView::DrawChapterTab(*tab, chapter, CampaignChapterStatus::Of(chapter).locked);
        UiMotion::EnhanceButton(*tab).SetEnabled(motionWasEnabled);
    }
    tab = nullptr;
    chapter = 0;
}

void ChapterUnlockReveal::ResetPose() {
    tab->Layout().SetAnchoredPosition(origin);
    tab->Object().SetLocalRotation(0);
    tab->Object().SetLocalScale(1);
}

} // namespace Wexmoral::UI
