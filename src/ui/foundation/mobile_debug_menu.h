#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "ui/foundation/wexmoral_ui_palette.h"

namespace Wexmoral::UI {

/// The phone's launcher for the debug panels, in builds with the debug switch. Panels register a toggle; a hold of
/// five fingers for a moment opens the list, and the launcher button then closes it again.
///
///     MobileDebugMenu2D::Register("map", "地图测试", *this, [this] { TogglePanel(); });
///     // and when the panel goes:
///     MobileDebugMenu2D::Unregister(*this);
class MobileDebugMenu2D final : public Component {
public:
    static constexpr Color LauncherColor = Palette::Control;
    static constexpr Color ActionColor{0.035f, 0.045f, 0.06f, 0.97f};
    static constexpr int SortingOrder = 120;
    /// More fingers than this make the hidden gesture.
    static constexpr int GestureTouchThreshold = 4;
    static constexpr float GestureHoldSeconds = 1.5f;

    /// The debug switch, on a phone.
    static bool ShouldShow();
    /// An entry lapses when its owner goes. The same id again replaces the entry. Ignored unless `ShouldShow`.
    static void Register(std::string id, std::string label, const Referable& owner, std::function<void()> toggle);
    /// Drops the owner's entries, and the menu with its last one.
    static void Unregister(const Referable& owner);
    /// Five fingers are down while the menu may show: the game should not take them as play. It reads the fingers of
    /// this frame, so that a hand that lands at once is never play, not even for the frame it lands in.
    static bool IsHiddenGestureActive();
    /// Start-up hook.
    static void ResetStatics();

    bool MenuOpen() const { return menuOpen; }

private:
    struct Entry {
        std::string id;
        std::string label;
        Ref<const Referable> owner;
        std::function<void()> toggle;
    };

    static MobileDebugMenu2D* EnsureInstance();

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void BuildUi();
    void RebuildActionButtons();
    /// True when an entry lapsed.
    bool DropLapsedEntries();
    /// After entries changed: new buttons, or no menu once none is left.
    void EntriesChanged();
    void UpdateHiddenGesture();
    void ToggleMenu();
    void SetMenuOpen(bool open);
    void ActivateEntry(const std::string& id);
    Button& CreateButton(SceneObject& parent, std::string name, std::string label, Vec2 size, Vec2 position,
                         Color background, Color textColor, float fontSize);

    std::vector<Entry> entries;
    std::vector<Ref<SceneObject>> actionObjects;
    Ref<UiRect> safeAreaRoot;
    Ref<SceneObject> actionsRoot;
    Ref<Button> launcherButton;
    Ref<Label> launcherLabel;
    bool menuOpen = false;
    double hiddenGestureStartedAt = -1;
    bool hiddenGestureTriggered = false;
};

} // namespace Wexmoral::UI
