/*
 * Turns the JSON text of a release's manifest into a HotUpdateManifest and decides whether it may
 * be used. ParseManifest reads the members first, where a wrong type throws, and then hands the
 * record to ValidateManifest, which checks schema, platform, required members and finally the
 * files. Both report a failure as text in the caller's error string and let no parsing exception
 * out. The file checks run over the flat list from EnumerateBootstrapFiles, which the release
 * cache also walks when it opens a cached release.
 */
#include "core/hotupdate/hot_update_manifest.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/hotupdate/release_paths.h"
#include "engine/base/json_number.h"
#include "engine/base/json_parse.h"
#include "engine/base/strings.h"
#include "engine/platform/files.h"

namespace Wexmoral::HotUpdate {
namespace {

using nlohmann::json;

/// Plain-record reading: a member that is absent or null keeps its default; one of the wrong type throws.
template <class T>
void ReadMember(const json& object, const char* name, T& value) {
    if (const auto member = object.find(name); member != object.end() && !member->is_null()) member->get_to(value);
}

// Being the more constrained template, this one is chosen for whole-number members such as
// schemaVersion and size, so that they go through WholeNumber instead of the library's own
// conversion. Strings and lists of strings take the one above.
template <WholeNumberType T>
void ReadMember(const json& object, const char* name, T& value) {
    if (const auto member = object.find(name); member != object.end() && !member->is_null())
        value = WholeNumber<T>(*member, name);
}

std::optional<HotUpdateFileEntry> ReadEntry(const json& value) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_object()) throw std::invalid_argument("a file entry is not an object");
    HotUpdateFileEntry entry;
    ReadMember(value, "name", entry.name);
    ReadMember(value, "path", entry.path);
    ReadMember(value, "sha256", entry.sha256);
    ReadMember(value, "size", entry.size);
    return entry;
}

// An absent or null list leaves the optional empty, while an empty array gives a list with no
// elements. A null element is kept as an empty entry, so that validation can refuse it.
void ReadEntries(const json& object, const char* name,
                 std::optional<std::vector<std::optional<HotUpdateFileEntry>>>& entries) {
    const auto member = object.find(name);
    if (member == object.end() || member->is_null()) return;
    if (!member->is_array()) throw std::invalid_argument(fmt::format("{} is not an array", name));
    entries.emplace();
    for (const json& element : *member) entries->push_back(ReadEntry(element));
}

// Only types are checked here. A missing member passes with its default and is left to
// ValidateManifest.
HotUpdateManifest Read(const json& document) {
    if (!document.is_object()) throw std::invalid_argument("the manifest is not an object");
    HotUpdateManifest manifest;
    ReadMember(document, "schemaVersion", manifest.schemaVersion);
    ReadMember(document, "channel", manifest.channel);
    ReadMember(document, "platform", manifest.platform);
    ReadMember(document, "version", manifest.version);
    ReadMember(document, "releaseId", manifest.releaseId);
    ReadMember(document, "minimumShellVersion", manifest.minimumShellVersion);
    ReadMember(document, "remoteBaseUrl", manifest.remoteBaseUrl);
    if (const auto catalog = document.find("catalog"); catalog != document.end())
        manifest.catalog = ReadEntry(*catalog);
    ReadEntries(document, "hotUpdateAssemblies", manifest.hotUpdateAssemblies);
    ReadEntries(document, "aotMetadataAssemblies", manifest.aotMetadataAssemblies);
    ReadMember(document, "preloadLabels", manifest.preloadLabels);
    ReadMember(document, "entryScene", manifest.entryScene);
    ReadMember(document, "commit", manifest.commit);
    ReadMember(document, "createdAtUtc", manifest.createdAtUtc);
    return manifest;
}

/// The file that a path names where letter case does not count: either slash, and ASCII letters of either case.
std::string FileKey(std::string_view path) {
    std::string key(path);
    std::ranges::replace(key, '\\', '/');
    std::ranges::transform(key, key.begin(), ToLower);
    return key;
}

