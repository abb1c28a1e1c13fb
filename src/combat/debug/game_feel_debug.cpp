/*
 * Builds one on-screen button that names the current fire model and lets a click or F8 step to the
 * next. Both routes only call GameFeel2D::CycleMode; the text is rewritten when ModeChanged fires,
 * so the label also follows a change made elsewhere. The file-level statics hold the registered
 * button and the visibility last asked for, which EnsureInstance applies to a button it builds
 * later. The debug policy is checked again at each entry point that builds, shows or reacts to
 * keys.
 */
#include "combat/debug/game_feel_debug.h"

#include "combat/fighter/game_feel.h"
#include "core/settings/scopes.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "ui/foundation/post_processed_canvas_utility.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {
namespace {

constexpr Color ButtonBackground{0.025f, 0.055f, 0.075f, 0.94f};
constexpr float LabelSize = 16;
constexpr Insets LabelInset{8, 3, 8, 3};
constexpr Vec2 IntroOffset{-18, 0};
constexpr float BuildIntroDelay = 0.3f, BuildIntroDuration = 0.22f;
constexpr float ShowIntroDelay = 0.2f, ShowIntroDuration = 0.28f;
constexpr float PulseAmount = 0.025f, PulseDuration = 0.18f;

Ref<GameFeelDebug2D> instance;
bool presentationVisible = true;

/// The scene's own: one of its roots, not a canvas that a panel keeps under its object (the visual tuning's lies above
/// the pause menu) and not one that outlives the scene, such as the frame-rate label's.
Canvas* FirstSceneRootCanvas() {
    for (Canvas* canvas : World::FindAll<Canvas>()) {
        if (!canvas->Object().Parent() && !canvas->Object().IsPersistent()) return canvas;
    }
    return nullptr;
}

Canvas& CreateOwnCanvas() {
    Canvas& canvas = UI::Widgets::CreateScreenCanvas("GameFeelDebugCanvas", GameFeelDebug2D::CanvasSortingOrder);
    UI::PostProcessedCanvasUtility::Configure(canvas);
    return canvas;
}

} // namespace

void GameFeelDebug2D::ResetPresentationState() {
    instance = nullptr;
    presentationVisible = true;
}

const char* GameFeelDebug2D::LabelFor(GameFeelMode2D mode) {
    switch (mode) {
        case GameFeelMode2D::AssistedRelease: return "F8  手感：原辅助 / 松开发射";
        case GameFeelMode2D::PureRecoilInstant: return "F8  手感：纯后坐 / 按下即射";
        case GameFeelMode2D::PureRecoilCharge: break;
    }
    // PureRecoilCharge ends up here, and so would a value outside the enum. With no default label,
    // a compiler can still warn about a mode that has no case.
    return "F8  手感：纯后坐 / 蓄力释放";
}

void GameFeelDebug2D::EnsureInstance() {
    if (!Core::RuntimeDebugPolicy::Enabled() || instance) return;
    // Inactive objects count as well: a button that is merely hidden would otherwise be missed and
    // a second one built.
    if ((instance = World::FindFirst<GameFeelDebug2D>(Search::IncludeInactive))) return;

    Canvas* canvas = FirstSceneRootCanvas();
    Button& button = UI::Widgets::CreateButton(
        canvas ? *canvas : CreateOwnCanvas(), "GameFeelDebugButton", LabelFor(GameFeel2D::Mode()),
        {.anchor = Align::BottomLeft, .size = ButtonSize, .position = ButtonPosition}, LabelSize);
    UI::UiMotion::SetButtonPalette(button, ButtonBackground, UI::Palette::Paper);
    button.navigation.mode = Navigation::Mode::None; // a player's Space must not press it again
    Label& label = UI::Widgets::LabelOf(button);
    label.margin = LabelInset;
    label.Layout().Stretch();

    button.Object().SetActive(presentationVisible);
    GameFeelDebug2D& debug = button.Object().Add<GameFeelDebug2D>();
    debug.button = button;
    debug.label = label;
    button.clicked.Connect(debug, [] { GameFeel2D::CycleMode(); });
    if (presentationVisible) UI::UiMotion::PlayButtonIntro(button, BuildIntroDelay, IntroOffset, BuildIntroDuration);
}

void GameFeelDebug2D::SetPresentationVisible(bool visible, bool animate) {
    if (!Core::RuntimeDebugPolicy::Enabled()) return;
    // Stored before the instance check, so a request made while there is no button still decides
    // how the next one starts.
    presentationVisible = visible;
    if (!instance) return;

    SceneObject& object = instance->Object();
    // Read before SetActive changes it: the intro plays only on the step from hidden to shown, and
    // asking again for a visible button does not replay it.
    const bool wasShown = object.ActiveSelf();
    object.SetActive(visible);
    if (visible) instance->RefreshLabel();
    if (!animate && instance->button) UI::UiMotion::Kill(&UI::UiMotion::EnhanceButton(*instance->button), true);
    if (!wasShown && visible && animate && instance->button)
        UI::UiMotion::PlayButtonIntro(*instance->button, ShowIntroDelay, IntroOffset, ShowIntroDuration);
}

void GameFeelDebug2D::OnCreate() {
    if (!Core::RuntimeDebugPolicy::Enabled()) return Object().SetActive(false);
    // The first one created keeps the place; a later one does not push it out.
    if (!instance) instance = this;
}

void GameFeelDebug2D::OnEnable() {
    if (!Core::RuntimeDebugPolicy::Enabled()) return Object().SetActive(false);
    modeChanged = GameFeel2D::ModeChanged.Connect([this](GameFeelMode2D) {
        RefreshLabel();
        if (label) UI::UiMotion::Pulse(label->Layout(), PulseAmount, PulseDuration);
    });
    // The connection is cut while the object is disabled, so a mode changed in that time reaches
    // the label only through this call.
    RefreshLabel();
}

void GameFeelDebug2D::OnUpdate() {
    if (Core::RuntimeDebugPolicy::Enabled() && Input::Pressed(Key::F8)) GameFeel2D::CycleMode();
}

void GameFeelDebug2D::OnDestroy() {
    if (button) UI::UiMotion::Kill(&UI::UiMotion::EnhanceButton(*button));
    // Only the registered button may clear the shared state. Its end also sets visibility back to
    // true, so a hidden state does not carry over to the next button.
    if (instance == this) ResetPresentationState();
}

void GameFeelDebug2D::RefreshLabel() {
    // The label is empty until EnsureInstance fills it in, which happens after Add has returned;
    // until then the text given to CreateButton stands.
    if (label) label->text = LabelFor(GameFeel2D::Mode());
}

} // namespace Wexmoral::TwoD
