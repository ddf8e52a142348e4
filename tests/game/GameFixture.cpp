/*
 * Holds the one submission log that the recording drawables share and registers their class.
 */
#include "GameFixture.h"

#include "brask/io/PersistableRegistration.h"

namespace vx::test {

std::vector<std::string>& submissions()
{
    static std::vector<std::string> log;
    return log;
}

VX_REGISTER_PERSISTABLE(RecordingDrawable)

} // namespace vx::test
