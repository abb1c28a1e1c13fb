#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/base/stopwatch.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/scene_targets.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace Wexmoral {

/// All that exists only once something has been drawn.
class Renderer::Pipeline {
public:
    explicit Pipeline(std::function<double()> clock) : device(std::move(clock)) {}

    void Draw(const Renderer& settings, std::span<Renderable* const> visible, const Gl::Surface& output) {
        device.BeginFrame();
        collectSeconds = 0;
        // Before this frame's own work, which the device would otherwise wait for.
        if (std::exchange(targetsGivenBack, false)) device.LetGoOfFinishedWork();
        if (Camera* camera = Camera::Main()) {
            const auto [width, height] = SceneSize(settings, output);
            Collect(visible, false, camera->View(), {static_cast<float>(width), static_cast<float>(height)});
            DrawCamera(settings, *camera, output);
        } else {
            device.Clear(output, Color::Black);
        }
        Collect(visible, true, Rect::FromCorners({}, Screen::Size()), Screen::Size());
        device.Draw(list, output);
    }

    const Gl::RenderTarget& DrawOffscreen(const Renderer& settings, std::span<Renderable* const> visible) {
        offscreen.Resize(Screen::Width(), Screen::Height(), Gl::Format::Bytes);
        Draw(settings, visible, offscreen.AsSurface());
        return offscreen;
    }

    /// Covers a target of the screen's size with a texture of that size, and waits until it is done. The texture is
    /// the measurement's own and is given back before this returns: no frame holds it.
    double TimePlainPass() {
        offscreen.Resize(Screen::Width(), Screen::Height(), Gl::Format::Bytes);
        Gl::RenderTarget source;
        source.Resize(Screen::Width(), Screen::Height(), Gl::Format::Bytes);
        // Written once, as a frame's picture is, so that the pass reads pages that are there.
        device.ClearToTransparent(source.AsSurface());
        device.Finish();
        const Stopwatch watch;
        device.Copy(source, offscreen.AsSurface());
        device.Finish();
        const double seconds = watch.Seconds();

        // The rasteriser holds the last texture drawn with until another is: a pass into one pixel lets it go.
        Gl::RenderTarget pixel;
        pixel.Resize(1, 1, Gl::Format::Bytes);
        device.Copy(offscreen, pixel.AsSurface());
        device.Finish();
        return seconds;
    }

    /// Only a scene drawn through pictures of its own leaves the device's finished work holding much: one drawn
    /// straight to the screen holds its kept backdrop alone, and the next scene's first batches take its batches.
    void GiveBack(std::unique_ptr<Gl::SceneTargets>& targets) {
        const bool held = targets && targets->multisampled.Bytes() + targets->pictures[0].Bytes() > 0;
        targetsGivenBack |= held;
        // And the room that its batches kept, which the next scene may need far less of: a fight's kept 1.3 MB.
        if (held) list.GiveBackRoom();
        targets.reset();
    }

    bool MakeTargetsAhead(const Renderer& settings, SceneKind kind) {
        const bool drawnThroughPictures = std::ranges::any_of(settings.cameras, [](const Ref<Camera>& camera) {
            return camera && camera->targets &&
                   camera->targets->multisampled.Bytes() + camera->targets->pictures[0].Bytes() > 0;
        });
        if (drawnThroughPictures) return false;
        const auto [width, height] = SceneSize(settings, {0, Screen::Width(), Screen::Height()});
        const Gl::Format format = kind.floats ? Gl::Format::Float : Gl::Format::Bytes;
        const int samples = std::min(kind.samples, device.MaxSamples());
        if (!targetsAhead) targetsAhead = std::make_unique<Gl::SceneTargets>();
        framesSinceTargetsAhead = 0;
        // Cleared, so that the first frame does not find their pages new either.
        targetsAhead->pictures[0].Resize(width, height, format);
        device.ClearToTransparent(targetsAhead->pictures[0].AsSurface());
        if (samples > 1) {
            targetsAhead->multisampled.Resize(width, height, format, samples);
            device.ClearToTransparent(targetsAhead->multisampled.AsSurface());
        }
        return true;
    }

    /// Those made ahead go if no camera took them in the frame after the one that made them.
    void EndFrame() {
        if (targetsAhead && ++framesSinceTargetsAhead > 1) GiveBack(targetsAhead);
    }

    bool HasTargetsAhead() const { return targetsAhead != nullptr; }

    DrawTimes Times(double sortSeconds, double totalSeconds) const {
        return {.lists = sortSeconds + collectSeconds, .uploads = device.UploadSeconds(), .total = totalSeconds};
    }

