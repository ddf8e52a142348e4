// uishot: draws one UI definition into a PNG, as the game would show it on a screen of a given
// size, for screenshots of screens and dialogs without a display (SDL's offscreen driver).
//
//   uishot --data <folder or .bar> --window <definition> --size <width>x<height> --out <file.png>
//
// The shipped fonts are installed and the window-visuals file (cards.txt) loaded first, as at
// the game's start. Exit code 0 with the picture written; 1 with a message on any failure.
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/Device.h"
#include "graphics/Renderer.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "platform/headless/HeadlessMessageBox.h"
#include "png/PngFile.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "ui/FontManager.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string data = ".";
    std::string window;
    int width = 800;
    int height = 600;
    std::string out;
};

void usage()
{
    std::fprintf(stderr, "usage: uishot --data <folder or .bar> --window <definition> --size <width>x<height> --out <file.png>\n");
}

bool parseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    try {
        size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        if (used != x)
            return false;
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1)
            return false;
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (arg == "--data")
            options.data = value;
        else if (arg == "--window")
            options.window = value;
        else if (arg == "--size") {
            if (!parseSize(value, options.width, options.height))
                return false;
        } else if (arg == "--out")
            options.out = value;
        else
            return false;
    }
    return !options.window.empty() && !options.out.empty();
}

// What went wrong, with the trace lines that say why.
int fail(const std::string& message)
{
    auto& output = dynamic_cast<vx::platform::HeadlessDebugOutput&>(vx::platform::Platform::instance().debugOutput());
    std::fprintf(stderr, "%s", output.text().c_str());
    std::fprintf(stderr, "uishot: %s\n", message.c_str());
    return 1;
}

// A folder of loose data files is the data root; an archive is opened, with its folder as the root
// for what it lacks.
bool openData(const std::string& data)
{
    auto* archives = vx::ArchiveManager::instance();
    if (std::filesystem::is_regular_file(data)) {
        archives->setDataRoot(std::filesystem::path(data).parent_path().string());
        return archives->archive().open(data);
    }
    archives->setDataRoot(data);
    return std::filesystem::is_directory(data);
}

int run(const Options& options)
{
    using namespace vx;
    auto& p = platform::Platform::instance();
    p.setMessageBox(std::make_unique<platform::HeadlessMessageBox>());
    p.setDebugOutput(std::make_unique<platform::HeadlessDebugOutput>());
    if (!openData(options.data))
        return fail("no data at " + options.data);
    if (!p.window().open("uishot", platform::Window::Style::Decorated, {0, 0, options.width, options.height}))
        return fail("cannot open the window: " + p.window().error());
    Device* device = Device::instance();
    if (!device->startWindowed(p.window()))
        return fail("cannot start the device: " + device->lastError());
    const platform::PresentParameters& present = device->presentParameters();
    if ((present.backBufferWidth != options.width || present.backBufferHeight != options.height) &&
        !device->resetDevice(options.width, options.height, present.backBufferFormat, false))
        return fail("cannot size the device: " + device->lastError());
    if (!FontManager::loadStartupFonts())
        return fail("cannot install the fonts");
    auto visuals = std::make_shared<DefinedWindowVisualFactory>();
    if (!loadWindowVisuals(*visuals, "cards.txt"))
        return fail("cannot load the window visuals");
    PersistableFactory::instance()->addDefinedFactory(visuals);

    WindowManager* windows = WindowManager::instance();
    Renderer* renderer = Renderer::instance();
    renderer->init(p.window(), windows);
    windows->setScreenRect({0, 0, options.width, options.height});

    int code = 0;
    {
        std::shared_ptr<Window> window;
        if (!PersistableFactory::instance()->restore(options.window, window) || !window)
            code = fail("cannot restore " + options.window);
        else {
            windows->addWindow(false, window, WindowScope::session());
            windows->update(0.0f);
            std::vector<uint32_t> pixels;
            if (!renderer->render())
                code = fail("cannot draw the frame");
            else if (device->device()->getBackBufferData(pixels) != platform::GraphicsResult::Ok)
                code = fail("cannot read the frame back");
            else if (!writePng(options.out, options.width, options.height, pixels))
                code = fail("cannot write " + options.out);
            // The tree holds device objects: they go before the device.
            window->markRemoved();
            windows->update(0.0f);
        }
    }
    PersistableFactory::instance()->clearDefinedFactories();
    FontManager::instance()->releaseAll();
    device->release();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    // Drawn without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    vx::platform::registerDesktopBackend();
    try {
        vx::platform::Platform::select(vx::platform::Backend::Desktop);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "uishot: no video driver: %s\n", e.what());
        return 1;
    }
    return run(options);
}
