#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/platform/windows_native_process.h"

namespace Wexmoral {

enum class SystemLanguage {
    Other,
    English,
    ChineseSimplified,
    ChineseTraditional,
    Portuguese,
    Spanish,
    French,
    German,
    Japanese,
    Korean,
};

/// From a locale such as "zh_TW.UTF-8" or "zh-Hans-CN". Chinese with neither script nor region is Other.
SystemLanguage LanguageOfLocale(std::string_view locale);

/// A phone's vibration feedback. Its calls may throw.
class HapticsBridge {
public:
    virtual ~HapticsBridge() = default;

    virtual int ApiLevel() = 0;
    /// Plays one of the platform's numbered effects, on whichever thread the platform wants.
    virtual void Perform(int effect) = 0;
};

/// The process that the game runs in.
class Application : public Service<Application> {
public:
    Application(bool onPhone, std::string systemLocale, std::string dataFolder, std::string packageFolder = {})
        : phone(onPhone),
          locale(std::move(systemLocale)),
          folder(std::move(dataFolder)),
          package(std::move(packageFolder)) {}

    static std::string_view Version();
    static bool IsPhone() { return Get().phone; }
    static SystemLanguage Language() { return LanguageOfLocale(Get().locale); }
    /// Empty when nothing is stored.
    static const std::string& DataFolder() { return Get().folder; }
    /// The read-only files that ship with the game.
    static const std::string& PackageFolder() { return Get().package; }

    static bool HasFocus() { return Get().focused; }
    static void Quit() { Get().quitRequested = true; }

    /// Losing the focus releases everything held.
    void SetFocus(bool hasFocus);

    Signal<bool> focusChanged;
    /// True when the game goes to the background or is minimised.
    Signal<bool> pauseChanged;
    Signal<> lowMemory;

    std::unique_ptr<HapticsBridge> haptics;
    std::unique_ptr<WindowsNativeProcess> windows = NativeWindowsProcess();
    bool quitRequested = false;

private:
    bool phone;
    std::string locale;
    std::string folder;
    std::string package;
    bool focused = true;
};

} // namespace Wexmoral
