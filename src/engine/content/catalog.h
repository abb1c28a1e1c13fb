#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral {

class Content;

/// The index of a content folder: every file with its size and hash, and the bundles that each scene needs.
/// A bundle is a folder of the content.
struct Catalog {
    struct File {
        std::string path;
        std::uint64_t size;
        std::string sha256;
        /// Where a release's file is fetched from: an HTTPS address. Empty in the packaged catalog.
        std::string location{};
        /// The groups that it is downloaded with ahead of use.
        std::vector<std::string> labels{};
    };

    /// Reads the folder's catalog and checks every file against it. Throws ContentError. Safe from any thread.
    static Catalog LoadVerified(const Content& content);
    /// A catalog's text. A release's may leave out the scenes, and keeps those of the package. Throws ContentError,
    /// also for a path that would leave the content folder.
    static Catalog Parse(std::string fileName, const std::string& text);

    std::string fileName;
    std::vector<File> files;
    std::map<std::string, std::vector<std::string>, std::less<>> sceneBundles;
};

/// In lower-case hexadecimal.
std::string Sha256(std::string_view bytes);

/// The same of bytes that come piece by piece, such as a download too large to hold.
class Sha256Stream {
public:
    Sha256Stream();
    void Add(std::string_view piece);
    /// Of everything added; the stream is spent.
    std::string Finish();

private:
    alignas(8) std::array<unsigned char, 128> state;
};

/// Of a file's bytes, read a piece at a time; nothing when it cannot be read.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& path);

} // namespace Wexmoral
