/*
 * Runs a settings store against real temporary folders, so that file modes, leftovers and failures
 * are observed on disk. A set rewrites the one settings file, and a get reads it back. Each value
 * is a line of name, type and value separated by tabs, with control bytes escaped. Problems pile
 * up inside the store until takeProblems hands them over, so tests that count them drain the list
 * first. Most tests share a fixture that points the configuration home into its own folder, and
 * the last one exercises the escaping without a store.
 */
#include "platform/FileSettingsStore.h"
#include "platform/SettingsFile.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace vx::platform;
using vx::test::ScopedEnv;
using vx::test::fileBytes;
using vx::test::TempDir;

namespace {

// The mask drops the file type bits, so a folder compares equal to plain 0700. If stat fails, the
// zeroed struct makes this return 0 after the failure has been recorded.
mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A store in a fresh configuration folder that does not exist yet, as on a first run.
class FileSettingsStoreTest : public testing::Test {
protected:
    // The order of these three members matters: the folder must exist as an object before the
    // variable can name a path in it, and the variable must be set before defaultFolder is asked
    // for the store's place. Destruction runs backwards, so the store goes first and the folder
    // last.
    TempDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", (dir.path() / "home" / ".config").string()};
    FileSettingsStore store{FileSettingsStore::defaultFolder()};
};

TEST_F(FileSettingsStoreTest, FirstSetMakesPrivateFolderAndFileBelowTheConfigurationHome)
{
    // The store adds its own folder name below the configuration home.
    EXPECT_EQ(store.folder(), dir.path() / "home" / ".config" / "Vantorix");
    EXPECT_FALSE(store.get("fullscreen"));
    EXPECT_FALSE(std::filesystem::exists(store.folder())) << "a get creates nothing";

    ASSERT_TRUE(store.set("fullscreen", SettingsValue::ofNumber(0)));
    EXPECT_EQ(modeOf(store.folder()), 0700u);
    // The configuration home was missing too, so the set had to create it, and it gets the same
    // private mode as the store's own folder.
    EXPECT_EQ(modeOf(store.folder().parent_path()), 0700u);
    EXPECT_EQ(modeOf(store.file()), 0600u);
    EXPECT_EQ(store.get("fullscreen"), SettingsValue::ofNumber(0));

    // Nothing but the file is left in the folder.
    ASSERT_TRUE(store.set("username", SettingsValue::ofText("alice")));
    // This second set replaces an existing file, so a temporary file left behind by the
    // replacement would raise the count to 2.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(store.folder()))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(store.takeProblems().empty());
}

TEST(FileSettingsStoreFolder, ComesFromTheConfigurationHomeOrTheHomeFolder)
{
    // An empty optional stands for a variable that is not set at all, which is a different case
    // from one set to an empty string. Both fall back to .config below the home folder.
    struct Case {
        std::optional<std::string> configHome;
        std::optional<std::string> home;
        std::string folder;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/Vantorix"},
        {std::nullopt, "/home/u", "/home/u/.config/Vantorix"},
        {"", "/home/u", "/home/u/.config/Vantorix"},
        // A relative configuration home is not valid and is ignored.
        {"relative/cfg", "/home/u", "/home/u/.config/Vantorix"},
    };
    for (const auto& c : cases) {
        // Both variables are set anew for each case and put back at the end of the iteration, so
        // that no case sees the values of the one before.
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(FileSettingsStore::defaultFolder(), c.folder) << c.configHome.value_or("(unset)");
    }
}

TEST_F(FileSettingsStoreTest, TextsAndNamesSurviveByteForByte)
{
    // Each text holds something a line format could damage: separators, line ends, outer spaces, a
    // comment sign, or backslash sequences that must come back as typed instead of turning into a
    // tab or an A. The text with a NUL needs its explicit length of 10 (3 + 1 + 6), because a
    // plain literal would end at the NUL.
    const std::string texts[] = {
        "",
        "plain",
        " spaces around ",
        "say \"hi\" and 'bye'",
        "a=b; c = d",
        "tab\there",
        "two\nlines\r\nand CR\r",
        "back\\slash \\t \\n \\x41 \\",
        "# not a comment",
        "Grüße, 東京, 🙂",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f control bytes",
        std::string(5000, 'x'),
    };
    int i = 0;
    for (const auto& text : texts) {
        // Names are numbered in array order, and the reading loop below counts the same way to
        // find each text again.
        const std::string name = "value" + std::to_string(i++);
        ASSERT_TRUE(store.set(name, SettingsValue::ofText(text)));
    }
    // Names are escaped the same way.
    const std::string oddName = "odd\tname\nwith = \"quotes\"";
    // This is the largest number that fits in 32 bits. One more, 4294967296, is rejected as
    // unreadable in a later test.
    ASSERT_TRUE(store.set(oddName, SettingsValue::ofNumber(4294967295u)));

    i = 0;
    for (const auto& text : texts) {
        const auto value = store.get("value" + std::to_string(i++));
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, SettingsValue::Type::Text);
        EXPECT_EQ(value->text, text);
    }
    EXPECT_EQ(store.get(oddName), SettingsValue::ofNumber(4294967295u));
    // If the tab in the odd name were written raw, the line would split there and a value called
    // "odd" could appear.
    EXPECT_FALSE(store.get("odd"));

