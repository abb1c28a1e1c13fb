#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/service.h"
#include "engine/base/stopwatch.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/device_traits.h"
#include "engine/render/gl/program.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/shader_uses.h"

namespace Wexmoral {

class Camera;
class Renderable;
namespace Gl {
struct SceneTargets;
struct Surface;
} // namespace Gl

/// Where the wall time of drawing a frame went, in seconds.
struct DrawTimes {
    /// Sorting the renderables and collecting their draw lists, with text layout and glyphs.
    double lists = 0;
    /// Sending textures to the card and compiling shaders.
    double uploads = 0;
    /// All of it, with the graphics driver's drawing.
    double total = 0;

    /// Ours, apart from the driver's drawing.
    double Own() const { return lists + uploads; }
};

/// Draws the frame: the scene and its camera-space canvases, the camera's passes round the bloom, then the overlays.
/// Drawing needs a current OpenGL context, which must outlive the engine. Nothing else here does.
class Renderer : public Service<Renderer> {
public:
    Renderer();
    ~Renderer();

    int antiAliasingSamples = 4;
    /// The scene's resolution as a share of the screen's. Overlays always get all of it.
    float renderScale = 1;
    /// Reads the seconds that time the device's work, such as its programs' stages' compiling, which tells whether
    /// the driver found them in its cache: a steady clock's, or a test's. Read as the first frame makes the device.
    std::function<double()> deviceClock = SteadySeconds;

    /// Stretches the picture when the window is not of the screen's size.
    void DrawToWindow(Resolution windowSize);
    std::shared_ptr<Texture> DrawToTexture();
    /// Of the frame drawn last.
    int DrawCalls() const;
    /// How many times the frame drawn last let the card start on what it had been asked so far.
    int Flushes() const;
    /// Of the frame drawn last: how many of the scene's leading layers came from the picture kept of them.
    std::size_t KeptLayers() const;
    /// The ways that drawing takes for the device (docs/rendering.md). A change to one takes the other way from then
    /// on. Needs the graphics context, as drawing does.
    Gl::DeviceTraits& Traits();
    /// How many samples a camera's scene is drawn into, as far as the device and the camera allow.
    int SamplesFor(const Camera& camera) const;
    /// Whether the main camera's still layers are kept even where they show an edge, as they are in one sample: in
    /// several, only those that show none are. So whether what is split off from a moving thing to stand still would be
    /// kept, and drawn no more.
    bool KeepsWhatShowsEdges() const;
    const DrawTimes& LastDrawTimes() const { return times; }
    /// What the cameras' scenes are drawn through holds on the card: their samples, pictures, glow and kept backdrops,
    /// apart from the window's own picture. Each camera holds its own, and they go with it.
    std::size_t TargetBytes() const;
    /// Of those, what the main camera's kept backdrop holds, whether or not the last frame took anything from it.
    std::size_t KeptBackdropBytes() const;
    /// Gives back the pictures that the cameras keep of their still backdrops, for a scene that starts to move as a
    /// whole, as an arena does as it slides to its next map: each would hold its picture, unused, until too little of
    /// the view was still, beside what the move brings in. A camera keeps a picture again once its view is still.
    void LetGoOfKeptBackdrops();

    /// Draws the frame off screen as a window of the screen's size would get it, and waits until the card is done.
    /// From then on the card finishes its drawing before each upload, so that `LastDrawTimes` keeps the two apart.
    void DrawAndFinish();
    /// Seconds that one plain full-screen textured quad at the screen's resolution takes to draw, finished.
    double TimePlainPass();

    /// What a camera's glow draws with, where a pass of its own adds the glow, or not.
    static ShaderUses GlowShaders(bool addedByAPass);
    /// Whether a main camera drawn in that many samples, as far as the device allows, keeps its still layers even
    /// where they show an edge (`KeepsWhatShowsEdges`).
    bool KeepsWhatShowsEdgesIn(int samples) const;

