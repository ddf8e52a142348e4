#include "app/screens/InGameDlg.h"

#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(InGameDlg)
VX_REGISTER_PERSISTABLE(InGameDlg)

bool InGameDlg::onRestored()
{
    // Added at the front, image first: the frame ends up first, the image second and the
    // definition's buttons after them, so the buttons are drawn over the page. A dialog without
    // either part still opens and closes.
    if (image)
        addChild(true, image);
    if (frame)
        addChild(true, frame);
    page_ = 0;
    findDescendant("next", next_);
    findDescendant("previous", previous_);
    if (next_ && previous_ && pages.size() == 1) {
        // One page needs no paging buttons: they close (and stay in the tree).
        next_->setShown(false, false);
        previous_->setShown(false, false);
    }
    updatePageButtons();
    page_ = 0;
    if (!pages.empty() && image)
        image->setVisual(pages.front());
    // Open, it has the keys: none reaches the game behind it (Escape would open the game menu
    // over its text).
    wantsModal = true;
    return Window::onRestored();
}

bool InGameDlg::onKeyDown(const InputEvent& /*event*/)
{
    return true;
}

void InGameDlg::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        if (commandName == "next") {
            nextPage();
            return;
        }
        if (commandName == "previous") {
            previousPage();
            return;
        }
        if (commandName == "close") {
            // Closing first: a listener that opens the next dialog sees this one on its way out.
            close();
            if (!closedOnce_) {
                closedOnce_ = true;
                closed.emit();
            }
            return;
        }
    }
    Window::onCommand(type, commandName);
}

void InGameDlg::connectClosed(std::function<void()> slot)
{
    closed.connect(std::move(slot));
}

void InGameDlg::nextPage()
{
    if (page_ >= static_cast<int>(pages.size()) - 1)
        return;
    ++page_;
    showPage();
}

void InGameDlg::previousPage()
{
    if (page_ < 1)
        return;
    --page_;
    showPage();
}

void InGameDlg::showPage()
{
    if (image)
        image->setVisual(pages[static_cast<size_t>(page_)]);
    updatePageButtons();
}

void InGameDlg::updatePageButtons()
{
    if (next_)
        next_->setEnabled(page_ < static_cast<int>(pages.size()) - 1);
    if (previous_)
        previous_->setEnabled(page_ > 0);
}

} // namespace vx
