// The card export on the headless device, from Vantorix.bar with fixture cards packed in: one
// picture per catalogue card at the detail's size and cards.xml read back by Python's standard XML
// parser (texts with "&", "&amp;", "<", quotes and CR LF, a card without descriptor, a code that is
// not a plain name), and the failures: no render target, no card detail, no inventory, a scene that
// does not begin, a picture that cannot be saved, a folder that cannot be made.
#include "app/game/CardExport.h"
#include "app/screens/CardFixtures.h"
#include "brask/io/ArchiveManager.h"
#include "graphics/Device.h"
#include "graphics/ImageDecoder.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "support/ProgramRun.h"
#include "support/ScreenBench.h"
#include "support/TempDir.h"
#include "world/cards/CardCatalogue.h"
#include "world/cards/CardDesc.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

namespace fs = std::filesystem;

// Each card of cards.xml as "card" and then one "<tag> <hex of its UTF-8 text>" line per child,
// in document order; "malformed" and exit 1 when the parser refuses the file.
const char* const readScript = R"PY(
import sys
import xml.etree.ElementTree as ET
try:
    root = ET.parse(sys.argv[1]).getroot()
except ET.ParseError as error:
    print("malformed", error)
    sys.exit(1)
print("root", root.tag)
for card in root:
    print("card", card.tag)
    for child in card:
        print(child.tag, (child.text or "").encode("utf-8").hex())
)PY";

// Two lower-case digits per byte, high half first, to match Python's bytes.hex(): "&" is 0x26 and
// gives "26". Hex keeps line breaks and blanks inside a text from disturbing the line-based
// comparison.
std::string hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned because a plain char may be negative above 0x7f, and the
    // shift would then index before the start of digits.
    for (const unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// What the parser reads back of one card: every text as written in the descriptor, a CR LF of
// the description as one blank.
std::string expectedCard(const std::string& code, const CardDesc& desc)
{
    std::string description = desc.cardDesc;
    // Each pass shortens the text by one character, and the next search starts at the new blank,
    // which cannot begin a match. Two pairs in a row therefore give two blanks.
    for (size_t at = description.find("\r\n"); at != std::string::npos; at = description.find("\r\n", at))
        description.replace(at, 2, " ");
    // The order of the fields has to be that of the XML, since the script prints children in
    // document order. Numbers are compared as decimal text, so a cost of 50 is expected as "3530".
    return "card card\ncode " + hex(code) + "\ncost " + hex(std::to_string(desc.cost)) + "\nduration " +
        hex(std::to_string(desc.duration)) + "\ndescription " + hex(description) + "\nrarity " +
        hex(std::to_string(desc.rarity)) + "\nname " + hex(desc.cardName) + "\ncategory " + hex(desc.category) +
        "\n";
}

// Also the complete content of cards.xml when preparation fails, and the part before the closing
// tag when the list is empty.
const std::string header = "<?xml version=\"1.0\"?>\n<cards>\n";

// Fixture cards whose texts XML must escape; a description with CR LF pairs.
const std::vector<FixtureCard> edgeCards = {
    {"fxAmp", "R&amp;D", 1, 20, 2, false, "Keeps &amp; as it is & a bare one."},
    {"fxMarks", "<Tag> & \\\"quoted\\\"", 2, 30, 0, false, "a < b > c\r\nnext line\r\n\r\nlast"},
    {"fxPlain", "Plain", 0, 10, 1, false, "Nothing to escape."},
};

// A catalogue of the edge cards, a card with a definition but no descriptor, a code that is not
// a plain name and a code with nothing at all.
std::vector<BarPacker::Member> edgeMembers()
{
    std::vector<BarPacker::Member> members;
    for (const FixtureCard& card : edgeCards)
        for (auto& member : cardMembers(card))
            members.push_back(std::move(member));
    FixtureCard lost{"fxNoDesc", "No desc", 0, 5, 1, false, "gone"};
    // Only the first member is packed, the definition, so that restoring the descriptor fails for
    // this code.
    members.push_back(cardMembers(lost).front());
    // The codes that fail stand between good ones, so a run that stopped at the first failure
    // would lose fxMarks or fxPlain and be noticed.
    members.push_back({"definitions/cards/catalogue.bpf",
        "A0\nobject CardCatalogue { cards = array { \"fxAmp\"; \"fxNoDesc\"; \"fxMarks\"; \"../fxEscape\"; "
        "\"fxPlain\"; \"noSuchCard\"; } }\n"});
    return members;
}

class CardExportTest : public ::testing::Test {
protected:
    // Each test calls this first, with the archive members it needs, before it touches the device
    // or the trace. It is no SetUp because the members differ from test to test; it returns void
    // because ASSERT_TRUE demands that.
    void start(std::vector<BarPacker::Member> members = {})
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        options.extraMembers = std::move(members);
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }

    platform::HeadlessGraphicsDevice& device()
    {
        // Needs a started bench. The cast to a reference throws std::bad_cast if the device is of
        // another class, so a wrong setup cannot go unnoticed.
        return dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device());
    }

    // The parser's reading of the file; empty when python3 is missing (the caller skips).
    std::string readBack(const fs::path& file)
    {
        std::string output;
        // An empty program is run as a probe, so that a missing python3 is told apart from a file
        // the parser refuses. In the second case the output is not empty and the caller fails
        // instead of skipping.
        if (runProgram("python3 -c ''", output) != 0)
            return {};
        const std::string script = scripts.write("read.py", readScript);
        // The quotes keep a path with blanks together as one argument.
        const int status = runProgram("python3 '" + script + "' '" + file.string() + "'", output);
        EXPECT_EQ(status, 0) << output;
        return output;
    }

    // The picture's size as a decoder reads it; (0, 0) when it cannot be read.
    static std::pair<int, int> pictureSize(const fs::path& file)
    {
        const std::string bytes = fileBytes(file);
        Image image;
        if (ImageDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 4096, image) !=
            platform::GraphicsResult::Ok)
            return {0, 0};
        return {image.width, image.height};
    }

    // Paths relative to the folder, with subfolders listed as entries of their own, such as
    // "cards" and "cards/cards.xml". A set makes the result independent of the order in which the
    // directory is read.
    static std::set<std::string> entries(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.insert(fs::relative(entry.path(), folder).string());
        return names;
    }

    ScreenBench bench;
    TempDir dir;
    // Kept apart from dir, whose complete listing is compared in several tests; a script written
    // there would show up as an extra file.
    TempDir scripts;
};

