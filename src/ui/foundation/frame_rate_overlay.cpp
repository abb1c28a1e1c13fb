/*
 * Runs one persistent component that reapplies the frame pacing when the display's refresh rate
 * changes or the focus returns. Where the debug policy allows it, the component also builds a
 * label that shows the frame rate. A check once a second renews the layout and compares the
 * refresh rate, while frames are counted on every update with the label active. Without a label
 * the refresh methods do nothing.
 */
#include "ui/foundation/frame_rate_overlay.h"

#include "core/settings/frame_rate_settings.h"
#include "core/settings/scopes.h"
#include "core/startup/scene_names.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/safe_area_fitter.h"
#include "ui/foundation/text_font_fallback_runtime.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {
namespace {

constexpr int SortingOrder = 32000;
constexpr double CheckInterval = 1;
constexpr double SampleLength = 0.5;
constexpr CanvasScaler PhoneScaler{.reference{PortraitMenuLayout::ReferenceWidth, 844}, .match = 0};
constexpr CanvasScaler DesktopScaler{.match = 0};

Ref<FrameRateOverlay> instance;

} // namespace

// Forgets the keeper without destroying it, so that EnsureInitialized can make another.
void FrameRateOverlay::ResetRuntime() {
    instance = nullptr;
}

void FrameRateOverlay::EnsureInitialized() {
    if (instance) return;
    SceneObject& object = SceneObject::Create("FrameRateOverlay");
    object.MakePersistent();
    // Nothing is assigned here: OnCreate registers the new component as `instance`.
    object.Add<FrameRateOverlay>();
}

void FrameRateOverlay::OnCreate() {
    // A second keeper removes its own object before it touches the pacing or connects to a signal.
    if (instance) return Object().Destroy();
    instance = this;
    ApplyPacing();
    Application::Get().focusChanged.Connect(*this, [this](bool focused) {
        if (!focused) return;
        ApplyPacing();
        RefreshVisibility();
    });
    if (Core::RuntimeDebugPolicy::Enabled()) BuildLabel();
}

void FrameRateOverlay::OnUpdate() {
    // `nextRefreshCheck` starts at 0, so the first update already checks.
    if (Time::Real() >= nextRefreshCheck) {
        nextRefreshCheck = Time::Real() + CheckInterval;
        RefreshLayout();
        if (Screen::CurrentDisplay().refreshRate != refreshRate) ApplyPacing();
    }
    if (label && label->Object().ActiveSelf()) CountFrame();
}

void FrameRateOverlay::ApplyPacing() {
    // Remembers the rate that the pacing was applied for; OnUpdate compares the display with it,
    // so one change leads to one call.
    refreshRate = Screen::CurrentDisplay().refreshRate;
    Core::FrameRateSettings::Apply();
}

void FrameRateOverlay::BuildLabel() {
    Canvas& canvas = Object().Add<Canvas>();
    canvas.sortingOrder = SortingOrder;
    canvas.SetScaler(Core::MobilePresentationScope::Active() ? PhoneScaler : DesktopScaler);
    safeArea = Widgets::CreateSafeArea(canvas);
    label = Widgets::CreateText(*safeArea, "Fps", {}, {}, 0, {.autoSize = false});
    label->style.font = TextFontFallbackRuntime::GetMultilingualFont();
    label->style.wrap = false;

    // Connected once the label exists. The two direct calls below then set the first state, since
    // neither signal has to fire for it.
    World::Get().sceneLoaded.Connect(*this, [this](const std::string&) { RefreshLayout(); });
    Core::FrameRateSettings::Changed.Connect(*this, [this] { RefreshVisibility(); });
    RefreshLayout();
    RefreshVisibility();
}

void FrameRateOverlay::RefreshVisibility() {
    if (!label) return;
    label->Object().SetActive(Core::FrameRateSettings::ShowFps());
    label->text = "-- FPS";
    // Starts afresh, else the time spent hidden would count as time without frames and the first
    // figure would be far too low.
    RestartSample();
}

void FrameRateOverlay::RefreshLayout() {
    if (!label) return;
    // The safe area has to be up to date first, because the phone layout takes its unit from its
    // size.
    safeArea->Object().Get<SafeAreaFitter>()->RefreshNow();
    ApplyLayoutForViewport(Core::MobilePresentationScope::Active() && World::Get().SceneName() == Core::ArenaSceneName);
}

void FrameRateOverlay::ApplyLayoutForViewport(bool mobileBattle) {
    label->style.alignment = mobileBattle ? Align::TopLeft : Align::TopRight;
    if (mobileBattle) {
        const float unit = PortraitMenuLayout::Unit(safeArea->Size());
        PortraitMenuLayout::Place(label->Layout(), Align::TopLeft, {12, -40}, {100, 16}, unit);
        label->style.size = 9 * unit;
    } else {
        label->Layout().Place(Align::TopRight, {-8, -4}, {100, 24});
        label->style.size = Core::MobilePresentationScope::Active() ? 12 : 20;
    }
}

void FrameRateOverlay::RestartSample() {
    sampleStartedAt = Time::Real();
    sampleFrames = 0;
}

void FrameRateOverlay::CountFrame() {
    ++sampleFrames;
    const double elapsed = Time::Real() - sampleStartedAt;
    if (elapsed < SampleLength) return;
    // Divides by the time really elapsed, not by SampleLength: 31 frames in 0.516 s give 60.
    label->text = fmt::format("{:.0f} FPS", sampleFrames / elapsed);
    RestartSample();
}

} // namespace Wexmoral::UI
