/*
 * Tests the secret store once on a bus address where nothing listens and once on a private D-Bus
 * session with its own keyring daemon. The fixture starts the bus, puts its address into this
 * process's environment, starts the keyring on that bus and polls until it answers; a missing or
 * unstartable program skips the test. The real test then drives the store directly and afterwards
 * through the Registry, and searches the settings file, the temporary home and the debug output
 * for the password.
 */
#include "platform/desktop/LibsecretSecretStore.h"

#include "brask/Registry.h"
#include "platform/FileSettingsStore.h"
#include "support/ChildProcess.h"
#include "support/PlatformGuard.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>

using namespace vx;
using vx::test::ChildProcess;
using vx::test::ScopedEnv;
using vx::test::fileBytes;
using vx::test::TempDir;

namespace {

// Gives the full path of the first match that may be executed, or an empty string, which SetUp
// turns into a skip. Empty elements of PATH are passed over, although a shell would read them as
// the current folder.
std::string findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// Joins the bytes of the regular files in the tree so that one find covers them all. The folder
// must exist, since the iterator throws otherwise. A match across the seam of two files could only
// make an absence check fail, not pass.
std::string everythingBelow(const std::filesystem::path& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            all += fileBytes(entry.path());
    }
    return all;
}

// Without a session bus nothing can be kept, and the store says why.
TEST(LibsecretSecretStore, WithoutASessionBusNothingIsKept)
{
    TempDir dir;
    // The temporary folder is new, so no socket lies at this path. It is set before the store is
    // made, so the store cannot reach the user's bus however early it connects.
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.file("no-bus-here"));
    platform::LibsecretSecretStore store;
    EXPECT_FALSE(store.store("password", "Pa55-unkept"));
    EXPECT_FALSE(store.lookup("password"));
    EXPECT_FALSE(store.remove("password"));
    // One problem for each of the three calls above. Their texts may end up in logs, so they must
    // not quote the value handed to store.
    const auto problems = store.takeProblems();
    ASSERT_EQ(problems.size(), 3u);
    for (const auto& problem : problems)
        EXPECT_EQ(problem.find("Pa55"), std::string::npos) << problem;
}

