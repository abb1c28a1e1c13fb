#include "engine/content/scene_loader.h"

#include <fmt/format.h>
#include <sodium.h>

#include "engine/base/strings.h"
#include "engine/content/cached_download.h"
#include "engine/content/content.h"
#include "engine/content/content_fetch.h"
#include "engine/platform/application.h"
#include "engine/platform/background_job.h"
#include "engine/platform/device_info.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/clock.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Wexmoral {
namespace {

constexpr std::string_view PictureExtension = ".png";
/// Real seconds that a frame may wait for pictures being decoded.
constexpr double FrameBudget = 0.004;
/// Of a load's frames, spent compiling the next scene's programs while its pictures are read: at least one a frame.
constexpr double ProgramSecondsPerFrame = 0.002;
/// Pictures decoded side by side: a phone has at least this many cores.
constexpr std::size_t ParallelReads = 4;
constexpr double DownloadTimeoutSeconds = 20;
constexpr std::size_t LargestCatalog = std::size_t{16} << 20;
constexpr const char* DownloadCacheName = "ContentCache";

bool Matches(const std::filesystem::path& file, const Catalog::File& entry) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) != entry.size)
        return false;
    const std::optional<std::string> hash = Sha256OfFile(file);
    return hash && EqualsIgnoreCase(*hash, entry.sha256);
}

constexpr std::string_view HexDigits = "0123456789abcdefABCDEF";

std::string FileNameOf(std::string_view location) {
    return std::string(location.substr(location.find_last_of('/') + 1));
}

/// Pictures decoded on other threads, a few at a time, into the cache. No frame waits long for one: each takes those
/// that are done and starts the next. Under the virtual clock each frame takes those that the one before started,
/// so that a replay loads in the same frames every time.
class PictureReads {
public:
    /// One that cannot be read fails the load only if it is `required`: the others are left to whoever uses them,
    /// which reports the fault where it matters.
    void Add(const std::vector<std::string>& addresses, bool required) {
        for (const std::string& address : addresses) queued.push_back({address, required});
    }

    /// One frame's share; true once all are in the cache. Throws the fault of a required one.
    bool Advance() {
        if (Clock::Get().isVirtual) {
            while (!reading.empty()) TakeFirst();
            Refill();
            return reading.empty();
        }
        Refill();
        for (const double deadline = Time::Real() + FrameBudget; !reading.empty();) {
            if (!reading.front().job.WaitFor(deadline - Time::Real())) break;
            TakeFirst();
            Refill();
        }
        return reading.empty();
    }

private:
    struct Queued {
        std::string address;
        bool required;
    };
    struct Reading : Queued {
        BackgroundJob<SpritePtr> job;
    };

    void Refill() {
        while (reading.size() < ParallelReads && !queued.empty()) {
            Queued next = std::move(queued.front());
            queued.pop_front();
            if (Content::Get().IsCached<const Sprite>(next.address)) continue;
            BackgroundJob<SpritePtr> job([address = next.address] { return Sprite::Read(address); });
            reading.push_back({std::move(next), std::move(job)});
        }
    }

    void TakeFirst() {
        Reading read = std::move(reading.front());
        reading.pop_front();
        SpritePtr sprite;
        try {
            sprite = read.job.Take();
        } catch (const ContentError&) {
            if (read.required) throw;
            return;
        }
        Renderer::Get().SendAhead(
            Content::Get().Cached<const Sprite>(read.address, [&] { return std::move(sprite); })->texture);
    }

    std::deque<Queued> queued;
    std::deque<Reading> reading;
};

} // namespace

void SceneLoader::RegisterScene(std::string address, std::function<void()> build, PictureList picturesBeyondBundles,
                                ShaderList shaders, WaysAhead waysAhead, TargetsAhead targetsAhead) {
    scenes[std::move(address)] = {std::move(build), std::move(picturesBeyondBundles), std::move(shaders),
                                  std::move(waysAhead), std::move(targetsAhead)};
}

