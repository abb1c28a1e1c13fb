/*
 * Runs an in-game debug panel for the campaign, opened by F1 or from the mobile debug menu. The
 * widgets are built at the first opening and then only shown and hidden. Most buttons go through
 * one gate that checks the debug policy and the campaign, runs the action and refreshes the
 * status. The status text and toggle looks are read back from the game, not kept here, and are
 * also refreshed on a timer while the panel is open. Destroying the panel switches its lasting
 * debug effects off.
 */
#include "campaign/screens/campaign_debug_panel.h"

#include "campaign/director/campaign_manager.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/fighter/gun_feel_preset.h"
#include "combat/fighter/gun_player.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/progress/campaign_progress_service.h"
#include "core/settings/scopes.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/number_field.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/mobile_debug_menu.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {
namespace {

namespace Palette = UI::WexmoralUiPalette;
namespace Widgets = UI::Widgets;
namespace Loadout = Core::CampaignLoadoutConfig;
using Core::RuntimeDebugPolicy::Enabled;

constexpr Vec2 PanelSize{450, 690};
constexpr Vec2 PanelPosition{-242, -350};
constexpr Vec2 ShowOffset{42, 0};
constexpr float ShowDuration = 0.22f;
constexpr float ShowHiddenScale = 0.975f;
constexpr Vec2 HideOffset{34, 0};
constexpr float HideDuration = 0.16f;
constexpr float HideHiddenScale = 0.985f;

constexpr Color PlaceholderColor{0.55f, 0.65f, 0.7f, 0.75f};
// Three digits fit the three-digit padding of the status text and limit typed levels to 999.
constexpr std::size_t LevelDigits = 3;

struct AttachmentButton {
    PowerupType2D type;
    const char* label;
    int column, row;
};

constexpr AttachmentButton AttachmentButtons[] = {
    {PowerupType2D::TripleShot, "三连发", 0, 0},   {PowerupType2D::Shotgun, "霰弹", 1, 0},
    {PowerupType2D::Repulsor, "冲击", 2, 0},       {PowerupType2D::Bayonet, "刺刀", 3, 0},
    {PowerupType2D::AdvancedShield, "护盾", 4, 0}, {PowerupType2D::RapidFire, "速射", 0, 1},
    {PowerupType2D::Traction, "牵引", 1, 1},       {PowerupType2D::HeavyCore, "重芯", 2, 1},
    {PowerupType2D::Afterburn, "延燃", 3, 1},      {PowerupType2D::Fragmentation, "裂片", 0, 2},
    {PowerupType2D::Ricochet, "弹跳", 1, 2},       {PowerupType2D::Laser, "激光", 2, 2},
    {PowerupType2D::Echo, "残响", 3, 2},
};
constexpr Vec2 AttachmentButtonSize{80, 42};
// Rows step by 54 with buttons 42 high, which leaves a gap of 12.
constexpr float AttachmentColumnStep = 84, AttachmentTop = -414, AttachmentRowStep = 54;

// Indexed by the numeric value of the preset, so the order must follow the preset enum, with a
// label for each button.
constexpr const char* GunFeelLabels[] = {"轻盈", "灵活", "均衡", "厚重", "重炮"};

// Column 2 is the middle at x = 0, column 0 lands at -168 and column 4 at 168; row 1 lands at y =
// -468. The clamp keeps a wrong column inside the panel, but rows are not limited.
Vec2 AttachmentPosition(int column, int row) {
    return {(Clamp(column, 0, 4) - 2) * AttachmentColumnStep, AttachmentTop - AttachmentRowStep * row};
}

// Sets both the palette and the lasting selection, so the two cannot disagree after a refresh.
void SetToggleLook(Button& button, bool on) {
    UI::UiMotion::SetButtonPalette(button, on ? Palette::SelectedControl : Palette::Control);
    UI::UiMotion::EnhanceButton(button).SetPersistentSelection(on);
}

std::string OnOff(std::string_view name, bool on) {
    return fmt::format("{}：{}", name, on ? "开" : "关");
}

} // namespace

// With debugging off, the component disables itself before it takes the campaign or registers a
// menu entry, which leaves nothing to open.
void CampaignDebugPanel2D::Initialize(CampaignManager2D& manager) {
    if (!Enabled()) return SetEnabled(false);
    campaign = manager;
    UI::MobileDebugMenu2D::Register("campaign", "闯关调试", *this, [this] { TogglePanel(); });
}

