/*
 * Fetches one catalog file into a draft beside its cached name, and renames it into place only
 * once its size and hash match. Start pairs a receiver with the fetch that feeds it, and the
 * caller polls Advance until it returns a path or throws. When the draft cannot be kept but the
 * source is local, inPlace is set and the source is checked and used where it lies.
 */
#include "engine/content/cached_download.h"

#include "engine/base/strings.h"
#include "engine/platform/files.h"

namespace Wexmoral {

// The draft's name is built from this->cached because the parameter has been moved from by then.
// This relies on cached being declared before draft.
CachedDownload::CachedDownload(Catalog::File file, std::string location, std::filesystem::path cached,
                               ContentFetch::Options options)
    : file(std::move(file)),
      location(std::move(location)),
      cached(std::move(cached)),
      draft(std::filesystem::path(this->cached) += ToPath(DraftSuffix)),
      options(std::move(options)) {
    Start();
}

CachedDownload::~CachedDownload() {
    // The fetch's thread ends first, and with it the last write to the draft.
    fetch.reset();
    // A draft that was renamed into the cache is no longer at this name, so only unfinished or
    // refused ones are removed.
    std::error_code ignored;
    std::filesystem::remove(draft, ignored);
}

std::optional<std::filesystem::path> CachedDownload::Advance() {
    if (!fetch->IsDone()) return std::nullopt;
    // The draft's failure is looked at before the fetch's own, since it decides between starting
    // over in place and reporting a storage error.
    if (!receiver->Close()) {
        if (!ContentFetch::IsLocal(location)) throw CannotStore(receiver->Error());
        inPlace = true;
        Start();
        return std::nullopt;
    }
    if (!fetch->Bytes()) throw ContentError(fetch->Error());
    // The catalog may write the hash in capitals, so letter case is ignored.
    if (receiver->Size() != file.size || !EqualsIgnoreCase(receiver->Sha256(), file.sha256))
        throw Refused("does not match its catalog");
    if (inPlace) return ContentFetch::FilePath(location);

    std::error_code error;
    std::filesystem::rename(draft, cached, error);
    if (!error) return cached;
    // The bytes are verified by now, so a local source can still serve from where it lies when the
    // rename fails.
    if (!ContentFetch::IsLocal(location)) throw CannotStore(error);
    return ContentFetch::FilePath(location);
}

void CachedDownload::Start() {
    if (!inPlace) {
        std::error_code ignored;
        std::filesystem::create_directories(cached.parent_path(), ignored);
        receiver = std::make_shared<FileReceiver>(draft);
        if (!receiver->IsWritable() && !ContentFetch::IsLocal(location)) throw CannotStore(receiver->Error());
        inPlace = !receiver->IsWritable();
    }
    if (inPlace) receiver = std::make_shared<FileReceiver>(std::nullopt);
    ContentFetch::Options fetchOptions = options;
    // The handler holds its own share of the receiver, so a fetch that is still running keeps its
    // receiver when Start replaces the member.
    fetchOptions.receive = [receiver = receiver](std::string_view piece) { return receiver->Take(piece); };
    fetch.reset();
    fetch = std::make_unique<ContentFetch>(location, std::move(fetchOptions));
}

ContentError CachedDownload::CannotStore(const std::error_code& error) const {
    // A file of the catalog that the cache cannot keep is no fault of the release: say what the system said.
    return Refused(error ? "cannot be stored: " + SystemReason(error) : std::string("cannot be stored"));
}

ContentError CachedDownload::Refused(std::string_view reason) const {
    return ContentError("The release file '" + file.path + "' " + std::string(reason) + ".");
}

} // namespace Wexmoral
