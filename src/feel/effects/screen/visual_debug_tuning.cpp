/*
 * Switches the whole arena between the looks of the preset table. ApplyPreset is the hub: it
 * settles the index, writes the main camera's bloom and the shared materials, tells the listeners
 * and then updates the panel. Creation applies the default first and builds the panel only with
 * the debug switch on, so each panel method must cope with widgets that do not exist. The preset's
 * table index ties together the button, its callback and the active state.
 */
#include "feel/effects/screen/visual_debug_tuning.h"

#include "core/settings/scopes.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "feel/effects/neon_materials.h"
#include "ui/foundation/mobile_debug_menu.h"

namespace Wexmoral::TwoD {
namespace {

using UI::DebugPanelFrame;
using UI::Widgets::CreateButton;
using UI::Widgets::CreateText;

constexpr int PanelSortingOrder = 95;
constexpr UI::Placement PanelPlacement{.anchor = Align::TopRight, .size{340, 320}, .position{-24, -104}};
/// Upright, the map panel takes the top of the screen.
constexpr Vec2 PortraitPanelPosition{-24, -960};
constexpr DebugPanelFrame::Motion OpenMotion{.offset{40, 0}, .duration = 0.22f, .hiddenScale = 0.975f};
constexpr DebugPanelFrame::Motion CloseMotion{.offset{32, 0}, .duration = 0.15f, .hiddenScale = 0.985f};
constexpr Vec2 PresetButtonSize{300, 44};
constexpr float FirstPresetY = -108;
// Rows start at -108 and go down by this: -108, -160, -212, -264. With buttons 44 high, that
// leaves a gap of 8.
constexpr float PresetSpacing = 52;
constexpr float IntroDelay = 0.04f;
// Added once per row, so the fourth button starts 0.04 + 3 * 0.035 = 0.145 seconds after the panel
// opens.
constexpr float IntroStagger = 0.035f;
constexpr Vec2 IntroOffset{14, 0};
constexpr float IntroDuration = 0.2f;
constexpr Color StatusColor{0.55f, 0.82f, 0.9f, 0.95f};

void TuneBloom(BloomSettings& bloom, const VisualPreset& preset) {
    bloom.threshold = preset.bloomThreshold;
    bloom.intensity = preset.bloomIntensity;
    bloom.scatter = preset.bloomScatter;
    bloom.clamp = preset.bloomClamp;
}

void Tune(Material& material, float intensity, float alphaBoost) {
    material.SetFloat("_Intensity", intensity);
    material.SetFloat("_AlphaBoost", alphaBoost);
}

// The materials are shared, so a change reaches everything drawn with them at once. The alpha
// boosts of the first four are the same in every preset; only the frame takes its own from the
// table.
void TuneMaterials(const VisualPreset& preset) {
    Tune(*NeonMaterials::Player(), preset.playerIntensity, VisualPreset::PlayerAlphaBoost);
    Tune(*NeonMaterials::Vfx(), preset.vfxIntensity, 1.02f);
    Tune(*NeonMaterials::Trail(), preset.trailIntensity, 0.92f);
    Tune(*NeonMaterials::Particle(), preset.particleIntensity, 1);

    // The frame has a flow and a base intensity in place of the single one that Tune writes.
    Material& frame = *NeonMaterials::Frame();
    frame.SetFloat("_FlowIntensity", preset.frameFlowIntensity);
    frame.SetFloat("_BaseIntensity", preset.frameBaseIntensity);
    frame.SetFloat("_AlphaBoost", preset.frameAlphaBoost);
}

} // namespace

// With four presets, both -1 and 4 fall back to 0, while a disabled debug switch forces 1 before
// the range is checked. The stored index is therefore always valid for the table, which
// RefreshPanel relies on.
void VisualDebugTuning2D::ApplyPreset(int index) {
    if (!Core::RuntimeDebugPolicy::Enabled()) index = DefaultPresetIndex;
    activePresetIndex = index >= 0 && index < std::ssize(VisualPresets) ? index : 0;

    const VisualPreset& preset = VisualPresets[activePresetIndex];
    // Without a main camera only the bloom is skipped. A camera that appears later gets its bloom
    // at the next call, for example when this component is enabled again.
    if (Camera* camera = Camera::Main()) TuneBloom(camera->bloom, preset);
    TuneMaterials(preset);
    // Comes after the index and materials are set, so a listener that reads either finds the new
    // preset.
    PresetApplied.Emit(preset);
    RefreshPanel();
}

// The default look is applied whether or not debugging is on. Without the switch the component
// then disables itself and has neither a panel nor a menu entry.
void VisualDebugTuning2D::OnCreate() {
    ApplyPreset(DefaultPresetIndex);
    if (!Core::RuntimeDebugPolicy::Enabled()) return SetEnabled(false);
    BuildPanel();
    // The refresh inside ApplyPreset ran before the widgets existed, so the status text and the
    // buttons still need their first state.
    RefreshPanel();
    UI::MobileDebugMenu2D::Register("visual", "视觉调试", *this, [this] { TogglePanel(); });
}

void VisualDebugTuning2D::OnUpdate() {
    if (Core::RuntimeDebugPolicy::Enabled() && Input::Pressed(Key::F3)) TogglePanel();
}

void VisualDebugTuning2D::OnDestroy() {
    // The menu's callback captures this component, so it must not outlive it.
    UI::MobileDebugMenu2D::Unregister(*this);
    UI::UiMotion::Kill(this);
}

void VisualDebugTuning2D::TogglePanel() {
    // The panel is built only at creation. If the switch was off then, turning it on later still
    // leaves nothing to open here.
    if (!Core::RuntimeDebugPolicy::Enabled() || !panel) return;
    if (panel->IsOpen()) return panel->Close(CloseMotion);

    panel->Open(OpenMotion);
    for (std::size_t i = 0; i < presetButtons.size(); ++i) {
        if (presetButtons[i])
            UI::UiMotion::PlayButtonIntro(*presetButtons[i], IntroDelay + IntroStagger * static_cast<float>(i),
                                          IntroOffset, IntroDuration);
    }
}

void VisualDebugTuning2D::BuildPanel() {
    Canvas& canvas = UI::Widgets::CreateScreenCanvas("VisualDebugCanvas", PanelSortingOrder, &Object());
    UI::Placement placement = PanelPlacement;
    // The orientation is read once, when the panel is built.
    if (Screen::IsPortrait()) placement.position = PortraitPanelPosition;
    panel.emplace(UI::Widgets::CreateSafeArea(canvas), "VisualDebugPanel", placement, *this);
    UiRect& surface = panel->Rect();

    CreateText(surface, "Title", "视觉调试", {.anchor = Align::Top, .size{300, 34}, .position{0, -26}}, 22,
               {.bold = true});
    statusText = CreateText(surface, "Status", {}, {.anchor = Align::Top, .size{300, 26}, .position{0, -64}}, 16,
                            {.color = StatusColor});
    for (int i = 0; i < std::ssize(VisualPresets); ++i) {
        const UI::Placement placement{
            .anchor = Align::Top, .size = PresetButtonSize, .position{0, FirstPresetY - PresetSpacing * i}};
        Button& button =
            CreateButton(surface, fmt::format("Preset_{0}", i), std::string(VisualPresets[i].label), placement, 17);
        button.navigation.mode = Navigation::Mode::None; // a player's Space must not press it again
        // The index is captured by value, since the loop variable is gone when the click comes.
        // Buttons are stored in table order, so position i in the list is preset i.
        button.clicked.Connect(*this, [this, i] { ApplyPreset(i); });
        presetButtons.emplace_back(button);
    }
}

// Runs at each preset change, even while the panel is closed. Before BuildPanel both the text and
// the list are empty, and nothing happens.
void VisualDebugTuning2D::RefreshPanel() {
    if (statusText) {
        statusText->text = fmt::format("视觉: {0}", VisualPresets[activePresetIndex].label);
        UI::UiMotion::Pulse(statusText->Layout(), 0.025f, 0.18f);
    }
    for (std::size_t i = 0; i < presetButtons.size(); ++i) {
        // The active preset's button is the one that cannot be pressed, which also marks it in the
        // list.
        if (presetButtons[i]) presetButtons[i]->interactable = static_cast<int>(i) != activePresetIndex;
    }
}

} // namespace Wexmoral::TwoD
