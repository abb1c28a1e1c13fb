/*
 * Runs the unlock celebration as one coroutine: an optional wait for the menu, the notice card,
 * then the versus button's change from locked to unlocked. CancelMultiplayerUnlockPreview ends
 * every run, whether it is restarted, disabled or played through, and puts the page back to what
 * the saved progress says.
 */
#include "ui/menus/home/multiplayer_unlock_presentation.h"

#include "core/progress/campaign_progress_service.h"
#include "core/session/gameplay_audio_requests.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/scene_transition.h"
#include "ui/menus/home/multiplayer_unlock_notice.h"

namespace Wexmoral::UI {
namespace {

constexpr float MenuEntrySeconds = 0.65f;

void PutAtRest(UiRect& rect, Vec2 origin) {
    rect.SetAnchoredPosition(origin).Object().SetLocalRotation(0);
}

} // namespace

void MultiplayerUnlockPresentation::BeginMultiplayerUnlockPreview(bool waitForMenuEntry) {
    if (!IsActiveAndEnabled()) return;
    // This goes before the lock is shown, because cancelling a run writes the real unlock state to
    // the page.
    CancelMultiplayerUnlockPreview();
    page->ShowMultiplayerUnlocked(false);
    UiEvents::Select(nullptr);
    sequence = StartRoutine(Play(waitForMenuEntry));
}

Routine MultiplayerUnlockPresentation::Play(bool waitForMenuEntry) {
    if (waitForMenuEntry) {
        // The transition is looked up once and waited on until its Ref turns empty; with none in
        // the scene the loop is skipped.
        for (const Ref<SceneTransition> fade = World::FindFirst<SceneTransition>(); fade;) co_await NextFrame();
        co_await RealSeconds(MenuEntrySeconds);
    }
    notice = MultiplayerUnlockNotice::Create();
    const Tween showing = notice->Play();
    co_await showing.Finished();
    notice->Object().Destroy();

    const Tween unlocking = PlayMultiplayerUnlockButtonPreview();
    co_await unlocking.Finished();
    CancelMultiplayerUnlockPreview();
}

Tween MultiplayerUnlockPresentation::PlayMultiplayerUnlockButtonPreview() {
    const Button& button = *page->versus2PButton;
    // Kept in the member too, so that a cancel in mid-shake can put the button back.
    const Vec2 origin = multiplayerUnlockButtonOrigin.emplace(button.Layout().AnchoredPosition());
    const auto reveal = [this, origin] {
        const Button& unlocked = *page->versus2PButton;
        PutAtRest(unlocked.Layout(), origin);
        UiMotion::SurfaceOf(unlocked)->color = Palette::Accent;
        Widgets::LabelOf(unlocked).color = Palette::Ink;
        Core::GameplayAudioRequests::RequestUiConfirm();
    };
    Core::GameplayAudioRequests::RequestUiLocked();
    return UiMotion::CreateButtonUnlockSequence(button.Layout(), *UiMotion::SurfaceOf(button), Widgets::LabelOf(button),
                                                origin, Palette::Control, reveal, {}, 0)
        .Unscaled()
        .OwnedBy(this);
}

void MultiplayerUnlockPresentation::CancelMultiplayerUnlockPreview() {
    if (!IsPlaying()) return;
    sequence.Stop();
    UiMotion::Kill(this);
    if (notice) notice->Object().Destroy();
    // Empty when the run stopped before the button's turn, so its layout is then left alone. The
    // exchange also clears it for the next run.
    if (const auto origin = std::exchange(multiplayerUnlockButtonOrigin, std::nullopt)) {
        PutAtRest(page->versus2PButton->Layout(), *origin);
        page->versus2PButton->Object().SetLocalScale(1);
    }
    page->ShowMultiplayerUnlocked(Core::CampaignProgressService::IsLocalMultiplayerUnlocked());
}

} // namespace Wexmoral::UI