void CampaignDebugPanel2D::OnUpdate() {
    if (!Enabled()) return;
    if (Input::Pressed(Key::F1)) TogglePanel();
    // Uses unscaled time so that the slow motion this panel can force does not also slow its own
    // refresh.
    if (panelOpen && Time::UnscaledNow() >= nextRefreshTime) {
        RefreshStatus();
        nextRefreshTime = Time::UnscaledNow() + RefreshInterval;
    }
}

// The forced slow motion is a static setting and the range display belongs to the campaign, so
// both would outlast the panel if they were not switched off here. The last call ends animations
// started with this panel as their owner.
void CampaignDebugPanel2D::OnDestroy() {
    UI::MobileDebugMenu2D::Unregister(*this);
    SlowMotion2D::SetDebugForceEveryPlayerShot(false);
    if (campaign) campaign->DebugSetRepulsorRangeVisible(false);
    UI::UiMotion::Kill(this);
}

void CampaignDebugPanel2D::TogglePanel() {
    if (!Enabled()) return;
    // An open panel closes here, so the rest of the method deals only with opening.
    if (panelOpen) return HidePanel();
    EnsureBuilt();
    panelOpen = true;
    // The text is refreshed before the panel appears, so it does not open with old values until
    // the timer next fires.
    RefreshStatus();
    // Puts the current level in the field at each opening, replacing whatever was typed before.
    if (campaign) levelInput->SetText(std::to_string(campaign->CurrentLevel()));
    UI::UiMotion::ShowPanel(*panel, *panelCanvasGroup, *panel->Get<UiRect>(), panelShownPosition, ShowOffset, this, {},
                            ShowDuration, ShowHiddenScale);
}

// The flag is cleared even when nothing has been built yet. There is no policy check, so an open
// panel can still be closed if debugging is switched off.
void CampaignDebugPanel2D::HidePanel() {
    panelOpen = false;
    if (!panel) return;
    UI::UiMotion::HidePanel(*panel, *panelCanvasGroup, *panel->Get<UiRect>(), panelShownPosition, HideOffset, this, {},
                            HideDuration, HideHiddenScale);
}

// The common gate for actions on the campaign. The policy is checked again at each click, and
// without a campaign the action is skipped. The refresh comes last so that the panel shows the
// result at once.
template <class Action>
void CampaignDebugPanel2D::Act(Action action) {
    if (!Enabled() || !campaign) return;
    action(*campaign);
    RefreshStatus();
}

// Positions count from the top centre of the panel, so y is negative going down. The button is
// returned so that the caller can attach its own handler.
Button& CampaignDebugPanel2D::AddButton(UiRect& root, std::string name, std::string label, Vec2 size, Vec2 position,
                                        float fontSize) {
    return Widgets::CreateButton(root, std::move(name), std::move(label),
                                 {.anchor = Align::Top, .size = size, .position = position}, fontSize);
}

void CampaignDebugPanel2D::EnsureBuilt() {
    // Later calls stop here, so handlers are connected once and a click does not run twice.
    if (panel) return;
    Image& surface = Widgets::CreatePanel(Object(), "CampaignDebugPanel",
                                          {.anchor = Align::TopRight, .size = PanelSize, .position = PanelPosition});
    UiRect& root = surface.Layout();
    panel = surface.Object();
    panelCanvasGroup = UI::UiMotion::EnsureCanvasGroup(*panel);
    // Taken before any animation moves the panel; showing and hiding both use it as the resting
    // position.
    panelShownPosition = root.AnchoredPosition();

    Widgets::CreateText(root, "Title", "闯关调试", {.anchor = Align::Top, .size{360, 34}, .position{0, -30}}, 24,
                        {.bold = true, .color = Color::White});
    Widgets::CreateButton(root, "Close", "关闭", {.anchor = Align::TopRight, .size{86, 36}, .position{-54, -30}}, 16)
        .clicked.Connect(*this, [this] { HidePanel(); });
    statusText = Widgets::CreateText(root, "Status", "", {.anchor = Align::Top, .size{396, 118}, .position{0, -106}},
                                     15, {.alignment = Align::TopLeft, .color = Color::White, .autoSize = false});

    BuildProgressRows(root);
    BuildAttachmentGrid(root);
    BuildTuningRows(root);
    // Must follow the tuning rows, which create the toggles with empty labels that get their first
    // text here.
    RefreshToggleLooks();
    // Built inactive so that the opening animation is what reveals it.
    panel->SetActive(false);
}

