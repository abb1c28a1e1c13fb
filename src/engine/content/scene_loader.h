#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/base/service.h"
#include "engine/content/catalog.h"
#include "engine/content/content.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_uses.h"
#include "engine/render/sprite.h"

namespace Wexmoral {

/// Work that ends on a later frame.
struct LoadOperation {
    bool done = false;
    /// From 0 to 1, where the work can tell.
    float progress = 0;
    std::optional<std::string> error;
    /// What the error comes from.
    ContentFault fault = ContentFault::Unknown;
    /// Runs once it is done, whether or not it failed.
    std::function<void(const LoadOperation&)> completed;
};

using LoadHandle = std::shared_ptr<LoadOperation>;

/// Opens the content catalog and loads scenes by address. Operations run in order, a little at the start of each frame.
class SceneLoader : public Service<SceneLoader> {
public:
    /// The pictures that a scene's build loads besides those of its bundles, such as the ones of the map that the
    /// player chose: its load reads them with the bundles' on other threads, and holds them until it is built.
    using PictureList = std::function<std::vector<std::string>()>;
    /// The shaders of the content that a scene may draw with, whatever its player does in it, and in which ways: their
    /// programs are compiled while it loads, behind the scene before it, and the others are given back when it
    /// starts. A scene with no list has every program compiled, and gives none back. While it runs, what its list
    /// names may change with what comes next (`RefreshScenePrograms`).
    using ShaderList = std::function<ShaderUses()>;
    /// Queues, with `Renderer::DrawAhead`, the ways that a scene first draws in late, after its first frames: where
    /// the device compiles machine code for each way at its first draw, the pages that lead to the scene have them
    /// drawn while they hold far less than the scene will (`PrepareProgramsAhead`).
    using WaysAhead = std::function<void()>;
    /// What the scene's main camera draws through, where it draws through pictures of its own rather than straight to
    /// the screen: they are made in a frame of their own just before it starts (`Renderer::MakeTargetsAhead`), which
    /// its first frame would otherwise make beside everything else that it does.
    using TargetsAhead = std::function<std::optional<Renderer::SceneKind>()>;
    void RegisterScene(std::string address, std::function<void()> build, PictureList picturesBeyondBundles = {},
                       ShaderList shaders = {}, WaysAhead waysAhead = {}, TargetsAhead targetsAhead = {});

    /// Opens the packaged catalog, and drops any release's.
    LoadHandle InitializeCatalog();
    /// Nothing until it has been initialised. With a release loaded, its files and scenes stand over the packaged ones.
    const Catalog* CurrentCatalog() const { return catalog ? &*catalog : nullptr; }

    // A release is a catalog of content files that stand in for the packaged ones. Its catalog names each file's
    // HTTPS address and hash; a file is read once it has arrived, from a cache of verified files in the data folder.

    /// Maps an address of a release's catalog to the one that is read: a release that ships inside the package
    /// names the server's addresses, and reads its own copies.
    using LocationRewrite = std::function<std::string(std::string_view location)>;
    void SetLocationRewrite(LocationRewrite rewrite) { locationRewrite = std::move(rewrite); }
    void ClearLocationRewrite() { locationRewrite = nullptr; }
    /// A PEM file of the certificates that releases' servers are trusted under; empty for the system's.
    void SetTrustedCertificates(std::string file) { trustedCertificatesFile = std::move(file); }

    /// A catalog that a release names: where it is (HTTPS, or a file of this machine), and its SHA-256 and size
    /// when known. Its download stops at that size.
    struct CatalogLocation {
        std::string location;
        std::string sha256{};
        std::uint64_t size = 0;
    };
    /// Loads that catalog over the packaged one, once that has been initialised, refusing one that is not the
    /// expected one. Files already in the cache are served at once.
    LoadHandle LoadCatalog(CatalogLocation catalog);
    /// Back to the packaged catalog alone.
    void RemoveCatalogs();
    /// Fetches and verifies the release's files of that label that have not arrived yet, with progress.
    LoadHandle DownloadDependencies(std::string label);
    /// The loaded release's files that have not arrived, which cannot be read until they do.
    std::vector<std::string> MissingReleaseFiles() const;
    /// Where the verified files of releases are kept: the data folder's "ContentCache" unless told otherwise.
    std::filesystem::path DownloadCacheFolder() const;
    void SetDownloadCacheFolder(std::filesystem::path folder) { downloadCacheFolder = std::move(folder); }
    /// The distinct bundles that a scene needs. Throws ContentError when the catalog has no such scene.
    std::vector<std::string> BundlesOf(std::string_view address) const;

