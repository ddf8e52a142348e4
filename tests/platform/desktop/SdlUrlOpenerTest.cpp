#include "platform/Platform.h"
#include "platform/desktop/SdlUrlOpener.h"
#include "support/OffscreenDesktop.h"

#include <gtest/gtest.h>

#include <string>

using vx::platform::Platform;

namespace {

// Opening for real would start the user's browser; the test only sees that the desktop backend
// hands addresses to SDL's opener.
TEST(SdlUrlOpener, TheDesktopBackendOpensAddressesThroughSdl)
{
    if (const std::string why = vx::test::selectOffscreenDesktop(); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_NE(dynamic_cast<vx::platform::SdlUrlOpener*>(&Platform::instance().urlOpener()), nullptr);
    Platform::select(vx::platform::Backend::Headless);
}

} // namespace