TEST_F(CardExportTest, EveryCatalogueCardGetsItsPictureAndItsEntry)
{
    start();
    const fs::path folder = dir.path() / "cards";
    ASSERT_TRUE(writeCardsXml(folder.string())) << bench.trace();

    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // umask() can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 027 the folder is expected as 0755 & ~027 = 0750.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0755u & ~mask);

    std::shared_ptr<CardCatalogue> catalogue;
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/catalogue", catalogue) && catalogue);
    // Fixes the number of cards, as the loop below would pass without checking a single picture if
    // the catalogue were empty.
    ASSERT_EQ(catalogue->cards.size(), 35u);
    std::set<std::string> files{"cards.xml"};
    // Built in catalogue order, which is also the order the entries must have in the file.
    std::string expected = "root cards\n";
    for (const std::string& code : catalogue->cards) {
        SCOPED_TRACE(code);
        files.insert(code + ".jpg");
        // The shipped detail is 170 x 250: the picture is the detail, not the whole target.
        EXPECT_EQ(pictureSize(folder / (code + ".jpg")), std::make_pair(170, 250));
        EXPECT_NE(bench.trace().find("writing " + (folder / (code + ".jpg")).string()), std::string::npos);
        std::shared_ptr<CardDesc> desc;
        ASSERT_TRUE(CardDesc::restore(code, desc) && desc);
        expected += expectedCard(code, *desc);
    }
    // Comparing the whole set also finds leftovers, such as a temporary file or a picture for a
    // code outside the catalogue.
    EXPECT_EQ(entries(folder), files);

    const std::string xml = fileBytes(folder / "cards.xml");
    EXPECT_EQ(xml.substr(0, header.size()), header);
    // The closing tag and its line break are 9 characters.
    EXPECT_EQ(xml.substr(xml.size() - 9), "</cards>\n");
    // The block of the first card, line by line.
    std::shared_ptr<CardDesc> first;
    ASSERT_TRUE(CardDesc::restore(catalogue->cards[0], first) && first);
    // cardEntry() only supplies the length of the piece cut out; the content is compared with the
    // literal. A longer or shorter entry would cut a different piece and fail as well.
    EXPECT_EQ(xml.substr(header.size(), CardExport::cardEntry(catalogue->cards[0], *first).size()),
        "<card>\n    <code>skyhook</code>\n    <cost>50</cost>\n    <duration>0</duration>\n"
        "    <description>Lifts one ground unit to a hex you can see within two hexes of a friendly unit."
        "</description>\n    <rarity>0</rarity>\n    <name>Skyhook</name>\n"
        "    <category>movementTransport</category>\n</card>\n");

    const std::string read = readBack(folder / "cards.xml");
    // The checks on the raw file have already run by now, so a machine without python3 loses only
    // the parser's comparison.
    if (read.empty())
        GTEST_SKIP() << "python3 not found";
    EXPECT_EQ(read, expected);
}

