#pragma once

#include "ui/ListView.h"

#include <functional>
#include <string>

namespace vx {

// A test window for definitions: a list view that fills itself with a random number (0 to 199)
// of numbered rows when restored and on the command (0, "reload").
class ListViewTest : public ListView {
    VX_PERSISTABLE(ListViewTest)

public:
    template <BinderOf<ListViewTest> Binder>
    static void bindFields(Binder& b) { b.template base<ListView>(); }

    bool onRestored() override;
    void onCommand(int type, const std::string& commandName) override;
    void reload();

    // The C library's rand() unless a test sets another.
    std::function<int()> random;
};

} // namespace vx
