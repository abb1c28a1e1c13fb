/*
 * Holds the studio splash over start-up and fades its logo once the content is ready. After
 * Attach, Show starts the clock, MarkContentReady allows the fade, and repeated updates carry it
 * out. Hide then switches the view off, which the updates never do themselves. Without a view the
 * timing still runs and nothing is drawn.
 */
#include "core/startup/startup_splash.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace Wexmoral::HotUpdate {
namespace {

Image* ChildImage(const CanvasGroup& view, std::string_view name) {
    const SceneObject* child = view.Object().FindChild(name);
    return child ? child->Get<Image>() : nullptr;
}

} // namespace

void StartupSplash::Attach(CanvasGroup* splashView, SceneObject& keeper) {
    const SceneObject* found = splashView ? nullptr : World::Find("BootstrapSplashCanvas");
    view = found ? found->Get<CanvasGroup>() : splashView;
    // A view on the keeper itself cannot become its own child.
    if (!view || &view->Object() == &keeper) return;
    view->Object().SetParent(&keeper);
    if (Image* background = ChildImage(*view, "Background")) background->raycastTarget = true;
}

void StartupSplash::Show() {
    startupSplashStartedAt = Time::Real();
    // Infinity puts the start of the fade out of reach until MarkContentReady sets a real time.
    formalLocalContentReadyAt = Infinity;
    startupSplashVisible = true;
    if (view) view->Object().SetActive(true);
    SetStartupSplashAlpha(1);
}

void StartupSplash::MarkContentReady() {
    formalLocalContentReadyAt = Time::Real();
    Log::Info("[StartupSplash] The menu was ready {:.3f} s into the splash, which holds for {} s.",
              formalLocalContentReadyAt - startupSplashStartedAt, StartupSplashHoldSeconds);
}

void StartupSplash::UpdateStartupSplashState() {
    if (!startupSplashVisible) return;
    // The later of the two counts: content that is ready early waits out the hold, and content
    // that is late starts the fade at once.
    const double fadeStart = std::max(formalLocalContentReadyAt, startupSplashStartedAt + StartupSplashHoldSeconds);
    const float alpha = 1 - SmoothStep(static_cast<float>((Time::Real() - fadeStart) / StartupSplashFadeSeconds));
    SetStartupSplashAlpha(alpha);
    startupSplashVisible = alpha > 0;
}

void StartupSplash::Hide() {
    startupSplashVisible = false;
    SetStartupSplashAlpha(0);
    if (view) view->Object().SetActive(false);
}

void StartupSplash::SetStartupSplashAlpha(float alpha) {
    if (!view) return;
    // Only the logo fades. The rest of the view stays opaque and keeps blocking input until Hide.
    view->alpha = 1;
    view->interactable = false;
    view->blocksRaycasts = true;
    if (Image* logo = ChildImage(*view, "StudioLogo")) logo->color.a = alpha;
}

} // namespace Wexmoral::HotUpdate
