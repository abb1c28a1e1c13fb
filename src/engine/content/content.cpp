/*
 * Finds and reads content files by path, where a release's file takes the place of the packaged
 * one of the same path. Read and Open both choose the file through FileToRead, hold it to the
 * limit of its extension and turn a failure into a ContentError with a fault; ReadPackaged skips
 * the release. The map of release files is guarded by releaseLock, held shared for lookups and
 * exclusively for changes.
 */
#include "engine/content/content.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/platform/files.h"

namespace Wexmoral {

// Returns a copy made under the lock, because another thread may replace the map once it is
// released. An optional that holds an empty path is not the same as none: the release has the
// file, but it is not on disk yet.
std::optional<std::filesystem::path> Content::ReleaseFile(std::string_view path) const {
    const std::shared_lock lock(releaseLock);
    const auto file = releaseFiles.find(path);
    return file == releaseFiles.end() ? std::nullopt : std::optional(file->second);
}

// For a release file that is not downloaded yet this is the empty path, not the packaged file, so
// Has answers false.
std::filesystem::path Content::PathOf(std::string_view path) const {
    return ReleaseFile(path).value_or(ToPath(folder) / ToPath(path));
}

bool Content::Has(std::string_view path) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(PathOf(path), ignored);
}

namespace {

struct KindLimit {
    std::string_view extension;
    std::uintmax_t largest;
};

constexpr std::uintmax_t MiB = std::uintmax_t{1} << 20;
// The largest shipped files are a 0.7 MB font, a 0.4 MB picture and a 0.1 MB catalog.
constexpr KindLimit KindLimits[] = {
    {".png", 64 * MiB},  {".ogg", 64 * MiB}, {".otf", 32 * MiB}, {".ttf", 32 * MiB},
    {".json", 16 * MiB}, {".glsl", 1 * MiB}, {".txt", 1 * MiB},
};
// Code modules of a release are among the others.
constexpr std::uintmax_t LargestOtherFile = 64 * MiB;

ContentError Unreadable(std::string_view path, const FileRead& read) {
    return ContentError("The content file '" + std::string(path) + "' cannot be read: " + read.Reason() + ".",
                        FaultOf(read));
}

std::string ReadContentFile(std::string_view path, const std::filesystem::path& file) {
    // The limit follows the content path, since the file on disk may go by another name.
    FileRead read = ReadFileWithin(file, Content::LargestFileOfKind(path));
    if (!read) throw Unreadable(path, read);
    return std::move(read.bytes);
}

} // namespace

// A failure other than Unreadable, such as a file over its limit, counts as damage whatever the
// system error says. Otherwise the error decides: EMFILE is Transient, as a later try may succeed,
// while ENOENT is Damaged.
ContentFault FaultOf(const FileRead& read) {
    if (read.failure != FileReadFailure::Unreadable) return ContentFault::Damaged;
    switch (read.systemError) {
        case EACCES:
        case EPERM: return ContentFault::Refused;
        case EIO:
        case EINTR:
        case EAGAIN:
        case EBUSY:
        case ENOMEM:
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
#ifdef ESTALE
        case ESTALE: // a file of a network's disk, replaced there
#endif
        case ETIMEDOUT: return ContentFault::Transient;
        // No plain file (a pipe, a device, a folder), or a name that leads nowhere.
        case 0:
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ELOOP:
        case ENXIO: return ContentFault::Damaged;
        default: return ContentFault::Unknown;
    }
}

// The ending must match in case: "map.json" is held to 16 MiB, "map.JSON" to the 64 MiB of other
// files.
std::uintmax_t Content::LargestFileOfKind(std::string_view path) {
    for (const auto& [extension, largest] : KindLimits) {
        if (path.ends_with(extension)) return largest;
    }
    return LargestOtherFile;
}

std::filesystem::path Content::FileToRead(std::string_view path) const {
    const std::optional<std::filesystem::path> released = ReleaseFile(path);
    // Throws rather than fall back to the packaged file, which may differ from the release's. The
    // fault is Transient because AddReleaseFile can fill in the path later.
    if (released && released->empty()) {
        throw ContentError("The content file '" + std::string(path) + "' of the release has not been downloaded.",
                           ContentFault::Transient);
    }
    return released.value_or(ToPath(folder) / ToPath(path));
}

std::string Content::Read(std::string_view path) const {
    return ReadContentFile(path, FileToRead(path));
}

ReadableFile Content::Open(std::string_view path) const {
    ReadableFile file(FileToRead(path));
    if (!file) throw Unreadable(path, file.Failure());
    // Open hands the file on without reading its bytes here, so the limit is tested on the size
    // that the file claims.
    if (file.ClaimedSize() > LargestFileOfKind(path)) throw Unreadable(path, {.failure = FileReadFailure::TooLarge});
    return file;
}

std::string Content::ReadPackaged(std::string_view path) const {
    return ReadContentFile(path, ToPath(folder) / ToPath(path));
}

void Content::SetReleaseFiles(std::map<std::string, std::filesystem::path, std::less<>> files) {
    // Going from no release files to none keeps the cache; any other call counts as a change, even
    // with the same files. The inner block ends the lock before ClearCache runs.
    bool changed = false;
    {
        const std::unique_lock lock(releaseLock);
        changed = !releaseFiles.empty() || !files.empty();
        releaseFiles = std::move(files);
    }
    // Assets loaded from the files that were replaced must be loaded again.
    if (changed) ClearCache();
}

std::shared_ptr<const void> Content::TakeAhead(std::type_index type, std::string_view key) {
    const auto jobs = ahead.find(type);
    if (jobs == ahead.end()) return nullptr;
    const auto job = jobs->second.find(std::string(key));
    if (job == jobs->second.end()) return nullptr;
    // Moved out and erased before Take runs, so that a job is handed out once at most and its
    // entry is gone even if Take throws.
    const std::unique_ptr<AheadJob> taken = std::move(job->second);
    jobs->second.erase(job);
    return taken->Take();
}

// Adds a path or replaces its file, such as the empty one that marks a download to come. Unlike
// SetReleaseFiles it leaves the cache alone.
void Content::AddReleaseFile(const std::string& path, std::filesystem::path file) {
    const std::unique_lock lock(releaseLock);
    releaseFiles[path] = std::move(file);
}

std::vector<std::string> Content::List(std::string_view subfolder) const {
    const std::filesystem::path root = ToPath(folder);
    std::vector<std::string> paths;
    std::error_code ignored;
    // With the error code a missing subfolder gives an empty walk instead of an exception, and the
    // release's files are still listed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / ToPath(subfolder), ignored)) {
        if (entry.is_regular_file(ignored)) paths.push_back(ToUtf8(entry.path().lexically_relative(root)));
    }
    {
        const std::shared_lock lock(releaseLock);
        // The slash keeps "ui" from taking in "ui2/a.png"; an empty prefix matches every path.
        const std::string prefix = subfolder.empty() ? "" : std::string(subfolder) + "/";
        for (const auto& [path, file] : releaseFiles) {
            if (path.starts_with(prefix)) paths.push_back(path);
        }
    }
    // Sorted first because unique drops only neighbours: a path in both the folder and the release
    // is listed once.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

} // namespace Wexmoral