TEST_F(CardExportTest, EscapedTextsReadBackExactlyAndOnlyDescribedCardsAreListed)
{
    start(edgeMembers());
    const fs::path folder = dir.path() / "cards";
    ASSERT_TRUE(writeCardsXml(folder.string())) << bench.trace();

    // Every plain code gets a picture, described or not; the other code touches nothing.
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"cards", "cards/cards.xml", "cards/fxAmp.jpg",
                                        "cards/fxNoDesc.jpg", "cards/fxMarks.jpg", "cards/fxPlain.jpg",
                                        "cards/noSuchCard.jpg"}));
    const std::string trace = bench.trace();
    EXPECT_NE(trace.find("savesurface failed: invalid card code ../fxEscape"), std::string::npos) << trace;
    EXPECT_NE(trace.find("file not found for card desc"), std::string::npos);

    const std::string xml = fileBytes(folder / "cards.xml");
    // The descriptor's "&amp;" is plain text here, so its ampersand is escaped once more. Leaving
    // it alone would make the parser return "R&D".
    EXPECT_NE(xml.find("    <name>R&amp;amp;D</name>\n"), std::string::npos) << xml;
    // The single CR LF becomes one blank and the pair before "last" becomes two.
    EXPECT_NE(xml.find("    <description>a &lt; b &gt; c next line  last</description>\n"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("    <name>&lt;Tag&gt; &amp; &quot;quoted&quot;</name>\n"), std::string::npos) << xml;
    // The card has its picture all the same: pictures need only a plain code, while an entry needs
    // the descriptor.
    EXPECT_EQ(xml.find("fxNoDesc"), std::string::npos);

    std::string expected = "root cards\n";
    for (const char* code : {"fxAmp", "fxMarks", "fxPlain"}) {
        std::shared_ptr<CardDesc> desc;
        ASSERT_TRUE(CardDesc::restore(code, desc) && desc) << code;
        expected += expectedCard(code, *desc);
    }
    const std::string read = readBack(folder / "cards.xml");
    if (read.empty())
        GTEST_SKIP() << "python3 not found";
    EXPECT_EQ(read, expected);
    // The parser takes off one level of escaping, which gives back the descriptor's own text,
    // "&amp;" included.
    EXPECT_NE(read.find("name " + hex("R&amp;D") + "\n"), std::string::npos);
    EXPECT_NE(read.find("name " + hex("<Tag> & \"quoted\"") + "\n"), std::string::npos);
}

