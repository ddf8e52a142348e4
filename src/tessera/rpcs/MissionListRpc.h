#pragma once

#include "tessera/Rpc.h"
#include "tessera/rpcs/RpcValues.h"

#include <string>
#include <vector>

namespace vx {

// The shared form of the three mission-list calls: a request without parameters under the
// class's method name, and a reply that is a list of missions. It declares no kind: each call
// made from it says its own (see CallClass).
class MissionListRpc : public Rpc {
public:
    using Rpc::Rpc;

    void writeRequest(std::string& out, int reqid) override;

protected:
    // Reads the list into `missions` (cleared first) and tells the operation. The first entry
    // that lacks a required member ends the list; the missions before it are told. False when
    // the reply holds no list.
    template <class Record>
    bool readMissions(const XmlNode& root, std::vector<Record>& missions, bool (*readRecord)(const XmlNode*, Record&),
        void (TesseraReceiver::*op)(const std::vector<Record>&))
    {
        missions.clear();
        const XmlNode* list = replyValue(root);
        int count = 0;
        if (!readList(list, count))
            return false;
        for (int i = 0; i < count; ++i) {
            Record mission;
            if (!readRecord(list->at(i), mission))
                break;
            missions.push_back(std::move(mission));
        }
        tell(listener, op, missions);
        return true;
    }
};

} // namespace vx