    /// Brings a bundle's sprites into memory.
    LoadHandle LoadBundle(std::string bundle);
    /// Lets go of those of them that nothing uses, but for those `kept`.
    void ReleaseBundle(std::string_view bundle, const std::vector<std::string>& kept = {});
    /// The same, from the running scene's build, for pictures that it reads itself when it needs them: a load of that
    /// scene again does not read them, so that it takes the frames that it took while the scene held them.
    void ReleaseBundleForScene(std::string_view bundle, const std::vector<std::string>& kept = {});
    /// The same for those pictures of its bundles alone.
    void ReleasePicturesForScene(const std::vector<std::string>& pictures);
    /// Pictures that the running scene reads after its load: they are let go of with it where nothing else uses them,
    /// as those that its load read are.
    void ReleaseWithScene(const std::vector<std::string>& pictures);
    /// What the running scene's code keeps beyond its objects for as long as it runs and that a picture's name cannot
    /// let go of, such as the materials that hold the pictures that it draws itself: `letGo` gives it back once the
    /// scene is left for another, its objects gone and the next one's built, so that it lets go of what nothing else
    /// holds. Loaded again, the scene keeps it, where `ReleaseWithScene`'s pictures go if nothing holds them yet.
    void LetGoWithScene(std::function<void()> letGo);

    /// Queues the programs of a scene's shaders to be compiled one a frame from now on, while the player is still
    /// choosing, so that its load has none left to compile, and after them the ways that it first draws late (not
    /// while it loads, as those frames hold most). Throws ContentError when the game has no such scene.
    void PrepareProgramsAhead(std::string_view address, bool withWaysAhead = false) const;
    /// Asks the running scene's list again on the next frame, once what it may draw with next has changed (the map
    /// after the next is known): what it names anew is compiled one a frame, what it names no more is given back.
    /// `now` compiles them at once, unless a scene is loading, behind a change that the player made, such as the
    /// picture's quality, which the frame in which it was made draws.
    void RefreshScenePrograms(bool now = false);
    /// Loads what a scene needs, and leaves it inactive.
    LoadHandle Load(std::string address);
    /// Replaces the current scene with a loaded one: a frame after the one that makes the pictures that it draws
    /// through, where it names them.
    LoadHandle Activate(std::string address);

    void Update();

private:
    struct Task {
        LoadHandle operation;
        /// One frame's share of the work; true when none is left. It throws to fail.
        std::function<bool()> step;
    };

    LoadHandle Enqueue(std::function<bool()> step);
    struct SceneEntry {
        std::function<void()> build;
        PictureList picturesBeyondBundles;
        ShaderList shaders;
        WaysAhead waysAhead;
        TargetsAhead targetsAhead;
    };

    /// `held`: sprites to keep beyond the bundles, until the next scene is built. `programs`: true once the scene's
    /// programs are compiled; each frame while the pictures are read gives it a share of its own, and the last one
    /// the rest.
    LoadHandle LoadSprites(std::function<std::vector<std::string>()> listPictures, PictureList held = {},
                           std::function<void(bool last)> programs = {});
    std::vector<std::string> SpritesOf(std::string_view bundle) const;
    /// Those of its bundles, none for a scene that the catalog does not list, and `beyond` them.
    std::set<std::string> PicturesOf(std::string_view address, const std::vector<std::string>& beyond) const;
    const SceneEntry& SceneOf(std::string_view address) const;
    /// Its list, or every shader of the content.
    ShaderUses ShadersOf(std::string_view address) const;
    void RefreshRunningScenePrograms();

    std::string Rewritten(std::string_view location) const;
    void InstallRelease(Catalog release);
    /// Named by its hash, so that releases share what they have in common.
    std::filesystem::path CachedFile(const Catalog::File& file) const;

    std::map<std::string, SceneEntry, std::less<>> scenes;
    /// What the last scene load read beyond its bundles, until that scene is built: what builds one scene may free
    /// the pictures that nothing shows yet.
    std::vector<SpritePtr> heldForScene;
    /// The addresses of those, and of what the running scene's load read beyond its bundles: they go with it.
    std::vector<std::string> loadedBeyondBundles, sceneBeyondBundles;
    std::vector<std::function<void()>> sceneLetGos;
    /// What the running scene's build let go of and reads itself when it needs it (`ReleaseBundleForScene`).
    std::vector<std::string> unreadBySceneLoads;
    std::optional<Catalog> packaged;
    std::optional<Catalog> catalog;
    /// The files of the loaded release, as its catalog lists them.
    std::vector<Catalog::File> releaseFiles;
    LocationRewrite locationRewrite;
    std::string trustedCertificatesFile;
    std::filesystem::path downloadCacheFolder;
    std::deque<Task> tasks;
    /// A refresh of the running scene's programs is due, and whether all at once.
    std::optional<bool> programsRefresh;
};

} // namespace Wexmoral
