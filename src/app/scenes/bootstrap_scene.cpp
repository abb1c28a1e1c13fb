#include "app/scenes/scenes.h"
#include "core/startup/internal_hot_update_bootstrap.h"
#include "engine/content/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Wexmoral::App {
namespace {

constexpr Color Ground{0.006f, 0.018f, 0.032f, 1};
constexpr int SplashSortingOrder = 30000;

/// Fetches its image's picture each time the splash is shown. That is before the content has been checked: a picture
/// that is missing at launch may be there after Retry. Nothing else shows it, so it goes once the splash is hidden.
class Wordmark final : public Component {
    void OnEnable() override {
        Image& image = *Object().Get<Image>();
        try {
            image.sprite = Sprite::Load(StudioLogo);
        } catch (const ContentError&) {
            // The start-up reports damaged content.
        }
        image.SetEnabled(image.sprite != nullptr);
    }

    void OnDisable() override {
        Object().Get<Image>()->sprite = nullptr;
        Content::Get().ReleaseIfUnused<const Sprite>(StudioLogo);
    }
};

CanvasGroup& BuildSplashView() {
    Canvas& canvas = Canvas::Create("BootstrapSplashCanvas", SplashSortingOrder);
    canvas.SetScaler(CanvasScaler{});
    canvas.Layout().CreateChild("Background").Stretch().Add<Image>(Ground);
    UiRect& logo = canvas.Layout().CreateChild("StudioLogo").Place({}, {600, 240});
    logo.Add<Image>().preserveAspect = true;
    logo.Add<Wordmark>();
    return canvas.Object().Add<CanvasGroup>();
}

} // namespace

void ReadSplashAhead() {
    for (const char* address : {StudioLogo, WindowIcon})
        Content::Get().CacheAhead<const Sprite>(address, [address] { return Sprite::Read(address); });
}

void BuildBootstrapScene() {
    SceneObject::Create("Bootstrap").Add<HotUpdate::InternalHotUpdateBootstrap>().BindStartupSplash(BuildSplashView());
}

} // namespace Wexmoral::App
