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
/// The bytes go to a draft beside it first, under its name and `DraftSuffix`.
constexpr std::string_view DraftSuffix = ".tmp";
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// A name that is the same file's, and an ordinary file's, on every platform: not empty, "." or "..", with no slash,
/// character that Windows refuses, trailing dot or space, and not a device's name such as "NUL" or "com1.txt".
bool IsPortableFileName(std::string_view name);
/// A path that names something below the folder it is read against, whatever the platform: parts between either kind
/// of slash that are each a portable file name, so no absolute path, drive, stream, empty part, "." or "..". For paths
/// that arrive from outside.
bool IsSafeRelativePath(std::string_view path);

} // namespace Wexmoral
