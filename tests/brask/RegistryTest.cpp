/*
 * Checks what Registry stores for each kind of setting and what it reads back. The fixture puts a
 * file-backed settings store into the platform, so a test can write through Registry and look at
 * the raw entry, or plant a raw entry and read it through Registry. Flags and volumes are kept as
 * numbers, lists and strings as text, while the password goes to the secret store instead. Getters
 * answer false and keep the caller's value when an entry is absent or of the wrong type.
 */
#include "brask/Registry.h"

#include "platform/FileSettingsStore.h"
#include "platform/headless/HeadlessSecretStore.h"
#include "support/PlatformGuard.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

using namespace vx;
using platform::SettingsValue;
using vx::test::ScopedEnv;
using vx::test::TempDir;

namespace {

// The registry over the real settings file in a temporary configuration home, and the headless
// secret store.
class RegistryTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so XDG_CONFIG_HOME already names the
    // temporary folder when defaultFolder() is asked.
    RegistryTest()
    {
        auto store = std::make_unique<platform::FileSettingsStore>(platform::FileSettingsStore::defaultFolder());
        // The plain pointer is taken before the move, because the platform owns the store
        // afterwards. It is valid only while that store stays installed.
        store_ = store.get();
        platform::Platform::instance().setSettingsStore(std::move(store));
    }

    // Reads past Registry to see the raw entry. A missing one is reported and replaced by a
    // default value, so the test goes on.
    SettingsValue stored(const std::string& name)
    {
        const auto value = store_->get(name);
        EXPECT_TRUE(value) << name;
        return value.value_or(SettingsValue{});
    }
    // Plants an entry without Registry, for types and texts that its setters would not produce. A
    // failed ASSERT leaves only this helper, not the calling test.
    void put(const std::string& name, const SettingsValue& value) { ASSERT_TRUE(store_->set(name, value)); }
    // The qualified name is needed: a plain fileBytes would find this member itself and hide the
    // free function.
    std::string fileBytes() { return vx::test::fileBytes(store_->file()); }
    platform::HeadlessSecretStore& secrets()
    {
        // A cast to a reference throws if the platform holds another kind of secret store, so a
        // wrong set-up can't pass unnoticed.
        return dynamic_cast<platform::HeadlessSecretStore&>(platform::Platform::instance().secretStore());
    }

    vx::test::PlatformGuard guard;
    // Declared before config, whose initialiser takes its path from here; swapping the two would
    // read a folder that does not exist yet.
    TempDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", dir.path().string()};
    platform::FileSettingsStore* store_ = nullptr;
    Registry& registry = *Registry::instance();
};

TEST_F(RegistryTest, FlagsAreWrittenOneAndZeroAndReadTrueForAnyOtherNumber)
{
    // Wraps the differently shaped accessors in one form. getRememberPassword() returns the flag
    // itself and not success, so its wrapper copies the flag and answers true.
    struct Flag {
        const char* name;
        std::function<bool(bool)> set;
        std::function<bool(bool&)> get;
    };
    const Flag flags[] = {
        {"fullscreen", [&](bool v) { return registry.setFullscreen(v); }, [&](bool& v) { return registry.getFullscreen(v); }},
        {"replay2x", [&](bool v) { return registry.setReplay2x(v); }, [&](bool& v) { return registry.getReplay2x(v); }},
        {"rememberPassword", [&](bool v) { return registry.setRememberPassword(v); },
            [&](bool& v) { v = registry.getRememberPassword(); return true; }},
        {"anyFlag", [&](bool v) { return registry.writeFlag(v, "anyFlag"); },
            [&](bool& v) { return registry.readFlag("anyFlag", v); }},
    };
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.name);
        bool value = false;
        ASSERT_TRUE(flag.set(true));
        EXPECT_EQ(stored(flag.name), SettingsValue::ofNumber(1));
        ASSERT_TRUE(flag.get(value));
        EXPECT_TRUE(value);
        ASSERT_TRUE(flag.set(false));
        EXPECT_EQ(stored(flag.name), SettingsValue::ofNumber(0));
        ASSERT_TRUE(flag.get(value));
        EXPECT_FALSE(value);
        // The setters write just 0 and 1, so another number has to be planted directly.
        put(flag.name, SettingsValue::ofNumber(7));
        ASSERT_TRUE(flag.get(value));
        EXPECT_TRUE(value);
    }
}

