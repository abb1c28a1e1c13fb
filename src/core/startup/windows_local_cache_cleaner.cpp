#include "core/startup/windows_local_cache_cleaner.h"

#include <filesystem>
#include <stdexcept>

#include "core/hotupdate/release_cache.h"
#include "core/startup/product_identity.h"
#include "engine/base/base64.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/utc_time.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/text/utf8.h"

namespace Wexmoral::Core::WindowsLocalCacheCleaner {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view LogTag = "[CacheCleanup] ";

// Everything after the variables refers to them alone, so no outside text reaches the code.
constexpr std::string_view ScriptBody = R"(
function Get-Stamp { [DateTime]::UtcNow.ToString('o') }

function Test-Linked($item) {
    return ($item.Attributes -band [IO.FileAttributes]::ReparsePoint) -ne 0
}

function Test-InsideRoot([string]$path) {
    $full = [IO.Path]::GetFullPath($path)
    return $full.Equals($path, [StringComparison]::OrdinalIgnoreCase) -and
        $full.StartsWith($root + '\', [StringComparison]::OrdinalIgnoreCase)
}

# The folder and each of its ancestors below the root must be real folders, so that nothing outside is reached.
function Assert-RealFolders([string]$path) {
    for ($current = $path; $current.Length -gt $root.Length; $current = [IO.Path]::GetDirectoryName($current)) {
        $item = Get-Item -LiteralPath $current -Force
        if (-not $item.PSIsContainer -or (Test-Linked $item)) { throw 'Linked cleanup path' }
    }
}

function Assert-NoLinksInside([string]$path) {
    foreach ($item in Get-ChildItem -LiteralPath $path -Recurse -Force) {
        if (Test-Linked $item) { throw 'Linked cache content' }
    }
}

function Remove-WithRetry([string]$path, [string]$incomplete) {
    for ($attempt = 1; $true; $attempt++) {
        try {
            Remove-Item -LiteralPath $path -Recurse -Force
            break
        } catch {
            if ($attempt -ge 30) { throw }
            Start-Sleep -Milliseconds 100
        }
    }
    if (Test-Path -LiteralPath $path) { throw $incomplete }
}

# The preferences file, its draft and the damaged copies that were set aside.
function Get-StoreFiles {
    if (-not (Test-Path -LiteralPath $player)) { return }
    Assert-RealFolders $player
    $files = @(Get-ChildItem -LiteralPath $player -Force | Where-Object {
        $_.Name -eq $store -or $_.Name.StartsWith($store + '.', [StringComparison]::OrdinalIgnoreCase)
    })
    foreach ($file in $files) {
        if ($file.PSIsContainer -or (Test-Linked $file)) { throw 'Linked cleanup path' }
    }
    return $files
}

try {
    $game = Get-Process -Id $gameId -ErrorAction SilentlyContinue
    if ($game) { $game.WaitForExit() }

    $present = @()
    foreach ($target in $targets) {
        if (-not (Test-InsideRoot $target)) { throw 'Invalid cleanup path' }
        if (-not (Test-Path -LiteralPath $target)) { continue }
        Assert-RealFolders $target
        Assert-NoLinksInside $target
        $present += $target
    }
    $storeFiles = @()
    if ($resetProfile) {
        if (-not (Test-InsideRoot $player)) { throw 'Invalid cleanup path' }
        $storeFiles = @(Get-StoreFiles)
    }

    foreach ($target in $present) { Remove-WithRetry $target 'Cache removal incomplete' }
    foreach ($file in $storeFiles) { Remove-WithRetry $file.FullName 'Profile reset incomplete' }

    Set-Content -LiteralPath $log -Value ($doneText + (Get-Stamp)) -Encoding UTF8
    if ($resetProfile) {
        Set-Content -LiteralPath $completed -Value (Get-Stamp) -Encoding UTF8
        try { Remove-Item -LiteralPath $pending -Force } catch { }
    }
    exit 0
} catch {
    $message = $_.Exception.Message
    try { Set-Content -LiteralPath $log -Value ('Cache cleanup failed: ' + $message) -Encoding UTF8 } catch { }
    if ($resetProfile) {
        try { Set-Content -LiteralPath $failed -Value $message -Encoding UTF8 } catch { }
        try { Remove-Item -LiteralPath $pending -Force } catch { }
    }
    exit 1
}
)";

bool IsInvalidFileNameCharacter(char c) {
    return static_cast<unsigned char>(c) < 0x20 || std::string_view(R"("<>|:*?\/)").find(c) != std::string_view::npos;
}

void CheckIdentity(std::string_view name) {
    if (IsBlank(name) || name == "." || name == ".." || std::ranges::any_of(name, IsInvalidFileNameCharacter)) {
        throw std::invalid_argument("Invalid game cache identity.");
    }
}

/// The script joins Windows paths itself, whatever platform builds it.
std::string Join(std::string_view folder, std::string_view name) {
    return std::string(folder) + '\\' + std::string(name);
}

std::string Variable(std::string_view name, std::string_view value) {
    return fmt::format("${} = {}\n", name, value);
}

/// Absolute, without "." or "..", and without a trailing separator.
fs::path Normalized(const fs::path& path) {
    fs::path normal = fs::absolute(path).lexically_normal();
    return normal.has_filename() || !normal.has_relative_path() ? normal : normal.parent_path();
}

std::string NativeUtf8(const fs::path& path) {
    const std::u8string text = fs::path(path).make_preferred().u8string();
    return {text.begin(), text.end()};
}

class ResetFailure : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A marker that outlived its script: one of a reset that is still running is younger than its lifetime.
bool IsStale(const fs::path& marker) {
    std::error_code error;
    const auto written = fs::last_write_time(marker, error);
    return !error && fs::file_time_type::clock::now() - written > PendingMarkerLifetime;
}

void ClaimPendingMarker(const fs::path& folder) {
    const fs::path pending = folder / PendingMarkerName;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(pending, error);
    if (fs::exists(status)) {
        // A running reset's script writes a plain file; a link or a folder at the name is none, whatever its age.
        if (fs::is_regular_file(status) && !IsStale(pending)) throw ResetFailure("A game reset is already running.");
        // The entry itself, never what a link there points to.
        if (!fs::remove(pending, error) && error) {
            throw ResetFailure(fmt::format("Cannot remove {}, which is no marker of a running reset: {}.",
                                           ToUtf8(pending), SystemReason(error)));
        }
        Log::Warning("{}Removed a pending marker that no running reset had left.", LogTag);
    }
    fs::remove(folder / CompletedMarkerName);
    fs::remove(folder / FailedMarkerName);
    if (!WriteFileAtomically(pending, RoundTripUtc(std::chrono::system_clock::now())))
        throw ResetFailure("Cannot write the reset's pending marker.");
}

} // namespace

