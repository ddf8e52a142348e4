/*
 * Supplies the mission page with what is particular to training: the session's own medal map, by
 * reference, and a new request for each missionsCall.
 */
#include "app/screens/TrainingDlg.h"

#include "app/SessionRecords.h"
#include "tessera/rpcs/GetTrainingMissionsRpc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TrainingDlg)
VX_REGISTER_PERSISTABLE(TrainingDlg)

const std::map<int, int>& TrainingDlg::completion() const { return SessionRecords::instance()->stats.trainingLevels; }

std::shared_ptr<Rpc> TrainingDlg::missionsCall(std::shared_ptr<TesseraReceiver> receiver) const
{
    return std::make_shared<GetTrainingMissionsRpc>(std::move(receiver));
}

} // namespace vx
