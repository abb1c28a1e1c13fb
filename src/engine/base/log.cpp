#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include <fmt/format.h>

namespace Wexmoral::Log {
namespace {

std::mutex mutex;
std::vector<const Listener::Handler*> handlers;
LogLevel consoleLevel = LogLevel::Info;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

} // namespace

void Write(LogLevel level, std::string_view message) {
    const std::scoped_lock lock(mutex);
    if (level >= consoleLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    for (const Listener::Handler* handler : handlers) (*handler)(level, message);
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