    // One line per value, after the heading comment.
    const std::string file = fileBytes(store.file());
    // The 13 texts, the odd name and the heading give 15 line ends. A raw line feed from one of
    // the texts would push the count higher.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(std::size(texts)) + 2);
    EXPECT_EQ(file.find('\0'), std::string::npos);
    EXPECT_TRUE(store.takeProblems().empty());
}

TEST_F(FileSettingsStoreTest, SetReplacesTheValueAndItsType)
{
    ASSERT_TRUE(store.set("masterVolume", SettingsValue::ofNumber(500)));
    ASSERT_TRUE(store.set("username", SettingsValue::ofText("bob")));
    ASSERT_TRUE(store.set("masterVolume", SettingsValue::ofText("loud")));
    EXPECT_EQ(store.get("masterVolume"), SettingsValue::ofText("loud"));
    EXPECT_EQ(store.get("username"), SettingsValue::ofText("bob"));
    const std::string file = fileBytes(store.file());
    // The first and the last occurrence are at the same place, so the name stands in the file
    // once: the text took over the number's line and no second line was added.
    EXPECT_EQ(file.find("masterVolume"), file.rfind("masterVolume")) << file;
}

TEST_F(FileSettingsStoreTest, UnreadableLinesAreSkippedReportedByNumberAndKeptOnRewrite)
{
    std::filesystem::create_directories(store.folder());
    const std::string original = "# mine\n"
                                 "\n"
                                 "good\ttext\tyes\r\n"
                                 "secretish without tabs\n"
                                 "n1\tnumber\t4294967296\n"
                                 "n2\tnumber\t-1\n"
                                 "n3\tnumber\t\n"
                                 "t1\ttext\tbad \\q escape\n"
                                 "t2\tstring\tunknown type\n"
                                 "\ttext\tno name\n"
                                 "t3\ttext\ttoo\tmany\n"
                                 "dup\tnumber\t1\n"
                                 "dup\tnumber\t2";
    {
        // The inner block closes the stream, so the bytes are in the file before the store reads
        // it.
        std::ofstream out(store.file(), std::ios::binary);
        out << original;
    }
    EXPECT_EQ(store.get("good"), SettingsValue::ofText("yes"));
    EXPECT_EQ(store.get("dup"), SettingsValue::ofNumber(2)) << "the last line of a name wins";
    for (const char* name : {"n1", "n2", "n3", "t1", "t2", "t3"})
        EXPECT_FALSE(store.get(name)) << name;

    // The gets above have already reported problems. Draining them first means that the list
    // checked below comes from a single get, which reports all 8 bad lines again.
    store.takeProblems();
    store.get("good");
    const auto problems = store.takeProblems();
    ASSERT_EQ(problems.size(), 8u);
    EXPECT_NE(problems[0].find("line 4"), std::string::npos) << problems[0];
    EXPECT_NE(problems[7].find("line 11"), std::string::npos) << problems[7];
    for (const auto& problem : problems) {
        EXPECT_EQ(problem.find("secretish"), std::string::npos) << "a problem never quotes the line";
        EXPECT_EQ(problem.find("4294967296"), std::string::npos);
    }

    // A set rewrites the whole file, so this is where lines the store could not read might get
    // lost. They must come through unchanged, for their content may still matter to whoever wrote
    // them.
    ASSERT_TRUE(store.set("dup", SettingsValue::ofNumber(3)));
    const std::string rewritten = fileBytes(store.file());
    for (const char* kept : {"# mine\n", "secretish without tabs\n", "n1\tnumber\t4294967296\n", "t3\ttext\ttoo\tmany\n"})
        EXPECT_NE(rewritten.find(kept), std::string::npos) << kept;
    EXPECT_NE(rewritten.find("dup\tnumber\t3\n"), std::string::npos);
    EXPECT_EQ(rewritten.find("dup\tnumber\t2"), std::string::npos) << "the duplicates collapse into one";
    EXPECT_EQ(store.get("good"), SettingsValue::ofText("yes"));
}

