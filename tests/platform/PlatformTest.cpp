/*
 * Checks how the process-wide platform switches between sets of services, and how the headless
 * window and address opener stand in for real ones. A backend is a registered installer function
 * that selecting it runs, and a failure there must end with the headless services in place.
 * Because services and registrations outlive a test, the tests that touch them select the headless
 * backend again at the end.
 */
#include "platform/FlashMainWindow.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "platform/headless/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vx::platform;

namespace {

// Adds nothing but a type of its own, by which a dynamic_cast can tell the installer's window from
// the headless default.
class MarkedWindow : public HeadlessWindow {};

TEST(Platform, DesktopNeedsItsLibraryAndReplacesEveryServiceUntilHeadlessReturns)
{
    // Registering a null installer makes the backend unavailable. Selecting it then throws, and
    // the current backend stays as it was.
    Platform::registerBackend(Backend::Desktop, nullptr);
    EXPECT_THROW(Platform::select(Backend::Desktop), std::runtime_error);
    EXPECT_EQ(Platform::instance().backend(), Backend::Headless);

    Platform::registerBackend(Backend::Desktop, [](Platform& p) { p.setWindow(std::make_unique<MarkedWindow>()); });
    Platform::select(Backend::Desktop);
    EXPECT_EQ(Platform::instance().backend(), Backend::Desktop);
    EXPECT_NE(dynamic_cast<MarkedWindow*>(&Platform::instance().window()), nullptr);

    // A failing installer leaves the headless services in place.
    Platform::registerBackend(Backend::Desktop, [](Platform& p) {
        // The window is replaced before the exception is thrown, so the installer fails with its
        // work half done. The checks below show that this window does not stay in place.
        p.setWindow(std::make_unique<MarkedWindow>());
        throw std::runtime_error("no display");
    });
    EXPECT_THROW(Platform::select(Backend::Desktop), std::runtime_error);
    EXPECT_EQ(Platform::instance().backend(), Backend::Headless);
    EXPECT_EQ(dynamic_cast<MarkedWindow*>(&Platform::instance().window()), nullptr);

    // Takes the throwing installer out again, since the registration would otherwise remain for
    // later tests in the same process.
    Platform::registerBackend(Backend::Desktop, nullptr);
    Platform::select(Backend::Headless);
}

TEST(HeadlessWindow, ScriptedMessagesComeOutOneAtATimeAndResizingAnnouncesItself)
{
    HeadlessWindow window;
    EXPECT_FALSE(window.nextEvent());
    ASSERT_TRUE(window.open("Vantorix", Window::Style::Decorated, {20, 20, 1064, 828}));
    // The client area starts at 0, 0 and has the full size of the opened rectangle: 1064 - 20 =
    // 1044 wide and 828 - 20 = 808 high, with nothing taken off for decorations.
    EXPECT_EQ(window.clientRect(), (Rect{0, 0, 1044, 808}));

    window.pushEvent({WindowEvent::Kind::Activated});
    // 1024 by 768 differs from the opened 1044 by 808, so this call queues a size message behind
    // the activation. The quit lines up after both.
    window.place({0, 0, 1024, 768});
    window.place({0, 0, 1024, 768}); // same size: no message
    window.postQuit();
    EXPECT_EQ(window.nextEvent(), WindowEvent{WindowEvent::Kind::Activated});
    EXPECT_EQ(window.nextEvent(), (WindowEvent{WindowEvent::Kind::SizeChanged, 1024, 768, false}));
    EXPECT_EQ(window.nextEvent(), WindowEvent{WindowEvent::Kind::Quit});
    EXPECT_FALSE(window.nextEvent());
}

TEST(HeadlessWindow, FlashesAreRecordedAndAnswerWhatTheTestSet)
{
    // A fresh selection gives a window without recorded flashes, which the exact lists below
    // depend on.
    Platform::select(Backend::Headless);
    auto& window = dynamic_cast<HeadlessWindow&>(Platform::instance().window());
    EXPECT_FALSE(window.flash(3));
    window.setFlashAnswer(true);
    EXPECT_TRUE(window.flash(4));
    EXPECT_EQ(window.flashes(), (std::vector<int>{3, 4}));

    // The main window's flash is asked again when the window was active, else once.
    flashMainWindow();
    // The answer is still true from above, so the request for 10 flashes is made twice. With false
    // it is made once, which adds a single 10 to the list.
    EXPECT_EQ(window.flashes(), (std::vector<int>{3, 4, 10, 10}));
    window.setFlashAnswer(false);
    flashMainWindow();
    EXPECT_EQ(window.flashes(), (std::vector<int>{3, 4, 10, 10, 10}));
    Platform::select(Backend::Headless);
}

} // namespace

TEST(HeadlessUrlOpener, RecordsEachAddressInsteadOfOpeningIt)
{
    Platform::select(Backend::Headless);
    auto* opener = dynamic_cast<HeadlessUrlOpener*>(&Platform::instance().urlOpener());
    ASSERT_NE(opener, nullptr);
    EXPECT_TRUE(opener->open("https://play.example.net/a"));
    EXPECT_TRUE(opener->open("https://play.example.net/b"));
    EXPECT_EQ(opener->opened(), (std::vector<std::string>{"https://play.example.net/a", "https://play.example.net/b"}));
    // A test may put its own in place and get the recording one back.
    auto previous = Platform::instance().setUrlOpener(std::make_unique<HeadlessUrlOpener>());
    // The platform hands over ownership of the service it replaces, so opener remains valid for as
    // long as previous lives.
    EXPECT_EQ(previous.get(), opener);
    Platform::select(Backend::Headless);
}
