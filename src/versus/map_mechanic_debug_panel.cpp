/*
 * Builds and drives a panel of buttons that load maps and mechanic variants through the round
 * manager. Initialize() must come first: it stores the manager, builds the panel once and
 * registers it with the phone's debug menu. The buttons keep no game state; they call the manager
 * and, where the display may change, RefreshStatus() reads the result back. While the panel is
 * open the status is also polled, so changes made elsewhere show up.
 */
#include "versus/map_mechanic_debug_panel.h"

#include <algorithm>

#include "core/session/game_config.h"
#include "core/settings/scopes.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "ui/foundation/mobile_debug_menu.h"
#include "versus/round_manager.h"

namespace Wexmoral::TwoD {
namespace {

using UI::Placement;
using UI::Widgets::CreateButton;
using UI::Widgets::CreateText;

// The position is that of the centre, because BuildPanel sets the pivot there: 332 - 325 puts the
// left edge 7 from the side, and 484 - 450 puts the top edge 34 below the top.
constexpr Placement PanelPlacement{.anchor = Align::TopLeft, .size{650, 900}, .position{332, -484}};
constexpr UI::DebugPanelFrame::Motion OpenMotion{.offset{-38, 0}, .duration = 0.2f, .hiddenScale = 0.98f};
constexpr UI::DebugPanelFrame::Motion CloseMotion{.offset{-30, 0}, .duration = 0.15f, .hiddenScale = 0.985f};
// In seconds of unscaled time: at most five polls a second.
constexpr double StatusRefreshInterval = 0.2;

constexpr Color CloseColor{0.11f, 0.14f, 0.18f, 0.96f};
constexpr Color ActionColor{0.12f, 0.18f, 0.23f, 0.96f};
constexpr Color SectionColor{0.55f, 0.82f, 0.9f, 0.95f};
constexpr Color HintColor{0.66f, 0.75f, 0.8f, 0.9f};
constexpr float CandidateHeight = 38;
constexpr float CandidateFontSize = 15;
constexpr Vec2 ActionSize{166, 42};
constexpr float ActionY = -773;
constexpr float ActionFontSize = 16;
constexpr int TournamentGateMap = 8;
constexpr int TournamentPlayers = 4;

constexpr const char* InvincibleOn = "测试无敌：开";
constexpr const char* InvincibleOff = "测试无敌：关";

// One button: the map and variant it loads, and its centre measured from the middle of the panel's
// top edge. A variantIndex of -1 is for maps listed without variants.
struct Candidate {
    const char* label;
    int mapIndex;
    int variantIndex;
    Vec2 position;
    float width;
};

struct Section {
    const char* label;
    float y;
    std::vector<Candidate> candidates;
};

/// Maps 7, 9 and 11 have nothing to test.
const std::vector<Section>& Sections() {
    // Built once, on the first call. Positions are centres: a heading at -120 has its buttons 39
    // lower, at -159. Two buttons of 270 at -145 and 145 cover -280 to -10 and 10 to 280, the same
    // span as a single one of 560. Rows 50 apart leave a gap of 12 between buttons 38 high.
    static const std::vector<Section> sections{
        {"Pinball Lanes", -120, {{"单向加速墙", 0, 0, {0, -159}, 560}}},
        {"Clockwork", -199, {{"中心排斥波", 1, 0, {-145, -238}, 270}, {"交替墙", 1, 1, {145, -238}, 270}}},
        {"Layer Stack", -278, {{"中心引力井", 2, 0, {0, -317}, 560}}},
        {"Central Divide", -357, {{"大型中央墙", 3, -1, {0, -396}, 560}}},
        {"新增地图",
         -436,
         {{"破城中庭", 4, -1, {-190, -475}, 166},
          {"时间透镜", 5, -1, {0, -475}, 166},
          {"过载屏障", 6, -1, {190, -475}, 166},
          {"锦标赛门（仅 4 人）", TournamentGateMap, -1, {0, -525}, 560},
          {"阵亡缩圈", 10, -1, {0, -575}, 560},
          {"反弹密室", 12, -1, {0, -625}, 560}}},
        {"并行轨道",
         -675,
         {{"Long Parallel", 13, -1, {-145, -714}, 270}, {"Vertical Parallel", 14, -1, {145, -714}, 270}}},
    };
    return sections;
}

// For object names: "Pinball Lanes" gives "Section_PinballLanes".
std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

Placement AtTop(Vec2 size, Vec2 position) {
    return {.anchor = Align::Top, .size = size, .position = position};
}

Button& CreatePanelButton(UiRect& parent, std::string name, std::string label, Placement placement, float fontSize,
                          Color background) {
    Button& button = CreateButton(parent, std::move(name), std::move(label), placement, fontSize);
    UI::UiMotion::SetButtonPalette(button, background, Color::White);
    button.navigation.mode = Navigation::Mode::None; // a player's Space must not press it again
    return button;
}

// Sets the colours and the persistent selection together, so that a marked button keeps its look
// when the pointer or focus moves on.
void Highlight(Button& button, bool selected) {
    UI::UiMotion::SetButtonPalette(
        button, selected ? MapMechanicDebugPanel2D::SelectedColor : MapMechanicDebugPanel2D::ButtonColor, Color::White);
    UI::UiMotion::EnhanceButton(button).SetPersistentSelection(selected);
}

} // namespace

// May be called again with another manager: the panel is kept, and its buttons follow because
// their handlers read roundManager at the time of the click.
void MapMechanicDebugPanel2D::Initialize(RoundManager2D& driver) {
    if (!Core::RuntimeDebugPolicy::Enabled()) return SetEnabled(false);
    roundManager = driver;
    if (!panel) BuildPanel();
    RefreshStatus();
    UI::MobileDebugMenu2D::Register("map", "地图测试", *this, [this] { TogglePanel(); });
}

void MapMechanicDebugPanel2D::OnDestroy() {
    UI::MobileDebugMenu2D::Unregister(*this);
    // The panel was built with this component as its owner, so tweens registered under it must not
    // outlive it.
    UI::UiMotion::Kill(this);
}

void MapMechanicDebugPanel2D::OnUpdate() {
    if (!Core::RuntimeDebugPolicy::Enabled()) return;
    if (Input::Pressed(Key::F2)) TogglePanel();
    // Unscaled time keeps the status fresh while the game is paused with a time scale of 0.
    if (PanelOpen() && Time::UnscaledNow() >= nextRefreshTime) {
        nextRefreshTime = Time::UnscaledNow() + StatusRefreshInterval;
        RefreshStatus();
    }
}

void MapMechanicDebugPanel2D::TogglePanel() {
    if (!Core::RuntimeDebugPolicy::Enabled() || !panel) return;
    if (panel->IsOpen()) return panel->Close(CloseMotion);
    // OnUpdate polls only while the panel is open, so without this the panel could slide in
    // showing an older map.
    RefreshStatus();
    panel->Open(OpenMotion);
}

void MapMechanicDebugPanel2D::BuildPanel() {
    panel.emplace(Object(), "MapMechanicDebugPanel", PanelPlacement, *this);
    UiRect& surface = panel->Rect();
    surface.SetPivot(Vec2::Half); // it rests on its centre, not on the corner it is anchored to

    CreateText(surface, "Title", "地图机制测试", AtTop({360, 34}, {0, -28}), 24, {.bold = true, .color = Color::White});
    Button& close = CreatePanelButton(surface, "Close", "关闭",
                                      {.anchor = Align::TopRight, .size{84, 34}, .position{-50, -28}}, 15, CloseColor);
    close.clicked.Connect(*this, [this] {
        // TogglePanel() would open a closed panel, so a click that arrives while the panel counts
        // as closed is dropped.
        if (PanelOpen()) TogglePanel();
    });
    statusText = CreateText(surface, "Status", {}, AtTop({570, 48}, {0, -72}), 15, {.color = Color::White});

    // Read once, when the panel is built: a later change in the number of players doesn't enable
    // or disable the tournament button.
    const bool fourPlayers = Core::GameConfig::PlayerCount() == TournamentPlayers;
    for (const Section& section : Sections()) {
        CreateText(surface, "Section_" + WithoutBlanks(section.label), section.label, AtTop({560, 24}, {0, section.y}),
                   14, {.bold = true, .color = SectionColor});
        for (const Candidate& candidate : section.candidates) {
            // True for every map but the tournament gate, which also needs exactly four players.
            AddCandidate(candidate.label, candidate.mapIndex, candidate.variantIndex, candidate.position,
                         candidate.width, candidate.mapIndex != TournamentGateMap || fourPlayers);
        }
    }

    Button& reload = CreatePanelButton(surface, "ReloadCurrent", "重载当前", AtTop(ActionSize, {-190, ActionY}),
                                       ActionFontSize, ActionColor);
    reload.clicked.Connect(*this, [this] {
        if (roundManager) roundManager->DebugReloadCurrentMapMechanic();
        RefreshStatus();
    });
    Button& clear = CreatePanelButton(surface, "ClearProjectiles", "清空子弹", AtTop(ActionSize, {0, ActionY}),
                                      ActionFontSize, ActionColor);
    // No refresh here: neither the status text nor the highlights show anything about projectiles.
    clear.clicked.Connect(*this, [this] {
        if (roundManager) roundManager->DebugClearProjectiles();
    });
    // The starting text is only a placeholder; RefreshStatus() sets the real state right after the
    // panel is built.
    invincibleButton = CreatePanelButton(surface, "ToggleInvincible", InvincibleOff, AtTop(ActionSize, {190, ActionY}),
                                         ActionFontSize, ActionColor);
    invincibleLabel = UI::Widgets::LabelOf(*invincibleButton);
    invincibleButton->clicked.Connect(*this, [this] {
        // Flips the manager's own state instead of a copy kept here, so the button can't drift
        // from it if something else changes it.
        if (roundManager) roundManager->DebugSetPlayersInvincible(!roundManager->DebugPlayersInvincible());
        RefreshStatus();
    });

    CreateText(surface, "Hint", "切换候选会清理旧玩家、子弹和道具，并立即从新地图出生点开始。",
               AtTop({590, 28}, {0, -831}), 13, {.color = HintColor});

    // The layout gives every piece's centre.
    for (SceneObject* child : surface.Object().Children()) {
        if (auto* rect = child->Get<UiRect>()) rect->SetPivot(Vec2::Half);
    }
}

void MapMechanicDebugPanel2D::AddCandidate(std::string label, int mapIndex, int variantIndex, Vec2 position,
                                           float width, bool interactable) {
    Button& button =
        CreatePanelButton(panel->Rect(), fmt::format("Candidate_{0}_{1}", mapIndex, variantIndex), std::move(label),
                          AtTop({width, CandidateHeight}, position), CandidateFontSize, ButtonColor);
    button.interactable = interactable;
    // The indices are captured by value, as the parameters are gone by the time of the click.
    button.clicked.Connect(*this, [this, mapIndex, variantIndex] { LoadCandidate(mapIndex, variantIndex); });
    // Remembered so that RefreshStatus() can find the button that stands for the current map.
    candidateEntries.push_back({button, mapIndex, variantIndex});
}

void MapMechanicDebugPanel2D::LoadCandidate(int mapIndex, int variantIndex) {
    if (roundManager) roundManager->DebugLoadMapMechanic(mapIndex, variantIndex);
    // Shows the new map and moves the highlight at once, without waiting for the next poll.
    RefreshStatus();
}

// Copies the manager's state to the panel: map name, invincibility and the highlighted candidate.
// It does nothing before the status text exists or once the manager is gone, so the handlers can
// call it without checks of their own.
void MapMechanicDebugPanel2D::RefreshStatus() {
    if (!roundManager || !statusText) return;
    const bool invincible = roundManager->DebugPlayersInvincible();
    statusText->text =
        fmt::format("当前：{0}\n测试无敌：{1}", roundManager->DebugCurrentMapName(), invincible ? "开" : "关");

    const int currentMap = roundManager->DebugCurrentMapIndex();
    // A map without variants shows its only one, the first.
    const int currentVariant = std::max(roundManager->DebugCurrentVariantIndex(), 0);
    for (const CandidateEntry& entry : candidateEntries) {
        if (!entry.button) continue;
        // On map 1 with variant 1, the entry (1, 0) stays plain and (1, 1) lights up. On map 3 the
        // entry's -1 accepts whatever variant is current. A map that isn't listed, such as 7,
        // leaves every candidate plain.
        Highlight(*entry.button,
                  entry.mapIndex == currentMap && (entry.variantIndex < 0 || entry.variantIndex == currentVariant));
    }

    // One test covers button and label, which BuildPanel creates together.
    if (!invincibleButton) return;
    invincibleLabel->text = invincible ? InvincibleOn : InvincibleOff;
    Highlight(*invincibleButton, invincible);
}

} // namespace Wexmoral::TwoD
