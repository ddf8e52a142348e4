/*
 * Checks the text file that lists window visuals, from reading its lines to serving the finished
 * visuals by name. The sections are read in the order textures, cards, visuals from one input, and
 * fill two maps of a factory: textures by name and visuals by name, the latter pointing to the
 * former by name alone. A visual is built at its first restore, when its picture is loaded, and
 * kept in its entry; each restore then fills another object from it. The tests on a device go
 * through shared instances of the library, the window manager and the factory, which have to be
 * emptied between tests. The last test runs the same steps on the bundled file.
 */
#include "UiTestTypes.h"

#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "graphics/materials/UiTextureMat.h"
#include "support/DataFolder.h"
#include "support/ImageFiles.h"
#include "support/Persistence.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

using Entry = DefinedWindowVisualFactory::VisualEntry;

// The lines of a file with the given line end.
std::string lines(const std::vector<std::string>& text, const std::string& end)
{
    // The last line gets a line end too, so the text never stops in the middle of a line.
    std::string out;
    for (const std::string& line : text)
        out += line + end;
    return out;
}

// A blank line ends a section, and text before the next header is skipped. Quotes keep blanks
// inside one token, which "128, 64" needs. In [cards] a line of one token is passed over, and a
// card's code may have other separators than commas, as in 1-0-0. The commented knight would
// replace the real one if it were read.
const std::vector<std::string> sample = {
    "a line before the first header is skipped",
    "[textures]",
    "# a comment",
    "1 atlas1.png 512,256",
    "\"ui\" \"interface atlas.png\" \"128, 64\"",
    "",
    "[cards]",
    "ignoredAlone",
    "knight 1,2,3",
    "archer 1-0-0 \"151, 98\"",
    "# knight 9,9,9",
    "",
    "[visuals]",
    "okButton ui 4,8 30,10",
    "\"cancel button\" ui \"0, 20\" 30,10",
};

void expectEntry(const DefinedWindowVisualFactory& f, const std::string& name, const Entry& want)
{
    // Looked up with find, as operator[] would add an empty entry for a missing name and spoil
    // later counts.
    const auto found = f.visuals.find(name);
    // A failed ASSERT leaves this helper alone, before the end iterator is read; the calling test
    // goes on. The cached visual is not compared.
    ASSERT_NE(found, f.visuals.end()) << name;
    const Entry& e = found->second;
    EXPECT_EQ(e.texture, want.texture) << name;
    EXPECT_EQ(e.x, want.x) << name;
    EXPECT_EQ(e.y, want.y) << name;
    EXPECT_EQ(e.width, want.width) << name;
    EXPECT_EQ(e.height, want.height) << name;
}

// Reads the three sections from a text as loadWindowVisuals does; the result of each.
struct Read {
    bool textures = false;
    bool cards = false;
    bool visuals = false;
};
Read readAll(DefinedWindowVisualFactory& f, const std::string& text)
{
    // One input serves the three calls. Each goes on where the one before stopped, so they have to
    // run in the order of the file.
    StringInput in(text);
    Read r;
    r.textures = f.readTexturesSection(in);
    // After a failure the later sections are not read at all, and their results stay false.
    r.cards = r.textures && f.readCardsSection(in);
    r.visuals = r.cards && f.readVisualsSection(in);
    return r;
}

} // namespace

TEST(WindowVisualsFile, SectionsTokensQuotesCommentsWithEitherLineEnd)
{
    for (const char* end : {"\r\n", "\n"}) {
        // Made anew for each line end, so the output printed on a failure belongs to that pass.
        PlatformGuard guard;
        DefinedWindowVisualFactory f;
        const Read r = readAll(f, lines(sample, end));
        EXPECT_TRUE(r.textures && r.cards && r.visuals) << guard.debugOutput().text();

        // Checked before the entries are looked at, since operator[] below would add a missing
        // one.
        ASSERT_EQ(f.textures.size(), 2u);
        EXPECT_EQ(f.textures["1"].fileName, "atlas1.png");
        EXPECT_EQ(f.textures["1"].width, 512);
        EXPECT_EQ(f.textures["1"].height, 256);
        EXPECT_EQ(f.textures["ui"].fileName, "interface atlas.png");
        EXPECT_EQ(f.textures["ui"].height, 64);

        // Card cells of 153 x 100 texels: the picture less a border, the icon 26 texels in.
        expectEntry(f, "knightCard", {"1", 308, 302, 151, 98, nullptr});
        // knight 1,2,3 means texture 1, column 2, row 3. x is 2 * 153 + 2 = 308 and y is 3 * 100 +
        // 2 = 302; the icon starts at 308 + 26 = 334 and keeps the same y.
        expectEntry(f, "knightIcon", {"1", 334, 302, 98, 98, nullptr});
        // Column 0 and row 0 leave just the border of 2. The size given in the line equals the one
        // knight gets without any.
        expectEntry(f, "archerCard", {"1", 2, 2, 151, 98, nullptr});
        expectEntry(f, "archerIcon", {"1", 28, 2, 98, 98, nullptr});
        expectEntry(f, "okButton", {"ui", 4, 8, 30, 10, nullptr});
        expectEntry(f, "cancel button", {"ui", 0, 20, 30, 10, nullptr});
        // Two for each of the two cards and one for each of the two [visuals] lines.
        EXPECT_EQ(f.visuals.size(), 6u);
    }
}