LoadHandle SceneLoader::Enqueue(std::function<bool()> step) {
    return tasks.emplace_back(Task{std::make_shared<LoadOperation>(), std::move(step)}).operation;
}

LoadHandle SceneLoader::InitializeCatalog() {
    // Checking reads every packaged file. It starts with the operation's second step, a frame after the first: the
    // start-up asks before the first frame, whose picture then does not share the machine's cores with it.
    return Enqueue([this, steps = 0, job = std::shared_ptr<BackgroundJob<Catalog>>()]() mutable {
        if (++steps == 1) return false;
        if (!job) {
            job = std::make_shared<BackgroundJob<Catalog>>(
                [&content = Content::Get()] { return Catalog::LoadVerified(content); });
        }
        if (!job->IsReady()) return false;
        packaged = job->Take();
        RemoveCatalogs();
        return true;
    });
}

std::string SceneLoader::Rewritten(std::string_view location) const {
    return locationRewrite ? locationRewrite(location) : std::string(location);
}

std::filesystem::path SceneLoader::DownloadCacheFolder() const {
    if (!downloadCacheFolder.empty()) return downloadCacheFolder;
    return ToPath(Application::DataFolder()) / DownloadCacheName;
}

std::filesystem::path SceneLoader::CachedFile(const Catalog::File& file) const {
    std::string name = file.sha256;
    std::ranges::transform(name, name.begin(), ToLower);
    return DownloadCacheFolder() / ToPath(name);
}

LoadHandle SceneLoader::LoadCatalog(CatalogLocation expected) {
    const auto fetch = std::make_shared<std::unique_ptr<ContentFetch>>();
    return Enqueue([this, expected, fetch] {
        if (!*fetch) {
            const std::size_t largest = expected.size > 0 ? static_cast<std::size_t>(expected.size) : LargestCatalog;
            *fetch = std::make_unique<ContentFetch>(
                Rewritten(expected.location),
                ContentFetch::Options{DownloadTimeoutSeconds, largest, trustedCertificatesFile});
        }
        if (!(*fetch)->IsDone()) return false;
        const std::optional<std::string>& bytes = (*fetch)->Bytes();
        if (!bytes) throw ContentError((*fetch)->Error());
        if ((expected.size > 0 && bytes->size() != expected.size) ||
            (!expected.sha256.empty() && !EqualsIgnoreCase(Sha256(*bytes), expected.sha256))) {
            throw ContentError("The content catalog " + expected.location + " is not the one expected.");
        }
        InstallRelease(Catalog::Parse(FileNameOf(expected.location), *bytes));
        return true;
    });
}

void SceneLoader::InstallRelease(Catalog release) {
    if (!packaged) throw ContentError("The packaged content catalog has not been initialised.");
    if (Application::DataFolder().empty()) throw ContentError("There is no data folder to keep a release's files in.");

    Catalog merged = *packaged;
    std::map<std::string, std::filesystem::path, std::less<>> served;
    for (const Catalog::File& file : release.files) {
        if (!file.location.starts_with(ContentFetch::HttpsScheme)) {
            throw ContentError("The release file '" + file.path + "' has no HTTPS address.");
        }
        if (file.sha256.size() != 2 * crypto_hash_sha256_BYTES ||
            file.sha256.find_first_not_of(HexDigits) != std::string::npos) {
            throw ContentError("The release file '" + file.path + "' has no SHA-256.");
        }
        const std::filesystem::path cached = CachedFile(file);
        served[file.path] = Matches(cached, file) ? cached : std::filesystem::path();
        std::erase_if(merged.files, [&](const Catalog::File& own) { return own.path == file.path; });
        merged.files.push_back(file);
    }
    if (!release.sceneBundles.empty()) merged.sceneBundles = release.sceneBundles;
    merged.fileName = release.fileName;

    releaseFiles = std::move(release.files);
    catalog = std::move(merged);
    Content::Get().SetReleaseFiles(std::move(served));
}

