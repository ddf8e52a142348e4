/*
 * Opens the pack windows at session scope and writes the number of unopened packs on a button.
 */
#include "app/screens/CollectionDialogs.h"

#include "app/SessionRecords.h"
#include "ui/WindowOpening.h"

namespace vx {

std::shared_ptr<OpenedPack> showOpenedPack()
{
    auto screen = openDialog<OpenedPack>(OpenedPack::definitionName, WindowScope::session());
    if (screen)
        screen->updatePackButtons();
    return screen;
}

std::shared_ptr<BuyPacksDlg> showBuyPacks() { return openDialog<BuyPacksDlg>(BuyPacksDlg::definitionName, WindowScope::session()); }

void showPackTotal(TextWindowButton* button)
{
    if (!button)
        return;
    // Adds up the packs of all kinds: counts of 2, 0 and 3 give "Open Pack (5)", and a total of 0
    // disables the button.
    long long total = 0;
    for (const auto& [kind, count] : SessionRecords::instance()->inventory.packs)
        total += count;
    button->setText("Open Pack (" + std::to_string(total) + ")");
    button->setEnabled(total > 0);
}

} // namespace vx