TEST(WindowVisualsFile, ALineInErrorFailsItsSectionKeepingWhatCameBefore)
{
    // The two counts are what the maps hold after reading stopped. Entries read before the faulty
    // line stay, so a failed section can still leave some behind.
    struct Case {
        const char* what;
        std::vector<std::string> text;
        Read result;
        size_t textures;
        size_t visuals;
    };
    // Each card line that is read adds two visuals, a card and an icon, hence the 2 in the last
    // case. In the case with the hidden texture line, "cell 2" is accepted although texture 2 was
    // never listed: texture names are not looked up while reading. In the case that ends with the
    // file, [cards] fails because its header is never found.
    const Case cases[] = {
        {"a [visuals] pair with a blank and no quotes is six tokens",
            {"[textures]", "1 a.png 8,8", "", "[cards]", "", "[visuals]", "good 1 0,0 4,4", "bad 1 0, 0 4, 4",
                "late 1 0,0 4,4"},
            {true, true, false}, 1, 1},
        {"two tokens in [textures]; the later sections are not read",
            {"[textures]", "1 a.png 8,8", "2 b.png", "3 c.png 8,8", "", "[cards]", "knight 1,2,3"},
            {false, false, false}, 1, 0},
        {"a card code of four characters", {"[textures]", "", "[cards]", "knight 1,2,", "", "[visuals]"},
            {true, false, false}, 0, 0},
        {"a card code of six characters", {"[textures]", "", "[cards]", "knight 1,2,34"}, {true, false, false}, 0, 0},
        {"a card code with a letter for a digit", {"[textures]", "", "[cards]", "knight a,2,3"},
            {true, false, false}, 0, 0},
        {"a card line of four tokens", {"[textures]", "", "[cards]", "knight 1,2,3 4,4 x"}, {true, false, false}, 0, 0},
        {"a card's size that is no pair", {"[textures]", "", "[cards]", "knight 1,2,3 big"}, {true, false, false}, 0, 0},
        {"a texture size that is no pair", {"[textures]", "1 a.png 8x8"}, {false, false, false}, 0, 0},
        {"a pair with more after it", {"[textures]", "1 a.png 8,8,8"}, {false, false, false}, 0, 0},
        {"a quote left open drops the rest of its line",
            {"[textures]", "", "[cards]", "", "[visuals]", "good 1 0,0 4,4", "broken ui \"0, 20 30,10"},
            {true, true, false}, 0, 1},
        {"a pair too large for an int", {"[textures]", "1 a.png 8,99999999999"}, {false, false, false}, 0, 0},
        {"a missing header", {"[textures]", "", "[card]", "", "[visuals]"}, {true, false, false}, 0, 0},
        {"a blank line in [textures] hides the rest of it",
            {"[textures]", "1 a.png 8,8", "", "2 b.png 8,8", "[cards]", "", "[visuals]", "cell 2 0,0 4,4"},
            {true, true, true}, 1, 1},
        {"the end of the file ends a section", {"[textures]", "1 a.png 8,8"}, {true, false, false}, 1, 0},
        {"a lone # is a one-token line, fine in [cards]",
            {"[textures]", "", "[cards]", "#", "knight 1,2,3", "", "[visuals]"}, {true, true, true}, 0, 2},
    };
    for (const Case& c : cases) {
        PlatformGuard guard;
        DefinedWindowVisualFactory f;
        const Read r = readAll(f, lines(c.text, "\r\n"));
        EXPECT_EQ(r.textures, c.result.textures) << c.what;
        EXPECT_EQ(r.cards, c.result.cards) << c.what;
        EXPECT_EQ(r.visuals, c.result.visuals) << c.what;
        EXPECT_EQ(f.textures.size(), c.textures) << c.what;
        EXPECT_EQ(f.visuals.size(), c.visuals) << c.what;
    }
}

