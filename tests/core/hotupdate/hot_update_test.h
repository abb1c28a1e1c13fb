/*
 * Makes a complete signed release from a map of content files, for tests to open, cache or damage.
 * The content is hashed into a catalog, the catalog and the code module are hashed into the
 * manifest, and all of it stays in memory until it is written out. The signature is made only at
 * that moment, over the manifest as it then stands, so a changed manifest still carries a true
 * signature unless the test sets another.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "core/build_switches.h"
#include "core/hotupdate/release_paths.h"
#include "core/startup/startup_test.h"
#include "engine/content/catalog.h"
#include "engine/platform/files.h"
#include "engine/platform/temporary_folder.h"

namespace Wexmoral::HotUpdate {

/// A throwaway Ed25519 key pair, as the release script makes one.
class TestSigningKey {
public:
    TestSigningKey() { crypto_sign_keypair(publicKey, secretKey); }

    std::string PublicHex() const {
        // Two digits for each byte, and one more place for the zero that ends the text.
        char hex[2 * sizeof publicKey + 1];
        return sodium_bin2hex(hex, sizeof hex, publicKey, sizeof publicKey);
    }
    // Gives the raw signature bytes, not hex. They may include zeros, so the string's size counts
    // and not a terminator.
    std::string Sign(std::string_view message) const {
        std::string signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(message.data()), message.size(), secretKey);
        return signature;
    }

private:
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
};

/// A release as the release script lays it out: a catalog naming content files by HTTPS address, a code module and
/// a signed manifest. Tests change `manifest` or `files` after `Build` to make it hostile.
struct TestRelease {
    static constexpr const char* ModulePath = "modules/release_module.so";

    TestRelease(std::string releaseId, std::string remoteBaseUrl, std::map<std::string, std::string> contentFiles)
        : id(std::move(releaseId)), baseUrl(std::move(remoteBaseUrl)), content(std::move(contentFiles)) {
        Build();
    }

    static nlohmann::json Entry(const std::string& name, const std::string& path, const std::string& bytes) {
        return {{"name", name}, {"path", path}, {"sha256", Sha256(bytes)}, {"size", bytes.size()}};
    }

    // The order matters, as each step hashes the one before: content, catalog, manifest. Building
    // again replaces the manifest and the generated files, but leaves other entries of `files`,
    // and `text` and `signature`, as a test set them.
    void Build() {
        nlohmann::json catalog{{"files", nlohmann::json::array()}};
        for (const auto& [path, bytes] : content) {
            // "maps/a.json" is stored as content/maps/a.json and fetched from there, while the
            // catalog goes on calling it maps/a.json.
            files["content/" + path] = bytes;
            catalog["files"].push_back({{"path", path},
                                        {"size", bytes.size()},
                                        {"sha256", Sha256(bytes)},
                                        {"location", CombineUrl(baseUrl, "content/" + path)},
                                        {"labels", {"maps"}}});
        }
        const std::string catalogPath = "catalog_v" + id + "-b0-g0123abcd.json";
        files[catalogPath] = catalog.dump();
        // A real library from the build, so that it can be loaded; `value()` throws if it cannot
        // be read.
        files[ModulePath] = ReadWholeFile(QUENBRISK_RELEASE_MODULE, LargestTestFile).value();
        manifest = {{"schemaVersion", 1},
                    {"platform", "android"},
                    {"version", "v-" + id},
                    {"releaseId", id},
                    {"minimumShellVersion", 8},
                    {"remoteBaseUrl", baseUrl},
                    {"catalog", Entry("Content catalog", catalogPath, files[catalogPath])},
                    {"hotUpdateAssemblies", {Entry("ReleaseModule", ModulePath, files[ModulePath])}},
                    {"preloadLabels", {"maps"}}};
    }

    // Both the file and its signature are made from this text. They must agree byte for byte,
    // indentation included.
    std::string ManifestText() const { return text.value_or(manifest.dump(1)); }

    /// The release's files below `root`, and its manifest and signature at `manifestFile`.
    void WriteTo(const std::filesystem::path& root, const std::filesystem::path& manifestFile,
                 const TestSigningKey& key) const {
        // A failed assertion leaves only this function, and the calling test goes on.
        for (const auto& [path, bytes] : files) ASSERT_TRUE(WriteFileAtomically(root / path, bytes));
        ASSERT_TRUE(WriteFileAtomically(manifestFile, ManifestText()));
        ASSERT_TRUE(WriteFileAtomically(std::filesystem::path(manifestFile) += ".sig",
                                        signature.value_or(key.Sign(ManifestText()))));
    }

    std::string id, baseUrl;
    std::map<std::string, std::string> content;
    // By path below the release's root, whereas `content` is keyed by path below its content
    // folder.
    std::map<std::string, std::string> files;
    nlohmann::json manifest;
    /// In place of the manifest's JSON, or of its true signature.
    std::optional<std::string> text, signature;
};

} // namespace Wexmoral::HotUpdate