TEST_F(FileSettingsStoreTest, AFailedSetAnswersFalseAndLeavesThePreviousFileIntact)
{
    ASSERT_TRUE(store.set("username", SettingsValue::ofText("alice")));
    const std::string before = fileBytes(store.file());

    // The write stops half-way, as on a full disk.
    store.setWriter([](int fd, std::string_view bytes) {
        // Half of the bytes really reach the descriptor, so an incomplete file exists on disk when
        // the failure is reported. errno is set after the write, which could otherwise overwrite
        // it, and the store turns it into the text of its problem.
        const auto half = bytes.substr(0, bytes.size() / 2);
        EXPECT_EQ(::write(fd, half.data(), half.size()), static_cast<ssize_t>(half.size()));
        errno = ENOSPC;
        return false;
    });
    EXPECT_FALSE(store.set("username", SettingsValue::ofText(std::string(10000, 'b'))));
    // The bytes are the same as before the failed set, so the half-written data never went into
    // the settings file itself.
    EXPECT_EQ(fileBytes(store.file()), before);
    EXPECT_EQ(store.get("username"), SettingsValue::ofText("alice"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(store.folder()))
        ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file is removed";
    const auto problems = store.takeProblems();
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("No space"), std::string::npos) << problems.back();
}

TEST_F(FileSettingsStoreTest, ASettingsPathTakenByAFolderOrAFileFailsEverySet)
{
    // This makes a folder under the settings file's own name, so there is nothing to read and a
    // file cannot take its place.
    std::filesystem::create_directories(store.file());
    EXPECT_FALSE(store.set("username", SettingsValue::ofText("alice")));
    EXPECT_FALSE(store.get("username"));
    EXPECT_FALSE(store.takeProblems().empty());
    // The failed set has put nothing inside the folder that blocks it.
    EXPECT_TRUE(std::filesystem::is_empty(store.file()));

    // The settings folder itself is a file.
    FileSettingsStore blocked(dir.write("plainfile", "x") + "/Vantorix");
    EXPECT_FALSE(blocked.set("username", SettingsValue::ofText("alice")));
    EXPECT_FALSE(blocked.get("username"));

    // Without a home folder there is no place at all.
    FileSettingsStore nowhere{std::filesystem::path{}};
    EXPECT_FALSE(nowhere.set("username", SettingsValue::ofText("alice")));
    EXPECT_FALSE(nowhere.get("username"));
}

TEST_F(FileSettingsStoreTest, AReaderSeesTheOldFileOrTheNewOneNeverAHalfWrittenOne)
{
    // Large values so that a torn read would show; bounded in count.
    const auto big = [](char c) { return std::string(256 * 1024, c); };
    ASSERT_TRUE(store.set("a", SettingsValue::ofText(big('0'))));
    ASSERT_TRUE(store.set("b", SettingsValue::ofText("last")));

    std::atomic<bool> done{false};
    std::thread writer([&] {
        // The writer has its own store, so the two threads share only the file on disk and the
        // flag, never a store object.
        FileSettingsStore own(store.folder());
        for (int i = 1; i <= 20; ++i)
            EXPECT_TRUE(own.set("a", SettingsValue::ofText(big(static_cast<char>('0' + i % 10)))));
        // The flag goes up after the last set, so the reading loop overlaps the writing for as
        // long as it lasts.
        done = true;
    });
    int reads = 0;
    // The second condition guarantees one read even if the writer finishes before the loop begins.
    while (!done || reads == 0) {
        FileSettingsStore reader(store.folder());
        const auto a = reader.get("a");
        ASSERT_TRUE(a);
        ASSERT_EQ(a->text.size(), 256u * 1024);
        // Every version of the value repeats a single digit, so a second digit would reveal a mix
        // of two versions. The size check before it makes sure that there is a first character to
        // compare with.
        EXPECT_EQ(a->text.find_first_not_of(a->text[0]), std::string::npos);
        EXPECT_EQ(reader.get("b"), SettingsValue::ofText("last"));
        EXPECT_TRUE(reader.takeProblems().empty());
        ++reads;
    }
    writer.join();
    // The last round has i = 20, and 20 % 10 = 0, so the final value consists of zeros again.
    EXPECT_EQ(store.get("a")->text, big('0'));
}

TEST(SettingsFile, EscapesAreStrictWhenRead)
{
    EXPECT_EQ(SettingsFile::unescape("a\\x41\\x7f\\\\"), std::string("aA\x7f\\"));
    // In turn: a lone backslash at the end, one hex digit in place of two, a digit that is not
    // hex, an unknown letter, and a tab and a control byte that should have been escaped.
    for (const char* bad : {"end\\", "\\x4", "\\xg0", "\\q", "raw\ttab", "raw\x01"})
        EXPECT_FALSE(SettingsFile::unescape(bad)) << bad;
    // Bytes from 0x80 up are written as they are, which keeps UTF-8 text readable in the file.
    EXPECT_EQ(SettingsFile::escape(std::string("\x00\x1b\x80", 3)), "\\x00\\x1b\x80");
}

} // namespace