    Gl::Device device;

private:
    /// The scene's picture, in pixels.
    static std::pair<int, int> SceneSize(const Renderer& settings, const Gl::Surface& output) {
        return {std::max(1, RoundToInt(output.width * settings.renderScale)),
                std::max(1, RoundToInt(output.height * settings.renderScale))};
    }

    void Collect(std::span<Renderable* const> visible, bool overlays, const Rect& view, Vec2 pixels) {
        const Stopwatch watch;
        list.Reset(view, pixels);
        for (Renderable* renderable : visible) {
            if (renderable->IsOverlay() == overlays) Guarded([&] { renderable->Draw(list); });
        }
        collectSeconds += watch.Seconds();
    }

    /// Without those whose shader does not compile, which would lose the picture.
    std::vector<ScreenPass> PassesOf(const Camera& camera) {
        std::vector<ScreenPass> passes;
        for (ScreenEffect* effect : camera.Object().GetAll<ScreenEffect>()) Guarded([&] { effect->AddPasses(passes); });
        std::erase_if(passes, [&](const ScreenPass& pass) {
            return !pass.material || !device.Compiles(*pass.material, &pass.properties);
        });
        return passes;
    }

    void DrawPass(const ScreenPass& pass, const Gl::RenderTarget& source, const Gl::Surface& target,
                  const Gl::RenderTarget* glow = nullptr) {
        // A pass that blends does so with the picture so far, not with what the target held before.
        if (pass.material->shader->blend != Blend::Opaque) device.Copy(source, target);
        device.DrawPass(*pass.material, pass.properties, source, target, glow);
    }

    void DrawCamera(const Renderer& settings, Camera& camera, const Gl::Surface& output) {
        // With nothing to draw and no pass to run, the background is all there is, and nothing need be held for it.
        std::vector<ScreenPass> passes = PassesOf(camera);
        if (list.Batches().empty() && passes.empty()) {
            GiveBack(camera.targets);
            return device.Clear(output, camera.backgroundColor);
        }
        if (!camera.targets) camera.targets = std::make_unique<Gl::SceneTargets>();
        Gl::SceneTargets& scene = *camera.targets;
        Gl::RenderTarget& multisampled = scene.multisampled;
        Gl::RenderTarget(&pictures)[2] = scene.pictures;
        Gl::Bloom& bloom = scene.bloom;

        // The scene's picture, as large and in as many samples as the settings, the camera and the device allow.
        // Named apart, not bound: the lambdas below capture them, which clang 14 refuses for a structured binding.
        const auto sceneSize = SceneSize(settings, output);
        const int width = sceneSize.first;
        const int height = sceneSize.second;
        const int samples = settings.SamplesFor(camera);
        const bool glows = camera.bloom.active;
        if (!glows) bloom.Release();
        // Nothing lies between the scene and the screen: it is drawn there, with no picture to copy.
        if (passes.empty() && !glows && samples == 1 && width == output.width && height == output.height) {
            for (Gl::RenderTarget* unused : {&multisampled, &pictures[0], &pictures[1]}) unused->Release();
            return DrawScene(scene, camera, output, Gl::Format::Bytes);
        }

        // Otherwise into a picture of its own, resolved from its samples, for the passes and the bloom to read: those
        // made ahead for it, where it has none yet.
        if (targetsAhead && multisampled.Bytes() == 0 && pictures[0].Bytes() == 0) {
            multisampled.Swap(targetsAhead->multisampled);
            pictures[0].Swap(targetsAhead->pictures[0]);
            targetsAhead.reset();
        }
        const Gl::Format format = camera.allowHdr ? Gl::Format::Float : Gl::Format::Bytes;
        pictures[0].Resize(width, height, format);
        DrawScene(scene, camera, samples, format);

        // The first pass after the bloom adds the glow itself when it can, and spares the bloom its own last pass.
        const auto afterBloom = std::ranges::find(passes, ScreenPass::Stage::AfterBloom, &ScreenPass::stage);
        ScreenPass* const glowTaker =
            afterBloom != passes.end() && afterBloom->material->HasProperty(Gl::Bloom::GlowTexture)
                ? std::to_address(afterBloom)
                : nullptr;
        if (glowTaker) glowTaker->properties.SetFloat(Gl::Bloom::GlowIntensity, glows ? camera.bloom.intensity : 0);
        const bool combinesOnItsOwn = glows && !glowTaker;

        // Each step reads the first picture and writes the second, or the output if no step follows.
        std::size_t stepsLeft = passes.size() + combinesOnItsOwn;
        if (stepsLeft < 2) pictures[1].Release();
        if (stepsLeft == 0) return device.Copy(pictures[0], output);
        const auto step = [&](const auto& draw) {
            if (--stepsLeft == 0) return draw(pictures[0], output);
            pictures[1].Resize(width, height, format);
            draw(pictures[0], pictures[1].AsSurface());
            pictures[0].Swap(pictures[1]);
        };
        const auto runStage = [&](ScreenPass::Stage stage, const Gl::RenderTarget* glow) {
            for (ScreenPass& pass : passes) {
                if (pass.stage != stage) continue;
                step([&](auto& from, auto to) { DrawPass(pass, from, to, &pass == glowTaker ? glow : nullptr); });
            }
        };
        // The passes before the bloom, the bloom, and the passes after it, each in the order that the camera gave.
        runStage(ScreenPass::Stage::BeforeBloom, nullptr);
        const Gl::RenderTarget* glow = nullptr;
        if (combinesOnItsOwn) {
            step([&](auto& from, auto to) { bloom.Apply(device, camera.bloom, from, to); });
        } else if (glows) {
            const Material* lastSpread = glowTaker && glowTaker->glowSpread && device.Compiles(*glowTaker->glowSpread)
                                             ? glowTaker->glowSpread.get()
                                             : nullptr;
            glow = &bloom.Spread(device, camera.bloom, pictures[0], lastSpread,
                                 glowTaker ? glowTaker->properties : PropertyBlock{});
        }
        runStage(ScreenPass::Stage::AfterBloom, glow);
    }

