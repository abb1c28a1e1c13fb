#include "core/hotupdate/release_cache.h"

#include <chrono>

#include "core/hotupdate/release_download.h"
#include "core/hotupdate/release_paths.h"
#include "core/hotupdate/release_signature.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/catalog.h"
#include "engine/content/content.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::HotUpdate {
namespace {

constexpr const char* VersionsFolderName = "versions";
constexpr const char* StagingFolderName = "staging";
constexpr const char* ContentFolderName = "content";
/// Far longer than a download of every file of a release can take, at its time-out for each.
constexpr std::chrono::hours AbandonedStagingAge{1};
constexpr std::string_view ReplacedSuffix = ".replaced";

std::filesystem::path CacheRoot() {
    if (Application::DataFolder().empty()) throw std::runtime_error("There is no data folder to keep releases in.");
    return ToPath(Application::DataFolder()) / CacheFolderName;
}

/// Unique among the stagings of this data folder.
std::string StagingName(const std::string& releaseId) {
    return releaseId + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

/// Where a cached release waits while a changed copy of it takes its place.
std::filesystem::path ReplacedCopy(const std::string& releaseId) {
    return CacheRoot() / StagingFolderName / ToPath(releaseId + std::string(ReplacedSuffix));
}

/// A start cut off while it put a changed release in place leaves the old copy aside, with no release in its folder:
/// the old copy goes back. True when it did.
bool RestoreReplaced(const std::string& releaseId) {
    std::error_code error;
    const std::filesystem::path root = PersistentVersionsRoot() / ToPath(releaseId), replaced = ReplacedCopy(releaseId);
    if (std::filesystem::exists(std::filesystem::symlink_status(root, error)) ||
        !std::filesystem::is_directory(std::filesystem::symlink_status(replaced, error)))
        return false;
    std::filesystem::create_directories(root.parent_path(), error);
    std::filesystem::rename(replaced, root, error);
    return !error;
}

/// Removes a staging or a set-aside release, and says so when it cannot: it would otherwise stay for ever.
void RemoveStaging(const std::filesystem::path& folder) {
    if (const std::error_code error = RemoveOwnFolder(folder)) {
        Log::Warning("[InternalHotUpdateBootstrap] Cannot remove {}: {}.", ToUtf8(folder), SystemReason(error));
    }
}

/// A write that failed, with why: a full disk, say.
[[noreturn]] void CannotWrite(const std::filesystem::path& file, const FileWrite& written) {
    throw std::runtime_error("Cannot write " + ToUtf8(file) + ": " + SystemReason(written.error));
}

std::filesystem::path PathBelow(const std::filesystem::path& root, const HotUpdateFileEntry& entry) {
    const std::optional<std::filesystem::path> path = SafeLocalPath(root, entry.path);
    if (!path) throw std::runtime_error("Unsafe hot-update path: " + entry.path);
    return *path;
}

std::optional<ReleaseSource> OpenCachedRelease(const ReleaseKey* key) {
    const std::string id = Preferences::GetString(ActiveVersionKey);
    if (!IsSafeReleaseId(id) || Application::DataFolder().empty()) return std::nullopt;
    RestoreReplaced(id);

    const std::filesystem::path root = PersistentVersionsRoot() / ToPath(id);
    const std::filesystem::path manifestFile = root / ManifestFileName;
    if (!std::filesystem::exists(manifestFile)) return std::nullopt;

    const std::optional<std::string> text = ReadWholeFile(manifestFile, LargestManifest);
    const std::optional<std::string> signature =
        ReadWholeFile(std::filesystem::path(manifestFile) += ToPath(SignatureSuffix), ReleaseKey::SignatureBytes);
    if (!text) throw std::runtime_error("Cannot read " + ToUtf8(manifestFile));
    if (!key || !signature || !key->Verifies(*text, *signature)) {
        throw std::runtime_error("The manifest's signature does not verify: " + ToUtf8(manifestFile));
    }
    std::string error;
    std::optional<HotUpdateManifest> manifest = ParseManifest(*text, ToUtf8(manifestFile), error);
    if (!manifest) throw std::runtime_error(error);
    if (manifest->releaseId != id || manifest->minimumShellVersion > ShellVersion) return std::nullopt;

    for (const HotUpdateFileEntry* entry : EnumerateBootstrapFiles(*manifest)) {
        const std::optional<std::filesystem::path> path = SafeLocalPath(root, entry->path);
        if (!path || !FileMatches(*path, *entry)) return std::nullopt;
    }
    return ReleaseSource{.manifest = std::move(*manifest),
                         .root = ToUtf8(root),
                         .approvedByCurrentShell = Preferences::GetInt(ActiveVersionShellKey) == ShellVersion};
}

} // namespace

std::filesystem::path PersistentVersionsRoot() {
    return CacheRoot() / VersionsFolderName;
}

std::filesystem::path ContentFilesRoot() {
    return CacheRoot() / ContentFolderName;
}

bool FileMatches(const std::filesystem::path& path, const HotUpdateFileEntry& entry) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    if (entry.size > 0 && std::filesystem::file_size(path, error) != static_cast<std::uintmax_t>(entry.size))
        return false;
    // A piece at a time: a release's file may be larger than what memory can spare.
    const std::optional<std::string> hash = Sha256OfFile(path);
    return hash && EqualsIgnoreCase(*hash, entry.sha256);
}

