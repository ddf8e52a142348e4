#include "app/SessionWindows.h"

#include "brask/Trace.h"

namespace vx {

void SessionWindows::windowOpened(const std::shared_ptr<Window>& window, const WindowScope& scope)
{
    if (scope.kind() == WindowScope::Kind::session)
        held_.hold(window, scope);
    else
        held_.release(window);
}

void SessionWindows::sessionEnded(const char* how)
{
    Trace::print("session ended (%s): %zu of its windows close", how, held_.openCount());
    // The pages first: the dialogs a page owns go its way, keeping what they hold.
    held_.closeWhere([](const WindowScope&) { return true; }, true);
}

} // namespace vx
