#include "engine/platform/windows_native_process.h"

#include <stdexcept>

#include "engine/platform/system.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace Wexmoral {
namespace {

#ifdef _WIN32

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

class NativeProcess final : public WindowsNativeProcess {
public:
    std::string LocalLowFolder() const override { return System::LocalLowFolder(); }

    std::string SystemRoot() const override {
        const std::string root = System::EnvironmentVariable("SystemRoot");
        return root.empty() ? "C:\\Windows" : root;
    }

    int CurrentProcessId() const override { return static_cast<int>(GetCurrentProcessId()); }

    void StartHidden(const std::string& file, const std::string& arguments) override {
        std::wstring commandLine = L"\"" + Widen(file) + L"\" " + Widen(arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        PROCESS_INFORMATION process{};
        const std::wstring executable = Widen(file);
        if (!CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                            CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process)) {
            throw std::runtime_error("Windows could not start " + file + " (error " + std::to_string(GetLastError()) +
                                     ").");
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
};

#else

class NativeProcess final : public WindowsNativeProcess {
public:
    std::string LocalLowFolder() const override { return {}; }
    std::string SystemRoot() const override { return {}; }
    int CurrentProcessId() const override { throw Unsupported(); }
    void StartHidden(const std::string&, const std::string&) override { throw Unsupported(); }

private:
    static std::runtime_error Unsupported() { return std::runtime_error("This platform is not Windows."); }
};

#endif

} // namespace

std::unique_ptr<WindowsNativeProcess> NativeWindowsProcess() {
    return std::make_unique<NativeProcess>();
}

} // namespace Wexmoral
