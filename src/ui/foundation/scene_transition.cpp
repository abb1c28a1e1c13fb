/*
 * Fades a dark overlay in, requests the target scene once the cover is complete, and lifts the
 * overlay when the load succeeds or fails. The overlay is persistent, so it outlives the scene it
 * was started from. When the arena loads with the first campaign intro requested, it stays black
 * until it is released or revealed. Lifting ends by destroying the overlay's object.
 */
#include "ui/foundation/scene_transition.h"

#include "core/session/game_config.h"
#include "core/settings/scopes.h"
#include "core/startup/scene_router.h"
#include "engine/scene/world.h"
#include "ui/foundation/post_processed_canvas_utility.h"
#include "ui/foundation/ui_motion.h"

namespace Wexmoral::UI {
namespace {

/// Above the menus and the arena's overlays, below the settings and the standings.
constexpr int SortingOrder = 100;
constexpr Color NearBlack{0.01f, 0.011f, 0.014f, 1};
constexpr float CoverDuration = 0.32f;
constexpr float LiftDuration = 0.46f;

/// Through the scene's camera and its post-processing, except on a phone: there the menus are drawn over the finished
/// picture, and a fade beneath them would not be seen.
void Attach(Canvas& canvas) {
    if (Core::MobilePresentationScope::Active()) {
        canvas.cameraSpace = false;
    } else {
        PostProcessedCanvasUtility::Configure(canvas);
    }
}

} // namespace

SceneTransition& SceneTransition::CreateAndStart(std::string sceneName) {
    Canvas& canvas = Canvas::Create("FadeOverlay", SortingOrder);
    Attach(canvas);
    SceneObject& overlay = canvas.Object();
    overlay.MakePersistent();
    overlay.Add<CanvasGroup>().alpha = 0;
    overlay.Add<Image>(NearBlack);

    SceneTransition& transition = overlay.Add<SceneTransition>();
    transition.StartTransition(std::move(sceneName));
    return transition;
}

void SceneTransition::StartTransition(std::string sceneName) {
    targetScene = std::move(sceneName);
    // Connected before the load is requested, so that the signal cannot be missed.
    sceneLoaded = World::Get().sceneLoaded.Connect([this](const std::string& name) { HandleSceneLoaded(name); });
    FadeTo(1, CoverDuration, Ease::InOutCubic).OnComplete([this] { RequestLoad(); });
}

Routine SceneTransition::ReleaseFirstCampaignIntro(float duration) {
    // The exchange clears the flag, so a second call returns at once and does not restart the
    // lift.
    if (!std::exchange(heldForFirstCampaignIntro, false)) co_return;
    Routine lifted = Lift(duration, Ease::InOutCubic).Finished();
    co_await lifted;
}

void SceneTransition::RevealImmediately() {
    heldForFirstCampaignIntro = false;
    transitionTween.Kill();
    Group().alpha = 0;
    Group().SetInput(false);
    Object().Destroy();
}

Tween SceneTransition::FadeTo(float alpha, float duration, Ease ease) {
    // Two fades at once would fight over the same alpha. Keeping the latest one also lets
    // RevealImmediately stop it.
    transitionTween.Kill();
    return transitionTween = UiMotion::FadeCanvas(Group(), alpha, duration, this, ease);
}

Tween SceneTransition::Lift(float duration, Ease ease) {
    return FadeTo(0, duration, ease).OnComplete([this] { Object().Destroy(); });
}

void SceneTransition::RequestLoad() {
    // The overlay may be gone before the failure is reported, for instance after
    // RevealImmediately, hence the checked Ref.
    Core::SceneRouter::Load(targetScene, [self = Ref(this)] {
        if (self) self->HandleLoadFailed();
    });
}

void SceneTransition::HandleSceneLoaded(const std::string& sceneName) {
    sceneLoaded.Disconnect();
    // Decided anew, since the loaded scene may have a camera where the first attempt found none.
    Attach(*Object().Get<Canvas>());
    heldForFirstCampaignIntro = sceneName == Core::ArenaSceneName && Core::GameConfig::FirstCampaignIntroRequested();
    if (heldForFirstCampaignIntro) {
        transitionTween.Kill();
        Group().alpha = 1;
    } else {
        Lift(LiftDuration, Ease::OutCubic);
    }
}

void SceneTransition::HandleLoadFailed() {
    sceneLoaded.Disconnect();
    // HandleSceneLoaded reads this request, so one left standing would hold a later arena load
    // black.
    Core::GameConfig::CancelFirstCampaignIntroRequest();
    Lift(LiftDuration, Ease::OutCubic);
    failed.Emit();
}

} // namespace Wexmoral::UI
