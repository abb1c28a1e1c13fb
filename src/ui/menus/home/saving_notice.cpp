#include "ui/menus/home/saving_notice.h"

#include "core/settings/scopes.h"
#include "engine/platform/preferences.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::UI {
namespace {

// On a PC, centred on the band at the foot of the screen that the language button keeps to in its corner.
constexpr float DesktopFontSize = 22, DesktopSmallestFontSize = 12;
constexpr float DesktopBottom = 28, DesktopHeight = 58;
constexpr float DesktopWidth = 1000;
/// Kept free on either side, with a gap: the language button lies in one corner, and in a build with the debug switch
/// the debug console's entry button in the other.
constexpr float DesktopCornerReserve = 246;

// On a phone, above the title, left-aligned with it; the buttons and the language button fill the foot.
constexpr float PhoneFontSize = 14;
constexpr Vec2 PhonePosition{24, -32};
constexpr Vec2 PhoneSize{342, 48};

} // namespace

std::string_view SavingNotice::KeyForStore() {
    if (Preferences::KeepsValues()) return {};
    return Preferences::IsFolderOwnedElsewhere() ? SecondCopyKey : NotSavingKey;
}

SavingNotice& SavingNotice::Create(Canvas& canvas) {
    SavingNotice& notice = canvas.Object().Add<SavingNotice>();
    notice.Refresh();
    GameLocalization::LanguageChanged().Connect(notice, [&notice] {
        if (notice.line) notice.line->text = GameLocalization::Get(notice.shownKey);
    });
    return notice;
}

void SavingNotice::OnUpdate() {
    Refresh();
}

void SavingNotice::Refresh() {
    const std::string_view key = KeyForStore();
    if (key == shownKey) return;
    shownKey = key;
    if (key.empty()) {
        if (line) line->Object().SetActive(false);
        return;
    }
    if (!line) Build();
    line->text = GameLocalization::Get(key);
    line->Object().SetActive(true);
}

void SavingNotice::Build() {
    safeArea = Widgets::CreateSafeArea(Object(), "SavingNoticeSafeArea");
    line = Widgets::CreateText(*safeArea, "SavingNotice", {}, {}, DesktopFontSize, {.color = Palette::Warning});
    line->style.wrap = false;
    line->raycastTarget = false;
    safeArea->resized.Connect(*this, [this] { ApplyLayout(); });
    ApplyLayout();
}

void SavingNotice::ApplyLayout() {
    const Vec2 safeSize = safeArea->Size();
    if (Core::MobilePresentationScope::Active()) {
        const float unit = PortraitMenuLayout::Unit(safeSize);
        PortraitMenuLayout::Place(line->Layout(), Align::TopLeft, PhonePosition, PhoneSize, unit);
        PortraitMenuLayout::Font(*line, PhoneFontSize, unit);
        line->style.alignment = Align::Left;
        return;
    }
    const float width = std::clamp(safeSize.x - 2 * DesktopCornerReserve, 0.0f, DesktopWidth);
    line->Layout().Place(Align::Bottom, {0, DesktopBottom}, {width, DesktopHeight});
    line->style.FitBetween(DesktopSmallestFontSize, DesktopFontSize);
}

} // namespace Wexmoral::UI
