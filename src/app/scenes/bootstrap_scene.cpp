#include "app/scenes/scenes.h"
#include "core/startup/internal_hot_update_bootstrap.h"
#include "engine/content/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Wexmoral::App {
namespace {

constexpr Color Ground{0.006f, 0.018f, 0.032f, 1};
constexpr int SplashSortingOrder = 30000;

/// This runs before the content has been checked. If it is damaged, the start-up says so.
SpritePtr TryLoadWordmark() {
    try {
        return Sprite::Load("art/splash/StudioLogo");
    } catch (const ContentError&) {
        return nullptr;
    }
}

CanvasGroup& BuildSplashView() {
    Canvas& canvas = Canvas::Create("BootstrapSplashCanvas", SplashSortingOrder);
    canvas.SetScaler(CanvasScaler{});
    canvas.Layout().CreateChild("Background").Stretch().Add<Image>(Ground);
    if (const SpritePtr wordmark = TryLoadWordmark()) {
        canvas.Layout()
            .CreateChild("StudioLogo")
            .Place({}, {600, 240})
            .Add<Image>(Color::White, wordmark)
            .preserveAspect = true;
    }
    return canvas.Object().Add<CanvasGroup>();
}

} // namespace

void BuildBootstrapScene() {
    SceneObject::Create("Bootstrap").Add<HotUpdate::InternalHotUpdateBootstrap>().BindStartupSplash(BuildSplashView());
}

} // namespace Wexmoral::App
