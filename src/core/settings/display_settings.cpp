/*
 * Offers, picks, applies and remembers the picture's size and display mode. `Apply` normalises the
 * mode, builds the list for it, takes the nearest entry, then switches the screen and saves what
 * was really chosen. `Restore` feeds the saved values through the same path. A size without area
 * stands for an unknown one.
 */
#include "core/settings/display_settings.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/application.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::Core::DisplaySettings {
namespace {

constexpr Resolution CommonSizes[] = {{1280, 720}, {1600, 900}, {1920, 1080}};

bool HasArea(Resolution size) {
    return size.width > 0 && size.height > 0;
}

Resolution CurrentSize() {
    return {Screen::Width(), Screen::Height()};
}

// The subtraction is done in 64 bits because a saved size can be any int, and the difference of
// two extreme ones overflows 32.
std::int64_t Gap(std::int64_t a, std::int64_t b) {
    return std::abs(a - b);
}

} // namespace

bool Supported() {
    return !Application::IsPhone();
}

Resolution NativeResolution() {
    const Resolution native = Screen::CurrentDisplay().native;
    return HasArea(native) ? native : CurrentSize();
}

std::vector<Resolution> GetResolutions(DisplayMode mode) {
    const Resolution native = NativeResolution();
    const bool fullScreen = NormalizeMode(mode) != DisplayMode::Windowed;

    std::vector<Resolution> sizes = Screen::CurrentDisplay().resolutions;
    sizes.insert(sizes.end(), std::begin(CommonSizes), std::end(CommonSizes));
    sizes.insert(sizes.end(), {CurrentSize(), native});
    // `native` may itself lack area: the size limit is then dropped, but in full screen nothing
    // matches its aspect and the list comes back empty.
    std::erase_if(sizes, [&](Resolution size) {
        const bool tooLarge = HasArea(native) && (size.width > native.width || size.height > native.height);
        return !HasArea(size) || tooLarge || (fullScreen && !MatchesAspect(size, native));
    });
    // `unique` removes only neighbours, so the sort has to come first.
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

Resolution SelectResolution(Resolution preferred, std::span<const Resolution> choices) {
    if (choices.empty()) return {};
    Resolution best = choices.front();
    for (const Resolution choice : choices) {
        // Height counts only between equal widths. For a wish of 1760 × 900, the widths 1600 and
        // 1920 are both 160 away, and the strict comparison keeps the earlier choice.
        const bool nearer = choice.width == best.width
                                ? Gap(choice.height, preferred.height) < Gap(best.height, preferred.height)
                                : Gap(choice.width, preferred.width) < Gap(best.width, preferred.width);
        if (nearer) best = choice;
    }
    return best;
}

DisplayMode NormalizeMode(DisplayMode mode) {
    const bool fullScreen = mode == DisplayMode::ExclusiveFullScreen || mode == DisplayMode::FullScreenWindow;
    return fullScreen ? mode : DisplayMode::Windowed;
}

bool MatchesAspect(Resolution size, Resolution native) {
    if (!HasArea(size) || !HasArea(native)) return false;
    const float aspect = static_cast<float>(native.width) / static_cast<float>(native.height);
    // The slack admits rounded sizes: on a 1920 × 1080 display, 1366 × 768 is 0.67 off and passes,
    // while 1920 × 1200 is 213 off and fails.
    return std::abs(static_cast<float>(size.width) - aspect * static_cast<float>(size.height)) <= 1;
}

void Apply(Resolution size, DisplayMode mode) {
    if (!Supported()) return;
    mode = NormalizeMode(mode);
    const Resolution chosen = SelectResolution(HasArea(size) ? size : NativeResolution(), GetResolutions(mode));
    if (!HasArea(chosen)) return;

    Screen::SetResolution(chosen, mode);
    Preferences::SetInt(ModeKey, static_cast<int>(mode));
    Preferences::SetInt(WidthKey, chosen.width);
    Preferences::SetInt(HeightKey, chosen.height);
    Preferences::Save();
}

void Restore() {
    if (!Preferences::Has(ModeKey)) return;
    const int mode = Preferences::GetInt(ModeKey, static_cast<int>(DisplayMode::Windowed));
    // The cast may yield a value outside the enum, which `Apply` turns into windowed. If the saved
    // size is no longer on offer, the nearest one replaces it in the preferences.
    Apply({Preferences::GetInt(WidthKey), Preferences::GetInt(HeightKey)}, static_cast<DisplayMode>(mode));
}

} // namespace Wexmoral::Core::DisplaySettings
