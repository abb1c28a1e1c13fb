#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/background_job.h"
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
    /// Once done: the bytes, or nothing and `Error`.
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

} // namespace Wexmoral
