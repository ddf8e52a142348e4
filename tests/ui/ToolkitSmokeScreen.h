#pragma once

// The toolkit smoke screen (fixtures/toolkitSmoke.bp2) as the headless and the drawing smoke tests
// restore it: the definition and its flat-coloured textures written into the test's data folder,
// with the shipped definitions beside them (the pop-up menu's buttons), and the data the screen's
// owner would give it after restore.
#include "brask/io/PersistableFactory.h"
#include "support/DataFolder.h"
#include "support/ImageFiles.h"
#include "ui/ListRow.h"
#include "ui/PopupMenuItem.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

constexpr int smokeScreenWidth = 320;
constexpr int smokeScreenHeight = 240;
constexpr const char* smokeDefinition = "ui/test/toolkitSmoke";

// The textures the screen names, each of one colour, so that filtering cannot change a texel.
struct SmokeTexture {
    const char* name;
    int side;
    uint32_t argb;
};
inline const std::vector<SmokeTexture>& smokeTextures()
{
    static const std::vector<SmokeTexture> textures{
        {"smokeOverlay.png", 16, 0xffc8641e},
        {"smokeLampOn.png", 16, 0xfff0dc32},
        {"smokeLampOff.png", 16, 0xff463c14},
        // Rank pictures are 128 x 128, of which the control shows the top-left 127 x 127.
        {"smokeRank7.png", 128, 0xff8c1e3c},
        {"smokeRank3.png", 128, 0xff1e5a8c},
    };
    return textures;
}

// Where a file of the source folder ("tests/...") is, and its bytes (empty when it cannot be read).
inline std::string sourcePath(const std::string& path)
{
    const char* source = std::getenv("VX_SOURCE_DIR");
    return std::string(source ? source : ".") + "/" + path;
}
inline std::string readSourceFile(const std::string& path) { return fileBytes(sourcePath(path)); }

// Fills the data folder; the effects and fonts are the fixture's business.
inline void writeSmokeData(const DataFolder& data)
{
    data.copyBundled("definitions");
    const std::string definition = readSourceFile("tests/ui/fixtures/toolkitSmoke.bp2");
    ASSERT_FALSE(definition.empty()) << "tests/ui/fixtures/toolkitSmoke.bp2 not found";
    data.write(std::string("definitions/") + smokeDefinition + ".bp2", definition);
    for (const SmokeTexture& t : smokeTextures())
        data.write(std::string("textures/") + t.name,
                   encodeImage(ImageFormat::Png, t.side, t.side, std::vector<uint32_t>(static_cast<size_t>(t.side * t.side), t.argb)));
}

inline std::shared_ptr<Window> restoreSmokeScreen()
{
    std::shared_ptr<Window> screen;
    if (!PersistableFactory::instance()->restore(smokeDefinition, screen))
        return nullptr;
    return screen;
}

// What a screen's owner fills in after restore: the pop-up menu's items and the list's rows (more
// than the three it shows, so that it scrolls).
inline std::vector<PopupMenuItem> smokePopupItems() { return {{0, "Here"}, {57, "Scout"}}; }
inline std::vector<ListRow> smokeListRows()
{
    std::vector<ListRow> rows;
    const char* names[] = {"Ada", "Bram", "Cyd", "Dora", "Eli"};
    for (int i = 0; i < 5; ++i) {
        ListRow row;
        row.key = 100 + i;
        row.cells = {{names[i]}, {std::to_string(i + 1)}};
        rows.push_back(row);
    }
    return rows;
}

} // namespace vx::test
