/*
 * Filters names and joins relative paths to a release's root, either a folder or a URL. Ids are
 * compared with their filtered form, and local paths are checked twice: as text before joining and
 * by components afterwards.
 */
#include "core/hotupdate/release_paths.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/platform/files.h"

namespace Wexmoral::HotUpdate {
namespace {

// Spelled out as ASCII ranges, so the result does not depend on the locale; separators, colons,
// spaces and the bytes of non-ASCII characters all fail.
constexpr bool IsSafeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

} // namespace

// Characters are dropped, not replaced, so different inputs can give one result: "a/b" and "ab"
// both become "ab".
std::string SafeSegment(std::string_view value) {
    std::string safe;
    if (IsBlank(value)) return safe;
    std::ranges::copy_if(value, std::back_inserter(safe), IsSafeCharacter);
    return safe;
}

// An id is refused, not repaired: "1.2/3" filters to "1.23", which differs. The empty id needs its
// own test, as it equals its filtered form.
bool IsSafeReleaseId(std::string_view id) {
    // Dots alone, a trailing dot or a device's name would not name a folder of its own on Windows.
    return !id.empty() && SafeSegment(id) == id && IsPortableFileName(id);
}

bool IsSafeReleasePath(std::string_view path) {
    return IsSafeRelativePath(path);
}

std::optional<std::filesystem::path> SafeLocalPath(const std::filesystem::path& root, std::string_view relativePath) {
    if (root.empty() || IsBlank(ToUtf8(root)) || !IsSafeReleasePath(relativePath)) return std::nullopt;
    try {
        std::filesystem::path base = std::filesystem::absolute(root).lexically_normal();
        // A root written with a trailing separator ends in an empty component, which would match
        // nothing in the candidate and make the comparison below refuse every file.
        if (base.filename().empty()) base = base.parent_path();
        std::filesystem::path candidate = base;
        // Splits at both separators on every platform, so "a\b/c" becomes the components a, b and
        // c.
        for (std::size_t start = 0; start < relativePath.size();) {
            const std::size_t end = std::min(relativePath.find_first_of("/\\", start), relativePath.size());
            candidate /= ToPath(relativePath.substr(start, end - start));
            start = end + 1;
        }
        // Whole components, exactly: "versions/a" is not below "versions/ab".
        const std::filesystem::path rootParts = base.relative_path(), candidateParts = candidate.relative_path();
        if (std::ranges::mismatch(rootParts, candidateParts).in1 != rootParts.end()) return std::nullopt;
        return candidate;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string CombineUrl(std::string_view root, std::string_view relative) {
    while (root.ends_with('/')) root.remove_suffix(1);
    while (relative.starts_with('/')) relative.remove_prefix(1);
    std::string url = std::string(root) + "/" + std::string(relative);
    // Starts after the trimmed root, whose own characters stay as they are: "base//" with "/a\b"
    // gives "base/a/b".
    std::replace(url.begin() + static_cast<std::ptrdiff_t>(root.size()), url.end(), '\\', '/');
    return url;
}

} // namespace Wexmoral::HotUpdate
