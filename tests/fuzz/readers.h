#pragma once

#include <span>
#include <string_view>

#include "engine/content/content.h"
#include "engine/engine.h"

/// The game's readers of outside bytes, each run on bytes as a file could hold them. A reader may refuse the bytes
/// in its documented way; anything else it does (a crash, a hang, a sanitizer report, an uncaught exception) is a
/// fault. The fuzz targets and the regression test of the cases they found share them.
namespace Wexmoral::Fuzz {

using Bytes = std::span<const std::uint8_t>;

inline std::string_view Text(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A fault that a reader reports in its documented way is an answer, not a failure.
template <class Read>
void Refusing(Read read) {
    try {
        read();
    } catch (const ContentError&) {
    }
}

/// A preferences file, read at start-up and then saved.
void ReadPreferences(Bytes bytes);
/// Text with `<b>`, `<color>` and `<size>`.
void ReadMarkup(Bytes bytes);
/// A content catalog, such as a release brings.
void ReadCatalog(Bytes bytes);
/// A release's manifest.
void ReadManifest(Bytes bytes);
/// A picture of the content, decoded to pixels.
void ReadPicture(Bytes bytes);
/// A zlib stream of a picture's pixel data, inflated in pieces of sizes that the input gives and in one buffer,
/// which must give the same bytes or both refuse it.
void ReadInflate(Bytes bytes);
/// A sound or music clip of the content, measured and decoded to samples.
void ReadSound(Bytes bytes);
/// A streamed clip, sought to a spread of frames and read on from each, as voices start a stem wherever they join it.
void ReadSoundSeeks(Bytes bytes);
/// A font file, shaped and drawn as the text of every language is.
void ReadFont(Bytes bytes);
/// A reply's head as a server sends it, line by line, and the wait that its `Retry-After` asks for.
void ReadHttpHead(Bytes bytes);
/// The diagnostics server's reply to a report, and the report's id that the player is shown from it.
void ReadDiagnosticsReply(Bytes bytes);

/// A reader that needs a headless engine with the baked content: the engine is made with it and kept, and runs a
/// frame after each input. A process has one at a time. The reader may run frames of its own.
class InEngine {
public:
    using Reader = void (*)(Engine& engine, Bytes bytes);
    explicit InEngine(Reader reader);
    void operator()(Bytes bytes);

private:
    Engine engine;
    Reader read;
};

/// Runs `Load` in the one `InEngine` that the process keeps for it: what a fuzz target of an engine reader calls. The
/// test of the cases makes an engine of its own for each reader instead.
template <InEngine::Reader Load>
void ReadInEngine(Bytes bytes) {
    static InEngine read(Load);
    read(bytes);
}

// The readers that need an engine.

/// A shader's source, with its includes from the content.
void BuildShader(Engine& engine, Bytes bytes);
/// The facts that the baker writes beside a sprite's picture: its size, pivot, borders and outline.
void LoadSprite(Engine& engine, Bytes bytes);
/// The saved overrides of the players' fire keys, the "InputBindings" preference.
void LoadBindings(Engine& engine, Bytes bytes);
/// A map file, read and built into the running scene.
void BuildMap(Engine& engine, Bytes bytes);
/// The list of maps, each read from the content.
void LoadMapIndex(Engine& engine, Bytes bytes);
/// The maps' backgrounds catalogue.
void LoadBackgrounds(Engine& engine, Bytes bytes);
/// A saved game: a preferences file as the game reads it back, its progress, loadout, runs, looks and settings.
void LoadSavedGame(Engine& engine, Bytes bytes);
/// The sound effects' suite and the music's suite.
void LoadSoundSuite(Engine& engine, Bytes bytes);
void LoadMusicSuite(Engine& engine, Bytes bytes);

} // namespace Wexmoral::Fuzz
