#include "platform/Platform.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "support/OffscreenDesktop.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using vx::platform::DesktopUrlOpener;
using vx::platform::Platform;

namespace {

TEST(DesktopUrlOpener, TheDesktopBackendOpensAddressesThroughTheDesktopsOpener)
{
    if (const std::string why = vx::test::selectOffscreenDesktop(); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_NE(dynamic_cast<DesktopUrlOpener*>(&Platform::instance().urlOpener()), nullptr);
    Platform::select(vx::platform::Backend::Headless);
}

// The real opener against the desktop's real answers, with PATH pointing at folders made here: no
// opener at all, one that cannot run, one that fails, one found only through a relative PATH entry
// (never searched), and one that succeeds and writes down the arguments it got, which must be the
// address alone, untouched by any shell, descriptors of ours closed.
TEST(DesktopUrlOpener, OpensOnlyWhenAnOpenerOnPathStartsAndSucceeds)
{
    const std::string address = "https://site.example/a b;echo x $(id) `id` 'q\"/?k=1&m=2";
    struct Case {
        const char* name;
        const char* script; // the opener's text; null: none
        bool executable;
        bool relativePath;
        bool opens;
    };
    const Case cases[] = {
        {"no opener", nullptr, true, false, false},
        {"not executable", "#!/bin/sh\nexit 0\n", false, false, false},
        {"exits with a failure", "#!/bin/sh\nexit 3\n", true, false, false},
        {"killed", "#!/bin/sh\nkill -9 $$\n", true, false, false},
        {"only on a relative PATH entry", "#!/bin/sh\nexit 0\n", true, true, false},
        {"succeeds", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n/bin/ls /proc/self/fd > \"$0.fds\"\n", true,
            false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::TempDir folder;
        std::string program;
        if (c.script) {
            program = folder.write(DesktopUrlOpener::programName, c.script);
            ASSERT_EQ(::chmod(program.c_str(), c.executable ? 0700 : 0600), 0);
        }
        const vx::test::ScopedEnv path("PATH", c.relativePath ? "." : folder.path().string());
        const std::string previousFolder = std::filesystem::current_path();
        if (c.relativePath)
            std::filesystem::current_path(folder.path());
        DesktopUrlOpener opener;
        EXPECT_EQ(DesktopUrlOpener::findProgram(), c.executable && !c.relativePath ? program : "");
        // A descriptor any child would inherit unless the opener closes it.
        const int inheritable = ::open("/dev/null", O_RDONLY);
        ASSERT_GE(inheritable, 0);
        EXPECT_EQ(opener.open(address), c.opens);
        ::close(inheritable);
        std::filesystem::current_path(previousFolder);
        if (!c.opens)
            continue;
        std::ifstream args(program + ".args");
        std::stringstream got;
        got << args.rdbuf();
        EXPECT_EQ(got.str(), "1\n" + address + "\n");
        std::ifstream fds(program + ".fds");
        std::stringstream open;
        open << fds.rdbuf();
        // The standard three and the one ls reads the folder through: nothing of ours.
        EXPECT_EQ(open.str(), "0\n1\n2\n3\n");
    }
}

} // namespace
