#include "app/screens/ReplayGame.h"

#include "brask/VxError.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ReplayGame)

namespace {

void enableChild(const ReplayGame& controls, const char* child, bool enabled)
{
    std::shared_ptr<Window> button;
    if (controls.findDescendant(child, button) && button)
        button->setEnabled(enabled);
}

} // namespace

void ReplayGame::setStep(int32_t newStep)
{
    step = newStep;
    enableChild(*this, "back", step > 0);
    enableChild(*this, "back5", step > 0);
    enableChild(*this, "forward", turnCount > step);
    enableChild(*this, "forward5", turnCount > step + 5);
}

void ReplayGame::setPublishers(const std::vector<int32_t>& ids, uint32_t viewed, int32_t teams)
{
    if (ids.empty())
        throw VxError("no players have published this replay");
    publishers = ids;
    viewedPlayer = viewed;
    minTeams = teams;
}

} // namespace vx
