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
    };

    /// Reads the folder's catalog and checks every file against it. Throws ContentError. Safe from any thread.
    static Catalog LoadVerified(const Content& content);

    std::string fileName;
    std::vector<File> files;
    std::map<std::string, std::vector<std::string>, std::less<>> sceneBundles;
};

/// In lower-case hexadecimal.
std::string Sha256(std::string_view bytes);

} // namespace Wexmoral
