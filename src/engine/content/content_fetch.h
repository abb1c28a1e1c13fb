#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/content/catalog.h"
#include "engine/platform/background_job.h"
#include "engine/platform/files.h"
#include "engine/platform/http_client.h"

namespace Wexmoral {

/// Fetches the bytes at a content location without holding up a frame: an "https://" address through the HTTP
/// client, or a "file://" one of this machine. Any other scheme is refused.
class ContentFetch {
public:
    struct Options {
        double timeoutSeconds = 20;
        /// The bytes expected; a reply that grows past them fails.
        std::size_t maxBytes = std::size_t{64} << 20;
        /// A PEM file of the certificates to trust; empty for the system's.
        std::string trustedCertificatesFile;
        /// When set, the bytes are handed here piece by piece, on another thread, and `Bytes` is left empty: a
        /// large file need not fit in memory. A false return fails the fetch.
        std::function<bool(std::string_view piece)> receive;
    };

    static constexpr std::string_view FileScheme = "file://";
    static constexpr std::string_view HttpsScheme = "https://";

    ContentFetch(std::string location, Options options);
    ~ContentFetch();
    ContentFetch(const ContentFetch&) = delete;
    ContentFetch& operator=(const ContentFetch&) = delete;

    /// The location of a folder of this machine.
    static std::string FileLocation(const std::string& folder);
    static bool IsLocal(std::string_view location) { return location.starts_with(FileScheme); }
    /// The file that a local location names.
    static std::filesystem::path FilePath(std::string_view location);

    bool IsDone();
    /// From 0 to 1, for a progress bar.
    float Fraction() const;
    /// Once done: the bytes (none when they went to `receive`), or nothing and `Error`.
    const std::optional<std::string>& Bytes() const { return bytes; }
    /// The location, a line break and what went wrong.
    const std::string& Error() const { return error; }

private:
    void Finish(std::optional<std::string> result, const std::string& reason);

    std::string location;
    Options options;
    std::unique_ptr<HttpTransfer> transfer;
    std::unique_ptr<BackgroundJob<std::optional<std::string>>> fileRead;
    bool done = false;
    std::optional<std::string> bytes;
    std::string error;
};

/// Takes a fetch's pieces into a file as they come, and through a hash on the way, so that a download of any size is
/// checked without being held. Its `Take` runs on the fetch's thread.
class FileReceiver {
public:
    /// Into `file`, a draft made afresh (`CreateDraft`); with no file, through the hash alone, for bytes that already
    /// lie where they are read.
    explicit FileReceiver(const std::optional<std::filesystem::path>& file);

    /// False when the file could not be made.
    bool IsWritable() const { return writable; }
    bool Take(std::string_view piece);
    /// Once every piece has come: true when all of them are in the file.
    bool Close();
    /// True when a piece could not be written, such as on a full disk.
    bool WriteFailed() const { return writeFailed; }
    /// The system's reason when the file could not be made or written.
    const std::error_code& Error() const { return error; }
    std::uint64_t Size() const { return size; }
    /// In lower-case hexadecimal; once only.
    std::string Sha256() { return hash.Finish(); }

private:
    void Fail();

    FileStream file;
    bool writable = true;
    std::error_code error;
    Sha256Stream hash;
    std::uint64_t size = 0;
    bool writeFailed = false;
};

} // namespace Wexmoral
