#include "engine/content/scene_loader.h"

#include "engine/content/content.h"
#include "engine/platform/background_job.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Wexmoral {
namespace {

constexpr std::string_view PictureExtension = ".png";
/// Real seconds of decoding in a frame. The virtual clock stands still within a frame, so there one frame does all.
constexpr double FrameBudget = 0.004;

} // namespace

void SceneLoader::RegisterScene(std::string address, std::function<void()> build) {
    builders[std::move(address)] = std::move(build);
}

LoadHandle SceneLoader::Enqueue(std::function<bool()> step) {
    return tasks.emplace_back(Task{std::make_shared<LoadOperation>(), std::move(step)}).operation;
}

LoadHandle SceneLoader::InitializeCatalog() {
    const auto job = std::make_shared<BackgroundJob<Catalog>>(
        [&content = Content::Get()] { return Catalog::LoadVerified(content); });
    return Enqueue([this, job] {
        if (!job->IsReady()) return false;
        catalog = job->Take();
        return true;
    });
}

std::vector<std::string> SceneLoader::BundlesOf(std::string_view address) const {
    if (!catalog || !catalog->sceneBundles.contains(address)) {
        throw ContentError("No content scene location was found for " + std::string(address) + ".");
    }
    const auto& listed = catalog->sceneBundles.find(address)->second;
    const std::set distinct(listed.begin(), listed.end());
    return {distinct.begin(), distinct.end()};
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

LoadHandle SceneLoader::LoadSprites(std::function<std::vector<std::string>()> listBundles) {
    return Enqueue([this, listBundles, pending = std::optional<std::vector<std::string>>()]() mutable {
        if (!pending) {
            pending.emplace();
            for (const auto& bundle : listBundles()) std::ranges::move(SpritesOf(bundle), std::back_inserter(*pending));
        }
        for (const double deadline = Time::Real() + FrameBudget; !pending->empty() && Time::Real() < deadline;) {
            Sprite::Load(pending->back());
            pending->pop_back();
        }
        return pending->empty();
    });
}

LoadHandle SceneLoader::LoadBundle(std::string bundle) {
    return LoadSprites([bundle] { return std::vector{bundle}; });
}

void SceneLoader::ReleaseBundle(std::string_view bundle) {
    for (const std::string& address : SpritesOf(bundle)) Content::Get().ReleaseIfUnused<const Sprite>(address);
}

const std::function<void()>& SceneLoader::BuilderOf(std::string_view address) const {
    const auto builder = builders.find(address);
    if (builder == builders.end()) throw ContentError("The game has no scene named " + std::string(address) + ".");
    return builder->second;
}

LoadHandle SceneLoader::Load(std::string address) {
    return LoadSprites([this, address] {
        BuilderOf(address);
        return BundlesOf(address);
    });
}

LoadHandle SceneLoader::Activate(std::string address) {
    return Enqueue([this, address] {
        World::Get().SwitchScene(address, BuilderOf(address));
        return true;
    });
}

void SceneLoader::Update() {
    if (tasks.empty()) return;
    const LoadHandle operation = tasks.front().operation;
    try {
        if (!tasks.front().step()) return;
    } catch (const std::exception& error) {
        operation->error = error.what();
    }
    tasks.pop_front();
    operation->done = true;
    if (operation->completed) Guarded([&] { std::exchange(operation->completed, {})(*operation); });
}

} // namespace Wexmoral
