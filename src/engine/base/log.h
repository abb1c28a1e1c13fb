#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace Wexmoral {

enum class LogLevel { Info, Warning, Error };

/// Safe from any thread but the audio thread. A message begins with a tag in square brackets.
namespace Log {

void Write(LogLevel level, std::string_view message);
void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(LogLevel::Info, format, fmt::make_format_args(arguments...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(arguments...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(LogLevel::Error, format, fmt::make_format_args(arguments...));
}

/// Logs the exception that is being handled as an error.
void CurrentException();

/// Messages below this level reach the listeners but not standard error.
void SetConsoleLevel(LogLevel level);

/// The most that the log's file takes, so that a flood of messages cannot fill the disk.
constexpr long MaxFileBytes = long{16} << 20;
enum class FileKept {
    Yes,
    HeldElsewhere, ///< another process keeps its log in that file
    Unwritable,
};
/// Keeps every message from now on in this file too, which starts empty, as far as `MaxFileBytes`; when it cannot be
/// kept, no file is (an empty path keeps none). Whatever is at its name that is no plain file, a link among them, is
/// left as it is, and so is a file that another process keeps its log in: a second copy of the game on the same
/// folder never empties the first's.
[[nodiscard]] FileKept KeepInFile(const std::string& path);
/// The file that messages are kept in, as `KeepInFile` named it; empty when there is none, and once it takes no
/// more of them, being full or failing a write (a full disk, say).
std::string FilePath();

/// Hears every message, on the thread that wrote it, for as long as it lives. It must not log.
class Listener {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    explicit Listener(Handler onMessage);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Handler handler;
};

} // namespace Log

/// Runs game code on the engine's behalf: an exception is logged and ends that call only.
template <class Callback>
void Guarded(Callback&& callback) {
    try {
        std::forward<Callback>(callback)();
    } catch (...) {
        Log::CurrentException();
    }
}

} // namespace Wexmoral
