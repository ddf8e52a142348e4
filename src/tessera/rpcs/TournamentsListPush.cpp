#include "tessera/rpcs/TournamentsListPush.h"

#include "tessera/rpcs/RpcValues.h"

#include <vector>

namespace vx {

std::string TournamentsListPush::name() const { return "TournamentsList"; }

bool TournamentsListPush::parse(const XmlNode& root)
{
    const XmlNode* list = replyValue(root);
    int count = 0;
    if (!readList(list, count))
        return false;
    // One entry that cannot be read spoils the list: the rows would show made-up dates and states.
    std::vector<TournamentSummary> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (!readTournamentSummary(list->at(i), rows[static_cast<size_t>(i)]))
            return false;
    tell(receiver, &TesseraReceiver::onTournamentsList, rows);
    return true;
}

} // namespace vx
