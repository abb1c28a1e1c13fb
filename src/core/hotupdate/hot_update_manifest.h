#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral::HotUpdate {

/// The installed game's own release generation: a release may require at most this.
constexpr int ShellVersion = 8;
constexpr int ManifestSchemaVersion = 1;
constexpr std::string_view ExpectedPlatform = "android";
constexpr double RequestTimeoutSeconds = 20;
constexpr const char* FallbackFolderName = "HotUpdateFallback";
constexpr const char* ManifestFileName = "manifest.json";
/// The detached signature of a manifest lies beside it, under its name and this.
constexpr std::string_view SignatureSuffix = ".sig";
/// A file being stored is written under its name and this first.
constexpr std::string_view DownloadSuffix = ".download";

/// One file of a release.
struct HotUpdateFileEntry {
    /// Shown in messages.
    std::string name;
    /// Below the release's root, with "/" between folders.
    std::string path;
    /// In hexadecimal, of either case.
    std::string sha256;
    std::int64_t size = 0;
};

/// What a release holds and needs, as its manifest.json says. Members that it leaves out stay empty or 0.
struct HotUpdateManifest {
    int schemaVersion = 0;
    std::string channel;
    std::string platform;
    /// For people: "Preparing 1.4.2...".
    std::string version;
    /// Its cache folder's name and the value stored for the active release.
    std::string releaseId;
    int minimumShellVersion = 0;
    std::string remoteBaseUrl;
    std::optional<HotUpdateFileEntry> catalog;
    /// The game code, loaded in this order. An element may be null in the file.
    std::optional<std::vector<std::optional<HotUpdateFileEntry>>> hotUpdateAssemblies;
    /// Loaded before the code.
    std::optional<std::vector<std::optional<HotUpdateFileEntry>>> aotMetadataAssemblies;
    /// Content downloaded before the menu loads.
    std::vector<std::string> preloadLabels;
    /// Blank for the main menu.
    std::string entryScene;
    std::string commit;
    std::string createdAtUtc;
};

/// Nothing, with the reason in `error`, when the text is no manifest or not a valid one. `source` names it there.
std::optional<HotUpdateManifest> ParseManifest(std::string_view json, std::string_view source, std::string& error);
/// Empty `error` when it is valid.
bool ValidateManifest(const HotUpdateManifest* manifest, std::string_view source, std::string& error);

/// The catalog, the code and the metadata, in that order; a null entry is a null pointer.
std::vector<const HotUpdateFileEntry*> EnumerateBootstrapFiles(const HotUpdateManifest& manifest);

} // namespace Wexmoral::HotUpdate
