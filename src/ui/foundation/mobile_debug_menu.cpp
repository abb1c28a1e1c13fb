/*
 * Panels hand in toggles through static calls, which create one shared menu on demand and rebuild
 * its column of buttons. In each late update that menu watches the fingers, opens the list after a
 * long enough hold, and drops entries whose owner has gone. When the last entry goes the menu
 * destroys itself, so a panel that registers afterwards starts a new one. Registration, the
 * gesture and the launcher all check ShouldShow first.
 */
#include "ui/foundation/mobile_debug_menu.h"

#include "core/settings/scopes.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {
namespace {

constexpr const char* ClosedCaption = "调试";
constexpr const char* OpenCaption = "收起";

constexpr Vec2 LauncherSize{132, 52};
constexpr Vec2 LauncherPosition{20, 20};
constexpr float LauncherFontSize = 20;
constexpr Vec2 ActionSize{190, 48};
constexpr float ActionFirstY = 82;
constexpr float ActionSpacing = 56;
constexpr float ActionX = 20;
constexpr float ActionFontSize = 18;

// OnCreate sets this; EntriesChanged, OnDestroy and ResetStatics clear it. ResetStatics only
// forgets the menu and does not destroy it.
Ref<MobileDebugMenu2D> instance;

int TouchesInProgress() {
    return static_cast<int>(
        std::ranges::count_if(Input::Fingers().touches, [](const Touch& touch) { return touch.press->held; }));
}

} // namespace

bool MobileDebugMenu2D::ShouldShow() {
    return Core::RuntimeDebugPolicy::Enabled() && Application::IsPhone();
}

void MobileDebugMenu2D::ResetStatics() {
    instance = nullptr;
}

// False while no menu exists, so without a registered panel five fingers remain ordinary play.
bool MobileDebugMenu2D::IsHiddenGestureActive() {
    return instance && ShouldShow() && TouchesInProgress() > GestureTouchThreshold;
}

MobileDebugMenu2D* MobileDebugMenu2D::EnsureInstance() {
    if (!ShouldShow()) return nullptr;
    if (!instance) {
        Canvas& canvas = Widgets::CreateScreenCanvas("MobileDebugMenu2D", SortingOrder);
        // OnCreate assigns `instance`, and the return below counts on that having happened within
        // Add.
        canvas.Object().Add<MobileDebugMenu2D>();
    }
    return instance;
}

void MobileDebugMenu2D::Register(std::string id, std::string label, const Referable& owner,
                                 std::function<void()> toggle) {
    if (!ShouldShow() || !toggle) return;
    MobileDebugMenu2D* menu = EnsureInstance();
    if (!menu) return;

    Entry entry{std::move(id), std::move(label), owner, std::move(toggle)};
    // A known id is replaced in place and keeps its position in the column; a new one goes to the
    // end.
    const auto same = std::ranges::find(menu->entries, entry.id, &Entry::id);
    if (same != menu->entries.end())
        *same = std::move(entry);
    else
        menu->entries.push_back(std::move(entry));
    menu->RebuildActionButtons();
}

void MobileDebugMenu2D::Unregister(const Referable& owner) {
    if (!instance) return;
    // This also sweeps out lapsed entries of other owners, so one call can empty the list and end
    // the menu.
    std::erase_if(instance->entries, [&](const Entry& entry) { return !entry.owner || entry.owner == &owner; });
    instance->EntriesChanged();
}

void MobileDebugMenu2D::OnCreate() {
    if (!ShouldShow()) return Object().SetActive(false);
    // A second menu removes itself and leaves the first one in charge.
    if (instance && instance != this) return Object().Destroy();
    instance = this;
    BuildUi();
}

void MobileDebugMenu2D::OnDestroy() {
    // A rejected duplicate, or a menu already given up by EntriesChanged, must not clear the
    // reference to its successor.
    if (instance == this) instance = nullptr;
}

void MobileDebugMenu2D::BuildUi() {
    safeAreaRoot = Widgets::CreateSafeArea(Object());
    launcherButton =
        CreateButton(safeAreaRoot->Object(), "DebugLauncher", ClosedCaption, LauncherSize, LauncherPosition,
                     LauncherColor, Palette::ContentFor(LauncherColor), LauncherFontSize);
    launcherLabel = Widgets::LabelOf(*launcherButton);
    launcherButton->clicked.Connect(*this, [this] { ToggleMenu(); });
    // Launcher and list both start hidden. SetMenuOpen is what shows them, and it switches the two
    // together.
    launcherButton->Object().SetActive(false);

    actionsRoot = Widgets::CreateRect(*safeAreaRoot, "Actions", {.anchor = Align::BottomLeft}).Object();
    actionsRoot->SetActive(false);
}