    /// Compiles a shader ahead of its first use. False, with a logged error, when it does not compile.
    bool Prepare(const ShaderPtr& shader);
    /// Queues the programs of these shaders of the content to be compiled ahead of their first use, in each way of
    /// their specialised properties' being 0 that they name, in place of those queued before: one in each drawn frame
    /// but the very first, and the rest by `PrepareQueued`; and the renderer's own resolves of the numbers of samples
    /// that they name. Until a list is given, every way of every shader of the content is queued, and every resolve.
    void PrepareAhead(const ShaderUses& uses);
    /// Compiles queued programs for up to `seconds`, and at least one; with none given, all of them. True once none
    /// is left. Nothing is compiled before the first frame has been drawn, which makes the device.
    bool PrepareQueued(std::optional<double> seconds = std::nullopt);
    /// Gives back the programs of the content's shaders in every way that these do not name, and the renderer's own
    /// resolves of the numbers of samples that they do not, with whatever the driver built for drawing with them.
    void KeepOnlyProgramsOf(const ShaderUses& uses);
    /// The programs and shader stages that the driver holds for drawing, counted by asking it.
    Gl::ShaderCensus CountShaders() const;
    /// The shaders that have programs, and the ways of their specialised properties' being 0 that those are for.
    ShaderUses CompiledPrograms() const;
    /// The pictures whose copies the card holds, as of the last frame drawn.
    std::size_t PicturesOnTheCard() const;
    /// Whether the card holds a copy of the picture, whole or sent in part so far: it makes the copy whole at once.
    bool IsOnTheCard(const Texture& texture) const;
    /// Programs compiled since the first frame, wherever they were.
    int ProgramsCompiled() const;
    /// Of those, the ones compiled where they were first drawn with, not ahead: each held up its frame.
    int ProgramsCompiledWhereDrawn() const;
    /// What a camera's scene is drawn into, as far as the device builds a program's machine code apart for it.
    struct SceneKind {
        bool floats = true;
        int samples = 1;
        /// Straight into the frame's own picture, as the menus are drawn: the window's, whose order of channels is
        /// its own, or the one that stands for it off screen. Then the others do not count.
        bool screen = false;
    };
    /// The kind of a scene drawn straight into the frame's own picture.
    static constexpr SceneKind StraightToScreen() { return {.floats = false, .screen = true}; }
    /// Queues a way that a scene still to come draws in, to be drawn ahead: the material over that picture (none is
    /// the material's own main texture) into its scene. Where the device would compile machine code for that way at its
    /// first draw, it draws a pixel so into a picture of its own, one way in each drawn frame that has no program left
    /// to compile ahead, so that the compile comes while the scene before holds little and gives back what its compiler
    /// freed; one `StraightToScreen` is drawn into the frame's own picture over none of its pixels. A way whose program
    /// is not compiled by then is passed over.
    void DrawAhead(MaterialPtr material, TexturePtr picture, SceneKind kind);
    /// The same over the picture that `read` gives when its turn comes, and only where its program would compile
    /// machine code at all: a scene's art need not be held, nor read with the shader cache warm. One picture is read
    /// in a frame.
    void DrawAheadOver(MaterialPtr material, std::function<TexturePtr()> read, SceneKind kind);
    /// Over the picture of the content's sprite at that address, read anew.
    void DrawAheadOver(MaterialPtr material, std::string pictureAddress, SceneKind kind);
    /// Makes now the pictures that the next scene's main camera draws through, of the screen's size at `renderScale`
    /// in that kind, cleared, so that its first frame need not make them beside all else that it does: the scene's
    /// samples alone are 46 MB at 1600 x 900 in 4 samples of floats. The first camera that draws through pictures of
    /// its own takes them; they are given back if none has by the end of the next frame. Nothing is made, and false
    /// returned, before the first frame or while a camera draws through pictures, whose scene would then hold two
    /// sets at once.
    bool MakeTargetsAhead(SceneKind kind);
    /// Whether pictures made ahead wait for their camera.
    bool HasTargetsAhead() const;
    /// Drops the ways still queued ahead: a scene that starts would stall its first frames on them.
    void DropWaysAhead() { waysAhead.clear(); }
    /// How many ways have been drawn ahead since the first frame.
    int WaysDrawnAhead() const;
    /// How many draws since the first frame, ahead or in a frame, were a program's first in a way for which the
    /// rasteriser compiled its machine code there (`Gl::Device::PagesGivenBackAfterFirstDraws`).
    int WaysFirstDrawn() const;
    /// Sends a texture that is about to be drawn to the card over the next frames, a share in each, so that the frame
    /// that first draws it does not send all of it; or `whole`, in a frame of its own, so that it reaches the card just
    /// as it would where it is first drawn. Nothing until the first frame has been drawn.
    void SendAhead(const TexturePtr& texture, bool whole = false);
    /// Frees the card's copy of a texture that can be sent again (`Texture::CanBeSentAgain`), such as a backdrop that
    /// keeps its compressed data, and drops what of it was still to be sent ahead: where it is next drawn, or sent
    /// ahead, it is sent anew. Throws std::logic_error for one that cannot.
    void LetGoOfCopy(const Texture& texture);

private:
    friend class Camera;
    friend class Renderable;
    class Pipeline;

    void Register(Renderable& renderable);
    /// A camera's, which it draws through no more.
    void GiveBack(std::unique_ptr<Gl::SceneTargets>& targets);
    void DropDestroyed();
    std::vector<Renderable*> VisibleInOrder();
    Pipeline& EnsurePipeline();
    /// Compiles one more of the queued programs; false when none is left.
    bool CompileNextQueued();
    /// After the frame drawn into `frame`.
    void CompileOneQueuedAfterTheFirstFrame(const Gl::Surface& frame);
    /// Draws the next way queued ahead that compiles machine code; false when none is left.
    bool DrawNextWayAhead(const Gl::Surface& frame);

    std::vector<Ref<Renderable>> renderables; ///< oldest first
    std::vector<Ref<Camera>> cameras;
    std::unique_ptr<Pipeline> pipeline;
    /// Of the shaders whose programs are to be compiled ahead, with their ways, the next last.
    std::vector<std::pair<std::string, unsigned>> uncompiled;
    struct WayAhead {
        MaterialPtr material;
        TexturePtr picture;
        /// Gives the picture in place of `picture`.
        std::function<TexturePtr()> read;
        SceneKind kind;
    };
    /// The ways to be drawn ahead, the next first.
    std::deque<WayAhead> waysAhead;
    /// Whether a list has been queued, in place of every shader.
    bool queuedAList = false;
    /// The numbers of samples whose resolves are compiled ahead, as `ShaderUses::Samples`: until a list is queued,
    /// every one.
    unsigned resolvedSamples = ShaderUses::EveryNumberOfSamples;
    bool firstFrame = true;
    DrawTimes times;
};

} // namespace Wexmoral