TEST(WindowVisualsFile, ALaterLineReplacesTheEntryOfItsName)
{
    PlatformGuard guard;
    DefinedWindowVisualFactory f;
    // Checking the last result is enough, as it can only be true when the two sections before it
    // were read.
    ASSERT_TRUE(readAll(f, lines({"[textures]", "1 a.png 8,8", "1 b.png 16,16", "", "[cards]", "", "[visuals]",
                                     "cell 1 0,0 4,4", "cell 1 2,2 8,8"},
                               "\n"))
                    .visuals);
    EXPECT_EQ(f.textures["1"].fileName, "b.png");
    // The second cell line replaces position and size together; nothing of the first one remains.
    expectEntry(f, "cell", {"1", 2, 2, 8, 8, nullptr});
}

TEST(WindowVisualsFile, LoadingAnswersFalseWhenTheFileIsMissingOrASectionFails)
{
    PlatformGuard guard;
    DataFolder data;
    data.write("definitions/good.txt", lines(sample, "\r\n"));
    // The second line has two tokens where three are needed. The knight line is correct, but it
    // lies behind the error and is never reached, so no visual is listed.
    data.write("definitions/bad.txt", lines({"[textures]", "1 a.png", "", "[cards]", "knight 1,2,3"}, "\r\n"));
    DefinedWindowVisualFactory f;
    // The name is given without its folder; the file is found under definitions.
    EXPECT_TRUE(loadWindowVisuals(f, "good.txt")) << guard.debugOutput().text();
    EXPECT_EQ(f.visuals.size(), 6u);

    DefinedWindowVisualFactory bad;
    EXPECT_FALSE(loadWindowVisuals(bad, "bad.txt"));
    EXPECT_TRUE(bad.visuals.empty());
    EXPECT_NE(guard.debugOutput().text().find("window visuals: error in [textures] at line 2"), std::string::npos)
        << guard.debugOutput().text();

    DefinedWindowVisualFactory none;
    EXPECT_FALSE(loadWindowVisuals(none, "missing.txt"));
}

TEST(WindowVisualsFile, OnlyWindowvisualsSlashAListedNameIsServed)
{
    DefinedWindowVisualFactory f;
    // No texture "1" is listed in this factory. canCreate goes by the visual's name alone and does
    // not try whether it can be built.
    f.setVisual("knightCard", {"1", 308, 302, 151, 98, nullptr});
    struct Case {
        const char* name;
        bool served;
    };
    // The first part has to be exactly windowvisuals and the second a listed name. Whatever
    // follows a further slash is ignored, so knightCard/more is served like knightCard.
    for (const Case c : {Case{"windowvisuals/knightCard", true}, Case{"windowvisuals/knightCard/more", true},
             Case{"windowvisuals/knightIcon", false}, Case{"windowvisuals", false}, Case{"windowvisuals/", false},
             Case{"ui/knightCard", false}, Case{"windowvisualsx/knightCard", false}, Case{"knightCard", false},
             Case{"/windowvisuals/knightCard", false}}) {
        // Set again for each case, to show that a refused name leaves the caller's string alone.
        std::string className = "untouched";
        EXPECT_EQ(f.canCreate(c.name, className), c.served) << c.name;
        EXPECT_EQ(className, c.served ? "WindowTexture" : "untouched") << c.name;
    }
}

// Served visuals on a headless device, with atlases in a folder of loose data files.
class WindowVisualsServedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device has to run before the window manager can create its objects. In SetUp a
        // failed ASSERT also keeps the test body from running.
        ASSERT_TRUE(graphics.start());
        // The library is shared by the whole process, so a picture of the same name from an
        // earlier test could otherwise be served in place of this one's file.
        TextureLibrary::instance()->releaseAll();
        WindowManager::instance()->createDeviceObjects();
        // 500 x 300 is raised to 512 x 512 when loaded.
        data.write("textures/atlas1.png", encodeImage(ImageFormat::Png, 500, 300, std::vector<uint32_t>(500 * 300, 0xff336699)));
        data.write("definitions/cards.txt", lines(sample, "\r\n"));
        factory = std::make_shared<DefinedWindowVisualFactory>();
        ASSERT_TRUE(loadWindowVisuals(*factory, "cards.txt"));
        // From here on, names asked of the shared PersistableFactory reach this factory too. The
        // test keeps its own reference to look into the entries.
        PersistableFactory::instance()->addDefinedFactory(factory);
    }
    void TearDown() override
    {
        // The shared instances outlive the test. Without this they would keep its factory, and
        // textures of a device that is destroyed right after, with the fixture's members.
        PersistableFactory::instance()->clearDefinedFactories();
        TextureLibrary::instance()->releaseAll();
    }

    // Declared first and therefore destroyed last, after the factory with the visuals it has
    // built.
    GraphicsTestDevice graphics;
    DataFolder data;
    std::shared_ptr<DefinedWindowVisualFactory> factory;
};

