/*
 * Registers four UI test classes as persistable types.
 */
#include "UiTestTypes.h"

namespace vx::test {

VX_REGISTER_PERSISTABLE(RecordingVisual)
VX_REGISTER_PERSISTABLE(TestController)
VX_REGISTER_PERSISTABLE(LoggingWindow)
VX_REGISTER_PERSISTABLE(LoggingPage)

} // namespace vx::test
