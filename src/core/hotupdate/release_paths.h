#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Wexmoral::HotUpdate {

/// The value without every character but ASCII letters and digits, "-", "." and "_"; empty for a blank one.
std::string SafeSegment(std::string_view value);
/// A release id that can name a folder: it is its own safe segment, and a portable file name.
bool IsSafeReleaseId(std::string_view id);
/// A file's path in a manifest that stays below the release's root on every platform.
bool IsSafeReleasePath(std::string_view path);

/// The file at that path below the root, or nothing when either is blank or the path could leave the root.
std::optional<std::filesystem::path> SafeLocalPath(const std::filesystem::path& root, std::string_view relativePath);

/// The root and the relative path with exactly one "/" between them and only forward slashes in the relative part.
std::string CombineUrl(std::string_view root, std::string_view relative);

} // namespace Wexmoral::HotUpdate