    void DrawScene(Gl::SceneTargets& scene, const Camera& camera, const Gl::Surface& target, Gl::Format format,
                   int samples = 1) {
        scene.stillLayers.Draw(device, list, target, format, samples, camera.backgroundColor);
    }

    void DrawScene(Gl::SceneTargets& scene, const Camera& camera, int samples, Gl::Format format) {
        if (samples <= 1) {
            scene.multisampled.Release();
            return DrawScene(scene, camera, scene.pictures[0].AsSurface(), format);
        }
        const Gl::Surface picture = scene.pictures[0].AsSurface();
        scene.multisampled.Resize(picture.width, picture.height, format, samples);
        DrawScene(scene, camera, scene.multisampled.AsSurface(), format, samples);
        scene.stillLayers.Resolve(device, scene.multisampled, picture);
    }

    DrawList list;
    /// What `MakeTargetsAhead` made for the next camera that draws through pictures, and the frames drawn since.
    std::unique_ptr<Gl::SceneTargets> targetsAhead;
    int framesSinceTargetsAhead = 0;
    /// The window's picture where it is drawn off screen: the window's own, not a scene's.
    Gl::RenderTarget offscreen;
    bool targetsGivenBack = false;
    double collectSeconds = 0;
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Renderer::Pipeline& Renderer::EnsurePipeline() {
    if (pipeline) return *pipeline;
    pipeline = std::make_unique<Pipeline>(deviceClock);
    if (!queuedAList) {
        for (std::string& name : Shader::Names()) uncompiled.emplace_back(std::move(name), ShaderUses::EveryWay);
    }
    return *pipeline;
}

bool Renderer::CompileNextQueued() {
    if (pipeline && pipeline->device.CompileOwnAhead(resolvedSamples)) return true;
    while (pipeline && !uncompiled.empty()) {
        bool compiled = false;
        Guarded([&] {
            const auto& [name, ways] = uncompiled.back();
            if (const ShaderPtr shader = Shader::Find(name)) compiled = pipeline->device.CompileAhead(shader, ways);
        });
        if (compiled) return true;
        uncompiled.pop_back();
    }
    return false;
}

/// One in each of the first frames, so that no effect stalls the frame in which it first appears. None in the very
/// first, the launch's first picture, which waits for nothing that it does not draw.
void Renderer::CompileOneQueuedAfterTheFirstFrame(const Gl::Surface& frame) {
    if (!std::exchange(firstFrame, false) && !CompileNextQueued()) DrawNextWayAhead(frame);
}

void Renderer::DrawAhead(MaterialPtr material, TexturePtr picture, SceneKind kind) {
    waysAhead.push_back({.material = std::move(material), .picture = std::move(picture), .kind = kind});
}

void Renderer::DrawAheadOver(MaterialPtr material, std::function<TexturePtr()> read, SceneKind kind) {
    waysAhead.push_back({.material = std::move(material), .read = std::move(read), .kind = kind});
}

void Renderer::DrawAheadOver(MaterialPtr material, std::string pictureAddress, SceneKind kind) {
    // Read anew, even where the scene before holds it: the card's copy of a picture of the scene to come is sent as
    // that scene sends it, in shares or whole, whose smaller levels may differ in their last bit.
    DrawAheadOver(
        std::move(material), [address = std::move(pictureAddress)] { return Sprite::Read(address)->texture; }, kind);
}

bool Renderer::DrawNextWayAhead(const Gl::Surface& frame) {
    while (pipeline && !waysAhead.empty()) {
        WayAhead way = std::move(waysAhead.front());
        waysAhead.pop_front();
        Gl::Device& device = pipeline->device;
        bool drew = false;
        bool read = false;
        Guarded([&] {
            if (!device.DrawsAhead(*way.material)) return;
            if (way.read) {
                read = true;
                way.picture = way.read();
            }
            drew = way.kind.screen ? device.DrawAheadInto(*way.material, way.picture.get(), frame)
                                   : device.DrawAhead(*way.material, way.picture.get(),
                                                      way.kind.floats ? Gl::Format::Float : Gl::Format::Bytes,
                                                      std::min(way.kind.samples, device.MaxSamples()));
        });
        // A picture read is a frame's share, drawn or not: most are of a kind drawn ahead already.
        if (drew || read) return true;
    }
    return false;
}

bool Renderer::MakeTargetsAhead(SceneKind kind) {
    return pipeline && pipeline->MakeTargetsAhead(*this, kind);
}

bool Renderer::HasTargetsAhead() const {
    return pipeline && pipeline->HasTargetsAhead();
}

int Renderer::WaysDrawnAhead() const {
    return pipeline ? pipeline->device.WaysDrawnAhead() : 0;
}

int Renderer::WaysFirstDrawn() const {
    return pipeline ? pipeline->device.PagesGivenBackAfterFirstDraws() : 0;
}

void Renderer::PrepareAhead(const ShaderUses& uses) {
    queuedAList = true;
    resolvedSamples = uses.Samples();
    uncompiled.clear();
    for (const std::string& name : uses.Shaders()) uncompiled.emplace_back(name, uses.Ways(name));
}

bool Renderer::PrepareQueued(std::optional<double> seconds) {
    const Stopwatch watch;
    while (CompileNextQueued() && (!seconds || watch.Seconds() < *seconds)) {
    }
    return !pipeline || uncompiled.empty();
}

void Renderer::KeepOnlyProgramsOf(const ShaderUses& uses) {
    if (!pipeline) return;
    pipeline->device.KeepOwnResolvesOf(uses.Samples());
    for (const std::string& name : Shader::Names()) {
        if (uses.Ways(name) == ShaderUses::EveryWay) continue;
        Guarded([&] {
            if (const ShaderPtr shader = Shader::Find(name)) pipeline->device.Release(*shader, uses.Ways(name));
        });
    }
}

Gl::ShaderCensus Renderer::CountShaders() const {
    return pipeline ? pipeline->device.CountShaders() : Gl::ShaderCensus{};
}

int Renderer::ProgramsCompiledWhereDrawn() const {
    return pipeline ? pipeline->device.ProgramsCompiledWhereDrawn() : 0;
}

ShaderUses Renderer::CompiledPrograms() const {
    return pipeline ? pipeline->device.Compiled() : ShaderUses{};
}

void Renderer::LetGoOfCopy(const Texture& texture) {
    if (pipeline) pipeline->device.LetGoOfCopy(texture);
}

std::size_t Renderer::PicturesOnTheCard() const {
    return pipeline ? pipeline->device.PicturesOnTheCard() : 0;
}

bool Renderer::IsOnTheCard(const Texture& texture) const {
    return pipeline && pipeline->device.IsOnTheCard(texture);
}

int Renderer::ProgramsCompiled() const {
    return pipeline ? pipeline->device.ProgramsCompiled() : 0;
}

void Renderer::GiveBack(std::unique_ptr<Gl::SceneTargets>& targets) {
    pipeline ? pipeline->GiveBack(targets) : targets.reset();
}

void Renderer::Register(Renderable& renderable) {
    // A game that never draws must not grow the list for ever.
    if (renderables.size() == renderables.capacity()) DropDestroyed();
    renderables.emplace_back(renderable);
}

void Renderer::DropDestroyed() {
    std::erase(renderables, nullptr);
}

std::vector<Renderable*> Renderer::VisibleInOrder() {
    DropDestroyed();
    std::vector<Renderable*> visible;
    for (Renderable* renderable : renderables) {
        if (renderable->IsActiveAndEnabled()) visible.push_back(renderable);
    }
    std::ranges::stable_sort(visible, {}, &Renderable::sortingOrder);
    return visible;
}

void Renderer::DrawToWindow(Resolution windowSize) {
    const Stopwatch watch;
    const std::vector<Renderable*> visible = VisibleInOrder();
    const double sortSeconds = watch.Seconds();
    const Gl::Surface window{0, windowSize.width, windowSize.height};
    Gl::Surface frame = window;
    if (windowSize == Screen::Get().size) {
        EnsurePipeline().Draw(*this, visible, window);
    } else {
        const Gl::RenderTarget& picture = EnsurePipeline().DrawOffscreen(*this, visible);
        pipeline->device.Copy(picture, window);
        frame = picture.AsSurface();
    }
    CompileOneQueuedAfterTheFirstFrame(frame);
    pipeline->EndFrame();
    times = pipeline->Times(sortSeconds, watch.Seconds());
}

std::shared_ptr<Texture> Renderer::DrawToTexture() {
    std::shared_ptr<Texture> picture = EnsurePipeline().DrawOffscreen(*this, VisibleInOrder()).ReadBack();
    pipeline->EndFrame();
    return picture;
}

void Renderer::DrawAndFinish() {
    const Stopwatch watch;
    const std::vector<Renderable*> visible = VisibleInOrder();
    const double sortSeconds = watch.Seconds();
    EnsurePipeline().device.SetMeasuringUploads(true);
    const Gl::RenderTarget& frame = pipeline->DrawOffscreen(*this, visible);
    CompileOneQueuedAfterTheFirstFrame(frame.AsSurface());
    pipeline->EndFrame();
    pipeline->device.Finish();
    times = pipeline->Times(sortSeconds, watch.Seconds());
}

double Renderer::TimePlainPass() {
    return EnsurePipeline().TimePlainPass();
}

int Renderer::DrawCalls() const {
    return pipeline ? pipeline->device.DrawCalls() : 0;
}

int Renderer::Flushes() const {
    return pipeline ? pipeline->device.Flushes() : 0;
}

std::size_t Renderer::KeptLayers() const {
    const Camera* camera = Camera::Main();
    return camera && camera->targets ? camera->targets->stillLayers.Kept() : 0;
}

std::size_t Renderer::KeptBackdropBytes() const {
    const Camera* camera = Camera::Main();
    return camera && camera->targets ? camera->targets->stillLayers.Bytes() : 0;
}

void Renderer::LetGoOfKeptBackdrops() {
    for (const Ref<Camera>& camera : cameras) {
        if (!camera || !camera->targets || camera->targets->stillLayers.Bytes() == 0) continue;
        camera->targets->stillLayers.Release();
    }
}

std::size_t Renderer::TargetBytes() const {
    std::size_t bytes = 0;
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->targets) bytes += camera->targets->Bytes();
    }
    return bytes;
}