/// A file may not stand where the manifest, its signature, another file or a draft of one is stored. Names are
/// compared as the most forgiving file systems do.
bool StoresOver(const std::vector<const HotUpdateFileEntry*>& files, std::size_t index) {
    // Every entry up to index must be non-null, which the first loop of ValidateManifest
    // establishes.
    const std::string path = FileKey(files[index]->path);
    const std::string draft(DraftSuffix), manifest = ManifestFileName,
                                          signature = manifest + std::string(SignatureSuffix);
    for (const std::string& own : {manifest, signature, manifest + draft, signature + draft}) {
        if (path == own) return true;
    }
    // The cache stores "a.so" by way of "a.so.download", so that ending is refused for every
    // entry, whether or not an "a.so" is listed.
    if (path.ends_with(DownloadSuffix) || path.ends_with(std::string(DownloadSuffix) + draft)) return true;
    // Looking only at earlier entries is enough: of two equal paths, the later one finds the
    // first.
    for (std::size_t other = 0; other < index; ++other) {
        if (FileKey(files[other]->path) == path) return true;
    }
    return false;
}

} // namespace

std::optional<HotUpdateManifest> ParseManifest(std::string_view json, std::string_view source, std::string& error) {
    HotUpdateManifest manifest;
    try {
        manifest = Read(ParseJson(json));
    } catch (const std::exception& problem) {
        error = fmt::format("Cannot parse update manifest {}\n{}", source, problem.what());
        return std::nullopt;
    }
    if (!ValidateManifest(&manifest, source, error)) return std::nullopt;
    return manifest;
}

bool ValidateManifest(const HotUpdateManifest* manifest, std::string_view source, std::string& error) {
    // The result is read from this string at the end, so text left from an earlier call would make
    // a valid manifest fail.
    error.clear();
    if (!manifest) {
        error = fmt::format("Empty update manifest: {}", source);
    } else if (manifest->schemaVersion != ManifestSchemaVersion) {
        // A blank platform is accepted; only a different one is refused. The minimum shell version
        // is not judged here: the cache compares it when it opens a release.
        error = fmt::format("Unsupported manifest schema: {}", manifest->schemaVersion);
    } else if (!IsBlank(manifest->platform) && !EqualsIgnoreCase(manifest->platform, ExpectedPlatform)) {
        error = "Wrong update platform: " + manifest->platform;
    } else if (IsBlank(manifest->releaseId) || IsBlank(manifest->version) || IsBlank(manifest->remoteBaseUrl) ||
               !manifest->catalog || !manifest->hotUpdateAssemblies || manifest->hotUpdateAssemblies->empty()) {
        error = fmt::format("Incomplete update manifest: {}", source);
    } else {
        const std::vector<const HotUpdateFileEntry*> files = EnumerateBootstrapFiles(*manifest);
        // All entries are checked for null before the next loop starts, because StoresOver follows
        // the pointers without a test.
        for (const HotUpdateFileEntry* file : files) {
            if (!file || IsBlank(file->path) || IsBlank(file->sha256) || file->size <= 0) {
                error = fmt::format("Incomplete file entry: {}", source);
                return false;
            }
        }
        for (std::size_t index = 0; index < files.size(); ++index) {
            if (!IsSafeReleasePath(files[index]->path) || StoresOver(files, index)) {
                error = "Unsafe hot-update path: " + files[index]->path;
                return false;
            }
        }
    }
    return error.empty();
}

// The pointers lead into the given manifest, so they hold only while it lives and its lists stay
// unchanged. A missing catalog or list adds nothing, unlike a null element, which adds a null
// pointer.
std::vector<const HotUpdateFileEntry*> EnumerateBootstrapFiles(const HotUpdateManifest& manifest) {
    std::vector<const HotUpdateFileEntry*> files;
    if (manifest.catalog) files.push_back(&*manifest.catalog);
    for (const auto* list : {&manifest.hotUpdateAssemblies, &manifest.aotMetadataAssemblies}) {
        if (!*list) continue;
        for (const auto& entry : **list) files.push_back(entry ? &*entry : nullptr);
    }
    return files;
}

} // namespace Wexmoral::HotUpdate
