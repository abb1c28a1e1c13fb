#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Wexmoral {

// Paths travel through the game as UTF-8 strings, whatever the platform uses.
std::filesystem::path ToPath(std::string_view utf8);
std::string ToUtf8(const std::filesystem::path& path);

/// The file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Writes a file, and its folders, so that a crash leaves either the old bytes or the new ones. False on failure.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// A path that names something below the folder it is read against, whatever the platform: not empty, not absolute
/// (no leading separator, no drive), and with no empty, "." or ".." part between either kind of slash. For paths that
/// arrive from outside.
bool IsSafeRelativePath(std::string_view path);

} // namespace Wexmoral