std::uintmax_t LargestReleaseFile(const HotUpdateFileEntry& entry) {
    return entry.size > 0 ? static_cast<std::uintmax_t>(entry.size) : Content::LargestFileOfKind(entry.path);
}

bool BytesMatch(const std::string* bytes, const HotUpdateFileEntry& entry) {
    if (!bytes) return false;
    if (entry.size > 0 && bytes->size() != static_cast<std::size_t>(entry.size)) return false;
    return EqualsIgnoreCase(Sha256(*bytes), entry.sha256);
}

std::optional<ReleaseSource> TryOpenCachedRelease(const ReleaseKey* key) {
    try {
        return OpenCachedRelease(key);
    } catch (const std::exception& error) {
        Log::Warning("[InternalHotUpdateBootstrap] Ignoring invalid cached content.\n{}", error.what());
        return std::nullopt;
    }
}

void ActivateRelease(const std::string& releaseId) {
    const std::string activeId = Preferences::GetString(ActiveVersionKey);
    const int activeShell = Preferences::GetInt(ActiveVersionShellKey);
    if (activeId != releaseId) {
        Preferences::SetString(PreviousVersionKey, activeId);
        Preferences::SaveInt(PreviousVersionShellKey, activeShell);
    } else if (activeShell == ShellVersion) {
        return;
    }
    Preferences::SetString(ActiveVersionKey, releaseId);
    Preferences::SaveInt(ActiveVersionShellKey, ShellVersion);
}

void RestorePreviousRelease(const std::string& failedRelease) {
    if (Preferences::GetString(ActiveVersionKey) != failedRelease) return;
    Preferences::SetString(ActiveVersionKey, Preferences::GetString(PreviousVersionKey));
    Preferences::SaveInt(ActiveVersionShellKey, Preferences::GetInt(PreviousVersionShellKey));
}

