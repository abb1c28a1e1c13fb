#include "engine/audio/sound_files.h"
#include "engine/audio/vorbis_decoder.h"
#include "engine/base/strings.h"
#include "engine/content/catalog.h"
#include "engine/content/content.h"
#include "engine/input/input_action.h"
#include "engine/math/polygon.h"
#include "engine/platform/files.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "engine/platform/system.h"
#include "engine/platform/temporary_folder.h"
#include "engine/render/inflater.h"
#include "engine/render/png_decoder.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/clock.h"
#include "engine/text/font.h"
#include "engine/text/markup.h"
#include "fuzz/readers.h"

namespace Wexmoral::Fuzz {
namespace {

EngineOptions ContentEngineOptions() {
    return {.contentFolder = System::ExecutableFolder() + "content"};
}

/// What a font's glyphs covered, kept so that their pixels are read.
volatile unsigned fontInk = 0;

constexpr std::string_view TracedSprite = "art/fighter/GunGrip_Base";
constexpr std::string_view TracedPicture = "art/fighter/GunGrip_Base.png";

/// The players' fire action as the settings rebind it: two keys for each of four players.
InputAction FireKeys() {
    InputAction fire;
    for (const char* key : {"space", "enter", "a", "l", "w", "o", "leftShift", "rightShift"})
        fire.AddBinding(std::string("<Keyboard>/") + key, "Keyboard");
    return fire;
}

} // namespace

InEngine::InEngine(Reader reader) : engine(ContentEngineOptions()), read(reader) {}

void InEngine::operator()(Bytes bytes) {
    read(engine, bytes);
    engine.Frame(1.0 / 60);
}

void ReadPreferences(Bytes bytes) {
    static const TemporaryFolder folder;
    const std::filesystem::path file = ToPath(folder.Path()) / Preferences::FileName;
    std::filesystem::remove_all(ToPath(folder.Path()));
    if (!WriteFileAtomically(file, Text(bytes))) std::abort();

    // A save flushes at once under a virtual clock, as in the tests.
    std::optional<Clock> clock;
    if (!Clock::Exists()) clock.emplace(true);
    constexpr std::string_view Progress = "Wexmoral.ChapterCampaign.HighestLevel";
    {
        const Preferences store(folder.Path());
        for (std::string_view key : {std::string_view("Settings_Language"), Progress}) {
            Preferences::GetInt(key);
            Preferences::GetFloat(key);
            Preferences::GetString(key);
        }
        Preferences::SetInt(Progress, 3);
    }
    // Whatever the file held, the game's own save reads back.
    const Preferences again(folder.Path());
    if (Preferences::GetInt(Progress) != 3) std::abort();
}

void ReadHttpHead(Bytes bytes) {
    // A line at a time with its line break, as the transfer hands them over.
    std::vector<HttpHeader> headers;
    for (std::string_view rest = Text(bytes); !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        AddHeaderLine(headers, line);
        rest.remove_prefix(line.size());
    }
    // Every header is a name before a colon and a value, neither with blanks around it.
    for (const HttpHeader& header : headers) {
        if (header.name.find(':') != std::string::npos || header.name != Trim(header.name) ||
            header.value != Trim(header.value))
            std::abort();
    }
    const HttpResponse response{.headers = std::move(headers)};
    if (const std::optional<std::int64_t> seconds = response.RetryAfterSeconds()) {
        // A wait is only ever read from digits, with at most a sign before them.
        const std::string_view value = Trim(*response.Header("Retry-After"));
        if (value.find_first_not_of("+-0123456789") != std::string_view::npos) std::abort();
    }
}

void ReadMarkup(Bytes bytes) {
    const StyledText styled = ParseMarkup(Text(bytes));
    if (styled.characters.size() != styled.styles.size()) std::abort();
}

void ReadCatalog(Bytes bytes) {
    Refusing([&] { Catalog::Parse("catalog_fuzz.json", std::string(Text(bytes))); });
}

void ReadPicture(Bytes bytes) {
    // Either way of decoding takes the same pictures with the same pixels, and refuses the others for the same reason.
    const auto decode = [&](PngDecoding way) -> std::pair<std::string, DecodedPng> {
        try {
            return {"", DecodePngPixels("fuzz.png", Text(bytes), way)};
        } catch (const ContentError& error) {
            // Every refusal says why.
            if (std::string_view(error.what()).ends_with(": .")) std::abort();
            return {error.what(), DecodedPng{}};
        }
    };
    auto [refusal, lean] = decode(PngDecoding::Lean);
    const auto [libraryRefusal, library] = decode(PngDecoding::Library);
    if (refusal != libraryRefusal || lean.width != library.width || lean.height != library.height ||
        !std::ranges::equal(lean.rgba, library.rgba))
        std::abort();

    // Kept compressed, as a picture only drawn is, it is taken and refused alike, and read row by row it has the same
    // pixels.
    bool plain = true;
    std::string rowsRefusal;
    try {
        if (const std::optional<CompressedPng> png = CompressedPlainPng("fuzz.png", Text(bytes))) {
            PngRows rows("fuzz.png", *png);
            const auto channels = static_cast<std::size_t>(png->channels);
            for (std::size_t y = 0; std::cmp_less(y, png->height); ++y) {
                const std::span<const std::uint8_t> samples = rows.Next();
                for (std::size_t x = 0; refusal.empty() && std::cmp_less(x, png->width); ++x) {
                    const std::uint8_t* pixel = lean.rgba.data() + (y * png->width + x) * 4;
                    if (!std::equal(pixel, pixel + channels, samples.begin() + x * channels)) std::abort();
                }
            }
            rows.CheckEnd();
        } else {
            plain = false;
        }
    } catch (const ContentError& error) {
        rowsRefusal = error.what();
    }
    if (plain ? rowsRefusal.empty() != refusal.empty() : refusal.empty() && lean.decodedBy == PngDecoding::Lean)
        std::abort();

    if (!refusal.empty()) return;
    const auto texture = Texture::OfDecodedPng("fuzz.png", std::move(lean));
    if (texture->Width() <= 0 || texture->Height() <= 0) std::abort();
}

void ReadInflate(Bytes bytes) {
    // Two bytes give the most that the one-buffer decoding may write, one how many piece sizes follow, and each of
    // those a piece's size, taken in turn; the rest is the stream.
    constexpr std::size_t Lead = 3;
    if (bytes.size() < Lead) return;
    const std::size_t most = (bytes[0] | bytes[1] << 8) + std::size_t{1};
    const std::size_t sizes = std::min<std::size_t>(bytes[2] % 8 + 1, bytes.size() - Lead);
    const Bytes pieces = bytes.subspan(Lead, sizes), stream = bytes.subspan(Lead + sizes);

    std::vector<std::uint8_t> whole(most);
    const int length = InflateInOneBuffer(whole, stream);

    // In pieces, to the stream's end or to as much as the one buffer holds, and then it must end there.
    std::vector<std::uint8_t> inPieces(most);
    std::size_t filled = 0;
    bool taken = true;
    try {
        Inflater inflater(stream);
        for (std::size_t turn = 0, piece = 0; filled < most; ++turn) {
            // A piece of no size changes nothing.
            piece = std::min<std::size_t>(std::max<std::size_t>(pieces.empty() ? 1 : pieces[turn % pieces.size()], 1),
                                          most - filled);
            if (turn % 5 == 4 && inflater.Fill({}) != 0) std::abort();
            const std::size_t got = inflater.Fill(std::span(inPieces).subspan(filled, piece));
            filled += got;
            if (inflater.Inflated() != filled) std::abort();
            if (got < piece) break;
        }
        taken = inflater.EndsHere();
    } catch (const InflateError& error) {
        if (std::string_view(error.what()).empty()) std::abort();
        taken = false;
    }
    if (taken != (length >= 0)) std::abort();
    if (taken && (static_cast<std::size_t>(length) != filled ||
                  !std::ranges::equal(std::span(whole).first(filled), std::span(inPieces).first(filled))))
        std::abort();
}

void ReadSound(Bytes bytes) {
    static const TemporaryFolder folder;
    const std::string file = folder.Path() + "/fuzz.ogg";
    if (!WriteFileAtomically(ToPath(file), Text(bytes))) std::abort();
    // The game checks a clip's two ends against the format that the content states as it reads it, and decodes it
    // when it is first played.
    const ClipFormat format = VorbisFormatOf(Text(bytes)).format;
    if (format.frames < 0 || (format.frames > 0 && format.channels != 1 && format.channels != 2)) std::abort();
    Refusing([&] { DecodeVorbisBytes(ReadSoundOfFormat(file, format)); });
    // The file's pages are checked before it is decoded, and few changed bytes leave every checksum whole: the
    // decoder gets the bytes as they come too, as it must bear whatever passes the check.
    Refusing([&] { DecodeVorbisBytes(Text(bytes)); });
}

void ReadSoundSeeks(Bytes bytes) {
    // Near the start, inside the first pages, across a stem's length and past it; the start last, after the others.
    constexpr int Frames[] = {1, 12, 600, 700, 1000, 2000, 4096, 30000, 230400, 460799, 1 << 20, 0};
    constexpr int ChunkFrames = 1024;
    constexpr int ChunksAfterEachSeek = 3;
    std::array<std::int16_t, 2 * ChunkFrames> chunk{};
    std::unique_ptr<VorbisStream> stream;
    for (const int frame : Frames) {
        try {
            // A stream that has refused is given up, as a voice gives it up: the next seek opens another.
            if (!stream) stream = std::make_unique<VorbisStream>(Text(bytes));
            const auto wanted = static_cast<std::size_t>(ChunkFrames * stream->Channels());
            stream->Seek(frame);
            for (int read = 0; read < ChunksAfterEachSeek; ++read) {
                const int frames = stream->Read(std::span(chunk).first(wanted));
                if (frames < 0 || frames > ChunkFrames) std::abort();
            }
        } catch (const ContentError&) {
            stream.reset();
        }
    }
}

void ReadFont(Bytes bytes) {
    // Latin, CJK in two regional forms, and characters that fonts tend to lack.
    constexpr std::u32string_view Samples[] = {U"Quenbrisk 3x4 <- Ready?", U"\u6F22\u5B57\u3068\u304B\u306A",
                                               U"\U0001F3AE\uFFFD"};
    Refusing([&] {
        const FontFace face("fuzz.otf", std::string(Text(bytes)));
        for (const std::u32string_view text : Samples) {
            for (const char32_t character : text) face.HasGlyph(character);
            for (const char* language : {"en", "ja", "zh-Hant"}) {
                for (const FontFace::ShapedGlyph& glyph : face.Shape(text, language)) {
                    if (glyph.cluster >= text.size()) std::abort();
                    // Every row of coverage is read, as the atlas copies it.
                    const FontFace::Bitmap bitmap = face.Rasterize(glyph.id, 24);
                    unsigned ink = 0;
                    for (int row = 0; row < bitmap.height; ++row) {
                        const std::uint8_t* line = bitmap.rows + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                        for (int column = 0; column < bitmap.width; ++column) ink += line[column];
                    }
                    fontInk = ink;
                }
            }
        }
    });
}

void BuildShader(Engine&, Bytes bytes) {
    Refusing([&] {
        const ShaderPtr shader = Shader::Parse(Text(bytes));
        for (const Shader::Property& property : shader->properties) {
            if (!shader->HasProperty(property.id)) std::abort();
        }
    });
}

void LoadSprite(Engine&, Bytes bytes) {
    // The facts are what is fuzzed; the picture, whose reader has a target of its own, is one that the game traces.
    static const std::string picture = Content::Get().Read(std::string(TracedPicture));
    Refusing([&] {
        const SpritePtr sprite = Sprite::Parse(std::string(TracedSprite), Text(bytes), picture);
        sprite->Bounds();
        for (const Path& shape : sprite->physicsShapes) SignedArea(shape);
    });
}

void LoadBindings(Engine&, Bytes bytes) {
    InputAction fire = FireKeys();
    if (!fire.LoadOverrides(Text(bytes))) return;
    for (const InputAction::Binding& binding : fire.Bindings()) binding.DisplayName();
    fire.Controls();
    // What was taken is saved as it will be read back.
    const std::string saved = fire.OverridesAsJson();
    InputAction again = FireKeys();
    if (!again.LoadOverrides(saved) || again.OverridesAsJson() != saved) std::abort();
}

} // namespace Wexmoral::Fuzz