// A real Secret Service: a private D-Bus session with its own keyring daemon in a temporary home,
// started here and stopped afterwards; nothing of the user's session is touched.
class RealSecretServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string dbusDaemon = findProgram("dbus-daemon");
        const std::string keyringDaemon = findProgram("gnome-keyring-daemon");
        if (dbusDaemon.empty() || keyringDaemon.empty())
            GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon is not installed (scripts/setup installs them)";

        const auto run = dir.path() / "run";
        std::filesystem::create_directories(run);
        // Replaces the mode rather than adding to it: group and others lose all access, as a
        // runtime directory needs.
        std::filesystem::permissions(run, std::filesystem::perms::owner_all);
        // No service folders: nothing is started on demand behind the test's back.
        const std::string config = dir.write("bus.conf",
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:path=" +
                (run / "bus").string() +
                "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        // Home, data, config, cache and runtime folders all lie in the temporary folder, so
        // neither daemon reads or writes the user's own.
        const std::map<std::string, std::string> env{
            {"HOME", dir.file("home")},
            {"XDG_DATA_HOME", dir.file("home/data")},
            {"XDG_CONFIG_HOME", dir.file("home/config")},
            {"XDG_CACHE_HOME", dir.file("home/cache")},
            {"XDG_RUNTIME_DIR", run.string()},
        };
        // everythingBelow walks this folder later and needs it to exist.
        std::filesystem::create_directories(dir.path() / "home");

        // Without forking, the daemon stays the child process that TearDown stops. Its address
        // goes to descriptor 1, from where readLine takes it.
        bus_ = std::make_unique<ChildProcess>(dbusDaemon,
            std::vector<std::string>{"--config-file=" + config, "--nofork", "--print-address=1"}, env);
        if (!bus_->started())
            GTEST_SKIP() << "dbus-daemon cannot be started: " << bus_->error();
        const auto address = bus_->readLine(std::chrono::seconds(5));
        if (!address || address->empty())
            GTEST_SKIP() << "dbus-daemon gave no bus address";
        // The store runs inside this process, so the address has to be in its own environment; the
        // keyring daemon gets it through its separate map below.
        busAddress_ = std::make_unique<ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", *address);

        auto keyringEnv = env;
        keyringEnv["DBUS_SESSION_BUS_ADDRESS"] = *address;
        // With --unlock the daemon reads the password from standard input up to its end, so the
        // input must be closed after sending.
        keyring_ = std::make_unique<ChildProcess>(keyringDaemon,
            std::vector<std::string>{"--foreground", "--unlock", "--components=secrets"}, keyringEnv);
        if (!keyring_->started())
            GTEST_SKIP() << "gnome-keyring-daemon cannot be started: " << keyring_->error();
        // The keyring's own unlock password, made up here: a fresh login keyring is made with it.
        keyring_->sendAndClose("keyring-" + std::to_string(std::random_device{}()));

        // Until the daemon owns its bus name every call fails; bounded in time.
        platform::LibsecretSecretStore probe;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (;;) {
            // Removing a missing entry counts as success, so this asks for an answer without
            // changing the keyring. A failed remove skips takeProblems, so its problem stays in
            // the probe and the first success may need one more round.
            const bool answered = probe.remove("probe") && probe.takeProblems().empty();
            if (answered)
                break;
            // A daemon that has ended is a matter of the machine and skips the test; one that runs
            // but stays silent for 15 seconds fails it.
            if (!keyring_->running())
                GTEST_SKIP() << "gnome-keyring-daemon ended at start";
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the keyring daemon runs but never answered";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // Runs after a skip in SetUp too, when either pointer may still be null. The keyring goes
    // first because it is a client of the bus.
    void TearDown() override
    {
        keyring_.reset();
        bus_.reset();
    }

    // Declared first and so destroyed last: the socket and the daemons' files are in it.
    TempDir dir;
    std::unique_ptr<ChildProcess> bus_;
    std::unique_ptr<ChildProcess> keyring_;
    std::unique_ptr<ScopedEnv> busAddress_;
};

TEST_F(RealSecretServiceTest, KeepsFindsReplacesAndDeletesThePasswordThroughTheRegistry)
{
    // New in each run, so a value left by an earlier one cannot satisfy the checks.
    const std::string password = "Pa55-" + std::to_string(std::random_device{}()) + "-known";
    platform::LibsecretSecretStore store;
    ASSERT_TRUE(store.store("password", "first")) << testing::PrintToString(store.takeProblems());
    ASSERT_TRUE(store.store("password", password));
    EXPECT_EQ(store.lookup("password"), password);
    // An entry under one key must not answer for another.
    EXPECT_FALSE(store.lookup("username"));
    ASSERT_TRUE(store.remove("password"));
    EXPECT_FALSE(store.lookup("password"));
    EXPECT_TRUE(store.remove("password")) << "deleting what is not there is no failure";
    EXPECT_TRUE(store.takeProblems().empty());

    // The registry on the desktop stores: settings file and keyring.
    vx::test::PlatformGuard guard;
    // Must come before defaultFolder is asked below, so that the settings land in the temporary
    // folder.
    ScopedEnv config("XDG_CONFIG_HOME", dir.file("client-config"));
    auto& p = platform::Platform::instance();
    auto settings = std::make_unique<platform::FileSettingsStore>(platform::FileSettingsStore::defaultFolder());
    // Taken now because the store is moved into the platform next.
    const auto settingsFile = settings->file();
    p.setSettingsStore(std::move(settings));
    p.setSecretStore(std::make_unique<platform::LibsecretSecretStore>());
    Registry& registry = *Registry::instance();

    ASSERT_TRUE(registry.setRememberPassword(true));
    ASSERT_TRUE(registry.writeString("alice", "username"));
    ASSERT_TRUE(registry.writeString(password, "password"));
    std::string read;
    ASSERT_TRUE(registry.readString("password", read));
    EXPECT_EQ(read, password);
    // The user name found in the same file shows that it was really written; without that, an
    // empty file would pass the password check.
    EXPECT_EQ(fileBytes(settingsFile).find(password), std::string::npos);
    EXPECT_NE(fileBytes(settingsFile).find("alice"), std::string::npos);
    // The keyring keeps it encrypted on disk.
    EXPECT_EQ(everythingBelow(dir.path() / "home").find(password), std::string::npos);

    ASSERT_TRUE(registry.setRememberPassword(false));
    // A marker value: the failed read must leave the caller's string alone.
    read = "untouched";
    EXPECT_FALSE(registry.readString("password", read));
    EXPECT_EQ(read, "untouched");
    EXPECT_EQ(guard.debugOutput().text().find(password), std::string::npos);
}

} // namespace