TEST_F(WindowVisualsServedTest, ANameIsBuiltOnceAndCopiedOnEveryRestore)
{
    std::shared_ptr<WindowVisual> first;
    ASSERT_TRUE(PersistableFactory::instance()->restore("windowvisuals/knightCard", first)) << graphics.trace();
    auto texture = std::dynamic_pointer_cast<WindowTexture>(first);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->texture, "atlas1.png");
    // The size comes from the loaded picture, not from the file, which lists 512 x 256 for this
    // texture.
    EXPECT_EQ(texture->dim, (Vector2i{512, 512}));
    EXPECT_EQ(texture->position, (Vector2i{308, 302}));
    EXPECT_EQ(texture->size, (Vector2i{151, 98}));
    // The far corner of the cut-out: 308 + 151 = 459 and 302 + 98 = 400.
    EXPECT_EQ(texture->sourceEnd, (Vector2i{459, 400}));
    // The matrix maps the unit quad to the cut-out: the diagonal holds its size and row 3 its
    // corner, both as shares of the picture. Both axes are divided by the loaded 512, so a height
    // of 256 taken from the file would stretch the picture.
    EXPECT_FLOAT_EQ(texture->textureMatrix.m[0][0], 151.0f / 512.0f);
    EXPECT_FLOAT_EQ(texture->textureMatrix.m[1][1], 98.0f / 512.0f);
    EXPECT_FLOAT_EQ(texture->textureMatrix.m[3][0], 308.0f / 512.0f);
    EXPECT_FLOAT_EQ(texture->textureMatrix.m[3][1], 302.0f / 512.0f);
    // The quad belongs to the window manager and is shared; the matrix alone tells one visual's
    // cut-out from another's.
    EXPECT_EQ(texture->vertexBuffer, WindowManager::instance()->quad());
    EXPECT_EQ(texture->getDefinedName(), "windowvisuals/knightCard");
    auto* material = dynamic_cast<UiTextureMat*>(texture->material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->texture, "atlas1.png");
    // The picture is kept as it is drawn, one to one: its top level alone, the one the material draws.
    std::shared_ptr<Texture> picture;
    ASSERT_TRUE(TextureLibrary::instance()->getTexture("atlas1.png", picture, TextureLibrary::Use::Interface));
    EXPECT_EQ(picture->texture()->levelCount(), 1);
    EXPECT_EQ(TextureLibrary::instance()->cachedCount(), 1u) << "the visual's texture, measured and drawn";

    // This is the visual kept in the entry. The second restore must leave it in place and hand out
    // a different object, so that one window's changes to its visual do not reach the others.
    const std::shared_ptr<WindowTexture> built = factory->visuals["knightCard"].cachedVisual;
    ASSERT_TRUE(built);
    std::shared_ptr<WindowVisual> second;
    ASSERT_TRUE(PersistableFactory::instance()->restore("windowvisuals/knightCard", second));
    EXPECT_NE(second, first);
    EXPECT_EQ(factory->visuals["knightCard"].cachedVisual, built);
    auto copy = std::dynamic_pointer_cast<WindowTexture>(second);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->textureMatrix, texture->textureMatrix);
    // The copy points to the same material instead of getting one of its own.
    EXPECT_EQ(copy->material, texture->material);
    EXPECT_EQ(copy->texture, texture->texture);
    // The other names are not built until asked for.
    EXPECT_FALSE(factory->visuals["knightIcon"].cachedVisual);

    // A window names it as its visual, and writes it back by name.
    data.write("definitions/ui/test/card.bp2",
        "A0\nobject Window { name = \"card\"; visual = defined windowvisuals/knightIcon; }\n");
    std::shared_ptr<Window> w;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/test/card", w)) << graphics.trace();
    auto icon = std::dynamic_pointer_cast<WindowTexture>(w->visual);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->position, (Vector2i{334, 302}));
    // The icon ends at 334 + 98 = 432 and 302 + 98 = 400.
    EXPECT_EQ(icon->sourceEnd, (Vector2i{432, 400}));
    Window holder;
    // The holder is a new window with nothing but the icon, so the defined name found in the text
    // must come from the visual itself, which keeps it after being restored.
    holder.visual = icon;
    const std::string written = documentOf(holder);
    EXPECT_NE(written.find("visual = defined windowvisuals/knightIcon;"), std::string::npos) << written;
}

