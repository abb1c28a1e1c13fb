#include "ui/menus/home/saving_notice.h"

#include "core/settings/scopes.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/system.h"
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

/// The path with the home folder as "~", as shells write it: far shorter on a line of the home page.
std::string WithHomeAsTilde(const std::string& path) {
#ifdef _WIN32
    return path;
#else
    std::string home = System::EnvironmentVariable("HOME");
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (home.size() <= 1 || !path.starts_with(home) || path.size() <= home.size() || path[home.size()] != '/')
        return path;
    return '~' + path.substr(home.size());
#endif
}

} // namespace

std::string_view SavingNotice::KeyForStore() const {
    if (Preferences::KeepsValues()) return damagedFileKeptAs.empty() ? std::string_view{} : UnreadableKey;
    if (Preferences::IsFolderOwnedElsewhere()) return SecondCopyKey;
    return Preferences::LastSaveMayNotBeKept() ? MayNotBeKeptKey : NotSavingKey;
}

SavingNotice& SavingNotice::Create(Canvas& canvas) {
    SavingNotice& notice = canvas.Object().Add<SavingNotice>();
    notice.damagedFileKeptAs = Preferences::DamagedFileKeptAs();
    notice.Refresh();
    GameLocalization::LanguageChanged().Connect(notice, [&notice] {
        if (notice.line) notice.ShowText();
    });
    return notice;
}

void SavingNotice::SetInFront(bool inFront) {
    if (inFront && shownKey == UnreadableKey) Preferences::ForgetDamagedFile();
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
    ShowText();
    line->Object().SetActive(true);
}

void SavingNotice::ShowText() {
    if (shownKey != UnreadableKey) {
        line->text = GameLocalization::Get(shownKey);
        return;
    }
    // The whole path where it fits and can be read, else the file's name, which lies beside the preferences file.
    line->text = GameLocalization::Format(shownKey, WithHomeAsTilde(damagedFileKeptAs));
    if (!line->Lines().fits || !line->Lines().DrawsEveryCharacter())
        line->text = GameLocalization::Format(shownKey, ToUtf8(ToPath(damagedFileKeptAs).filename()));
}

void SavingNotice::Build() {
    safeArea = Widgets::CreateSafeArea(Object(), "SavingNoticeSafeArea");
    line = Widgets::CreateText(*safeArea, "SavingNotice", {}, {}, DesktopFontSize, {.color = Palette::Warning});
    line->style.wrap = false;
    // A path's brackets are no markup.
    line->style.richText = false;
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
    } else {
        const float width = std::clamp(safeSize.x - 2 * DesktopCornerReserve, 0.0f, DesktopWidth);
        line->Layout().Place(Align::Bottom, {0, DesktopBottom}, {width, DesktopHeight});
        line->style.FitBetween(DesktopSmallestFontSize, DesktopFontSize);
    }
    ShowText();
}

} // namespace Wexmoral::UI
