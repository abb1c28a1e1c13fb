#include "engine/content/catalog.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"

namespace Wexmoral {
namespace {

std::string CatalogWithSize(std::string_view size) {
    return R"({"files": [{"path": "text/x.json", "size": )" + std::string(size) + R"(, "sha256": "5a"}]})";
}

TEST(CatalogTest, AFileSizeMustBeAWholeNumberOfBytes) {
    EXPECT_EQ(Catalog::Parse("catalog_a.json", CatalogWithSize("10")).files.at(0).size, 10u);
    EXPECT_EQ(Catalog::Parse("catalog_a.json", CatalogWithSize("1e3")).files.at(0).size, 1000u);
    // Found by fuzzing: converting the first to an integer was undefined, and came out as any size at all.
    for (const char* size : {"2.4e29", "-1", "10.5", "\"10\""}) {
        SCOPED_TRACE(size);
        try {
            Catalog::Parse("catalog_a.json", CatalogWithSize(size));
            ADD_FAILURE() << "read";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("The content catalog 'catalog_a.json' is damaged: ")) << message;
            EXPECT_NE(message.find("size"), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace Wexmoral
