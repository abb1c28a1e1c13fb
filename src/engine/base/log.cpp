#include "engine/base/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/files.h"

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

/// The file emptied, as a plain file of the game's own; nothing when something else is at its name, a link, a pipe or
/// a second name of another file. While it is open, no other process can keep its log there, so that a second copy of
/// the game on the same folder never empties the log of the first.
Opened OpenEmpty(const std::string& path) {
    std::error_code error;
    WritableFile opened = OpenToWrite(ToPath(path), WriteOpening::HeldAlone, error);
    if (!opened)
        return {.kept = error == std::errc::device_or_resource_busy ? FileKept::HeldElsewhere : FileKept::Unwritable};
    if (opened.Empty()) return {};
    FileStream stream = opened.TakeStream(error);
    if (!stream) return {};
    return {stream.release(), FileKept::Yes};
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