// Submitting the field and pressing the jump button share one handler, so both treat the typed
// level in the same way.
void CampaignDebugPanel2D::BuildProgressRows(UiRect& root) {
    Image& field =
        Widgets::CreateImage(root, "LevelInput", {.anchor = Align::Top, .size{180, 42}, .position{-88, -202}});
    UI::UiMotion::ApplySurfaceTheme(field, Palette::Control);
    field.raycastTarget = true;
    levelInput = field.Object().Add<NumberField>();
    levelInput->maxDigits = LevelDigits;
    levelInput->label = Widgets::CreateText(field, "Text", "", {.size{164, 36}}, 18, {.bold = true});
    levelInput->placeholder = Widgets::CreateText(field, "Placeholder", "关卡号", {.size{164, 36}}, 18,
                                                  {.bold = true, .color = PlaceholderColor});
    levelInput->submitted.Connect(*this, [this] { JumpToTypedLevel(); });

    AddButton(root, "JumpButton", "跳转", {96, 42}, {76, -202}, 17).clicked.Connect(*this, [this] {
        JumpToTypedLevel();
    });
    AddButton(root, "RestartButton", "重开本关", {144, 42}, {-80, -258}, 17).clicked.Connect(*this, [this] {
        Act([](CampaignManager2D& director) { director.DebugReloadCurrentLevel(); });
    });
    AddButton(root, "NextButton", "下一关", {144, 42}, {88, -258}, 17).clicked.Connect(*this, [this] {
        Act([](CampaignManager2D& director) { director.DebugNextLevel(); });
    });
    // This handler ignores the campaign it is given, but still goes through the gate for the
    // policy check and the refresh.
    AddButton(root, "UnlockAllLevelsButton", "解锁全部关卡", {130, 42}, {-142, -314}, 14)
        .clicked.Connect(*this, [this] { Act([](CampaignManager2D&) { Loadout::UnlockAllLevelsForDebug(); }); });
    AddButton(root, "UnlockAllAttachmentsButton", "解锁全部配件", {130, 42}, {0, -314}, 14)
        .clicked.Connect(*this, [this] {
            // The unlock comes first so that the loadout UI is refreshed against the new state.
            Act([](CampaignManager2D& director) {
                Loadout::UnlockAllForDebug();
                director.DebugRefreshLoadoutUi();
            });
        });
    AddButton(root, "ResetProgressButton", "重置解锁", {130, 42}, {142, -314}, 14).clicked.Connect(*this, [this] {
        // The reset comes before the reload and the UI refresh, so both run with the progress
        // already cleared.
        Act([](CampaignManager2D& director) {
            Loadout::ResetForDebug();
            director.DebugReloadCurrentLevel();
            director.DebugRefreshLoadoutUi();
        });
    });
}

void CampaignDebugPanel2D::BuildAttachmentGrid(UiRect& root) {
    Widgets::CreateText(root, "GiveTitle", "当前玩家：配件 / 伤害测试",
                        {.anchor = Align::Top, .size{340, 28}, .position{0, -370}}, 17,
                        {.bold = true, .color = Color::White});
    for (const AttachmentButton& entry : AttachmentButtons) {
        AddButton(root, fmt::format("Give_{}", AttachmentKinds::NameOf(entry.type)), entry.label, AttachmentButtonSize,
                  AttachmentPosition(entry.column, entry.row), 14)
            .clicked.Connect(*this, [this, type = entry.type] {
                Act([type](CampaignManager2D& director) { director.DebugGivePowerup(type); });
            });
    }
    // This position is column 4 of row 1, the cell that the attachment table leaves free. An
    // attachment placed there would cover the button.
    AddButton(root, "DamagePlayerButton", "受伤 1 点", AttachmentButtonSize, {168, -468}, 14)
        .clicked.Connect(*this, [this] { Act([](CampaignManager2D& director) { director.DebugDamagePlayer(); }); });
}