bool IsSupported() {
    return !Application::Get().windows->LocalLowFolder().empty();
}

bool TryStartFreshReset(std::string& error) {
    WindowsNativeProcess& windows = *Application::Get().windows;
    return TryStartInternal({windows.LocalLowFolder(), Application::DataFolder(), CompanyName, ProductName, windows},
                            true, error);
}

bool TryStart(std::string& error) {
    WindowsNativeProcess& windows = *Application::Get().windows;
    return TryStartInternal({windows.LocalLowFolder(), Application::DataFolder(), CompanyName, ProductName, windows},
                            false, error);
}

bool TryStartInternal(const Host& host, bool resetProfile, std::string& error) {
    error.clear();
    fs::path pendingWritten;
    try {
        if (host.localLowRoot.empty()) throw ResetFailure("Cache cleanup is available on Windows only.");
        CheckIdentity(host.company);
        CheckIdentity(host.product);

        const fs::path root = Normalized(ToPath(host.localLowRoot));
        const fs::path player = root / ToPath(host.company) / ToPath(host.product);
        if (host.dataFolder.empty() || !EqualsIgnoreCase(ToUtf8(Normalized(ToPath(host.dataFolder))), ToUtf8(player))) {
            throw ResetFailure("Unexpected player data directory; cleanup cancelled.");
        }
        const std::string script = BuildCleanupScriptCore(NativeUtf8(root), host.company, host.product,
                                                          host.windows.CurrentProcessId(), resetProfile);
        if (resetProfile) {
            ClaimPendingMarker(player);
            pendingWritten = player / PendingMarkerName;
        }
        // The script's Set-Content writes through whatever stands at its log's name, a link or a second name of
        // another file. The entry itself goes, so that the script makes a file of its own there.
        std::error_code ignored;
        fs::remove(player / LogFileName, ignored);
        const std::string powerShell = NativeUtf8(ToPath(host.windows.SystemRoot()) / "System32" / "WindowsPowerShell" /
                                                  "v1.0" / "powershell.exe");
        host.windows.StartHidden(powerShell, std::string(PowerShellArguments) + EncodeCommand(script));
        return true;
    } catch (const std::exception& failure) {
        std::error_code removal;
        if (!pendingWritten.empty() && !fs::remove(pendingWritten, removal) && removal) {
            Log::Warning("{}{}", LogTag, removal.message());
        }
        error = failure.what();
        Log::Error("{}{}", LogTag, error);
        return false;
    }
}