Button& MobileDebugMenu2D::CreateButton(SceneObject& parent, std::string name, std::string label, Vec2 size,
                                        Vec2 position, Color background, Color textColor, float fontSize) {
    Button& button = Widgets::CreateButton(parent, std::move(name), std::move(label),
                                           {.anchor = Align::BottomLeft, .size = size, .position = position}, fontSize);
    // The theme gives every button the same surface; these two keep the colours that tell the launcher apart.
    UiMotion::SetButtonPalette(button, background, textColor);
    button.navigation.mode = Navigation::Mode::None; // a player's Space must not press it again
    return button;
}

// Builds the whole column anew from `entries`. Old buttons are hidden before Destroy, so that one
// which lingers is not seen beside its replacement.
void MobileDebugMenu2D::RebuildActionButtons() {
    for (Ref<SceneObject>& object : actionObjects) {
        if (!object) continue;
        object->SetActive(false);
        object->Destroy();
    }
    actionObjects.clear();
    if (!actionsRoot) return;

    // Counts only entries with a living owner, so a lapsed one leaves no gap: the buttons lie at y
    // 82, 138, 194 and so on.
    int index = 0;
    for (const Entry& entry : entries) {
        if (!entry.owner) continue;
        const Vec2 position{ActionX, ActionFirstY + ActionSpacing * static_cast<float>(index++)};
        Button& button = CreateButton(*actionsRoot, "Action_" + entry.id, entry.label, ActionSize, position,
                                      ActionColor, Color::White, ActionFontSize);
        // Captures the id and not the entry, because the vector may move or erase its elements
        // before the click comes.
        button.clicked.Connect(*this, [this, id = entry.id] { ActivateEntry(id); });
        actionObjects.emplace_back(button.Object());
    }
}

void MobileDebugMenu2D::OnLateUpdate() {
    if (instance != this || !ShouldShow()) return;
    UpdateHiddenGesture();
    // Kept last, since EntriesChanged may give up and destroy this menu.
    if (DropLapsedEntries()) EntriesChanged();
}

bool MobileDebugMenu2D::DropLapsedEntries() {
    return std::erase_if(entries, [](const Entry& entry) { return !entry.owner; }) > 0;
}

void MobileDebugMenu2D::EntriesChanged() {
    if (!entries.empty()) return RebuildActionButtons();
    // A panel that registers later in this frame gets a new menu, not this doomed one; and the fingers of a hold go
    // back to the game with it.
    instance = nullptr;
    Object().Destroy();
}

// A negative start time means that no hold is running. Lifting a finger below the threshold resets
// both fields, so the next hold counts from zero. A hold first seen at 10.0 opens the menu in the
// first late update at or after 11.5. Unscaled time keeps the hold independent of the game's time
// scale.
void MobileDebugMenu2D::UpdateHiddenGesture() {
    if (!IsHiddenGestureActive()) {
        hiddenGestureStartedAt = -1;
        hiddenGestureTriggered = false;
        return;
    }
    if (hiddenGestureStartedAt < 0) hiddenGestureStartedAt = Time::UnscaledNow();
    if (hiddenGestureTriggered || Time::UnscaledSince(hiddenGestureStartedAt) < GestureHoldSeconds) return;
    // One hold opens the menu once. Without the flag, closing it while the fingers are still down
    // would open it again.
    hiddenGestureTriggered = true;
    if (!menuOpen) SetMenuOpen(true);
}

void MobileDebugMenu2D::ToggleMenu() {
    if (ShouldShow()) SetMenuOpen(!menuOpen);
}

void MobileDebugMenu2D::SetMenuOpen(bool open) {
    menuOpen = open;
    if (actionsRoot) actionsRoot->SetActive(open);
    if (launcherButton) launcherButton->Object().SetActive(open);
    if (launcherLabel) launcherLabel->text = open ? OpenCaption : ClosedCaption;
}

void MobileDebugMenu2D::ActivateEntry(const std::string& id) {
    const auto entry = std::ranges::find(entries, id, &Entry::id);
    // An owner can go before the next late update removes its button; a click in between ends
    // here.
    if (entry == entries.end() || !entry->owner || !entry->toggle) return;
    // The toggle may register or unregister, so it runs on a copy.
    const std::function<void()> toggle = entry->toggle;
    toggle();
    SetMenuOpen(false);
}

} // namespace Wexmoral::UI
