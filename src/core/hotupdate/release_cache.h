#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/hotupdate/hot_update_manifest.h"

namespace Wexmoral::HotUpdate {

class ReleaseKey;

/// The release cache's folder in the data folder.
constexpr std::string_view CacheFolderName = "InternalHotUpdate";

constexpr const char* ActiveVersionKey = "Wexmoral.InternalHotUpdate.ActiveRelease";
constexpr const char* ActiveVersionShellKey = "Wexmoral.InternalHotUpdate.ActiveReleaseShell";
constexpr const char* PreviousVersionKey = "Wexmoral.InternalHotUpdate.PreviousRelease";
constexpr const char* PreviousVersionShellKey = "Wexmoral.InternalHotUpdate.PreviousReleaseShell";

/// A release chosen to start from, with where its files are.
struct ReleaseSource {
    HotUpdateManifest manifest;
    /// A folder, or a location that is fetched.
    std::string root;
    bool isUrl = false;
    /// The catalog's server addresses are read below `root` instead.
    bool rewriteRemoteIds = false;
    /// Becomes the active release once the game has started from it.
    bool activateOnSuccess = false;
    /// Its activation was made by this shell generation.
    bool approvedByCurrentShell = false;
};

/// The data folder's "InternalHotUpdate/versions": a folder for each release id. Throws std::runtime_error when
/// there is no data folder.
std::filesystem::path PersistentVersionsRoot();
/// Where the releases' content files are kept, shared by all of them: "InternalHotUpdate/content".
std::filesystem::path ContentFilesRoot();

bool FileMatches(const std::filesystem::path& path, const HotUpdateFileEntry& entry);
/// The most bytes that are read of a release's file: its size, or where the manifest gives none, its kind's limit.
std::uintmax_t LargestReleaseFile(const HotUpdateFileEntry& entry);
/// The size is checked only when the entry gives one.
bool BytesMatch(const std::string* bytes, const HotUpdateFileEntry& entry);

/// The active release, when its cached manifest is signed under the key, valid, meant for this shell and all its
/// files are there and intact. A problem is logged as a warning.
std::optional<ReleaseSource> TryOpenCachedRelease(const ReleaseKey* key);

void ActivateRelease(const std::string& releaseId);
/// Makes the previous release active again, when the failed one is the active one.
void RestorePreviousRelease(const std::string& failedRelease);

/// A release being stored. Its files go to a folder of their own, and replace the cached copy of the release only
/// once all of them are there and something differs, so that an interrupted download leaves the release that was
/// cached as it was. Stagings that an earlier start left and that have stood still for an hour are deleted when a
/// new one begins.
class ReleaseStaging {
public:
    /// Throws std::filesystem::filesystem_error when the folder cannot be made, and std::runtime_error when another
    /// release's folder differs from its id only in letter case.
    explicit ReleaseStaging(const std::string& releaseId);
    ~ReleaseStaging();
    ReleaseStaging(const ReleaseStaging&) = delete;
    ReleaseStaging& operator=(const ReleaseStaging&) = delete;

    /// Where the release will be.
    const std::filesystem::path& Root() const { return root; }

    /// Takes the cached copy of a file when it already matches. Throws on a file system error.
    bool ReuseCached(const HotUpdateFileEntry& entry);
    /// Throws std::runtime_error.
    void Store(const HotUpdateFileEntry& entry, const std::string& bytes);
    /// Where a file is written while it arrives, its folder made. Throws on a file system error.
    std::filesystem::path Draft(const HotUpdateFileEntry& entry) const;
    /// Puts the draft of a file that has arrived whole in its place. Throws on a file system error.
    void StoreDraft(const HotUpdateFileEntry& entry);
    void StoreManifest(std::string_view text, std::string_view signature);
    /// Puts the release in place. Throws on a file system error.
    void Commit();

private:
    std::filesystem::path root;
    std::filesystem::path staging;
    /// Anything differs from the cached copy: a file, the manifest or its signature.
    bool changed = false;
    bool committed = false;
};

} // namespace Wexmoral::HotUpdate
