#include "engine/base/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#ifdef _WIN32
#include "engine/platform/files.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fmt/format.h>

namespace Wexmoral::Log {
namespace {

struct Closer {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

std::mutex mutex;
std::vector<const Listener::Handler*> handlers;
LogLevel consoleLevel = LogLevel::Info;
std::unique_ptr<std::FILE, Closer> file;
std::string filePath;
long fileBytes = 0;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

/// The file as a new, empty plain file of the game's own; nothing when something else is at its name.
std::FILE* OpenEmpty(const std::string& path) {
#ifdef _WIN32
    return _wfopen(ToPath(path).c_str(), L"wb");
#else
    // Not waiting for a reader of a pipe, nor following a link; and only a plain file is emptied.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    std::FILE* opened = nullptr;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ftruncate(descriptor, 0) == 0)
        opened = fdopen(descriptor, "w");
    if (!opened) close(descriptor);
    return opened;
#endif
}

/// Under the lock.
void WriteToFile(LogLevel level, std::string_view message) {
    if (!file) return;
    constexpr std::string_view Full = "[Log] The log is full: later messages go only to the standard error output.";
    const auto bytes = static_cast<long>(std::char_traits<char>::length(Prefix(level)) + message.size() + 1);
    if (fileBytes + bytes > MaxFileBytes - static_cast<long>(Full.size()) - 1) {
        std::fprintf(file.get(), "%.*s\n", static_cast<int>(Full.size()), Full.data());
        file.reset();
        return;
    }
    std::fprintf(file.get(), "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    // As it goes, so that the file holds what came before a crash.
    std::fflush(file.get());
    fileBytes += bytes;
}

} // namespace

void Write(LogLevel level, std::string_view message) {
    const std::scoped_lock lock(mutex);
    if (level >= consoleLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    WriteToFile(level, message);
    for (const Listener::Handler* handler : handlers) (*handler)(level, message);
}

bool KeepInFile(const std::string& path) {
    const std::scoped_lock lock(mutex);
    file.reset(OpenEmpty(path));
    filePath = file ? path : std::string();
    fileBytes = 0;
    return file != nullptr;
}

std::string FilePath() {
    const std::scoped_lock lock(mutex);
    return filePath;
}

void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments) {
    Write(level, fmt::vformat(format, arguments));
}

void CurrentException() {
    try {
        throw;
    } catch (const std::exception& exception) {
        Error("[Exception] {}", exception.what());
    } catch (...) {
        Error("[Exception] of an unknown type");
    }
}

void SetConsoleLevel(LogLevel level) {
    const std::scoped_lock lock(mutex);
    consoleLevel = level;
}

Listener::Listener(Handler onMessage) : handler(std::move(onMessage)) {
    const std::scoped_lock lock(mutex);
    handlers.push_back(&handler);
}

Listener::~Listener() {
    const std::scoped_lock lock(mutex);
    std::erase(handlers, &handler);
}

} // namespace Wexmoral::Log
