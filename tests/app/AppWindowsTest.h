#pragma once

#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "support/DataFolder.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// The shipped window definitions on the headless device, shown by the game's window manager;
// every window the test left open is closed and let go of afterwards.
class AppWindows {
public:
    bool start()
    {
        if (!graphics.start())
            return false;
        TextureLibrary::instance()->releaseAll();
        FontManager::instance()->releaseAll();
        data.copyBundled("effects");
        data.copyBundled("fonts");
        data.copyBundled("definitions");
        WindowManager::instance()->createDeviceObjects();
        ScreenRect::instance()->setRect(screen);
        WindowManager::instance()->setScreenRect(screen);
        return true;
    }
    ~AppWindows()
    {
        const auto open = WindowManager::instance()->root()->getChildren();
        for (const auto& window : open)
            window->close();
        settle();
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
    }

    // Frames until closes have ended and closed windows are let go of.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            WindowManager::instance()->update(0.016f);
    }
    // The top-level windows on screen of the class.
    template <class T>
    std::vector<std::shared_ptr<T>> shown() const
    {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& window : WindowManager::instance()->root()->getChildren()) {
            if (auto typed = std::dynamic_pointer_cast<T>(window); typed && window->show && !window->removeOnClose)
                out.push_back(typed);
        }
        return out;
    }
    std::string trace() { return graphics.trace(); }

    const platform::Rect screen{0, 0, 800, 600};
    GraphicsTestDevice graphics;
    DataFolder data;
};

} // namespace vx::test
