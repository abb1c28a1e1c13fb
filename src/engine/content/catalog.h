#pragma once

#include <cstdint>
#include <map>
#include <string>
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

} // namespace Wexmoral