TEST_F(RegistryTest, VolumesAreStoredTimesAThousandTruncatedAndReadBackDivided)
{
    struct Volume {
        const char* name;
        bool (Registry::*set)(float);
        bool (Registry::*get)(float&);
    };
    const Volume volumes[] = {
        {"masterVolume", &Registry::setMasterVolume, &Registry::getMasterVolume},
        {"musicVolume", &Registry::setMusicVolume, &Registry::getMusicVolume},
        {"dialogVolume", &Registry::setDialogVolume, &Registry::getDialogVolume},
        {"effectsVolume", &Registry::setEffectsVolume, &Registry::getEffectsVolume},
    };
    struct Case {
        float written;
        uint32_t stored;
        float read;
    };
    // The product is cut off and not rounded: 0.9999 * 1000 = 999.9 is stored as 999 and comes
    // back as 0.999.
    const Case cases[] = {
        {0.5f, 500, 0.5f}, {0.9999f, 999, 0.999f}, {0.0f, 0, 0.0f}, {1.0f, 1000, 1.0f}, {0.3f, 300, 0.3f},
        // Outside 0 to 1 the volume is held at the nearest end.
        {-0.25f, 0, 0.0f}, {2.0f, 1000, 1.0f},
    };
    for (const auto& volume : volumes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(volume.name) + " " + std::to_string(c.written));
            ASSERT_TRUE(std::invoke(volume.set, registry, c.written));
            EXPECT_EQ(stored(volume.name), SettingsValue::ofNumber(c.stored));
            // No volume can be read as -1, so a getter that answers true without writing is
            // caught.
            float read = -1;
            ASSERT_TRUE(std::invoke(volume.get, registry, read));
            EXPECT_EQ(read, c.read);
        }
        // Not a number: nothing is written.
        EXPECT_FALSE(std::invoke(volume.set, registry, std::numeric_limits<float>::quiet_NaN()));
        // The 1000 is left from the last case, where 2.0 was held at 1.0.
        EXPECT_EQ(stored(volume.name), SettingsValue::ofNumber(1000));
    }
}

TEST_F(RegistryTest, ListsAreWrittenCommaSeparatedAndReadSplitAtSpacesAndPunctuation)
{
    struct List {
        const char* name;
        bool (Registry::*set)(const std::vector<int>&);
        bool (Registry::*get)(std::vector<int>&);
    };
    const List lists[] = {
        {"coopMissions", &Registry::setCoopMissions, &Registry::getCoopMissions},
        {"freeToPlay", &Registry::setFreeToPlay, &Registry::getFreeToPlay},
        {"payToPlay", &Registry::setPayToPlay, &Registry::getPayToPlay},
    };
    struct Stored {
        std::string text;
        std::vector<int> read;
    };
    // Each piece between separators is read from its start: "12abc" gives 12, "x7" gives 0 as it
    // begins with no digit, and the lone "+" is a separator and gives nothing. A number too large
    // for an int becomes the largest int.
    const Stored storedTexts[] = {
        {"4;5 ,6", {4, 5, 6}},
        {"  7,,;\t8\n9.  ", {7, 8, 9}},
        // The minus sign is punctuation: the sign is lost.
        {"-3", {3}},
        {"12abc x7 +", {12, 0}},
        {"", {}},
        {"99999999999999", {std::numeric_limits<int>::max()}},
    };
    std::vector<int> many;
    // 400 numbers of six digits with ", " between them make 400 * 8 - 2 = 3198 characters.
    for (int i = 0; i < 400; ++i)
        many.push_back(100000 + i);

    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_TRUE(std::invoke(list.set, registry, std::vector<int>{1, 2, 3}));
        EXPECT_EQ(stored(list.name), SettingsValue::ofText("1, 2, 3"));
        ASSERT_TRUE(std::invoke(list.set, registry, std::vector<int>{}));
        EXPECT_EQ(stored(list.name), SettingsValue::ofText(""));
        // Starts with an element, so reading an empty list has to clear the vector and not merely
        // add nothing.
        std::vector<int> read{42};
        ASSERT_TRUE(std::invoke(list.get, registry, read));
        EXPECT_TRUE(read.empty());

        for (const auto& s : storedTexts) {
            put(list.name, SettingsValue::ofText(s.text));
            ASSERT_TRUE(std::invoke(list.get, registry, read)) << s.text;
            // The vector still holds the numbers of the case before, so a getter that appended
            // would fail here.
            EXPECT_EQ(read, s.read) << s.text;
        }
        // Far over 200 characters and over the text limit: read back whole.
        ASSERT_TRUE(std::invoke(list.set, registry, many));
        // Makes sure the list really exceeds the limit that readString() keeps; lists are not
        // bound by it.
        EXPECT_GT(stored(list.name).text.size(), Registry::maxTextBytes);
        ASSERT_TRUE(std::invoke(list.get, registry, read));
        EXPECT_EQ(read, many);
    }
}