ReleaseStaging::ReleaseStaging(const std::string& releaseId)
    : root(PersistentVersionsRoot() / ToPath(releaseId)),
      staging(CacheRoot() / StagingFolderName / ToPath(StagingName(releaseId))) {
    // Where letter case does not count, another release's folder would be this one's.
    std::error_code ignored;
    for (const auto& other : std::filesystem::directory_iterator(root.parent_path(), ignored)) {
        const std::string name = ToUtf8(other.path().filename());
        if (name != releaseId && EqualsIgnoreCase(name, releaseId)) {
            throw std::runtime_error("The release " + releaseId + " would share the folder of the release " + name +
                                     ".");
        }
    }
    // What a start that was cut off left behind, a download or a replaced release. Only from a folder of our own (a
    // link there could lead to anything), and only what has stood still for long enough that no other copy of the
    // game is still writing it.
    const auto abandoned = std::filesystem::file_time_type::clock::now() - AbandonedStagingAge;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(staging.parent_path(), ignored))) {
        // A backup or sync tool that restores modes may have taken the right to write in it, which is ours to give.
        std::filesystem::permissions(staging.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow,
                                     ignored);
        for (const auto& left : std::filesystem::directory_iterator(staging.parent_path(), ignored)) {
            const std::string name = ToUtf8(left.path().filename());
            if (name.ends_with(ReplacedSuffix) && RestoreReplaced(name.substr(0, name.size() - ReplacedSuffix.size())))
                continue;
            if (left.last_write_time(ignored) < abandoned) RemoveStaging(left.path());
        }
    }
    std::filesystem::create_directories(staging);
}

ReleaseStaging::~ReleaseStaging() {
    if (!committed) RemoveStaging(staging);
}

bool ReleaseStaging::ReuseCached(const HotUpdateFileEntry& entry) {
    const std::filesystem::path cached = PathBelow(root, entry);
    if (!FileMatches(cached, entry)) {
        changed = true;
        return false;
    }
    const std::filesystem::path destination = PathBelow(staging, entry);
    std::filesystem::create_directories(destination.parent_path());
    if (const std::error_code error = CopyToNewFile(cached, destination))
        throw std::filesystem::filesystem_error("Cannot copy a cached file", cached, destination, error);
    // The copy is checked too: the cached file could have changed in between.
    return FileMatches(destination, entry);
}

void ReleaseStaging::Store(const HotUpdateFileEntry& entry, const std::string& bytes) {
    const std::filesystem::path draft = Draft(entry);
    if (const FileWrite written = WriteFileAtomically(draft, bytes); !written) CannotWrite(draft, written);
    StoreDraft(entry);
}

std::filesystem::path ReleaseStaging::Draft(const HotUpdateFileEntry& entry) const {
    const std::filesystem::path destination = PathBelow(staging, entry);
    std::filesystem::create_directories(destination.parent_path());
    return std::filesystem::path(destination) += ToPath(DownloadSuffix);
}

void ReleaseStaging::StoreDraft(const HotUpdateFileEntry& entry) {
    changed = true;
    const std::filesystem::path destination = PathBelow(staging, entry);
    std::filesystem::remove(destination);
    std::filesystem::rename(Draft(entry), destination);
}

void ReleaseStaging::StoreManifest(std::string_view text, std::string_view signature) {
    const std::filesystem::path manifest = staging / ManifestFileName;
    const std::filesystem::path cached = root / ManifestFileName;
    // A cached file larger than the new one differs from it, so no more of it is read.
    if (ReadWholeFile(cached, text.size()) != text ||
        ReadWholeFile(std::filesystem::path(cached) += ToPath(SignatureSuffix), signature.size()) != signature)
        changed = true;
    const std::filesystem::path signatureFile = std::filesystem::path(manifest) += ToPath(SignatureSuffix);
    if (const FileWrite written = WriteFileAtomically(signatureFile, signature); !written)
        CannotWrite(signatureFile, written);
    if (const FileWrite written = WriteFileAtomically(manifest, text); !written) CannotWrite(manifest, written);
}

void ReleaseStaging::Commit() {
    std::filesystem::create_directories(root.parent_path());
    if (!changed) {
        // The cached copy is this release already, and stays where it is: it may be the one that plays.
        RemoveStaging(staging);
    } else if (std::filesystem::exists(root)) {
        const std::filesystem::path retired = ReplacedCopy(ToUtf8(root.filename()));
        if (const std::error_code error = RemoveOwnFolder(retired))
            throw std::filesystem::filesystem_error("Cannot remove an old copy", retired, error);
        std::filesystem::rename(root, retired);
        std::filesystem::rename(staging, root);
        RemoveStaging(retired);
    } else {
        std::filesystem::rename(staging, root);
    }
    committed = true;
}

} // namespace Wexmoral::HotUpdate
