#pragma once

#include "app/screens/BuyPacksDlg.h"
#include "app/screens/OpenedPack.h"
#include "ui/TextWindowButton.h"

#include <memory>

namespace vx {

// The pack-opening screen on the dialog layer, its buttons filled from the session's inventory;
// empty when its definition cannot be restored.
std::shared_ptr<OpenedPack> showOpenedPack();
// The pack store on the dialog layer; empty when its definition cannot be restored.
std::shared_ptr<BuyPacksDlg> showBuyPacks();
// "Open Pack (n)" with the unopened packs of every kind in the session's inventory, enabled
// while there is one; nothing without a button.
void showPackTotal(TextWindowButton* button);

} // namespace vx
