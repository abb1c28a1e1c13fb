#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/hotupdate/release_cache.h"
#include "engine/scene/routine.h"

namespace Wexmoral::HotUpdate {

class ReleaseKey;

/// What a routine below fetched. It stays empty until the routine has ended.
template <class T>
struct Fetched {
    std::optional<T> value;
    /// Why there is no value, for the bootstrap's detail.
    std::string error;
};

/// A manifest that was read with its signature and checked.
struct SignedManifest {
    HotUpdateManifest manifest;
    std::string text;
    std::string signature;
};

/// A GET of an HTTPS address, or a read of a package file, that stops at `maxBytes`.
Routine DownloadBytes(std::string url, std::size_t maxBytes, std::shared_ptr<Fetched<std::string>> result);
/// The bytes as UTF-8 text.
Routine DownloadText(std::string url, std::size_t maxBytes, std::shared_ptr<Fetched<std::string>> result);

/// The manifest at `location` with its detached signature at `signatureLocation`, parsed under `source`. One whose
/// signature does not verify is refused like one that fails its hash.
Routine ReadManifest(std::string location, std::string signatureLocation, std::string source, const ReleaseKey* key,
                     std::shared_ptr<Fetched<SignedManifest>> result);

/// Downloads a release's file from an HTTPS address into `file`, hashing it as it comes, so that none is held in
/// memory whatever size its entry declares. `result` holds the file once it matches the entry; one that does not is
/// removed.
Routine DownloadReleaseFile(std::string url, HotUpdateFileEntry entry, std::filesystem::path file,
                            std::shared_ptr<Fetched<std::filesystem::path>> result);

/// The bytes of a release's file, downloaded or read from its folder, when they match the entry.
Routine ReadReleaseFile(ReleaseSource source, HotUpdateFileEntry entry, std::shared_ptr<Fetched<std::string>> result);

/// Where a release's file is: below the root URL, or the safe path below the root folder (empty when unsafe).
std::string ResolveReleaseLocation(const ReleaseSource& source, std::string_view relativePath);

/// The largest manifest or signature that is read.
constexpr std::size_t LargestManifest = std::size_t{1} << 20;

} // namespace Wexmoral::HotUpdate
