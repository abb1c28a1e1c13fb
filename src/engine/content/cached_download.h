#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/catalog.h"
#include "engine/content/content.h"
#include "engine/content/content_fetch.h"

namespace Wexmoral {

/// One release file on its way into the cache of verified files: written to a draft as it comes and hashed on the
/// way, so that none is held in memory whatever size its catalog declares. A file of this machine, such as the
/// package's own copy, is checked and read where it lies when the cache cannot keep it (a read-only or full data
/// folder).
class CachedDownload {
public:
    /// Fetches `file` from `location` into `cached`. Throws ContentError when the cache cannot take it and the file
    /// is not one of this machine.
    CachedDownload(Catalog::File file, std::string location, std::filesystem::path cached,
                   ContentFetch::Options options);
    ~CachedDownload();
    CachedDownload(const CachedDownload&) = delete;
    CachedDownload& operator=(const CachedDownload&) = delete;

    /// Nothing while it is on its way; then the verified file, in the cache or where it lies. Throws ContentError.
    std::optional<std::filesystem::path> Advance();
    float Fraction() const { return fetch->Fraction(); }

private:
    void Start();
    /// That the file cannot be kept, and the system's reason when there is one.
    ContentError CannotStore(const std::error_code& error) const;
    ContentError Refused(std::string_view reason) const;

    Catalog::File file;
    std::string location;
    std::filesystem::path cached, draft;
    ContentFetch::Options options;
    std::shared_ptr<FileReceiver> receiver;
    std::unique_ptr<ContentFetch> fetch;
    /// The cache could not take the file, which is checked where it lies.
    bool inPlace = false;
};

} // namespace Wexmoral