TEST_F(CardExportTest, CodeAndCategoryAreEscapedLikeTheOtherTexts)
{
    // Filled by hand because the code below is not a plain name and could not come through a full
    // export. A negative cost shows that the sign is kept.
    CardDesc desc;
    desc.cardName = "A & B";
    desc.cardDesc = "one\r\ntwo";
    desc.category = "R&D <x>";
    desc.cost = -5;
    desc.duration = 3;
    desc.rarity = 4;
    const std::string code = "c&d<e>\"";
    // An entry alone is not the whole list, so it gets the same header and closing tag as an
    // exported file.
    const std::string text = header + CardExport::cardEntry(code, desc) + "</cards>\n";
    const std::string written = scripts.write("one.xml", text);
    EXPECT_NE(text.find("    <code>c&amp;d&lt;e&gt;&quot;</code>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    <category>R&amp;D &lt;x&gt;</category>\n"), std::string::npos);
    const std::string read = readBack(written);
    if (read.empty())
        GTEST_SKIP() << "python3 not found";
    EXPECT_EQ(read, "root cards\n" + expectedCard(code, desc));
}

TEST_F(CardExportTest, AFailedPreparationEndsTheListAfterItsHeaderAndAnswersFalse)
{
    start();
    TempDir emptyData;
    // The second case moves the data root of the singleton, so the old one is remembered and put
    // back at the end.
    const std::string keptRoot = ArchiveManager::instance()->dataRoot();
    const struct {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        {"no render target",
            [&] {
                // Only the next texture creation fails. The second case therefore gets its render
                // target and reaches the loading of the card detail.
                device().state().failNext(platform::HeadlessOperation::CreateTexture, platform::GraphicsResult::Failed);
            }},
        // Without the archive and with no loose definitions there is no card detail (nor inventory).
        {"no card detail",
            [&] {
                ArchiveManager::instance()->archive().open("");
                ArchiveManager::instance()->setDataRoot(emptyData.path().string());
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        // A folder per case, so that a cards.xml left by the first cannot satisfy the checks of
        // the second.
        const fs::path folder = dir.path() / c.what;
        EXPECT_FALSE(writeCardsXml(folder.string()));
        // The header is written before the preparation and the closing tag only after the cards,
        // so a file without the closing tag marks an export that was broken off.
        EXPECT_EQ(fileBytes(folder / "cards.xml"), header);
        EXPECT_EQ(entries(folder), std::set<std::string>{"cards.xml"});
    }
    EXPECT_TRUE(bench.traced("card export: unable to create the render target: ")) << bench.trace();
    EXPECT_TRUE(bench.traced("card export: unable to load ui/deck/cardDetail"));
    ArchiveManager::instance()->setDataRoot(keptRoot);
}

TEST_F(CardExportTest, AnInventoryThatCannotBeRestoredKeepsTheListAndGoesOn)
{
    start({{"definitions/ui/deck/inventory.bp2", "A0\nobject CardInventory { name = \"broken\"; }\n"}});
    CardExport exporter((dir.path() / "cards").string());
    // An inventory that fails to restore counts as a list without codes, not as an error, so the
    // caller carries on.
    EXPECT_TRUE(exporter.loadCardList());
    EXPECT_TRUE(exporter.cardCodes().empty());

    const fs::path folder = dir.path() / "cards";
    EXPECT_TRUE(writeCardsXml(folder.string())) << bench.trace();
    // Unlike after a failed preparation, the closing tag is there and the empty list is
    // well-formed XML.
    EXPECT_EQ(fileBytes(folder / "cards.xml"), header + "</cards>\n");
}

TEST_F(CardExportTest, ACardThatCannotBeSavedStillGetsItsEntry)
{
    start(edgeMembers());
    const fs::path folder = dir.path() / "cards";
    // A folder already bearing the picture's name makes saving that one file fail, while the rest
    // of the export folder stays writable.
    fs::create_directories(folder / "fxAmp.jpg");
    ASSERT_TRUE(writeCardsXml(folder.string())) << bench.trace();
    EXPECT_TRUE(bench.traced("savesurface failed: " + (folder / "fxAmp.jpg").string() + ": ")) << bench.trace();
    EXPECT_FALSE(bench.traced("writing " + (folder / "fxAmp.jpg").string()));
    // fxMarks comes after fxAmp in the catalogue, so its picture shows that the loop went on after
    // the failure.
    EXPECT_EQ(pictureSize(folder / "fxMarks.jpg"), std::make_pair(170, 250));
    const std::string xml = fileBytes(folder / "cards.xml");
    EXPECT_NE(xml.find("<code>fxAmp</code>"), std::string::npos);
    EXPECT_NE(xml.find("<code>fxMarks</code>"), std::string::npos);
}

TEST_F(CardExportTest, ASceneThatDoesNotBeginSavesTheClearedTarget)
{
    start(edgeMembers());
    const fs::path folder = dir.path() / "cards";
    // writeCardsXml() is not used here, so the test has to make the folder itself before a picture
    // can be saved.
    fs::create_directories(folder);
    CardExport exporter(folder.string());
    // The steps of the export are called one by one, so that the failure can be placed exactly
    // between setCard() and renderCard().
    ASSERT_TRUE(exporter.createCardRenderTarget() && exporter.loadCardList() && exporter.loadCardDetail());
    EXPECT_EQ(exporter.imageSize(), Vector2i(170, 250));
    ASSERT_TRUE(exporter.detail()->setCard("fxPlain"));
    device().state().failNext(platform::HeadlessOperation::BeginScene, platform::GraphicsResult::Failed);
    EXPECT_FALSE(exporter.renderCard());
    EXPECT_TRUE(bench.traced("card export: scene failed: ")) << bench.trace();
    // Saving does not depend on the result of renderCard(); it stores whatever the target holds,
    // here the cleared surface.
    EXPECT_TRUE(exporter.saveCardImage("fxPlain"));
    const std::string bytes = fileBytes(folder / "fxPlain.jpg");
    Image picture;
    ASSERT_EQ(ImageDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 4096, picture),
        platform::GraphicsResult::Ok);
    ASSERT_EQ(picture.width, 170);
    // Two points lie three pixels inside opposite corners, as 169 - 3 = 166 and 249 - 3 = 246, and
    // one in the middle. JPEG is lossy, so black is tested with a small margin: 0x020202 passes,
    // 0x101010 does not. The mask drops the top byte.
    for (const auto& [x, y] : {std::pair{3, 3}, {85, 125}, {166, 246}})
        EXPECT_LT(picture.at(x, y) & 0xffffff, 0x080808u) << x << "," << y;
}

TEST_F(CardExportTest, AFolderThatCannotBeMadeIsTracedAndTouchesNothing)
{
    start();
    // A regular file serves two cases: nothing can be created below it, and it is itself no
    // folder.
    dir.write("plain", "a file");
    // Taken after "plain" is written, so every later difference comes from the export.
    const std::set<std::string> before = entries(dir.path());
    const struct {
        const char* what;
        std::string folder;
        const char* traced;
    } cases[] = {
        {"below a file", (dir.path() / "plain" / "cards").string(), "card export: unable to make folder"},
        {"a file", (dir.path() / "plain").string(), "is not a folder"},
        {"no name", "", "card export: no folder given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(writeCardsXml(c.folder));
        EXPECT_NE(bench.trace().find(c.traced), std::string::npos) << bench.trace();
        EXPECT_EQ(entries(dir.path()), before);
    }
    // A folder whose list cannot be written.
    fs::create_directories(dir.path() / "taken" / "cards.xml");
    // cards.xml exists as a folder here, so it cannot be opened for writing, although the folder
    // around it is fine.
    EXPECT_FALSE(writeCardsXml((dir.path() / "taken").string()));
    EXPECT_NE(bench.trace().find("card export: unable to write"), std::string::npos);
    // No picture appears either: the export gives up before the first card when the list cannot be
    // opened.
    EXPECT_EQ(entries(dir.path() / "taken"), std::set<std::string>{"cards.xml"});
}

} // namespace
