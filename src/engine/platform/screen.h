#pragma once

#include <compare>
#include <functional>
#include <vector>

#include "engine/base/service.h"
#include "engine/math/rect.h"

namespace Wexmoral {

struct Resolution {
    int width = 0;
    int height = 0;

    constexpr auto operator<=>(const Resolution&) const = default;
};

/// The values are stored in the preferences.
enum class DisplayMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, Windowed = 3 };

/// The picture that the game draws, in pixels from its lower-left corner, and the display that shows it.
class Screen : public Service<Screen> {
public:
    /// Follows the display's own rhythm.
    static constexpr int DefaultFrameRate = -1;

    struct Display {
        Resolution native{1920, 1080};
        std::vector<Resolution> resolutions;
        double refreshRate = 60;
    };

    Screen(Resolution initialSize, bool hasPhoneInsets) : size(initialSize), phoneInsets(hasPhoneInsets) {}

    static int Width() { return Get().size.width; }
    static int Height() { return Get().size.height; }
    static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    /// Taller than it is wide, as a phone held upright.
    static bool IsPortrait() { return Width() < Height(); }
    /// What a notch and a gesture bar leave free.
    static Rect SafeArea();

    static const Display& CurrentDisplay() { return Get().display; }
    static DisplayMode Mode() { return Get().mode; }
    static void SetResolution(Resolution resolution, DisplayMode displayMode);

    static int TargetFrameRate() { return Get().targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { Get().targetFrameRate = framesPerSecond; }

    // The window's side. With none, a change of resolution simply happens.
    Resolution size;
    Display display;
    std::function<void(Resolution, DisplayMode)> changeWindow;

private:
    bool phoneInsets;
    DisplayMode mode = DisplayMode::Windowed;
    int targetFrameRate = DefaultFrameRate;
};

} // namespace Wexmoral