void SceneLoader::RemoveCatalogs() {
    releaseFiles.clear();
    catalog = packaged;
    Content::Get().ClearReleaseFiles();
}

LoadHandle SceneLoader::DownloadDependencies(std::string label) {
    struct Download {
        std::vector<Catalog::File> files;
        std::size_t next = 0;
        std::uint64_t doneBytes = 0, totalBytes = 0;
        std::unique_ptr<CachedDownload> fetch;
    };
    const auto download = std::make_shared<std::optional<Download>>();
    return Enqueue([this, label, download] {
        // What the label still lacks, refused whole when one of its files declares more than any of its kind holds.
        if (!*download) {
            download->emplace();
            for (const Catalog::File& file : releaseFiles) {
                if (std::ranges::count(file.labels, label) == 0 || Content::Get().Has(file.path)) continue;
                if (const std::uintmax_t largest = Content::LargestFileOfKind(file.path); file.size > largest) {
                    throw ContentError(
                        fmt::format("The release file '{}' declares {} bytes, more than the {} that a "
                                    "file of its kind may hold.",
                                    file.path, file.size, largest));
                }
                (*download)->files.push_back(file);
                (*download)->totalBytes += file.size;
            }
        }
        Download& state = **download;
        while (state.next < state.files.size()) {
            const Catalog::File& file = state.files[state.next];
            if (!state.fetch) {
                state.fetch = std::make_unique<CachedDownload>(
                    file, Rewritten(file.location), CachedFile(file),
                    ContentFetch::Options{DownloadTimeoutSeconds, file.size, trustedCertificatesFile});
            }
            const std::optional<std::filesystem::path> kept = state.fetch->Advance();
            if (!kept) {
                tasks.front().operation->progress = static_cast<float>(
                    (state.doneBytes + state.fetch->Fraction() * file.size) / std::max<double>(state.totalBytes, 1));
                return false;
            }
            Content::Get().AddReleaseFile(file.path, *kept);
            state.doneBytes += file.size;
            state.fetch.reset();
            ++state.next;
        }
        tasks.front().operation->progress = 1;
        return true;
    });
}

std::vector<std::string> SceneLoader::MissingReleaseFiles() const {
    std::vector<std::string> missing;
    for (const Catalog::File& file : releaseFiles) {
        if (!Content::Get().Has(file.path)) missing.push_back(file.path);
    }
    return missing;
}

std::vector<std::string> SceneLoader::BundlesOf(std::string_view address) const {
    if (!catalog || !catalog->sceneBundles.contains(address)) {
        throw ContentError("No content scene location was found for " + std::string(address) + ".");
    }
    const auto& listed = catalog->sceneBundles.find(address)->second;
    const std::set distinct(listed.begin(), listed.end());
    return {distinct.begin(), distinct.end()};
}

std::set<std::string> SceneLoader::PicturesOf(std::string_view address, const std::vector<std::string>& beyond) const {
    std::set<std::string> pictures(beyond.begin(), beyond.end());
    if (!catalog || !catalog->sceneBundles.contains(address)) return pictures;
    for (const std::string& bundle : BundlesOf(address))
        std::ranges::copy(SpritesOf(bundle), std::inserter(pictures, pictures.end()));
    return pictures;
}

std::vector<std::string> SceneLoader::SpritesOf(std::string_view bundle) const {
    std::vector<std::string> addresses;
    if (!catalog) return addresses;
    for (const Catalog::File& file : catalog->files) {
        if (file.path.starts_with(std::string(bundle) + '/') && file.path.ends_with(PictureExtension)) {
            addresses.push_back(file.path.substr(0, file.path.size() - PictureExtension.size()));
        }
    }
    return addresses;
}