TEST_F(RegistryTest, TextsUpTo1024BytesReadBackByteForByteAndLongerOnesFail)
{
    // The last two texts fill the limit exactly. "é" takes two bytes in UTF-8, so 1022 + 2 = 1024:
    // the limit counts bytes and not characters.
    const std::string texts[] = {
        "alice",
        "",
        "quotes \" ' = and\ttabs\nand lines\r\n",
        "UTF-8: Grüße 東京 🙂",
        std::string(Registry::maxTextBytes, 'x'),
        std::string(Registry::maxTextBytes - 2, 'x') + "é",
    };
    for (const auto& text : texts) {
        ASSERT_TRUE(registry.writeString(text, "username"));
        std::string read = "untouched";
        ASSERT_TRUE(registry.readString("username", read));
        EXPECT_EQ(read, text);
    }

    // Writing one byte too many still succeeds; it is the later read that refuses the text.
    ASSERT_TRUE(registry.writeString(std::string(Registry::maxTextBytes + 1, 'y'), "username"));
    std::string read = "untouched";
    EXPECT_FALSE(registry.readString("username", read));
    EXPECT_EQ(read, "untouched");

    // The text ends at its first zero byte.
    ASSERT_TRUE(registry.writeString(std::string("ab\0cd", 5), "username"));
    // The length 5 was given with the literal because the string would otherwise have ended at the
    // zero byte before it reached the registry.
    ASSERT_TRUE(registry.readString("username", read));
    EXPECT_EQ(read, "ab");
}

TEST_F(RegistryTest, AFailedGetAnswersFalseAndLeavesTheCallersValue)
{
    // The starting values differ from what the planted entries would give if they were converted:
    // the text "0" would clear the flag and "500" would turn 0.25 into 0.5.
    bool flag = true;
    float volume = 0.25f;
    std::vector<int> list{9};
    std::string text = "keep";

    // Absent.
    EXPECT_FALSE(registry.getFullscreen(flag));
    EXPECT_FALSE(registry.getMasterVolume(volume));
    EXPECT_FALSE(registry.getCoopMissions(list));
    EXPECT_FALSE(registry.readString("username", text));
    // This getter has no way to report failure, so an absent entry and a cleared flag both read as
    // false.
    EXPECT_FALSE(registry.getRememberPassword());

    // Stored with the other type.
    put("fullscreen", SettingsValue::ofText("0"));
    put("masterVolume", SettingsValue::ofText("500"));
    put("coopMissions", SettingsValue::ofNumber(3));
    put("username", SettingsValue::ofNumber(3));
    put("rememberPassword", SettingsValue::ofText("1"));
    EXPECT_FALSE(registry.getFullscreen(flag));
    EXPECT_FALSE(registry.getMasterVolume(volume));
    EXPECT_FALSE(registry.getCoopMissions(list));
    EXPECT_FALSE(registry.readString("username", text));
    EXPECT_FALSE(registry.getRememberPassword());

    EXPECT_TRUE(flag);
    EXPECT_EQ(volume, 0.25f);
    EXPECT_EQ(list, std::vector<int>{9});
    EXPECT_EQ(text, "keep");
}

