#include "core/hotupdate/game_modules.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/content/catalog.h"
#include "engine/platform/files.h"
#include "engine/platform/temporary_folder.h"

namespace Wexmoral::HotUpdate {
namespace {

namespace fs = std::filesystem;

// A link or a second name at a module's copy was put there by someone else. Written through, it would have the
// module overwrite the file that it points to, or make the one it names; read through, the code loaded would be
// whatever it leads to. The copy is refused, so the module is loaded from a private copy, and nothing it leads to
// changes.
TEST(GameModuleCopy, IsRefusedWhereALinkOrASecondNameStandsAtItsName) {
    const std::string bytes = "the verified code";
    const struct {
        const char* what;
        std::function<void(const fs::path& copy, const fs::path& elsewhere)> leave;
    } cases[] = {
        {"a link to another file",
         [](const fs::path& copy, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "theirs", copy); }},
        {"a link to the same bytes elsewhere",
         [&](const fs::path& copy, const fs::path& elsewhere) {
             ASSERT_TRUE(WriteFileAtomically(elsewhere / "same", bytes));
             fs::create_symlink(elsewhere / "same", copy);
         }},
        {"a link to nothing",
         [](const fs::path& copy, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "made", copy); }},
        {"a second name of the same bytes",
         [&](const fs::path& copy, const fs::path& elsewhere) {
             ASSERT_TRUE(WriteFileAtomically(elsewhere / "same", bytes));
             fs::create_hard_link(elsewhere / "same", copy);
         }},
    };
    for (const auto& [what, leave] : cases) {
        SCOPED_TRACE(what);
        const TemporaryFolder data, other;
        const fs::path elsewhere = ToPath(other.Path());
        ASSERT_TRUE(WriteFileAtomically(elsewhere / "theirs", "theirs"));
        const fs::path copy = ToPath(data.Path()) / "InternalHotUpdate/modules" / ToPath(Sha256(bytes) + ".so");
        fs::create_directories(copy.parent_path());
        leave(copy, elsewhere);
        const fs::file_type type = fs::symlink_status(copy).type();

        EXPECT_EQ(KeepGameModule(bytes, data.Path()), std::nullopt);
        EXPECT_EQ(fs::symlink_status(copy).type(), type);
        EXPECT_EQ(ReadWholeFile(elsewhere / "theirs", 10), "theirs");
        EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere / "made")));
    }

    // A copy of the game's own is kept, and found again.
    const TemporaryFolder data;
    const std::optional<fs::path> kept = KeepGameModule(bytes, data.Path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(ReadWholeFile(*kept, bytes.size()), bytes);
    EXPECT_EQ(KeepGameModule(bytes, data.Path()), kept);
}

} // namespace
} // namespace Wexmoral::HotUpdate