LoadHandle SceneLoader::LoadSprites(std::function<std::vector<std::string>()> listPictures, PictureList held,
                                    std::function<void(bool last)> programs) {
    struct Pending {
        PictureReads reads;
        std::vector<std::string> held;
    };
    return Enqueue([this, listPictures, held, programs, pending = std::shared_ptr<Pending>()]() mutable {
        if (!pending) {
            pending = std::make_shared<Pending>();
            try {
                if (held) pending->held = held();
            } catch (const ContentError&) {
                // Without them the build reads what it needs itself, and reports what it cannot.
            }
            // The largest first, so that they have the most frames in which to reach the card.
            pending->reads.Add(pending->held, false);
            pending->reads.Add(listPictures(), true);
        }
        const bool read = pending->reads.Advance();
        // Not a frame more than the pictures take: what is left is compiled in the last of them.
        if (programs) programs(read);
        if (!read) return false;
        if (held) {
            loadedBeyondBundles = pending->held;
            heldForScene.clear();
            for (const std::string& address : pending->held) {
                if (Content::Get().IsCached<const Sprite>(address)) heldForScene.push_back(Sprite::Load(address));
            }
        }
        return true;
    });
}

LoadHandle SceneLoader::LoadBundle(std::string bundle) {
    return LoadSprites([this, bundle] { return SpritesOf(bundle); });
}

void SceneLoader::ReleaseBundle(std::string_view bundle, const std::vector<std::string>& kept) {
    for (const std::string& address : SpritesOf(bundle)) {
        if (std::ranges::count(kept, address) == 0) Content::Get().ReleaseIfUnused<const Sprite>(address);
    }
}

void SceneLoader::ReleaseBundleForScene(std::string_view bundle, const std::vector<std::string>& kept) {
    std::vector<std::string> released = SpritesOf(bundle);
    std::erase_if(released, [&](const std::string& address) { return std::ranges::count(kept, address) > 0; });
    ReleasePicturesForScene(released);
}

void SceneLoader::ReleasePicturesForScene(const std::vector<std::string>& pictures) {
    for (const std::string& address : pictures) {
        Content::Get().ReleaseIfUnused<const Sprite>(address);
        unreadBySceneLoads.push_back(address);
    }
}

void SceneLoader::ReleaseWithScene(const std::vector<std::string>& pictures) {
    sceneBeyondBundles.insert(sceneBeyondBundles.end(), pictures.begin(), pictures.end());
}

void SceneLoader::LetGoWithScene(std::function<void()> letGo) {
    sceneLetGos.push_back(std::move(letGo));
}

const SceneLoader::SceneEntry& SceneLoader::SceneOf(std::string_view address) const {
    const auto scene = scenes.find(address);
    if (scene == scenes.end()) throw ContentError("The game has no scene named " + std::string(address) + ".");
    return scene->second;
}

ShaderUses SceneLoader::ShadersOf(std::string_view address) const {
    const ShaderList& list = SceneOf(address).shaders;
    return list ? list() : ShaderUses::Every();
}

void SceneLoader::RefreshScenePrograms(bool now) {
    programsRefresh = programsRefresh.value_or(false) || now;
    // A change made in the frame's input or update is drawn in this very frame, after the loader's own turn: its
    // programs cannot wait for the next one's.
    if (now && tasks.empty()) Guarded([&] { RefreshRunningScenePrograms(); });
}

void SceneLoader::RefreshRunningScenePrograms() {
    const bool now = *std::exchange(programsRefresh, std::nullopt);
    const auto scene = scenes.find(World::Get().SceneName());
    if (scene == scenes.end() || !scene->second.shaders) return;
    const ShaderUses uses = scene->second.shaders();
    Renderer::Get().KeepOnlyProgramsOf(uses);
    Renderer::Get().PrepareAhead(uses);
    if (now) Renderer::Get().PrepareQueued();
}

