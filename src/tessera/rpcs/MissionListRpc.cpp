/*
 * Writes the parameterless request, taking the method name from the concrete class through
 * methodName.
 */
#include "tessera/rpcs/MissionListRpc.h"

#include "tessera/XmlRpcWriter.h"

namespace vx {

void MissionListRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, methodName(), noParams());
}

} // namespace vx
