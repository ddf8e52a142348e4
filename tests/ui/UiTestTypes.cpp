/*
 * Expands the define and register macros once for each of the four persistable test classes the
 * header declares.
 */
#include "UiTestTypes.h"

namespace vx::test {

VX_DEFINE_PERSISTABLE(RecordingVisual)
VX_REGISTER_PERSISTABLE(RecordingVisual)
VX_DEFINE_PERSISTABLE(TestController)
VX_REGISTER_PERSISTABLE(TestController)
VX_DEFINE_PERSISTABLE(LoggingWindow)
VX_REGISTER_PERSISTABLE(LoggingWindow)
VX_DEFINE_PERSISTABLE(LoggingPage)
VX_REGISTER_PERSISTABLE(LoggingPage)

} // namespace vx::test
