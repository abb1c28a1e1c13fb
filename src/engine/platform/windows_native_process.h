#pragma once

#include <memory>
#include <string>

namespace Wexmoral {

/// The few calls into Windows that the fresh-start reset needs. The application owns the native one; a test puts in
/// its own to see what would be started instead of starting it.
class WindowsNativeProcess {
public:
    virtual ~WindowsNativeProcess() = default;

    /// The user's profile folder joined with "AppData\LocalLow"; empty on other platforms.
    virtual std::string LocalLowFolder() const = 0;
    /// The "SystemRoot" variable, or "C:\Windows" without one. Empty on other platforms.
    virtual std::string SystemRoot() const = 0;
    /// These two throw std::runtime_error off Windows, and when Windows refuses.
    virtual int CurrentProcessId() const = 0;
    /// Starts the executable without a window and without waiting for it.
    virtual void StartHidden(const std::string& file, const std::string& arguments) = 0;
};

std::unique_ptr<WindowsNativeProcess> NativeWindowsProcess();

} // namespace Wexmoral