// The two toggles start without text because their labels depend on their state; the refresh at
// the end of building fills them in.
void CampaignDebugPanel2D::BuildTuningRows(UiRect& root) {
    everyShotSlowMotionButton = AddButton(root, "EveryShotSlowMotionButton", "", {198, 42}, {-104, -576}, 15);
    everyShotSlowMotionLabel = Widgets::LabelOf(*everyShotSlowMotionButton);
    everyShotSlowMotionButton->clicked.Connect(*this, [this] {
        Act([](CampaignManager2D&) {
            // Flips the value read at the moment of the click, so the button stays right even if
            // something else changed the setting.
            SlowMotion2D::SetDebugForceEveryPlayerShot(!SlowMotion2D::DebugForceEveryPlayerShot());
        });
    });
    repulsorRangeButton = AddButton(root, "RepulsorRangeButton", "", {198, 42}, {104, -576}, 15);
    repulsorRangeLabel = Widgets::LabelOf(*repulsorRangeButton);
    repulsorRangeButton->clicked.Connect(*this, [this] {
        Act([](CampaignManager2D& director) {
            director.DebugSetRepulsorRangeVisible(!director.DebugRepulsorRangeVisible());
        });
    });
    for (int i = 0; i < static_cast<int>(gunFeelButtons.size()); ++i) {
        // Centres five buttons on the panel: index 0 lands at x = -152, index 2 at 0 and index 4
        // at 152. Another count needs another offset.
        Button& button = AddButton(root, fmt::format("GunFeel{}", i), GunFeelLabels[i], {76, 38},
                                   {76.0f * static_cast<float>(i) - 152, -638}, 14);
        UI::UiMotion::SetButtonPalette(button, Palette::Control);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        button.clicked.Connect(*this, [this, i] { SetGunFeel(i); });
        gunFeelButtons[i] = button;
    }
}

void CampaignDebugPanel2D::JumpToTypedLevel() {
    // A field that yields no number, or one that is not built yet, does nothing. The range of the
    // level is not checked here, so 0 or a number past the last level is passed on as typed.
    if (const std::optional<int> level = levelInput ? levelInput->Value() : std::nullopt) {
        Act([level = *level](CampaignManager2D& director) { director.DebugGoToLevel(level); });
    }
}

void CampaignDebugPanel2D::SetGunFeel(int index) {
    if (!Enabled()) return;
    // The shared preset is set before the guns are told, because the call on each gun carries no
    // index of its own.
    GunFeelPresetRuntime2D::Set(static_cast<GunFeelPreset2D>(index));
    for (GunPlayer2D* gun : World::FindAll<GunPlayer2D>()) gun->ApplyDebugGunFeelPreset();
    RefreshStatus();
}

void CampaignDebugPanel2D::RefreshStatus() {
    // The text does not exist before the first opening, and its numbers all come from the
    // campaign, so both are needed.
    if (!statusText || !campaign) return;
    // Counted against the chapter in play: chapter one's length and progress would mislead in any other.
    const int chapter = campaign->ActiveCampaignChapter();
    statusText->text = fmt::format("当前关卡: {:03}/{}\n", campaign->CurrentLevel(), campaign->MaxLevel()) +
                       fmt::format("剩余敌人: {}\n", campaign->RemainingEnemies()) +
                       fmt::format("最高到达: {:03}\n", Core::CampaignProgressService::HighestLevel(chapter)) +
                       "当前装配:\n" + Loadout::EquippedSummary();
    // Kept with the text so that the timer also picks up toggles changed from outside the panel.
    RefreshToggleLooks();
}

void CampaignDebugPanel2D::RefreshToggleLooks() {
    // One check covers all the toggles, because they are built together before the first refresh
    // reaches this point.
    if (!everyShotSlowMotionButton) return;
    const bool everyShot = SlowMotion2D::DebugForceEveryPlayerShot();
    SetToggleLook(*everyShotSlowMotionButton, everyShot);
    everyShotSlowMotionLabel->text = OnOff("每枪慢动作", everyShot);

    // Without a campaign the range counts as off, so the label still gets a valid state.
    const bool range = campaign && campaign->DebugRepulsorRangeVisible();
    SetToggleLook(*repulsorRangeButton, range);
    repulsorRangeLabel->text = OnOff("冲击范围", range);

    const int preset = static_cast<int>(GunFeelPresetRuntime2D::Current());
    // Every button is updated, not just the new choice, so that the earlier one loses its
    // highlight.
    for (int i = 0; i < static_cast<int>(gunFeelButtons.size()); ++i) SetToggleLook(*gunFeelButtons[i], i == preset);
}

} // namespace Wexmoral::TwoD
