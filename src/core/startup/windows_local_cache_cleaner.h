#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Wexmoral {
class WindowsNativeProcess;
}

/// Wipes the game's local state on Windows so that the next launch starts as a fresh installation. Nothing can be
/// deleted while the game runs, so a hidden PowerShell script waits for the game to exit, removes the update cache
/// (and, for a fresh start, the preferences store), and reports in a log and marker files in the player folder.
namespace Wexmoral::Core::WindowsLocalCacheCleaner {

constexpr std::string_view LogFileName = "CacheCleanup.log";
constexpr std::string_view PendingMarkerName = "FreshStart.pending";
constexpr std::string_view CompletedMarkerName = "FreshStart.completed";
constexpr std::string_view FailedMarkerName = "FreshStart.failed";
/// A script that was killed leaves its pending marker behind; after this long it no longer blocks a new reset.
constexpr std::chrono::minutes PendingMarkerLifetime{10};
constexpr std::string_view PowerShellArguments = "-NoProfile -NonInteractive -ExecutionPolicy Bypass -EncodedCommand ";

/// Windows, where the script can run.
bool IsSupported();

/// Clean-up with the preferences store; the caller quits the game when it returns true.
bool TryStartFreshReset(std::string& error);
/// Clean-up that keeps the preferences.
bool TryStart(std::string& error);

/// What a reset needs of the machine. The real one is Windows' and the running game's.
struct Host {
    std::string localLowRoot;
    std::string dataFolder;
    std::string company;
    std::string product;
    WindowsNativeProcess& windows;
};

/// The common steps, with the machine given.
bool TryStartInternal(const Host& host, bool resetProfile, std::string& error);

/// Throws std::invalid_argument "Invalid game cache identity." for a company or product that is not a plain folder
/// name.
std::string BuildCleanupScript(std::string_view localLowRoot, std::string_view company, std::string_view product,
                               int processId);
std::string BuildCleanupScriptCore(std::string_view localLowRoot, std::string_view company, std::string_view product,
                                   int processId, bool resetProfile);

/// A PowerShell literal string. PowerShell takes the typographic single quotes for quotes too, so they are doubled
/// like the plain one.
std::string Quote(std::string_view value);
/// The script in the form that -EncodedCommand takes: Base64 of its UTF-16 little-endian bytes.
std::string EncodeCommand(std::string_view script);

} // namespace Wexmoral::Core::WindowsLocalCacheCleaner
