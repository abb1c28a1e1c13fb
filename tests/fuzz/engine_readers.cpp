#include "engine/content/catalog.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/temporary_folder.h"
#include "engine/scene/clock.h"
#include "engine/text/markup.h"
#include "fuzz/readers.h"

namespace Wexmoral::Fuzz {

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

void ReadMarkup(Bytes bytes) {
    const StyledText styled = ParseMarkup(Text(bytes));
    if (styled.characters.size() != styled.styles.size()) std::abort();
}

void ReadCatalog(Bytes bytes) {
    Refusing([&] { Catalog::Parse("catalog_fuzz.json", std::string(Text(bytes))); });
}

} // namespace Wexmoral::Fuzz