TEST_F(WindowVisualsServedTest, AVisualWhoseTextureIsMissingIsNotBuiltAndIsTriedAgain)
{
    // "ui" names "interface atlas.png", which is not there yet; "nowhere" is not listed.
    factory->setVisual("stray", {"nowhere", 0, 0, 4, 4, nullptr});
    auto made = std::make_shared<WindowTexture>();
    // Fails because the entry's texture name is not in the list, so there is no file to look for.
    EXPECT_FALSE(factory->restore("windowvisuals/stray", *made));
    // Here the texture is listed, but its file cannot be loaded.
    EXPECT_FALSE(factory->restore("windowvisuals/okButton", *made));
    // A failed attempt must leave the entry empty; anything kept here would be served later and
    // the picture never tried again.
    EXPECT_FALSE(factory->visuals["okButton"].cachedVisual);

    data.write("textures/interface atlas.png", encodeImage(ImageFormat::Png, 64, 64, std::vector<uint32_t>(64 * 64, 0xffffffff)));
    // The same call on the same object succeeds as soon as the file is there, without reading the
    // list again.
    ASSERT_TRUE(factory->restore("windowvisuals/okButton", *made)) << graphics.trace();
    // Again the picture's real size counts: the list says 128 x 64 for it.
    EXPECT_EQ(made->dim, (Vector2i{64, 64}));
    EXPECT_EQ(made->position, (Vector2i{4, 8}));
    EXPECT_TRUE(factory->visuals["okButton"].cachedVisual);
}

TEST(WindowVisualsFile, TheBundledFileListsEveryCardAndServesEveryName)
{
    GraphicsTestDevice graphics;
    ASSERT_TRUE(graphics.start());
    // The variable has to name the source folder, because this test reads the bundled data and not
    // files it wrote itself.
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string dataDir = std::string(source) + "/data";
    // The data root is shared by the whole process, so the old one is kept and put back at the
    // end.
    const std::string oldRoot = ArchiveManager::instance()->dataRoot();
    ArchiveManager::instance()->setDataRoot(dataDir);
    // Pictures cached under the old root could share a name with a bundled one and be served in
    // its place.
    TextureLibrary::instance()->releaseAll();

    DefinedWindowVisualFactory f;
    EXPECT_TRUE(loadWindowVisuals(f, "cards.txt")) << graphics.trace();
    // Every card of the catalogue's folder has its picture and its icon.
    size_t cards = 0;
    for (const auto& file : std::filesystem::directory_iterator(dataDir + "/definitions/cards")) {
        const std::string name = file.path().filename().string();
        const std::string suffix = "Desc.bpf";
        // The name must be longer than the suffix, so that something is left for the card:
        // knightDesc.bpf gives knight, and with it knightCard and knightIcon.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string card = name.substr(0, name.size() - suffix.size());
        EXPECT_EQ(f.visuals.count(card + "Card"), 1u) << card;
        EXPECT_EQ(f.visuals.count(card + "Icon"), 1u) << card;
        ++cards;
    }
    // Without a lower bound, a folder in which no file matched would let the loop above pass
    // without checking anything.
    EXPECT_GT(cards, 30u);
    for (const auto& [name, texture] : f.textures) {
        // A card's code has a single character for its texture, so a longer name could not be
        // reached from [cards].
        EXPECT_EQ(name.size(), 1u) << name;
        // Powers of two, as the texture library would raise them anyway.
        EXPECT_EQ(texture.width & (texture.width - 1), 0) << name;
        // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299
        // is 296.
        EXPECT_EQ(texture.height & (texture.height - 1), 0) << name;
    }
    for (auto& [name, entry] : f.visuals) {
        auto made = std::make_shared<WindowTexture>();
        ASSERT_TRUE(f.restore(std::string("windowvisuals/") + name, *made)) << name << graphics.trace();
        // The restore above has succeeded, which needs a listed texture, so operator[] finds an
        // entry here and adds none.
        const auto& listed = f.textures[entry.texture];
        // The size written in the file has to match the picture as loaded. The visual would be
        // built from the real size either way, so a wrong entry would show nowhere else.
        EXPECT_EQ(made->dim, (Vector2i{listed.width, listed.height})) << name;
        // A cut-out may touch the picture's edge but not pass it, or it would sample texels
        // outside.
        EXPECT_LE(made->sourceEnd.x, made->dim.x) << name;
        EXPECT_LE(made->sourceEnd.y, made->dim.y) << name;
    }
    // Released while the device is still running and before the root changes back, so no bundled
    // picture is left for a later test.
    TextureLibrary::instance()->releaseAll();
    ArchiveManager::instance()->setDataRoot(oldRoot);
}