std::string BuildCleanupScript(std::string_view localLowRoot, std::string_view company, std::string_view product,
                               int processId) {
    return BuildCleanupScriptCore(localLowRoot, company, product, processId, false);
}

std::string BuildCleanupScriptCore(std::string_view localLowRoot, std::string_view company, std::string_view product,
                                   int processId, bool resetProfile) {
    CheckIdentity(company);
    CheckIdentity(product);
    std::string_view root = localLowRoot;
    while (root.size() > 1 && (root.back() == '\\' || root.back() == '/')) root.remove_suffix(1);
    const std::string player = Join(Join(root, company), product);

    std::string script = "$ErrorActionPreference = 'Stop'\n";
    script += Variable("root", Quote(root));
    script += Variable("targets", "@(" + Quote(Join(player, HotUpdate::CacheFolderName)) + ")");
    script += Variable("player", Quote(player));
    script += Variable("store", Quote(Preferences::FileName));
    script += Variable("log", Quote(Join(player, LogFileName)));
    script += Variable("pending", Quote(Join(player, PendingMarkerName)));
    script += Variable("completed", Quote(Join(player, CompletedMarkerName)));
    script += Variable("failed", Quote(Join(player, FailedMarkerName)));
    script += Variable("gameId", std::to_string(processId));
    script += Variable("resetProfile", resetProfile ? "$true" : "$false");
    script += Variable("doneText", Quote(resetProfile ? "Fresh start completed. " : "Cache cleanup completed. "));
    script += ScriptBody;
    return script;
}

std::string Quote(std::string_view value) {
    // U+2018 to U+201B are E2 80 98 to E2 80 9B in UTF-8.
    const auto isTypographicQuote = [](std::string_view rest) {
        return rest.size() >= 3 && rest[0] == '\xE2' && rest[1] == '\x80' && rest[2] >= '\x98' && rest[2] <= '\x9B';
    };
    std::string quoted = "'";
    while (!value.empty()) {
        const std::size_t length = value.front() == '\'' ? 1 : isTypographicQuote(value) ? 3 : 0;
        if (length > 0) {
            quoted.append(value.substr(0, length)).append(value.substr(0, length));
        } else {
            quoted += value.front();
        }
        value.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return quoted + "'";
}

std::string EncodeCommand(std::string_view script) {
    std::string bytes;
    const auto append = [&bytes](char16_t unit) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    };
    for (const char32_t code : DecodeUtf8(script)) {
        if (code < 0x10000) {
            append(static_cast<char16_t>(code));
        } else {
            append(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            append(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return ToBase64(bytes);
}

} // namespace Wexmoral::Core::WindowsLocalCacheCleaner
