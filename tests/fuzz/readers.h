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

/// A map file, read and built into a running scene. It needs an engine with the baked content, which it keeps.
class MapReader {
public:
    MapReader();
    void operator()(Bytes bytes);

private:
    Engine engine;
};

/// A map file through the one `MapReader` that the process keeps.
void ReadMap(Bytes bytes);

} // namespace Wexmoral::Fuzz
