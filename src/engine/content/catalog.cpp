/*
 * Reads a content folder's JSON catalog into a list of files and the bundles of each scene, and
 * computes the SHA-256 hashes that files are checked by. LoadVerified finds the catalog, parses it
 * and compares the size and hash of each listed file, so that a single mismatch fails the whole
 * load. Sha256OfFile feeds a file through Sha256Stream, while Sha256 hashes bytes already in
 * memory.
 */
#include "engine/content/catalog.h"

#include <limits>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "engine/base/json_number.h"
#include "engine/base/json_parse.h"
#include "engine/content/content.h"
#include "engine/platform/files.h"

namespace Wexmoral {
namespace {

// List returns sorted paths, so the first by name wins when several match. The prefix is tested on
// the whole relative path: "sub/catalog_a.json" is not found.
std::string FindCatalogFile(const Content& content) {
    for (const std::string& path : content.List("")) {
        if (path.starts_with("catalog_") && path.ends_with(".json")) return path;
    }
    throw ContentError("There is no content catalog in '" + content.Folder() + "'.");
}

ContentError Damaged(const std::string& fileName, const std::exception& error) {
    return ContentError("The content catalog '" + fileName + "' is damaged: " + error.what());
}

} // namespace

Catalog Catalog::Parse(std::string fileName, const std::string& text) {
    try {
        const auto document = ParseJson(text);
        Catalog catalog{fileName};
        for (const auto& file : document.at("files")) {
            // A missing path, size or sha256 makes at throw, which ends as a damaged catalog; a
            // missing location or list of labels reads as empty.
            catalog.files.push_back({file.at("path"), WholeNumber<std::uint64_t>(file.at("size"), "size"),
                                     file.at("sha256"), file.value("location", ""),
                                     file.value("labels", std::vector<std::string>{})});
            // Checked while parsing, so that no caller gets a Catalog with such a path to join to
            // a folder.
            if (!IsSafeRelativePath(catalog.files.back().path)) {
                throw ContentError("The content catalog '" + fileName + "' names a file outside the content.");
            }
        }
        // Without scenes the map stays empty, which is no error.
        if (document.contains("scenes")) {
            for (const auto& [scene, bundles] : document.at("scenes").items())
                bundles.get_to(catalog.sceneBundles[scene]);
        }
        return catalog;
    } catch (const nlohmann::json::exception& error) {
        throw Damaged(fileName, error);
    } catch (const JsonNumberError& error) {
        throw Damaged(fileName, error);
    }
}

Catalog Catalog::LoadVerified(const Content& content) {
    const std::string fileName = FindCatalogFile(content);
    Catalog catalog = Parse(fileName, content.ReadPackaged(fileName));
    for (const File& file : catalog.files) {
        // ReadPackaged passes over the release's files, since this catalog describes the package's
        // own.
        const std::string bytes = content.ReadPackaged(file.path);
        // The size goes first, so a file of the wrong length is never hashed. The comparison is
        // exact: this catalog's hashes must be in lower case, as Sha256 writes them.
        if (bytes.size() != file.size || Sha256(bytes) != file.sha256) {
            throw ContentError("The content file '" + file.path + "' is damaged.");
        }
    }
    return catalog;
}

std::string Sha256(std::string_view bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Two digits for each of the 32 bytes and the closing null that sodium_bin2hex writes: 65
    // characters.
    char hex[2 * sizeof digest + 1];
    return sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
}

// The header keeps the state as plain bytes, so that its users need not include sodium. The build
// stops here if the library's struct outgrows them or needs a stricter alignment.
static_assert(sizeof(crypto_hash_sha256_state) <= sizeof(std::array<unsigned char, 128>) &&
              alignof(crypto_hash_sha256_state) <= 8);

Sha256Stream::Sha256Stream() {
    crypto_hash_sha256_init(reinterpret_cast<crypto_hash_sha256_state*>(state.data()));
}

void Sha256Stream::Add(std::string_view piece) {
    crypto_hash_sha256_update(reinterpret_cast<crypto_hash_sha256_state*>(state.data()),
                              reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
}

std::string Sha256Stream::Finish() {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(reinterpret_cast<crypto_hash_sha256_state*>(state.data()), digest);
    char hex[2 * sizeof digest + 1];
    return sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
}

std::optional<std::string> Sha256OfFile(const std::filesystem::path& path) {
    Sha256Stream hash;
    const bool read = ReadFileInPieces(path, std::numeric_limits<std::uintmax_t>::max(), [&](std::string_view piece) {
        hash.Add(piece);
        return true;
    });
    // A read that fails part-way drops what was hashed so far, so that the digest of half a file
    // is never returned.
    return read ? std::optional(hash.Finish()) : std::nullopt;
}

} // namespace Wexmoral
