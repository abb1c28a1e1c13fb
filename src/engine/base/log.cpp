#include "engine/base/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "engine/platform/files.h"
#else
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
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

struct Opened {
    std::FILE* stream = nullptr;
    FileKept kept = FileKept::Unwritable;
};

/// The file as a new, empty plain file of the game's own; nothing when something else is at its name. While it is
/// open, no other process can keep its log there, so that a second copy of the game on the same folder never empties
/// the log of the first.
Opened OpenEmpty(const std::string& path) {
#ifdef _WIN32
    // Others may read it as it is written, but not write it; a link is opened as itself, and so refused.
    const HANDLE handle = CreateFileW(ToPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {.kept = GetLastError() == ERROR_SHARING_VIOLATION ? FileKept::HeldElsewhere : FileKept::Unwritable};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool plain = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
                       !(information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
    if (!plain || !SetEndOfFile(handle)) {
        CloseHandle(handle);
        return {};
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return {};
    }
    std::FILE* opened = _fdopen(descriptor, "wb");
    if (!opened) _close(descriptor);
    return {opened, opened ? FileKept::Yes : FileKept::Unwritable};
#else
    // Not waiting for a reader of a pipe, nor following a link; and only a plain file is emptied.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) return {};
    struct stat status {};
    Opened opened;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        // A file system that locks nothing keeps the log all the same, as before there was a lock.
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            opened.kept = FileKept::HeldElsewhere;
        else if (ftruncate(descriptor, 0) == 0)
            opened.stream = fdopen(descriptor, "w");
    }
    if (opened.stream)
        opened.kept = FileKept::Yes;
    else
        close(descriptor);
    return opened;
#endif
}

/// Under the lock. Messages from now on go only to the standard error output, and the file is no longer named as
/// where they are, since it does not hold them.
void StopFile() {
    file.reset();
    filePath.clear();
}

/// Under the lock.
void WriteToFile(LogLevel level, std::string_view message) {
    if (!file) return;
    constexpr std::string_view Full = "[Log] The log is full: later messages go only to the standard error output.";
    const auto bytes = static_cast<long>(std::char_traits<char>::length(Prefix(level)) + message.size() + 1);
    if (fileBytes + bytes > MaxFileBytes - static_cast<long>(Full.size()) - 1) {
        std::fprintf(file.get(), "%.*s\n", static_cast<int>(Full.size()), Full.data());
        StopFile();
        return;
    }
    // As it goes, so that the file holds what came before a crash.
    if (std::fprintf(file.get(), "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data()) < 0 ||
        std::fflush(file.get()) != 0) {
        std::fprintf(stderr, "warning: [Log] Cannot write %s; later messages go only to the standard error output.\n",
                     filePath.c_str());
        StopFile();
        return;
    }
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

FileKept KeepInFile(const std::string& path) {
    const std::scoped_lock lock(mutex);
    // Closed first: this process's own lock on the file would refuse it too.
    file.reset();
    const Opened opened = path.empty() ? Opened{} : OpenEmpty(path);
    file.reset(opened.stream);
    filePath = file ? path : std::string();
    fileBytes = 0;
    return opened.kept;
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
