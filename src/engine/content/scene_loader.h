#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/base/service.h"
#include "engine/content/catalog.h"

namespace Wexmoral {

/// Work that ends on a later frame.
struct LoadOperation {
    bool done = false;
    std::optional<std::string> error;
    /// Runs once it is done, whether or not it failed.
    std::function<void(const LoadOperation&)> completed;
};

using LoadHandle = std::shared_ptr<LoadOperation>;

/// Opens the content catalog and loads scenes by address. Operations run in order, a little at the start of each frame.
class SceneLoader : public Service<SceneLoader> {
public:
    void RegisterScene(std::string address, std::function<void()> build);

    LoadHandle InitializeCatalog();
    /// Nothing until it has been initialised.
    const Catalog* CurrentCatalog() const { return catalog ? &*catalog : nullptr; }
    /// The distinct bundles that a scene needs. Throws ContentError when the catalog has no such scene.
    std::vector<std::string> BundlesOf(std::string_view address) const;

    /// Brings a bundle's sprites into memory.
    LoadHandle LoadBundle(std::string bundle);
    /// Lets go of those of them that nothing uses.
    void ReleaseBundle(std::string_view bundle);

    /// Loads what a scene needs, and leaves it inactive.
    LoadHandle Load(std::string address);
    /// Replaces the current scene with a loaded one.
    LoadHandle Activate(std::string address);

    void Update();

private:
    struct Task {
        LoadHandle operation;
        /// One frame's share of the work; true when none is left. It throws to fail.
        std::function<bool()> step;
    };

    LoadHandle Enqueue(std::function<bool()> step);
    LoadHandle LoadSprites(std::function<std::vector<std::string>()> listBundles);
    std::vector<std::string> SpritesOf(std::string_view bundle) const;
    const std::function<void()>& BuilderOf(std::string_view address) const;

    std::map<std::string, std::function<void()>, std::less<>> builders;
    std::optional<Catalog> catalog;
    std::deque<Task> tasks;
};

} // namespace Wexmoral
