/*
 * Fills a list view with rows whose single cell is their number, after the base class has restored
 * and again on the reload click; other commands go to ListView.
 */
#include "ui/ListViewTest.h"

#include "ui/WindowCommandType.h"

#include <cstdlib>
#include <vector>

namespace vx {

VX_DEFINE_PERSISTABLE(ListViewTest)
VX_REGISTER_PERSISTABLE(ListViewTest)

bool ListViewTest::onRestored()
{
    const bool result = ListView::onRestored();
    reload();
    return result;
}

void ListViewTest::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "reload")
        reload();
    else
        ListView::onCommand(type, commandName);
}

void ListViewTest::reload()
{
    const int r = random ? random() : std::rand();
    // A negative r leaves a negative remainder, so 200 is added: -7 gives 193, 207 gives 7.
    const int count = ((r % 200) + 200) % 200;
    std::vector<ListRow> made(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        made[static_cast<size_t>(i)].cells.push_back({std::to_string(i), 0});
    setRows(made);
}

} // namespace vx
