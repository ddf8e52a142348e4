#pragma once

#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"
#include "ui/WindowVisual.h"
#include "world/services/InGameDialogs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// A mission dialog of a game in progress ("ui/missiondialogs/..."): a frame, an image area that
// shows one page at a time, "next" and "previous" to leaf through the pages and "close". Closing
// fires `closed` once, which the playback waiting on the dialog and the client state machine
// listen to.
class InGameDlg : public Window, public has_slots, public InGameDialog {
    VX_PERSISTABLE(InGameDlg)

public:
    template <BinderOf<InGameDlg> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("pages", &InGameDlg::pages).bind("frame", &InGameDlg::frame).bind("image", &InGameDlg::image).template base<Window>();
    }

    InGameDlg() = default;
    // A copy shares the pages and parts and starts without listeners.
    InGameDlg(const InGameDlg& other)
        : Window(other), has_slots(), InGameDialog(), pages(other.pages), frame(other.frame), image(other.image)
    {
    }

    // Puts frame and image in front of the definition's own children (the buttons), shows the
    // first page and closes the paging buttons of a one-page dialog.
    bool onRestored() override;
    // "next", "previous" and "close" (which closes and then fires `closed`); the rest goes up.
    void onCommand(int type, const std::string& commandName) override;
    // Every key is taken; only "close" closes the dialog.
    bool onKeyDown(const InputEvent& event) override;
    void connectClosed(std::function<void()> slot) override;

    // Leaf forward or back; nothing at either end.
    void nextPage();
    void previousPage();
    // "next" is enabled below the last page, "previous" above the first.
    void updatePageButtons();

    int pageIndex() const { return page_; }

    // The dialog was closed by the player; fired once.
    signal0 closed;

    std::vector<std::shared_ptr<WindowVisual>> pages;
    std::shared_ptr<Window> frame;
    std::shared_ptr<Window> image;

private:
    void showPage();

    int page_ = 0;
    std::shared_ptr<Window> next_;
    std::shared_ptr<Window> previous_;
    bool closedOnce_ = false;
};

} // namespace vx