TEST_F(RegistryTest, AFailedSetAnswersFalseAndAnUnreadableLineIsTraced)
{
    // A folder standing at the path of the settings file makes every write to it fail; it is
    // removed again before the second half.
    std::filesystem::create_directories(store_->file());
    EXPECT_FALSE(registry.setFullscreen(true));
    EXPECT_FALSE(registry.writeString("alice", "username"));
    EXPECT_NE(guard.debugOutput().text().find("settings"), std::string::npos);
    std::filesystem::remove(store_->file());

    // Drops the traces of the failed writes, so the search below sees only what reading causes.
    guard.debugOutput().clear();
    ASSERT_TRUE(registry.setFullscreen(true));
    {
        // The block closes the stream and so flushes the line before the registry reads the file
        // again.
        std::ofstream out(store_->file(), std::ios::app | std::ios::binary);
        out << "broken line\n";
    }
    bool fullscreen = false;
    ASSERT_TRUE(registry.getFullscreen(fullscreen));
    // One unreadable line must not cost the entries before it.
    EXPECT_TRUE(fullscreen);
    EXPECT_NE(guard.debugOutput().text().find("settings file line 3 skipped"), std::string::npos)
        << guard.debugOutput().text();
}

TEST_F(RegistryTest, ThePasswordLivesInTheSecretStoreAndClearingTheFlagDeletesIt)
{
    const std::string password = "Pa55-known-to-the-test";
    guard.debugOutput().clear();

    ASSERT_TRUE(registry.setRememberPassword(true));
    ASSERT_TRUE(registry.writeString("alice", "username"));
    // The name "password" decides the way: the same writeString() that puts the user name into the
    // settings sends this text to the secret store.
    ASSERT_TRUE(registry.writeString(password, "password"));
    EXPECT_TRUE(secrets().holds("password"));
    std::string read;
    ASSERT_TRUE(registry.readString("password", read));
    EXPECT_EQ(read, password);
    EXPECT_TRUE(registry.getRememberPassword());

    // The password is nowhere in the settings or the trace.
    EXPECT_FALSE(store_->get("password"));
    EXPECT_EQ(fileBytes().find(password), std::string::npos);
    // The search minds case, so the rememberPassword entry with its capital P does not match.
    EXPECT_EQ(fileBytes().find("password\t"), std::string::npos);
    EXPECT_EQ(guard.debugOutput().text().find(password), std::string::npos);

    // Logging off.
    ASSERT_TRUE(registry.setRememberPassword(false));
    EXPECT_FALSE(secrets().holds("password"));
    read = "untouched";
    EXPECT_FALSE(registry.readString("password", read));
    EXPECT_EQ(read, "untouched");
    EXPECT_FALSE(registry.getRememberPassword());
    std::string user;
    // Only the password is forgotten: the user name stays for the next log-on.
    EXPECT_TRUE(registry.readString("username", user));
    EXPECT_EQ(guard.debugOutput().text().find(password), std::string::npos);
}

TEST_F(RegistryTest, WithoutASecretStoreNoPasswordIsRemembered)
{
    // From here the secret store can't be reached, and the password must not fall back to the
    // settings file.
    secrets().setReachable(false);
    ASSERT_TRUE(registry.setRememberPassword(true));
    EXPECT_FALSE(registry.writeString("Pa55-known-to-the-test", "password"));
    std::string read = "untouched";
    EXPECT_FALSE(registry.readString("password", read));
    EXPECT_EQ(read, "untouched");
    EXPECT_EQ(fileBytes().find("Pa55"), std::string::npos);
    // The flag is written, but the password left behind cannot be deleted: that is a failure.
    EXPECT_FALSE(registry.setRememberPassword(false));
    // The setter answered false and yet the flag is cleared, so its false does not mean that
    // nothing was written.
    EXPECT_FALSE(registry.getRememberPassword());
}

TEST_F(RegistryTest, TheKeyIsThePlatformsSettingsStore)
{
    platform::SettingsStore* key = nullptr;
    ASSERT_TRUE(registry.openSettingsKey(key));
    // Compares addresses: the key must be the installed store itself, not another one over the
    // same file.
    EXPECT_EQ(key, store_);
}

// Negative numbers are left out because parsing takes the minus sign as a separator: -3 would come
// back as 3.
TEST(RegistryLists, FormatAndParseAreInverseForNonNegativeNumbers)
{
    EXPECT_EQ(Registry::formatList({}), "");
    EXPECT_EQ(Registry::formatList({7}), "7");
    EXPECT_EQ(Registry::formatList({1, 22, 333}), "1, 22, 333");
    EXPECT_EQ(Registry::parseList(Registry::formatList({0, 5, 2147483647})), (std::vector<int>{0, 5, 2147483647}));
}

} // namespace
