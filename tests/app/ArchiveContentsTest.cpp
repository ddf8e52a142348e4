// The packed Vantorix.bar holds what the client needs from its first frame to an offline game:
// every definition start-up and the application restore, every achievement picture, every unit
// figure and each bundled map's tile set.
#include "support/PackedArchive.h"
#include "app/screens/GameUi3.h"
#include "audio/SoundAliases.h"
#include "brask/io/BarArchive.h"
#include "brask/io/InputStream.h"

#include <gtest/gtest.h>

#include <iterator>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vx::test {
namespace {

class ArchiveContentsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(archive.open(vx::test::packedArchive())) << archive.error(); }

    bool has(const std::string& name) const
    {
        size_t index = 0;
        return archive.findEntry(name, index);
    }
    // A definition by the name the factory restores it by: ".bp2" or ".bpf" below "definitions".
    bool hasDefinition(const std::string& name) const
    {
        return has("definitions/" + name + ".bp2") || has("definitions/" + name + ".bpf") || has("definitions/" + name);
    }
    // A member whose name, without its extension, is `stem`.
    bool hasAnyExtension(const std::string& stem) const
    {
        for (const auto& entry : archive.entries()) {
            const size_t dot = entry.name.rfind('.');
            if (dot != std::string::npos && BarArchive::sameName(entry.name.substr(0, dot), stem))
                return true;
        }
        return false;
    }
    std::string text(const std::string& name) const
    {
        size_t index = 0;
        if (!archive.findEntry(name, index))
            return {};
        const auto stream = archive.openMember(index);
        std::string out(archive.entries()[index].size, '\0');
        if (!stream || !stream->read(out.data(), out.size()))
            return {};
        return out;
    }
    std::string definitionText(const std::string& name) const
    {
        for (const char* extension : {".bp2", ".bpf"})
            if (has("definitions/" + name + extension))
                return text("definitions/" + name + extension);
        return {};
    }
    // Every quoted value of the key in the text.
    static std::vector<std::string> valuesOf(const std::string& text, const std::string& key)
    {
        std::vector<std::string> out;
        const std::regex pattern("\\b" + key + R"re(\s*=\s*"([^"]*)")re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1]);
        return out;
    }

    BarArchive archive;
};

TEST_F(ArchiveContentsTest, HoldsWhatStartUpAndTheApplicationRestore)
{
    std::string root = GameUi3::definitionFile;
    root = root.substr(0, root.rfind('.'));
    for (const std::string& name : {std::string("ui/profile"), root, std::string("ui/main/menuBackground"),
             std::string("ui/postcardmanager"), std::string("ui/reconnectDlg"), std::string("ui/okMessageDialog"),
             std::string("ui/okCancelMessageDialog"), std::string("ui/players"), std::string("ui/player"),
             std::string("achievements")})
        EXPECT_TRUE(hasDefinition(name)) << name;
    for (const char* name : {"units.txt", "definitions/cards.txt", "config/soundmanager.bpf", "config/aliases",
             "build.txt", "maps/outpost.bp2"})
        EXPECT_TRUE(has(name)) << name;
}

TEST_F(ArchiveContentsTest, HoldsEveryAchievementPicture)
{
    const std::vector<std::string> images = valuesOf(definitionText("achievements"), "image");
    ASSERT_GT(images.size(), 10u);
    for (const std::string& image : images)
        EXPECT_TRUE(hasAnyExtension("textures/" + image)) << image;
}

TEST_F(ArchiveContentsTest, HoldsEveryUnitFigureAndEachMapsTileSet)
{
    // The units table's rows: the display is the 15th column.
    std::istringstream table(text("units.txt"));
    std::string line;
    std::set<std::string> displays;
    bool rows = false;
    while (std::getline(table, line)) {
        std::istringstream cells(line);
        std::vector<std::string> cell{std::istream_iterator<std::string>(cells), std::istream_iterator<std::string>()};
        if (!cell.empty() && cell[0] == "unit") {
            rows = true;
            continue;
        }
        // The table ends at the first empty line.
        if (rows && cell.empty())
            break;
        if (rows && cell.size() >= 15)
            displays.insert(cell[14]);
    }
    ASSERT_GT(displays.size(), 10u);
    for (const std::string& display : displays) {
        const std::string definition = definitionText("unitdisplays/" + display);
        ASSERT_FALSE(definition.empty()) << display;
        for (const std::string& visual : valuesOf(definition, "visual"))
            EXPECT_TRUE(hasDefinition("meshes/" + visual)) << display << ": " << visual;
    }

    int maps = 0;
    for (const auto& entry : archive.entries()) {
        if (entry.name.rfind("maps/", 0) != 0 || entry.name.size() < 4 || entry.name.substr(entry.name.size() - 4) != ".bp2")
            continue;
        ++maps;
        const std::string map = text(entry.name);
        const size_t tileSet = map.find("tileSet = object TileSet");
        ASSERT_NE(tileSet, std::string::npos) << entry.name;
        const std::vector<std::string> visual = valuesOf(map.substr(tileSet, 400), "visual");
        ASSERT_FALSE(visual.empty()) << entry.name;
        EXPECT_TRUE(hasDefinition("meshes/" + visual.front())) << entry.name << ": " << visual.front();
    }
    EXPECT_GE(maps, 3);
}

// Every sound the client plays by name (the game's own calls, and every "sound" of a definition or
// a map's event actions) is a file of the "sounds" folder, or an alias whose every choice is one.
TEST_F(ArchiveContentsTest, HoldsEverySoundTheGameAndItsDefinitionsPlay)
{
    // The names the code plays: the menus' and editing music, the turn clock, the turn's and the
    // game's sounds, the unit displays' order and selection sounds, the chat's and the postcards'.
    std::set<std::string> names = {"menuLoop", "editModeLoop", "gameLocked", "thirtySecondsDialog", "tenSecondsDialog",
        "tenSecondsClock", "error", "ordersSubmitted", "background", "acceptingOrders", "victory", "defeat",
        "achievement", "ui/chat", "unitSelect", "unitPromotion", "unitPurchase", "unitDestination", "unitTarget",
        "unitPursuit"};
    for (const auto& entry : archive.entries()) {
        if (entry.name.rfind("definitions/", 0) != 0 && entry.name.rfind("maps/", 0) != 0)
            continue;
        for (const std::string& sound : valuesOf(text(entry.name), "sound"))
            names.insert(sound);
    }
    SoundAliases aliases;
    std::istringstream lines(text("config/aliases"));
    for (std::string line; std::getline(lines, line);)
        aliases.parseLine(line);

    const std::function<bool(const std::string&, int)> playable = [&](const std::string& name, int depth) {
        if (has("sounds/" + name + ".ogg") || has("sounds/" + name + ".wav"))
            return true;
        const auto* choices = aliases.find(name);
        if (!choices || choices->empty() || depth >= SoundAliases::maxDepth)
            return false;
        for (const SoundAliases::Entry& choice : *choices)
            if (!playable(choice.sound, depth + 1))
                return false;
        return true;
    };
    for (const std::string& name : names)
        EXPECT_TRUE(playable(name, 0)) << "no sound file for \"" << name << "\"";
}

} // namespace
} // namespace vx::test
