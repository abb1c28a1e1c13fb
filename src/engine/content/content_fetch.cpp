#include "engine/content/content_fetch.h"

#include <cerrno>

#include "engine/platform/files.h"

namespace Wexmoral {

ContentFetch::ContentFetch(std::string address, Options fetchOptions)
    : location(std::move(address)), options(fetchOptions) {
    if (IsLocal(location) && options.receive) {
        fileRead = std::make_unique<BackgroundJob<std::optional<std::string>>>(
            [path = FilePath(location), maxBytes = options.maxBytes, receive = options.receive] {
                return ReadFileInPieces(path, maxBytes, receive) ? std::optional<std::string>("") : std::nullopt;
            });
    } else if (IsLocal(location)) {
        fileRead = std::make_unique<BackgroundJob<std::optional<std::string>>>(
            [path = FilePath(location), maxBytes = options.maxBytes] { return ReadWholeFile(path, maxBytes); });
    } else if (location.starts_with(HttpsScheme)) {
        transfer =
            std::make_unique<HttpTransfer>(HttpRequest{.url = location,
                                                       .timeoutSeconds = options.timeoutSeconds,
                                                       .maxResponseBytes = options.maxBytes,
                                                       .trustedCertificatesFile = options.trustedCertificatesFile,
                                                       .receiveBody = options.receive});
    } else {
        Finish(std::nullopt, "Only HTTPS and files of this device are read.");
    }
}

ContentFetch::~ContentFetch() = default;

std::string ContentFetch::FileLocation(const std::string& folder) {
    const std::string path = ToUtf8(std::filesystem::absolute(ToPath(folder)));
    return std::string(FileScheme) + (path.starts_with('/') ? "" : "/") + path;
}

std::filesystem::path ContentFetch::FilePath(std::string_view location) {
    location.remove_prefix(FileScheme.size());
#ifdef _WIN32
    // "file:///C:/game" names "C:/game".
    if (location.size() > 2 && location[0] == '/' && location[2] == ':') location.remove_prefix(1);
#endif
    return ToPath(location);
}

bool ContentFetch::IsDone() {
    if (done) return true;
    if (fileRead && fileRead->IsReady()) {
        std::optional<std::string> result = fileRead->Take();
        Finish(std::move(result), "The file is missing, unreadable or larger than expected.");
    } else if (transfer && transfer->IsDone()) {
        const HttpResponse& response = transfer->Response();
        if (response.Succeeded()) {
            Finish(response.body, {});
        } else {
            Finish(std::nullopt, response.outcome == HttpOutcome::Completed ? "HTTP/" + std::to_string(response.status)
                                                                            : response.error);
        }
    }
    return done;
}

float ContentFetch::Fraction() const {
    if (done) return 1;
    if (!transfer) return 0;
    const std::size_t expected = transfer->ExpectedBytes();
    return expected == 0 ? 0 : std::min(1.0f, static_cast<float>(transfer->ReceivedBytes()) / expected);
}

void ContentFetch::Finish(std::optional<std::string> result, const std::string& reason) {
    done = true;
    bytes = std::move(result);
    if (!bytes) error = location + "\n" + reason;
    transfer.reset();
    fileRead.reset();
}

FileReceiver::FileReceiver(const std::optional<std::filesystem::path>& path) {
    if (!path) return;
    file = CreateDraft(*path, error);
    writeFailed = !file;
    writable = !writeFailed;
}

bool FileReceiver::Take(std::string_view piece) {
    hash.Add(piece);
    size += piece.size();
    errno = 0;
    if (file && !writeFailed && std::fwrite(piece.data(), 1, piece.size(), file.get()) != piece.size()) Fail();
    return !writeFailed;
}

bool FileReceiver::Close() {
    errno = 0;
    if (file && std::fclose(file.release()) != 0) Fail();
    return !writeFailed;
}

void FileReceiver::Fail() {
    writeFailed = true;
    // A full disk's reason, say.
    if (!error) error = {errno ? errno : EIO, std::generic_category()};
}

} // namespace Wexmoral