void SceneLoader::PrepareProgramsAhead(std::string_view address, bool withWaysAhead) const {
    Renderer::Get().PrepareAhead(ShadersOf(address));
    // In place of those queued before, as the programs are: a page shown again queues them again.
    if (const WaysAhead& ways = SceneOf(address).waysAhead; withWaysAhead && ways) {
        Renderer::Get().DropWaysAhead();
        ways();
    }
}

LoadHandle SceneLoader::Load(std::string address) {
    return LoadSprites(
        [this, address] {
            PrepareProgramsAhead(address);
            const bool again = address == World::Get().SceneName();
            std::vector<std::string> pictures;
            for (const std::string& bundle : BundlesOf(address)) {
                for (std::string& picture : SpritesOf(bundle)) {
                    if (!again || std::ranges::count(unreadBySceneLoads, picture) == 0)
                        pictures.push_back(std::move(picture));
                }
            }
            return pictures;
        },
        [this, address] {
            const PictureList& list = SceneOf(address).picturesBeyondBundles;
            return list ? list() : std::vector<std::string>();
        },
        [](bool last) { Renderer::Get().PrepareQueued(last ? std::nullopt : std::optional(ProgramSecondsPerFrame)); });
}

LoadHandle SceneLoader::Activate(std::string address) {
    return Enqueue([this, address, targetsMade = false]() mutable {
        // The pictures that the scene draws through first, in a frame of their own: the frame of the switch, which
        // builds the scene and draws its first picture, is the longest of its start.
        if (const TargetsAhead& targets = SceneOf(address).targetsAhead; targets && !std::exchange(targetsMade, true)) {
            // Beside the scene before, but not beside what its allocator still keeps of what it freed, nor beside a
            // way drawn ahead in that frame: the scene starts here, and drops those left.
            Renderer::Get().DropWaysAhead();
            ReturnFreeMemoryToTheSystem();
            if (const std::optional<Renderer::SceneKind> kind = targets();
                kind && Renderer::Get().MakeTargetsAhead(*kind))
                return false;
        }
        const std::vector<SpritePtr> held = std::exchange(heldForScene, {});
        const std::set<std::string> left = PicturesOf(World::Get().SceneName(), sceneBeyondBundles);
        sceneBeyondBundles = std::exchange(loadedBeyondBundles, {});
        // Loaded again, the scene keeps what it would make again at once.
        std::vector<std::function<void()>> letGos = std::exchange(sceneLetGos, {});
        if (address == World::Get().SceneName()) letGos.clear();
        unreadBySceneLoads.clear();
        World::Get().SwitchScene(address, SceneOf(address).build);
        Renderer::Get().DropWaysAhead();
        if (SceneOf(address).shaders) Renderer::Get().KeepOnlyProgramsOf(ShadersOf(address));
        // The old scene's pictures that the new one neither loads nor shows: the menu's flags in a fight.
        const std::set<std::string> kept = PicturesOf(address, sceneBeyondBundles);
        for (const std::string& picture : left) {
            if (!kept.contains(picture)) Content::Get().ReleaseIfUnused<const Sprite>(picture);
        }
        for (const std::function<void()>& letGo : letGos) letGo();
        ReturnFreeMemoryToTheSystem();
        return true;
    });
}

void SceneLoader::Update() {
    // Not while a scene loads, which queues its own programs and gives back the others when it starts.
    if (programsRefresh && tasks.empty()) Guarded([&] { RefreshRunningScenePrograms(); });
    if (tasks.empty()) return;
    const LoadHandle operation = tasks.front().operation;
    try {
        if (!tasks.front().step()) return;
    } catch (const ContentError& error) {
        operation->error = error.what();
        operation->fault = error.fault;
    } catch (const std::exception& error) {
        operation->error = error.what();
    }
    tasks.pop_front();
    operation->done = true;
    if (operation->completed) Guarded([&] { std::exchange(operation->completed, {})(*operation); });
}

} // namespace Wexmoral
