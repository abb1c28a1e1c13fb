#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/service.h"
#include "engine/platform/background_job.h"
#include "engine/platform/files.h"

namespace Wexmoral {

/// Why content could not be had, as far as it tells whether trying again can go otherwise.
enum class ContentFault {
    Unknown,   ///< of no known kind
    Transient, ///< the system was short of memory or handles, the disk gave an error, or the file is still on its way
    Refused,   ///< the system would not let the game read it
    Damaged,   ///< missing, far too large, no plain file, or not what it should hold
};

/// A content file is missing or damaged.
struct ContentError : std::runtime_error {
    explicit ContentError(const std::string& message, ContentFault why = ContentFault::Damaged)
        : std::runtime_error(message), fault(why) {}

    ContentFault fault;
};

/// What a file's failed read comes from.
ContentFault FaultOf(const FileRead& read);

/// The baked content folder. Paths are relative to it, with forward slashes.
class Content : public Service<Content> {
public:
    explicit Content(std::string rootFolder) : folder(std::move(rootFolder)) {}

    const std::string& Folder() const { return folder; }

    // These are safe from any thread, and see a release's files in place of the packaged ones.
    bool Has(std::string_view path) const;
    /// The file's bytes. Throws ContentError, also for a file far larger than any of its kind should be.
    std::string Read(std::string_view path) const;
    /// The file opened, for a reader that reads only the parts it needs. Throws ContentError as `Read` does: a file
    /// that claims more bytes than `Read` would take is refused.
    ReadableFile Open(std::string_view path) const;
    /// The paths of all files below a folder, sorted.
    std::vector<std::string> List(std::string_view subfolder) const;
    /// Where the file is read from, for libraries that open files themselves.
    std::filesystem::path PathOf(std::string_view path) const;
    /// The packaged file's bytes, whatever a release holds. Throws ContentError as `Read` does.
    std::string ReadPackaged(std::string_view path) const;

    /// A release's files, each a verified file of this machine, stand in for the packaged ones of the same path, and
    /// the cache of loaded assets is emptied if that changes anything. A file that is named but still missing (an
    /// empty path) cannot be read.
    void SetReleaseFiles(std::map<std::string, std::filesystem::path, std::less<>> files);
    /// Adds one more of them, once it has arrived.
    void AddReleaseFile(const std::string& path, std::filesystem::path file);
    /// Back to the packaged content.
    void ClearReleaseFiles() { SetReleaseFiles({}); }

    /// The most bytes that a content file of this path's kind, known by its extension, may hold: many times the
    /// largest the game ships, and far less than would strain a phone's memory.
    static std::uintmax_t LargestFileOfKind(std::string_view path);

    /// The one T of that key, made by `load` at its first use and kept for the life of the engine. It serves loaded
    /// assets and code-drawn ones alike, in place of statics that would outlive the engine.
    template <class T, class Loader>
    std::shared_ptr<T> Cached(std::string_view key, Loader&& load) {
        std::shared_ptr<const void>& slot = caches[typeid(T)][std::string(key)];
        if (!slot) {
            std::shared_ptr<const void> made = TakeAhead(typeid(T), key);
            slot = made ? std::move(made) : std::shared_ptr<T>(load());
        }
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(slot));
    }

    /// Starts making the T of that key on another thread, unless it is cached or on its way already. Its first
    /// `Cached` then takes that, waiting for it if need be, in place of making its own, and throws what `make`
    /// threw. `make` may do only what is safe from any thread, such as reading files.
    template <class T, class Maker>
    void CacheAhead(std::string_view key, Maker make) {
        if (IsCached<T>(std::string(key))) return;
        auto& job = ahead[typeid(T)][std::string(key)];
        if (!job) {
            job = std::make_unique<AheadJob>(
                [make = std::move(make)]() -> std::shared_ptr<const void> { return std::shared_ptr<T>(make()); });
        }
    }

    template <class T>
    bool IsCached(const std::string& key) const {
        const auto cache = caches.find(typeid(T));
        return cache != caches.end() && cache->second.contains(key);
    }

    /// Forgets a cached asset that nothing else holds.
    template <class T>
    void ReleaseIfUnused(const std::string& key) {
        auto& cache = caches[typeid(T)];
        if (const auto entry = cache.find(key); entry != cache.end() && entry->second.use_count() <= 1)
            cache.erase(entry);
    }

    /// Also forgets what is being made ahead, once it is done: it may have read files that have changed since.
    void ClearCache() {
        ahead.clear();
        caches.clear();
    }

private:
    using AheadJob = BackgroundJob<std::shared_ptr<const void>>;
    /// What `CacheAhead` started for it, taken and forgotten; nothing if it started nothing.
    std::shared_ptr<const void> TakeAhead(std::type_index type, std::string_view key);

    /// A release file's local path, empty while it is being downloaded; nothing when the release has no such file.
    std::optional<std::filesystem::path> ReleaseFile(std::string_view path) const;
    /// Where `Read` and `Open` take the file from. Throws ContentError for a release's file not yet downloaded.
    std::filesystem::path FileToRead(std::string_view path) const;

    std::string folder;
    mutable std::shared_mutex releaseLock;
    std::map<std::string, std::filesystem::path, std::less<>> releaseFiles;
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<const void>>> caches;
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::unique_ptr<AheadJob>>> ahead;
};

} // namespace Wexmoral
