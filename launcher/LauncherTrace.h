#pragma once

#include <string>

namespace vx::launcher {

// Sends the trace to "launcher.log" in the game's state folder, made anew at each start: the
// launcher runs from a desktop icon, with no terminal and no debugger to read, and a failure it
// meets (an update check refused, a download cut short, a client that would not start) must be
// readable afterwards. Made as the crash reports are: private (0600, in folders made 0700) and
// never through a link planted in its place. Only the launcher that holds the single-instance lock
// may call it: a second start must leave the running one's trace whole. The file's path; empty,
// with the trace left where it was, when the folder or the file cannot be made.
std::string openLauncherTrace();

} // namespace vx::launcher