Gl::DeviceTraits& Renderer::Traits() {
    return EnsurePipeline().device.Traits();
}

int Renderer::SamplesFor(const Camera& camera) const {
    if (!camera.allowMsaa) return 1;
    // Until the first frame, the device's most is not known.
    return pipeline ? std::min(antiAliasingSamples, pipeline->device.MaxSamples()) : antiAliasingSamples;
}

ShaderUses Renderer::GlowShaders(bool addedByAPass) {
    return Gl::Bloom::Shaders(addedByAPass);
}

bool Renderer::KeepsWhatShowsEdgesIn(int samples) const {
    return Gl::StillLayers::KeepsWhatShowsEdges(pipeline ? std::min(samples, pipeline->device.MaxSamples()) : samples);
}

bool Renderer::KeepsWhatShowsEdges() const {
    const Camera* camera = Camera::Main();
    return camera && Gl::StillLayers::KeepsWhatShowsEdges(SamplesFor(*camera));
}

void Renderer::SendAhead(const TexturePtr& texture, bool whole) {
    if (pipeline) pipeline->device.QueueAhead(texture, whole);
}

bool Renderer::Prepare(const ShaderPtr& shader) {
    Gl::Device& device = EnsurePipeline().device;
    while (device.CompileAhead(shader)) {
    }
    return device.ProgramFor(shader).IsUsable();
}

} // namespace Wexmoral
